// The parser as scripts see it, which covers the C++ `parse` beneath.

#include "markup/parser.h"
#include "markup/parser_lua.h"

#include "support/scripts.h"

#include <gmock/gmock.h>

namespace tarnwick::markup {
namespace {

using test::errorOf;
using test::run;
using testing::HasSubstr;

// One markup text and what parsing it has to give. Strings are shown in quotes and numbers
// without, so value='00112233' and value=112233 are different results. A case that leaves out the
// last field expects that nothing is printed.
struct Case {
    std::string_view markup;
    /// Each as {labelname 'content' attribute=value ...}, the attributes sorted.
    std::string_view records;
    /// The printed lines without their common beginning, each followed by ";".
    std::string_view lines;
};

// clang-format off
const std::vector<Case> workedExamples{
    {"hello", "{color 'hello'}"},
    {"", ""},
    {"<A></A>", ""},
    {"<BR>", "{br}"},
    {"a<BR>b", "{color 'a'}{br}{color 'b'}"},
    {"a<br>b", "{color 'a'}", "label can not match(<br>, </COLOR>);"},
    {"<COLOR VALUE=FF0000>a<COLOR VALUE=00FF00>b</COLOR>c</COLOR>",
     "{color 'a' value='FF0000'}{color 'b' value='00FF00'}{color 'c' value='FF0000'}"},
    {"x <COLOR VALUE=FF0000>red</COLOR> y", "{color 'x '}{color 'red' value='FF0000'}{color ' y'}"},
    {"<COLOR VALUE=FF0000>red</COLOR> and <COLOR VALUE=00FF00>green</COLOR>",
     "{color 'red' value='FF0000'}{color 'green' value='00FF00'}"},
    {"<BR>hello<BR>", "{br}{br}"},
    {"Go to <COLOR VALUE=FFFF00><HREF VALUE=shop>the shop</HREF></COLOR> now",
     "{color 'Go to '}{color 'the shop' url='shop' value='FFFF00'}{color ' now'}"},
    {"<FONT NAME=fonts/b.ttf SIZE=24 VALUE=00FF00><HREF VALUE=go>click</HREF></FONT>",
     "{font 'click' url='go' value='00FF00'}"},
    {"Hi<FACEGIF FRAME=3>there<BR/>end<RICHBTN IMG=ui/btn.png VALUE=open TEXTYPE=1>",
     "{color 'Hi'}{facegif frame=3}{color 'there'}{br}{color 'end'}"
     "{richbtn img='ui/btn.png' textype=1 value='open'}"},
    {"<COLOR VALUE=00112233>dark</COLOR>x", "{color 'dark' value=112233}{color 'x'}"},
    {"<COLOR VALUE='00112233'>dark</COLOR>", "{color 'dark' value='00112233'}"},
    {"<COLOR VALUE=FF0000>a<FONT SIZE=30>b</COLOR>c</FONT>", "{color 'a' value='FF0000'}",
     "label can not match(<FONT SIZE=30>, </COLOR>);"
     "label can not match(<COLOR VALUE=FF0000>, </FONT>);"},
    {"<COLOR>x<B>y</C>z</COLOR>", "{color 'x'}{color 'x<B>y</C>z'}",
     "label can not match(<B>, </C>);"},
    {"<COLOR VALUE=FF0000>abc", "{color 'abc' value='FF0000'}"},
    {"<COLOR A=true B=TRUE C='true' D=1e3 E=0x1F F=12.5 G=-5 K=007 V=1 V=2 H=x'y'z>t</COLOR>",
     "{color 't' a=true b=true c='true' d=1000 e=31 f=12.5 g=-5 h='y' k=7 v=2}"},
};

// Text that begins with a label and ends with another is taken as it is, and what lies outside
// labels is dropped, like the "x" after "</A>"; other text is first put into a COLOR label.
// Brackets are matched in pairs, so "<A<B>>" is one label. A label closes itself if it merely
// contains FACEGIF, RICHBTN or <BR>, in capitals. A value ends at a blank even inside quotes, and
// CONTENT and LABELNAME never replace a record's own fields.
const std::vector<Case> syntaxCases{
    // What a label is.
    {"a > b < c", "{color 'a > b < c'}"},
    {"<<B>中文</b>", "{color '<'}{b '中文'}"},
    {"<A<B>>x</A>", "{a 'x'}"},
    {"<FONT_BIG>x</font>", "{font 'x'}"},
    {"</A>x<B>y</B>", "{b 'y'}"},
    {"< />", "{nil}", "label name not found;label name not found;label name not found;"},
    {"<A\n>x</B>", "", "label can not match(<A\\x0A>, </B>);"},
    // What kind it is.
    {"a<B X=FACEGIF>b<C<BR>>", "{color 'a'}{b x='FACEGIF'}{color 'b'}{c}"},
    {"<COLOR><href value=x>go</href></COLOR>", "{href 'go' value='x'}"},
    {"<COLOR VALUE=HREF>a</COLOR>", "{color 'a' value='HREF'}"},
    // Attributes.
    {"<RICHBTN IMG=a.png/>", "{richbtn img='a.png/'}"},
    {"<A B=C=D E= =F=1 x-G_2=False\tH='a b'>t</A>", "{a 't' b='C=D' f=1 g_2=false h=''a'}"},
    {"<A B='' C=\"x' D=''y'>t</A>", "{a 't' b='''' c='x' d=''y'}"},
    {"<A URL=x CONTENT=y LABELNAME=z>t<BR CONTENT=y/></A>", "{a 't' url='x'}{br}"},
};

// A link gives its text the kind of the label around it, or color at the top level, and its own
// VALUE becomes the url. This works only while the link holds plain text. Once another label
// stands inside, or the tail is missing, the head yields a record without content that carries the
// target in both url and value, and the text follows in ordinary records without a url.
const std::vector<Case> linkCases{
    {"<FONT SIZE=9>see <HREF VALUE=1 SIZE=7>a</HREF><HREF URL=x>b</HREF>.</FONT>",
     "{font 'see ' size=9}{font 'a' size=7 url=1}{font 'b'}{font '.' size=9}"},
    {"<A VALUE=x VALUE=y><HREF VALUE=u LABELNAME=b>t</HREF></A>", "{a 't' url='u' value='y'}"},
    // At the top level.
    {"<HREF VALUE=u>a</HREF>dropped<B>b</B>", "{color 'a' url='u'}{b 'b'}"},
    {"< HREF VALUE=u>a</HREF>", "{color 'a' url='u'}"},
    {"<HREF VALUE=u>a<BR><HREF VALUE=v>b</HREF>c</HREF>",
     "{color 'a' url='u'}{br}{color 'b' url='v'}{color 'c' url='u'}"},
    {"<RICHBTN VALUE=HREF>dropped<B>b</B>", "{b 'b'}"},
    // Empty, and self-closing.
    {"a<HREF VALUE=u></HREF>b", "{color 'a'}{color url='u'}{color 'b'}"},
    {"a<HREF VALUE=u />b", "{color 'a'}{color url='u'}{color 'b'}"},
    // With labels inside.
    {"x<HREF VALUE=u>a<BR>b</HREF>",
     "{color 'x'}{color url='u' value='u'}{color 'a'}{br}{color 'b'}"},
    {"x<HREF VALUE=u><B>a</HREF>b</B>", "{color 'x'}{color url='u' value='u'}{b 'a'}{b 'b'}"},
    {"x<HREF VALUE=u>a<B></C></HREF>",
     "{color 'x'}{color url='u' value='u'}{color 'a'}{color 'a<B></C>'}",
     "label can not match(<B>, </C>);"},
    // A head without its tail, and a tail without its head.
    {"<HREF VALUE=u>a", "{color url='u' value='u'}{color 'a'}"},
    {"a</HREF>b", "{color 'a'}{color 'b'}"},
    {"<COLOR URL=x />a</HREF>b", "{color url='x'}{color 'a'}{color 'b'}"},
    {"<HREF VALUE=u>a</HREF>b</HREF>c", "{color 'a' url='u'}{color 'b'}{color 'c'}"},
};
// clang-format on

constexpr std::string_view prelude = R"lua(
    parser = require 'framework.extends.labelparser'

