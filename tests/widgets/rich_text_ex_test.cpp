/*
 * Checks how RichText turns markup into elements, and how these are laid out, painted and clicked.
 * Tests of parsing compare lines that a Lua helper makes from the element list. Most tests of
 * drawing put the widget in a scene, 200 pixels wide, and search a captured image for an exact
 * colour. The last two tests feed it mismatched and random markup.
 */
#include "engine/nodes/rich_text.h"
#include "support/client_fixture.h"

#include <sys/stat.h>

#include <random>

namespace tarnwick::widgets {
namespace {

using engine::Color;
using engine::Rect;

constexpr Color red{255, 0, 0};
constexpr Color green{0, 255, 0};

class RichTextEx : public test::ClientFixture {
protected:
    // Leaves widget and describe as globals for later chunks. A field missing from a described
    // line is either nil or at its usual value, such as size 20.
    RichTextEx() {
        run(R"(
            require 'framework/extends/UIRichTextEx'
            widget = RichText.new()

            -- One line for each element, without the fields that have their usual value.
            local usual = {font = 'UI/fonts/simhei.ttf', size = 20, opacity = 255}
            function describe()
                local lines = {}
                for i, element in ipairs(widget:getElements()) do
                    local color = element.color
                    lines[i] = ('%d %s %02X%02X%02X'):format(element.tag, element.kind,
                                                             color.r, color.g, color.b)
                    for field in ('text image opacity font size flags url textureType'):gmatch('%S+') do
                        if element[field] ~= nil and element[field] ~= usual[field] then
                            lines[i] = lines[i] .. ' ' .. field .. '=' .. element[field]
                        end
                    end
                end
                return lines
            end
        )");
    }

    using Lines = std::vector<std::string>;

    // Passing the markup as a global keeps its quotes and line breaks out of the Lua source. The
    // global stays set, and the random test uses it again.
    void setText(std::string_view markup) {
        lua.globals().set("markup", markup);
        run("widget:setText(markup)");
    }
    Lines elements() { return run("return describe()").as<Lines>(); }

    void show(std::string_view markup) {
        openScene();
        run("scene:addChild(widget) widget:setWidth(200)");
        setText(markup);
    }

    /// The smallest rectangle around the pixels of that colour.
    Rect boundsOf(Color color) {
        // Only exact matches count, so pixels blended at the edge of a glyph are left out.
        const engine::Image image = director.capture().orThrow();
        engine::Point from{1e9, 1e9};
        engine::Point to;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.row(y)[x].color == color) {
                    from = {std::min<double>(from.x, x), std::min<double>(from.y, y)};
                    // The far edge is exclusive: a lone match at (3, 4) gives (4, 5) and a 1 by 1
                    // rectangle.
                    to = {std::max<double>(to.x, x + 1), std::max<double>(to.y, y + 1)};
                }
            }
        }
        // Any match makes to.x at least 1, so 0 means that the colour is absent.
        return to.x > 0 ? Rect{from, {to.x - from.x, to.y - from.y}} : Rect();
    }
};

TEST_F(RichTextEx, MakesTheElementsThatTheMarkupAsksFor) {
    // Tags also count labels that give no element: in the last case four of them make y number 5.
    // A colour outlasts its closing label, but opacity and link do not. Eight digits begin with
    // the opacity, so 80 is 128. An unquoted value that reads as a number loses its leading zeros:
    // 00112233 becomes 112233 without opacity, while quotes keep opacity 0.
    const std::vector<std::pair<const char*, Lines>> cases{
        {"", {}},
        {"Go <COLOR VALUE=FFFF00><HREF VALUE=shop>there</HREF></COLOR>!",
         {"1 text FFFFFF text=Go ", "2 text FFFF00 text=there flags=20 url=shop",
          "3 text FFFF00 text=!"}},
        {"<COLOR VALUE=80ff0000>a</COLOR>b",
         {"1 text FF0000 text=a opacity=128", "2 text FF0000 text=b"}},
        {"<COLOR VALUE=12345678>a</COLOR>", {"1 text 345678 text=a opacity=18"}},
        {"<COLOR VALUE=00112233>a</COLOR>", {"1 text 112233 text=a"}},
        {"<COLOR VALUE='00112233'>a</COLOR>", {"1 text 112233 text=a opacity=0"}},
        {"<COLOR VALUE=FFF>a</COLOR>", {"1 text 000000 text=a"}},
        {"<COLOR VALUE=80FFGG00>a</COLOR>", {"1 text 000000 text=a"}},
        {"<COLOR VALUE=false>a</COLOR><COLOR VALUE=true>b</COLOR>",
         {"1 text FFFFFF text=a", "2 text 000000 text=b"}},
        {"<FONT NAME=b.ttf SIZE='24'>a</FONT>", {"1 text FFFFFF text=a font=b.ttf size=24"}},
        {"<FONT NAME=true SIZE=big>a</FONT><FONT SIZE=-1>b</FONT>",
         {"1 text FFFFFF text=a", "2 text FFFFFF text=b"}},
        {"<COLOR><HREF VALUE=0001e15>a</HREF></COLOR>",
         {"1 text FFFFFF text=a flags=20 url=1000000000000000"}},
        {"<RICHBTN IMG=a.png>x<RICHBTN IMG=7 VALUE=go TEXTYPE=1>.",
         {"1 image FFFFFF image=a.png url= textureType=0", "2 text FFFFFF text=x",
          "3 image FFFFFF image=7 url=go textureType=1", "4 text FFFFFF text=."}},
        {"<COLOR VALUE=FF0000 /><COLOR><HREF VALUE=shop></COLOR>a", {"3 text FF0000 text=a"}},
        {"a<BR><FACEGIF FRAME=03>", {"1 text FFFFFF text=a", "2 newline FFFFFF", "3 node FFFFFF"}},
        {"<B>x</B><RICHBTN><FACEGIF FRAME=true><COLOR />y", {"5 text FFFFFF text=y"}},
    };
    // The cases share one widget, so setText must also drop the elements and colour of the case
    // before.
    for (const auto& [markup, expected] : cases) {
        setText(markup);
        EXPECT_EQ(elements(), expected) << markup;
    }
}

