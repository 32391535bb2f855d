/*
 * Checks setGrey on buttons, first through blended pixels in a scene and then through the title
 * colour read back in Lua. The greys expected here fit 0.299 r + 0.587 g + 0.114 b, rounded, so
 * (200, 100, 50) becomes 124. Both tests also check that the old colour returns.
 */
#include "support/client_fixture.h"

namespace tarnwick::widgets {
namespace {

using engine::Color;
using test::IsAbout;

using GreyOut = test::ClientFixture;

TEST_F(GreyOut, DrawsTheLuminanceKeepsTheAlphaAndRestores) {
    provideImage("button.png", 40, 40, {{200, 100, 50}, 128});
    openScene();
    run(R"(
        require 'framework/extends/UIButtonEx'
        local blue = Panel.new({width = 400, height = 200})
        blue:setColor({r = 0, g = 0, b = 200})
        scene:addChild(blue)
        button, other = Button.new('button.png'), Button.new('button.png')
        button:setPosition(150, 50)
        other:setPosition(50, 50)
        scene:addChild(button)
        scene:addChild(other)
        assert(button:setGrey(true) == button)
    )");
    // Half of the grey 124, over half of the blue.
    EXPECT_THAT(colorAt(150, 50), IsAbout(Color{62, 62, 162}));
    // The neighbour made from the same file must keep its colour: half of (200, 100, 50) over half
    // of the blue gives 100, 50 and 25 + 100.
    EXPECT_THAT(colorAt(50, 50), IsAbout(Color{100, 50, 125}));
    run("assert(button:setGrey() == button)");
    EXPECT_EQ(colorAt(150, 50), colorAt(50, 50));
}

// A second setGrey(true) must not save the grey as the colour to restore. The saved colour also
// outlives the restore: after a change to 1 2 3, setGrey(false) puts 200 100 50 back.
TEST_F(GreyOut, GreysTheTitleAndComesBackToTheColourFromBefore) {
    const std::string printed = printedBy(R"(
        require 'framework.extends.UIButtonEx'
        local button = Button.new('UI/start/button.png')
        local function title()
            local color = button:getTitleColor()
            return color.r .. ' ' .. color.g .. ' ' .. color.b
        end

        button:setTitleColor({r = 1, g = 2, b = 3})
        button:setGrey(false)
        assert(title() == '1 2 3' and button.tileColor == nil)

        for _, case in ipairs({{255, 255, 255, 255}, {128, 128, 128, 128}, {0, 255, 0, 150},
                               {200, 100, 50, 124}}) do
            local r, g, b, grey = unpack(case)
            button:setTitleColor({r = r, g = g, b = b})
            button:setGrey(true):setGrey(true)
            assert(title() == table.concat({grey, grey, grey}, ' ') and button.tileColor.g == g)
            button:setGrey(false)
            assert(title() == table.concat({r, g, b}, ' '))
        end
        button:setTitleColor({r = 1, g = 2, b = 3})
        button:setGrey(false)
        assert(title() == '200 100 50')

        debugLog = print
        button = Button.new('missing.png')
        button:setTitleColor({r = 255, g = 0, b = 0})
        button:setGrey(true)
        assert(title() == '76 76 76')
    )");
    // debugLog becomes print just before the button with the missing image, whose title still
    // turns to 76, or 0.299 * 255.
    EXPECT_EQ(printed, "node is nil or the taget is't node!\n");
}

} // namespace
} // namespace tarnwick::widgets
