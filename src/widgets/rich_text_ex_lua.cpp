#include "widgets/widgets_lua.h"

#include "base/console.h"
#include "engine/geometry_lua.h"
#include "markup/attributes.h"
#include "script/binding.h"
#include "widgets/markup_elements.h"

namespace tarnwick::widgets {
namespace {

using engine::RichElement;
using script::Value;
using Widget = script::Handle<engine::RichText>;
using Font = std::optional<std::string>;
using FontSize = std::optional<double>;

constexpr const char* parserModule = "framework.extends.labelparser";

/// How many bytes of text one markup may show. Every mismatched tail repeats what came before it,
/// so a hostile message could otherwise grow a hundredfold.
std::size_t textBudgetOf(std::string_view markup) {
    return 4096 + 4 * markup.size();
}

ElementRecord::Text asText(const Value& value) {
    if (value.kind() == Value::Kind::Number) {
        return inDecimal(value.number());
    }
    return value.kind() == Value::Kind::Text ? ElementRecord::Text(value.text()) : std::nullopt;
}

/// For colours and links, where `true` is the word and only `false` means none.
ElementRecord::Text asWord(const Value& value) {
    return value && value.kind() == Value::Kind::Boolean ? "true" : asText(value);
}

std::optional<double> asNumber(const Value& value) {
    if (value.kind() == Value::Kind::Text) {
        return markup::readNumber(value.text());
    }
    return value.kind() == Value::Kind::Number ? std::optional(value.number()) : std::nullopt;
}

ElementRecord readRecord(const Value& record) {
    return {.labelname = asText(record.get("labelname")),
            .content = asText(record.get("content")),
            .value = asWord(record.get("value")),
            .url = asWord(record.get("url")),
            .name = asText(record.get("name")),
            .img = asText(record.get("img")),
            .frame = asText(record.get("frame")),
            .size = asNumber(record.get("size")),
            .textype = asNumber(record.get("textype"))};
}

/// On the type or on a widget.
void setDefaults(const Value& target) {
    target.set("defaultfontsSize", 20);
    target.set("defaultfont", "UI/fonts/simhei.ttf");
    target.set("defaultfontsColor", engine::white);
}

std::string fontOrDefault(const Widget& self, const Font& font) {
    return font ? *font : self.field<std::string>("defaultfont");
}

double sizeOrDefault(const Widget& self, FontSize size) {
    return size ? *size : self.field<double>("defaultfontsSize");
}

// The operations.

Value getElements(const Widget& self) {
    if (self.get("elements").isNil()) {
        self.set("elements", self.state().newTable());
    }
    return self.get("elements");
}

void pushBack(const Widget& self, const std::shared_ptr<RichElement>& element) {
    self->appendElement(element);
    getElements(self).append(element);
}

void removeAll(const Widget& self) {
    for (const auto& element : getElements(self).as<std::vector<std::shared_ptr<RichElement>>>()) {
        self->removeElement(*element);
    }
    self.set("elements", self.state().newTable());
    self.set("labelText", "");
}

void reInit(const Widget& self) {
    setDefaults(self);
}

void addRichElementByLabel(const engine::Assets& assets, const Widget& self, std::string_view label,
                           FontSize fontSize, const Font& font) {
    TextDefaults defaults{fontOrDefault(self, font), sizeOrDefault(self, fontSize)};
    const Value records = self.state().require(parserModule).get("parse")(label);
    std::size_t textMade = 0;
    for (int tag = 1; tag <= int(records.length()); ++tag) {
        const ElementRecord record = readRecord(records.get(tag));
        if (const auto tint = tintOf(record)) {
            self.set("defaultfontsColor", tint->color);
        }
        defaults.color = self.field<engine::Color>("defaultfontsColor");
        const auto element = makeElement(record, tag, defaults, assets);
        const auto* text = element ? std::get_if<RichElement::Text>(&element->content) : nullptr;
        if (element && (text == nullptr || textMade <= textBudgetOf(label))) {
            textMade += text != nullptr ? text->text.size() : 0;
            self.callMethod("pushBack", element);
        }
    }
}

void setText(const Widget& self, std::string_view str, const Font& font, FontSize fontSize) {
    self.callMethod("removeAll");
    self.callMethod("reInit");
    self.set("labelText", str);
    self.callMethod("addRichElementByLabel", str, sizeOrDefault(self, fontSize),
                    fontOrDefault(self, font));
}

void addText(const Widget& self, std::string_view str, const Font& font, FontSize fontSize) {
    self.set("labelText", self.fieldOr<std::string>("labelText", "").append(str));
    self.callMethod("addRichElementByLabel", str, sizeOrDefault(self, fontSize),
                    fontOrDefault(self, font));
}

} // namespace

void addRichTextExtension(script::State& lua, script::ModuleLoader& modules,
                          engine::Assets& assets) {
    modules.addBuiltIn("framework/extends/UIRichTextEx", [&] {
        lua.require(parserModule);
        const Value type = lua.neededGlobal("RichText");
        setDefaults(type);
        // Without emoticons, the rest still works.
        succeeded(assets.loadArmatures(emoticonFile));
        script::Library(type, "RichText")
            .function("setText", setText)
            .function("addText", addText)
            .function(
                "addRichElementByLabel",
                [&](const Widget& self, std::string_view label, FontSize size, const Font& font) {
                    addRichElementByLabel(assets, self, label, size, font);
                })
            .function("pushBack", pushBack)
            .function("removeAll", removeAll)
            .function("getElements", getElements)
            .function("reInit", reInit);
        return Value();
    });
}

} // namespace tarnwick::widgets
