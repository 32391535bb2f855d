#include "widgets/widgets_lua.h"

#include "engine/geometry_lua.h"
#include "engine/nodes/button.h"
#include "script/binding.h"
#include "widgets/grey.h"

namespace tarnwick::widgets {
namespace {

using engine::Color;
using engine::Sprite;
using Button = script::Handle<engine::Button>;

/// The two programs that all buttons share. Constructing it is the module's one-time set-up.
class Gray_node { // NOLINT(readability-identifier-naming)
public:
    Gray_node(script::State& lua, engine::Engine& engine)
        : lua_(lua), Gray_glprogram_(makeGreyProgram()),
          Normal_glprogram_(Sprite(engine.assets).program()) {
        engine.director.link(Gray_glprogram_).orThrow();
    }

    void Normal_to_Gray(Sprite* node) const { setProgram(node, Gray_glprogram_); }
    void Gray_to_Normal(Sprite* node) const { setProgram(node, Normal_glprogram_); }

private:
    void setProgram(Sprite* node, const std::shared_ptr<engine::ShaderProgram>& program) const {
        if (node != nullptr) {
            node->setProgram(program);
        } else if (const script::Value debugLog = lua_.global("debugLog")) {
            debugLog("node is nil or the taget is't node!");
        }
    }

    script::State& lua_;
    std::shared_ptr<engine::ShaderProgram> Gray_glprogram_;
    std::shared_ptr<engine::ShaderProgram> Normal_glprogram_;
};

void setGrey(const Gray_node& programs, const Button& button, bool isGrey) {
    if (isGrey) {
        programs.Normal_to_Gray(button->background().get());
        // A second greying must not take the grey for the colour to come back to.
        if (!button.get("greyed")) {
            button.set("tileColor", button->getTitleColor());
        }
    } else {
        programs.Gray_to_Normal(button->background().get());
    }
    button.set("greyed", isGrey);
    if (const auto color = button.field<std::optional<Color>>("tileColor")) {
        button->setTitleColor(isGrey ? greyOf(*color) : *color);
    }
}

} // namespace

void addButtonExtension(script::State& lua, script::ModuleLoader& modules, engine::Engine& engine) {
    modules.addBuiltIn("framework/extends/UIButtonEx", [&] {
        script::Library(lua.neededGlobal("Button"), "Button")
            .function("setGrey", [programs = Gray_node(lua, engine)](Button button, bool isGrey) {
                setGrey(programs, button, isGrey);
                return button;
            });
        return script::Value();
    });
}

} // namespace tarnwick::widgets