// The red carries over from one addText to the next. addRichElementByLabel takes the size before
// the font and leaves labelText alone.
TEST_F(RichTextEx, KeepsItsDefaultsAndItsListOfElements) {
    run(R"(
        RichText.defaultfontsSize = 30
        widget:addText('<COLOR VALUE=FF0000>a</COLOR>')
        widget:addText('b', 'f.ttf', 12)
        widget:addRichElementByLabel('c', 14, 'g.ttf')
        assert(widget.labelText == '<COLOR VALUE=FF0000>a</COLOR>b')
        assert(widget:getElements() == widget.elements and RichText.defaultfontsColor.g == 255)
    )");
    EXPECT_EQ(elements(),
              (Lines{"1 text FF0000 text=a size=30", "1 text FF0000 text=b font=f.ttf size=12",
                     "1 text FF0000 text=c font=g.ttf size=14"}));
    // The panel appended directly is not in widget.elements, so it outlives removeAll and the size
    // stays 7 by 9. The colour survives too, until setText brings back white.
    run(R"(
        widget:appendElement(RichElement.new({kind = 'node', node = Panel.new({width = 7, height = 9})}))
        widget:removeAll()
        assert(widget.labelText == '' and #widget.elements == 0 and widget.defaultfontsColor.g == 0)
        assert(widget:getSize().width == 7 and widget:getSize().height == 9)
        widget:setText('d')
    )");
    EXPECT_EQ(elements(), (Lines{"1 text FFFFFF text=d"}));
}

TEST_F(RichTextEx, UsesADownloadedParser) {
    provide("framework/extends/labelparser.lua",
            "return {parse = function(text) return {{labelname = 'font', content = #text}} end}");
    // require returns the cached module while package.loaded has one, so the entry must go before
    // setText for the provided file to be read.
    run("package.loaded['framework/extends/labelparser'] = nil");
    setText("four");
    EXPECT_EQ(elements(), (Lines{"1 text FFFFFF text=4"}));
}

TEST_F(RichTextEx, DrawsColouredRunsAndWrapsAtItsWidth) {
    show("<FONT SIZE=40 VALUE=FF0000>国国国国</FONT><FONT SIZE=40 VALUE=00FF00>HHHH</FONT>");
    const Rect first = boundsOf(red);
    const Rect wrapped = boundsOf(green);
    EXPECT_NEAR(first.right(), 160, 8);
    EXPECT_NEAR(first.size.height, 36, 6);
    // Rows count downwards. The red takes about 160 of the 200 pixels, and HHHH moves down as a
    // whole.
    EXPECT_GT(wrapped.corner.y, first.bottom());
    EXPECT_LT(wrapped.corner.x, 8);

    // Opacity 128 turns red 255 into 128 over black, so no pure red may remain.
    setText("<FONT SIZE=40 VALUE=80FF0000>国</FONT>");
    EXPECT_EQ(boundsOf(red), Rect());
    EXPECT_NE(boundsOf({128, 0, 0}), Rect());
}

TEST_F(RichTextEx, ShowsImagesAndUnderlinesAndReportsClicksOnLinks) {
    provideImage("green.png", 30, 30, {green, engine::opaque});
    run(R"(
        assert(Sprite.loadSheet('green.png', {half = {x = 0, y = 0, width = 15, height = 30}}))
        heard = ''
        widget:setLinkHandler(function(url) heard = heard .. url .. ' ' end)
    )");
    // The missing image takes no room, so 30 and the 15 of half make 45. Spaces have no ink: the
    // red is the underline.
    show("<RICHBTN IMG=green.png><RICHBTN IMG=gone.png><RICHBTN IMG=half TEXTYPE=1 VALUE=image>"
         "<COLOR VALUE=FF0000><HREF VALUE=text>     </HREF></COLOR>plain");
    EXPECT_EQ(boundsOf(green), (Rect{{}, {45, 30}}));
    EXPECT_EQ(boundsOf(red).corner.x, 45);

    // 10 hits an image without a VALUE, and 90 and 190 lie past the link, so only 40 and 55
    // report.
    for (const double x : {10, 40, 55, 90, 190}) {
        click(x, 20);
    }
    EXPECT_EQ(lua.global("heard").text(), "image text ");
}

TEST_F(RichTextEx, EmoticonsAnimateInTheFlow) {
    // Frame 99 paints nothing and takes no room, so the second remaining emoticon starts at 32.
    setText("<FACEGIF FRAME=99><FACEGIF FRAME=2><FACEGIF FRAME=2>");
    const auto paintedAt = [&](double time) {
        engine::Canvas canvas{{{}, {200, 100}}, time};
        lua.global("widget").as<std::shared_ptr<engine::RichText>>()->paintTree(canvas);
        return canvas.quads;
    };
    const auto start = paintedAt(100);
    ASSERT_EQ(start.size(), 2);
    EXPECT_EQ(start[1].place, (Rect{{32, 0}, {32, 32}}));
    EXPECT_NE(paintedAt(100.3), start);
    EXPECT_EQ(paintedAt(100.5), start);
}

TEST_F(RichTextEx, MismatchesCannotMultiplyAMessage) {
    // The markup has 14 + 7 * 280 + 12 = 1986 bytes, so the budget is 4096 + 4 * 1986 = 12040,
    // which the text may pass by less than 1986. A line break and later text must still arrive
    // after that.
    run(R"(
        print = function() end
        local hostile = '<FONT SIZE=1>x' .. ('<a></b>'):rep(280) .. 'x</FONT><BR>'
        local function shownBy(markup)
            widget:setText(markup)
            local bytes = 0
            for _, element in ipairs(widget:getElements()) do bytes = bytes + #(element.text or '') end
            return bytes
        end
        local bytes, budget = shownBy(hostile), 4096 + 4 * #hostile
        assert(bytes > budget and bytes < budget + #hostile, bytes)

        widget:addText('honest')
        local elements = widget:getElements()
        assert(elements[#elements - 1].kind == 'newline' and elements[#elements].text == 'honest')
        assert(shownBy(('<FONT>honest</FONT>'):rep(2000)) == 6 * 2000)
    )");
}

TEST_F(RichTextEx, SurvivesHostileMarkup) {
    using namespace std::string_literals;
    // Opening a pipe for reading blocks while it has no writer, so a font or image lookup that did
    // so would hang here.
    ASSERT_EQ(mkfifo((writable / "download/pipe").c_str(), 0600), 0);
    // FF occurs nowhere in UTF-8, E4 B8 lacks its third byte, and the last piece is the highest
    // code point. The s suffix keeps the zero byte, where a plain literal would end.
    std::vector<std::string> pieces{
        "<BR>", "</FONT>", "</HREF>", "<HREF>",   "<",  ">",    " ",
        "\n",   "\0"s,     "\xFF",    "\xE4\xB8", "字", "word", "\xF4\x8F\xBF\xBF"};
    for (const std::string& value :
         {"pipe"s, "/dev/zero"s, "/proc/kmsg"s, "config.lua"s, "UI"s, "a\0b"s, "1e308"s, "1e-320"s,
          "true"s, std::string(5000, 'n')}) {
        pieces.push_back(fmt::format("<FONT NAME={0} SIZE={0} VALUE={0}>", value));
        pieces.push_back(fmt::format("<RICHBTN IMG={0} TEXTYPE={0}><FACEGIF FRAME={0}>", value));
    }
    run("print = function() end");
    show("");
    // The fixed seed makes each run draw the same pieces, so a failing round can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        std::string markup;
        for (int i = 0; i < 20; ++i) {
            markup += pieces[random() % pieces.size()];
        }
        setText(markup);
        run("widget:addText(markup)");
        ASSERT_TRUE(director.capture());
    }
}

} // namespace
} // namespace tarnwick::widgets
