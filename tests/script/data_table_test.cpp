/*
 * Tests the reading of Lua files as plain data. Each source goes through a scratch file, and the
 * result is either loaded into a state and inspected there, or refused with a message that names
 * the reason.
 */
#include "script/data_table.h"

#include "support/scratch_folder.h"
#include "support/scripts.h"

#include <gmock/gmock.h>

namespace tarnwick::script {
namespace {

using testing::HasSubstr;

Result<DataTable> readSource(std::string_view source) {
    const test::ScratchFolder folder;
    return readDataTable(folder.write("table.lua", source));
}

TEST(DataTable, KeepsKindsAndValues) {
    State lua;
    // A string that looks like a number stays a string and keeps its zero byte, while the nested
    // table arrives empty.
    const auto table = readSource("Named = {a = 3, b = '3\\0', c = false, [4] = {1}} return Named");
    lua.globals().set("t", *table);
    test::run(lua, "assert(t.a == 3 and t.b == '3\\0' and t.c == false and next(t[4]) == nil)");
}

TEST(DataTable, HoldsAHundredThousandEntries) {
    std::string source = "return {\n";
    for (int i = 0; i < 100'000; ++i) {
        source += fmt::format("['scripts/some/folder/file_{0}.lua'] = '{0:032}',\n", i);
    }
    EXPECT_EQ(readSource(source + "}").orThrow().entries.size(), 100'000);
}

TEST(DataTable, RefusesWhatIsNotHarmlessData) {
    State lua;
    // This function would return a table if it ran, so the refusal is due to its binary form
    // alone.
    const auto bytecode = test::run(lua, "return string.dump(function() return {} end)");
    const std::vector<std::pair<std::string, const char*>> cases{
        {"", "yields no table"},
        {"return {", "table.lua"},
        {"os.exit(1)", "global 'os'"},
        {"return {('x'):rep(2)}", "attempt to index"},
        {bytecode.as<std::string>(), "wrong mode"},
        {"while true do end", "takes too long"},
        {"local s = 'x' while true do s = s .. s end", "not enough memory"},
        {"local function f() return 1 + f() end f()", "stack overflow"},
        {"local s, t = 'x', {} for i = 1, 20 do s = s .. s end "
         "for i = 1, 1e5 do t[i] = s end return t",
         "not enough memory"},
    };
    // The last source doubles a string 20 times to 1,048,576 bytes and stores it 100,000 times.
    // Lua shares the one string, but a copy for each entry would need about 100 GB, so the limit
    // must also hold for what is read out.
    for (const auto& [source, message] : cases) {
        const auto table = readSource(source);
        ASSERT_FALSE(table) << source;
        EXPECT_THAT(table.failure().message, HasSubstr(message));
    }
}

} // namespace
} // namespace tarnwick::script
