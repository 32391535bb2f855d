#include "engine/engine_lua.h"

#include "engine/armature.h"
#include "engine/button.h"
#include "script/binding.h"

namespace tarnwick::engine {

using script::Type;
using std::make_shared;

void publishNodes(script::State& lua, Engine& engine) {
    Assets& assets = engine.assets;

    Type<Node>(lua, "Node")
        .function("new", [] { return make_shared<Node>(); })
        .method("addChild",
                [](Node& self, const std::shared_ptr<Node>& child, std::optional<int> zOrder) {
                    self.addChild(child, zOrder.value_or(0));
                })
        .method("removeFromParent", &Node::removeFromParent)
        .method("setPosition",
                [](Node& self, double x, double y) {
                    self.setPosition({x, y});
                })
        .method("setAnchor",
                [](Node& self, double x, double y) {
                    self.setAnchor({x, y});
                })
        .method("getSize", &Node::size)
        .method("setColor", &Node::setColor)
        .method("setOpacity", &Node::setOpacity);

    Type<Scene, Node>(lua, "Scene").function("new", [] { return make_shared<Scene>(); });

    Type<Panel, Node>(lua, "Panel").function("new", [](Size size) {
        return make_shared<Panel>(size);
    });

    Type<ShaderProgram>(lua, "ShaderProgram")
        .function("new", [&](const std::string& vertex, const std::string& fragment) {
            auto program = make_shared<ShaderProgram>(vertex, fragment);
            engine.director.link(program).orThrow();
            return program;
        });

    Type<Sprite, Node>(lua, "Sprite")
        .function("new",
                  [&](const std::optional<std::string>& image) {
                      return image ? Sprite::fromFile(assets, *image) : make_shared<Sprite>(assets);
                  })
        .function("loadSheet",
                  [&](const std::string& image, const std::map<std::string, Rect>& frames) {
                      return assets.loadSheet(image, frames);
                  })
        .method("getProgram", &Sprite::program)
        .method("setProgram", &Sprite::setProgram);

    Type<Label, Node>(lua, "Label")
        .function("new", [&](std::string_view text,
                             double size) { return make_shared<Label>(assets, text, size); })
        .method("setText", &Label::setText);

    Type<Button, Node>(lua, "Button")
        .function("new",
                  [&](const std::optional<std::string>& image) {
                      return make_shared<Button>(assets, image.value_or(""));
                  })
        .method("getBackground", &Button::background)
        .method("setTitle", &Button::setTitle)
        .method("getTitleColor", &Button::getTitleColor)
        .method("setTitleColor", &Button::setTitleColor)
        .handler("setClickHandler", &Button::setClickHandler);

    Type<Armature, Node>(lua, "Armature")
        .function("load", [&](const std::string& file) { return assets.loadArmatures(file); })
        .function("new",
                  [&](const std::string& name) { return make_shared<Armature>(assets, name); })
        .method("play", &Armature::play);
}

} // namespace tarnwick::engine