    lines = ''
    function print(line)
        lines = lines .. assert(line:match '^labelparser # error: (.*)') .. ';'
    end

    local function literal(value)
        return type(value) == 'string' and "'" .. value .. "'" or tostring(value)
    end
    function show(records)
        local shown = ''
        for _, record in ipairs(records) do
            local words = {}
            for name, value in pairs(record) do
                if name ~= 'labelname' then
                    words[#words + 1] = (name == 'content' and '' or name .. '=') .. literal(value)
                end
            end
            table.sort(words)
            table.insert(words, 1, tostring(record.labelname))
            shown = shown .. '{' .. table.concat(words, ' ') .. '}'
        end
        return shown
    end

    -- A scan of a script's own, on top of the module's steps.
    function parseInSteps(text)
        local first = text:match '^%b<>()'
        local last = text:reverse():match '^%b><'
        if not (first and last and first <= #text - #last) then
            text = parser.LABEL_DIV_BEGIN .. text .. parser.LABEL_DIV_END
        end
        local heads, records = {}, {}
        for from, label, after in text:gmatch '()(%b<>)()' do
            local step = parser.disposeLabelHead
            if label:find '^</' then
                step = parser.disposeLabelTail
            elseif label:find '/>$' or label:find 'RICHBTN' or label:find 'FACEGIF' or
                label:find '<BR>' then
                step = parser.disposeLabelSelfClosing
            end
            step(heads, records, text, label, from, after - 1)
        end
        return records
    end
)lua";

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Runs each case in a Lua state of its own fixture, so globals such as the captured lines do not
// leak from one test into the next.
class Parser : public testing::Test {
protected:
    // The module has to be registered first, because the prelude requires it in its first line.
    // The prelude also replaces print, collects the lines and fails on one without the usual
    // beginning.
    Parser() {
        addParserModule(lua, loader);
        run(lua, prelude);
    }

    /// Holds for `parse` and for the steps on a script's tables alike.
    void check(const std::vector<Case>& cases) {
        // The markup is handed over as a global and not pasted into the script, so quotes and line
        // breaks in it need no escaping.
        for (const auto& [markup, records, lines] : cases) {
            lua.globals().set("text", markup);
            for (const char* way : {"parser.parse", "parseInSteps"}) {
                SCOPED_TRACE(fmt::format("{} of {}", way, markup));
                // Clears the captured lines before each way runs, so the comparison below sees
                // only those of this call.
                EXPECT_EQ(run(lua, fmt::format("lines = '' return show({}(text))", way)).text(),
                          records);
                EXPECT_EQ(lua.global("lines").text(), lines);
            }
        }
    }

    script::State lua;
    // Finds no file at all, so the module can only come from the registration in the constructor.
    script::ModuleLoader loader{lua, [](const std::string&) { return std::nullopt; }};
};

TEST_F(Parser, WorkedExamples) {
    check(workedExamples);
}

TEST_F(Parser, LabelsAndAttributes) {
    check(syntaxCases);
}

TEST_F(Parser, OddLinksKeepTheirTextAndLeaveOtherRecordsAlone) {
    check(linkCases);
}

// Here the stack holds tables made by the script, and the steps have to work on those. The end
// index is the last byte already handled: with 3, the head at 5 to 7 first emits byte 4, the "x",
// and pushes an entry ending at 7 without touching the outer one. The tail pops that entry and
// moves the outer end to 12, so later text starts at 13. Its last argument leaves the content "y"
// out of the record.
TEST_F(Parser, StepsWorkOnTheScriptsOwnEntries) {
    run(lua, R"(
        local text, outer = '<A>x<B>y</B>', {labelhead = '<A>', endindex = 3}
        local heads, records = {outer}, {}
        parser.disposeLabelHead(heads, records, text, '<B>', 5, 7)
        assert(heads[2].labelhead == '<B>' and heads[2].endindex == 7 and outer.endindex == 3)
        parser.disposeLabelTail(heads, records, text, '</B>', 9, 12, true)
        assert(#heads == 1 and outer.endindex == 12 and show(records) == "{a 'x'}{b}")
    )");
}

TEST_F(Parser, SmallOperations) {
    // A label with neither content nor attributes gives no record. The record from parseLabelHead
    // has no labelname, shown as nil, and does take CONTENT as its content, unlike a parsed text.
    // Merging a second head overwrites c and keeps b. Popping an empty stack gives nil, and the
    // stack table ends up without any leftover key.
    run(lua, R"(
        assert(labelparser == nil and parser.BOOLEAN_TRUE == 'true' and parser.BOOLEAN_FALSE == 'false')
        assert(parser.parseLabelname '</ Font_1>' == 'font' and parser.parseLabelname '<>' == nil)
        assert(parser.checkLabelMatch('<>', '</>') and not parser.checkLabelMatch('<A>', '</AB>'))

        assert(parser.parseLabelWithContent('<A>') == nil)
        assert(show {parser.parseLabelWithContent('<A B=1>', 'x')} == "{a 'x' b=1}")
        assert(show {parser.parseLabelWithContent('<A B=1>', 'x', true)} == '{a b=1}')
        local record = parser.parseLabelHead '<A B=1 C=2 CONTENT=3>'
        parser.parseinsertLabelHead(record, '<A C=false>')
        assert(show {record} == '{nil 3 b=1 c=false}')

        local stack = {}
        parser.pushstack(stack, 'a')
        parser.pushstack(stack, 'b')
        assert(parser.peekstack(stack) == 'b' and parser.popstack(stack) == 'b')
        assert(parser.popstack(stack) == 'a' and parser.popstack(stack) == nil)
        assert(parser.peekstack(stack) == nil and next(stack) == nil)
    )");
}

TEST_F(Parser, WrongArgumentsAreErrors) {
    // Positions count from 1 and have to lie within the text: "<A>" has three bytes, so 0 to 3 and
    // 9 to 11 are both refused, the latter although its length fits. The entries of a script's
    // stack are checked as well: each must be a table with a string labelhead and an end index
    // that is not negative.
    const std::vector<std::pair<const char*, const char*>> calls{
        {"parse()", "labelparser.parse: bad argument #1"},
        {"popstack('x')", "table expected"},
        {"parseinsertLabelHead(nil, '<A>')", "table expected"},
        {"disposeLabelHead({}, nil, '<A>', '<A>', 1, 3)", "table expected"},
        {"disposeLabelHead({}, {}, '<A>', '<A>', 0, 3)", "no bytes 0 to 3"},
        {"disposeLabelHead({}, {}, '<A>', '<A>', 9, 11)", "no bytes 9 to 11"},
        {"disposeLabelTail({7}, {}, '</A>', '</A>', 1, 4)", "table expected"},
        {"disposeLabelTail({{endindex = 0}}, {}, '</A>', '</A>', 1, 4)", "string expected"},
        {"disposeLabelTail({{labelhead = '<A>', endindex = -1}}, {}, '</A>', '</A>', 1, 4)",
         "field 'endindex'"},
    };
    // Each call has to raise a Lua error that can be caught and read, not just return nothing.
    for (const auto& [call, message] : calls) {
        EXPECT_THAT(errorOf(lua, std::string("parser.") + call), HasSubstr(message));
    }
}

// Three texts whose records would grow far faster than the text itself. In the first, a mismatched
// tail makes each record repeat everything since the outer head; in the others, each short piece
// yields a record that repeats a head of 50,010 bytes.
TEST(RecordBudget, StopsHostileMarkupAtTheLastRecordThatFits) {
    const std::string head = "<A VALUE=" + std::string(50'000, 'x') + ">";
    struct Attack {
        std::string head;
        std::string_view piece;
        /// What each record counts beside its content and `head`.
        std::size_t linkSize = 0;
    };
    for (const auto& attack :
         {Attack{"<A>", "x<B></C>"}, Attack{head, "x<B></B>"}, Attack{head, "<HREF>x</HREF>", 6}}) {
        SCOPED_TRACE(attack.piece);
        // Kept in a variable because the records are views into this text and are read further
        // down.
        const std::string text = attack.head + repeated(attack.piece, 6'000) + "</A>";
        std::vector<std::string> lines;
        // Copies each line, as the view is only known to be good during the call.
        const auto records = parse(text, [&](std::string_view line) { lines.emplace_back(line); });

        std::size_t total = 0;
        std::size_t last = 0;
        for (const Record& record : records) {
            last = record.content.size() + attack.head.size() + attack.linkSize;
            total += last;
        }
        // The second text has 98,014 bytes, which gives a budget of 2,616,800. At 50,011 for each
        // record, 52 of the 6,000 fit.
        const std::size_t budget = 1'048'576 + 16 * text.size();
        EXPECT_LE(total, budget);
        // One more record would have gone over, so nothing was dropped too early. The piece's
        // length is added because in the first text each record is one piece longer than the one
        // before.
        EXPECT_GT(total + last + attack.piece.size(), budget);

        const auto notice = "labelparser # error: result too large, rest of the text dropped";
        ASSERT_THAT(lines, testing::Contains(notice).Times(1));
        // The notice comes once and last, so nothing after the cut is parsed far enough to print
        // another line.
        EXPECT_EQ(lines.back(), notice);
    }
}

// Each piece gives four records: "x", "a", the break and "b". It is 45 bytes long and adds 720 to
// the budget, far more than its records count, so nothing may be dropped and no line printed.
TEST(RecordBudget, LeavesLongOrdinaryMarkupWhole) {
    const std::string text = repeated("x<FONT NAME=fonts/a.ttf SIZE=20>a<BR>b</FONT>", 20'000);
    EXPECT_EQ(parse(text, [](std::string_view line) { ADD_FAILURE() << line; }).size(), 80'000);
}

} // namespace
} // namespace tarnwick::markup
