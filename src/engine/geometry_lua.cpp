/*
 * Turns sizes, rectangles and colours into Lua tables with named fields, or such tables into the
 * engine's values.
 */
#include "engine/geometry_lua.h"

namespace tarnwick::script {

using engine::Color;
using engine::Rect;
using engine::Size;

Value Convert<Size>::toScript(State& lua, Size size) {
    Value table = lua.newTable();
    table.set("width", size.width);
    table.set("height", size.height);
    return table;
}

Size Convert<Size>::fromScript(const Value& value) {
    return {value.field<double>("width"), value.field<double>("height")};
}

Rect Convert<Rect>::fromScript(const Value& value) {
    // The table is flat: width and height lie beside x and y, so the size is read from the same
    // value.
    return {{value.field<double>("x"), value.field<double>("y")}, value.as<Size>()};
}

Value Convert<Color>::toScript(State& lua, Color color) {
    Value table = lua.newTable();
    table.set("r", color.r);
    table.set("g", color.g);
    table.set("b", color.b);
    return table;
}

Color Convert<Color>::fromScript(const Value& value) {
    const auto channel = [&](const char* name) {
        // Rounding comes first, so 127.6 gives 128. The way through a Lua number leaves the
        // narrowing to `Value::as`, because a plain cast of a double outside a byte's range is
        // undefined.
        return value.state().number(std::round(value.field<double>(name))).as<std::uint8_t>();
    };
    return {channel("r"), channel("g"), channel("b")};
}

} // namespace tarnwick::script
