#pragma once

#include "app/client.h"
#include "support/scratch_folder.h"
#include "support/scripts.h"

#include <gmock/gmock.h>

namespace tarnwick::engine {

inline void PrintTo(Color color, std::ostream* out) {
    *out << fmt::format("({}, {}, {})", color.r, color.g, color.b);
}

inline void PrintTo(Size size, std::ostream* out) {
    *out << fmt::format("{} x {}", size.width, size.height);
}

} // namespace tarnwick::engine

namespace tarnwick::test {

/// The whole client in this process, on the shipped package, before its entry module has loaded.
class ClientFixture : public testing::Test {
protected:
    script::Value run(std::string_view code) { return test::run(lua, code); }
    std::string errorOf(std::string_view code) { return test::errorOf(lua, code); }
    std::string printedBy(std::string_view code) {
        return test::printedBy([&] { run(code); });
    }

    /// Puts a file where it takes the place of a packaged one.
    void provide(const std::string& name, std::string_view contents) {
        writable.write("download/" + name, contents);
    }

    void provideImage(const std::string& name, int width, int height, engine::Pixel fill) {
        engine::Image(width, height, fill).savePng(writable / "download" / name).orThrow();
    }

    /// A view of 200 x 100 that shows the global `scene`.
    void openScene() {
        run("Director.openView('test', {width = 200, height = 100})\n"
            "scene = Scene.new() Director.runScene(scene)");
    }

    engine::Color colorAt(int x, int y) { return director.capture()->row(y)[x].color; }

    void click(double x, double y) {
        director.handle({engine::Input::Kind::Press, {x, y}});
        director.handle({engine::Input::Kind::Release, {x, y}});
    }

    ScratchFolder writable;
    app::Client client{shippedPackage(), writable.path()};
    script::State& lua = client.lua();
    engine::Director& director = client.engine().director;
};

/// Whether a colour that was drawn is `expected`, but for rounding.
MATCHER_P(IsAbout, expected, "") {
    return std::abs(arg.r - expected.r) <= 2 && std::abs(arg.g - expected.g) <= 2 &&
           std::abs(arg.b - expected.b) <= 2;
}

} // namespace tarnwick::test
