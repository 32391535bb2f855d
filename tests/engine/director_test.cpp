/*
 * Drives the engine from Lua scripts and checks the outcome in drawn pixels, clicks heard, frame
 * work done and error messages. `run` executes a script in the fixture's Lua state, so globals
 * such as `scene` and `heard` carry over from one script to the next and can be read back by the
 * test. Coordinates in the checks are those of the view, which the resolution policies map from
 * the design's.
 */
#include "support/client_fixture.h"

namespace tarnwick::engine {
namespace {

using test::IsAbout;
using testing::HasSubstr;

constexpr Color red{255, 0, 0};

using Stage = test::ClientFixture;

TEST_F(Stage, DrawsByZOrderAtWorldPositionsUnderEitherPolicy) {
    provideImage("red.png", 20, 20, {red, opaque});
    openScene();
    run(R"(
        local parent, sprite = Node.new(), Sprite.new('red.png')
        local veil = Panel.new({width = 20, height = 100})
        parent:setPosition(20, 10)
        sprite:setPosition(10, 10)
        parent:addChild(sprite)
        veil:setAnchor(0, 0) veil:setPosition(30, 0) veil:setOpacity(128)
        veil:setColor({r = 0, g = 0, b = 255})
        scene:addChild(veil, 1)
        scene:addChild(parent)
    )");
    // The sprite's world position is (20, 10) + (10, 10) = (30, 20). It is 20 wide and centred
    // there, so it covers x from 20 up to 40 and y from 10 up to 30.
    EXPECT_EQ(colorAt(20, 10), red);
    EXPECT_EQ(colorAt(19, 10), black);
    EXPECT_EQ(colorAt(20, 30), black);
    // The veil was added first but has the higher z-order, so it lies on top. At opacity 128 of
    // 255 it leaves about half of the red and adds half of its blue.
    EXPECT_THAT(colorAt(35, 20), IsAbout(Color{127, 0, 128}));

    // Stretching to fill the view moves the sprite's left edge outwards, so 41 is red. Keeping the
    // proportions centres the design instead, and the sprite begins further right, by 71.
    run("Director.getView():setDesignResolution({width = 100, height = 100}, 'EXACT_FIT')");
    EXPECT_EQ(colorAt(41, 20), red);
    run("Director.getView():setDesignResolution({width = 100, height = 100}, 'LETTERBOX')");
    EXPECT_EQ(colorAt(41, 20), black);
    EXPECT_EQ(colorAt(71, 20), red);
}

TEST_F(Stage, AScriptCanDrawThroughItsOwnProgram) {
    provideImage("red.png", 20, 20, {red, opaque});
    openScene();
    lua.globals().set("vertex", standardVertexSource);
    run(R"(
        local sprite = Sprite.new('red.png')
        sprite:setProgram(ShaderProgram.new(vertex, 'void main() { gl_FragColor = vec4(1.0); }'))
        scene:addChild(sprite)
    )");
    // The image is red, so white can come only from the script's own fragment shader.
    EXPECT_EQ(colorAt(5, 5), white);
    EXPECT_THAT(errorOf("ShaderProgram.new(vertex, 'nonsense')"), HasSubstr("syntax error"));
}

TEST_F(Stage, TheDialogIsModalAndItsButtonTakesAClick) {
    run(R"(
        SCREEN_SIZE = {width = 1000, height = 400}
        scene = Scene.new() Director.runScene(scene)
        heard = ''
        local below = Button.new('UI/start/button.png')
        below:setClickHandler(function() heard = heard .. 'below ' end)
        scene:addChild(below)
        local dialog = require 'scripts/start/startUI/sysDlgLayer'
        dialog:init(scene, 'message', 'OK', function() dialog:close() heard = heard .. 'OK ' end, '')
    )");
    // The dialog covers the button below, so the first click is swallowed. The press and release
    // that follow hit different places and make no click, although the release is on the dialog's
    // button.
    click(5, 5);
    director.handle({Input::Kind::Press, {5, 5}});
    director.handle({Input::Kind::Release, {500, 260}});
    EXPECT_EQ(lua.global("heard").text(), "");
    click(500, 260);
    // The OK click has closed the dialog, so the same spot now reaches the button below.
    click(5, 5);
    EXPECT_EQ(lua.global("heard").text(), "OK below ");
}

TEST_F(Stage, FrameWorkEndsOnlyOnFalse) {
    // The error in frame 1 is logged but doesn't end the work. The function added in frame 2 first
    // runs in frame 3, logs that number once and ends by returning false. Running on would add a
    // 4, and running at once would log 2.
    run(R"(
        log = {}
        function onScriptError(message) log[#log + 1] = message end
        local frame = 0
        Director.everyFrame(function()
            frame = frame + 1
            if frame == 1 then error('trapped', 0) end
            if frame == 2 then
                Director.everyFrame(function() log[#log + 1] = frame return false end)
            end
            if frame == 5 then Director.quit() end
        end)
    )");
    director.run();
    EXPECT_EQ(run("return table.concat(log, ' ')").text(), "trapped 3");
}

TEST_F(Stage, MisuseIsAScriptError) {
    // Arguments are counted with the object as the first, so the colour is #2. `0 / 0` is not a
    // number and passes no range check by accident, and the name in the last case has a zero byte,
    // where a C string would end at `a`.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"local a, b = Node.new(), Node.new() a:addChild(b) b:addChild(a)", "own descendant"},
        {"Director.runScene(Node.new())", "Director.runScene: bad argument #1 (Scene expected"},
        {"Director.setFrameInterval(0 / 0)", "no frame interval"},
        {"Director.openView('x', {width = 0, height = 1})", "cannot open a window of 0 x 1"},
        {"Node.new():setColor({r = 256, g = 0, b = 0})", "Node:setColor: bad argument #2"},
        {"Files.remove('a\\0b')", "zero byte"},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_THAT(errorOf(code), HasSubstr(message));
    }
}

} // namespace
} // namespace tarnwick::engine
