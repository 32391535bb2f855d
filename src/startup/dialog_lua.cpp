#include "startup/dialog_lua.h"

#include "script/binding.h"

namespace tarnwick::startup {

bool ScriptDialog::show(std::string_view message, std::function<void()> confirm) {
    return lua_.guard([&] {
        layer_ = lua_.require(module);
        layer_.callMethod("init", scene_, message, "确  定",
                          script::function(lua_, "confirm_fun", std::move(confirm)), "");
    });
}

void ScriptDialog::close() {
    layer_.callMethod("close");
}

} // namespace tarnwick::startup
