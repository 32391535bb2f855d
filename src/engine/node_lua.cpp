/*
 * Publishes the node classes and shader programs to Lua, each with a `new` that returns a shared
 * pointer, so scripts and the tree own nodes together. Constructors that need the engine's assets
 * get them from here, ahead of the script's own arguments. Small adapters cover the cases where a
 * C++ signature does not suit a script, such as points and optional arguments.
 */
#include "engine/engine_lua.h"

#include "engine/nodes/armature.h"
#include "engine/nodes/button.h"
#include "script/binding.h"

namespace tarnwick::engine {
namespace {

using script::Type;
using ImageName = std::optional<std::string>;

/// A type's `new`: constructs it from `context`, then from the script's arguments.
template <class T, class... Parameters, class... Context>
auto constructor(Context&... context) {
    // The context is captured by reference and must live as long as the function can be called.
    // For a label, `new(text, size)` becomes `Label(assets, text, size)`.
    return [&context...](const Parameters&... arguments) {
        return std::make_shared<T>(context..., arguments...);
    };
}

/// A setter of a point, as a method that takes x and y.
auto withXAndY(void (Node::*setter)(Point)) {
    // Scripts pass two plain numbers, so no table has to be made for each move.
    return [setter](Node& self, double x, double y) { (self.*setter)({x, y}); };
}

void addChild(Node& self, const std::shared_ptr<Node>& child, std::optional<int> zOrder) {
    // An order left out counts as 0, which puts the child after its siblings of order 0 and before
    // those of order 1.
    self.addChild(child, zOrder.value_or(0));
}

} // namespace

void publishNodes(script::State& lua, Engine& engine) {
    Assets& assets = engine.assets;
    // What this and the next two lambdas capture are references to the engine's own objects, so
    // they still work after this function has returned.
    const auto newProgram = [&](const std::string& vertex, const std::string& fragment) {
        auto program = std::make_shared<ShaderProgram>(vertex, fragment);
        // Linking before the script gets the program makes a faulty shader fail in `new`, not at
        // some later drawing.
        engine.director.link(program).orThrow();
        return program;
    };
    const auto newSprite = [&](const ImageName& image) {
        // Only an absent name makes a sprite without a file. Any name that is given goes to
        // `fromFile`.
        return image ? Sprite::fromFile(assets, *image) : std::make_shared<Sprite>(assets);
    };
    const auto newButton = [&](const ImageName& image) {
        return std::make_shared<Button>(assets, image.value_or(""));
    };

    Type<Node>(lua, "Node")
        .function("new", constructor<Node>())
        .method("addChild", addChild)
        .method("removeFromParent", &Node::removeFromParent)
        .method("setPosition", withXAndY(&Node::setPosition))
        .method("setAnchor", withXAndY(&Node::setAnchor))
        .method("getSize", &Node::size)
        .method("setColor", &Node::setColor)
        .method("setOpacity", &Node::setOpacity);

    Type<Scene, Node>(lua, "Scene").function("new", constructor<Scene>());

    // `Size` is a parameter and not context, so it comes from the script as a `{width=, height=}`
    // table.
    Type<Panel, Node>(lua, "Panel").function("new", constructor<Panel, Size>());

    Type<ShaderProgram>(lua, "ShaderProgram").function("new", newProgram);

    // `loadSheet` is a function and not a method, because the frames go into the shared assets and
    // not into one sprite.
    Type<Sprite, Node>(lua, "Sprite")
        .function("new", newSprite)
        .function("loadSheet", &Assets::loadSheet, assets)
        .method("getProgram", &Sprite::program)
        .method("setProgram", &Sprite::setProgram);

    Type<Label, Node>(lua, "Label")
        .function("new", constructor<Label, std::string_view, double>(assets))
        .method("setText", &Label::setText);

    Type<Button, Node>(lua, "Button")
        .function("new", newButton)
        .method("getBackground", &Button::background)
        .method("setTitle", &Button::setTitle)
        .method("getTitleColor", &Button::getTitleColor)
        .method("setTitleColor", &Button::setTitleColor)
        .handler("setClickHandler", &Button::setClickHandler);

    // Scripts must call `load` before `new`: an armature looks its animations up once, when it is
    // constructed, and one made too early stays without any.
    Type<Armature, Node>(lua, "Armature")
        .function("load", &Assets::loadArmatures, assets)
        .function("new", constructor<Armature, std::string>(assets))
        .method("play", &Armature::play);
}

} // namespace tarnwick::engine
