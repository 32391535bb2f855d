/*
 * Checks how C++ types, functions and callbacks behave once they are bound to Lua. The fixture
 * registers two types and a small library in a state of its own, and tests run snippets that
 * assert in Lua or raise an error whose text is compared. Objects made by script are also listed
 * as weak pointers, so a test can collect garbage and count the survivors. A strong pointer in the
 * fixture acts as the engine's hold on an object, which lets ownership pass from script to C++.
 */
#include "script/binding.h"

#include "support/scripts.h"

#include <gmock/gmock.h>

namespace tarnwick::script {
namespace {

using test::errorOf;
using test::run;
using testing::HasSubstr;

struct Part : Object {
    const Object* container() const override { return parent; }
    void add(const std::shared_ptr<Part>& part) {
        part->parent = this;
        parts.push_back(part);
    }
    void setHandler(std::function<void(int)> callback) { handler = std::move(callback); }

    Part* parent = nullptr;
    std::vector<std::shared_ptr<Part>> parts;
    std::function<void(int)> handler;
};

struct Wheel : Part {};

class Binding : public testing::Test {
protected:
    Binding() {
        Type<Part>(lua, "Part")
            .function("new", [this] { return made(std::make_shared<Part>()); })
            .method("add", &Part::add)
            .property("count", [](const Part& part) { return part.parts.size(); })
            .handler("setHandler", &Part::setHandler);
        Type<Wheel, Part>(lua, "Wheel")
            .function("new", [this] { return made(std::make_shared<Wheel>()); })
            .method("turn", [](Wheel&, int times) { return times; });
        Library(lua, "Kit")
            .function("keep", [this](std::shared_ptr<Part> part) { kept = std::move(part); })
            .function("kept", [this] { return kept; })
            .function("fail", [] { throw std::runtime_error("100% broken"); })
            .function("refuse", []() -> Status { return fail("no"); })
            .function("call", [](const Value& callback) { return callback(); });
    }

    std::shared_ptr<Part> made(std::shared_ptr<Part> part) {
        all.push_back(part);
        return part;
    }

    // In Lua, an object with a finaliser is freed only in a pass after the one that runs it, and
    // what it held may become garbage only then. A single pass could therefore count too many.
    long aliveAfterCollecting() {
        for (int i = 0; i < 4; ++i) {
            lua.collectGarbage();
        }
        return std::ranges::count_if(all, [](const auto& part) { return !part.expired(); });
    }

    std::vector<std::weak_ptr<Part>> all;
    std::shared_ptr<Part> kept;
    // Declared last and so destroyed first, while the members its functions reach through this
    // still exist.
    State lua;
};

TEST_F(Binding, MisuseIsAnErrorThatNamesTheFunction) {
    // The object counts as argument #1, so turn() without a value lacks #2. Both 1.5, which is not
    // whole, and 1e300, which fits no int, are refused. The percent sign checks that a message is
    // not taken for a format.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Wheel.new():turn()", "test:1: Wheel:turn: bad argument #2 (number expected, got nil)"},
        {"Wheel.new():turn(1.5)", "Wheel:turn: bad argument #2 (whole number"},
        {"Wheel.new():turn(1e300)", "Wheel:turn: bad argument #2 (whole number"},
        {"Wheel.turn(Part.new(), 1)", "Wheel:turn: bad argument #1 (Wheel expected"},
        {"Part.new():add(io.stdout)", "Part:add: bad argument #2 (Part expected"},
        {"Part.new():setHandler(3)", "Part:setHandler: function expected, got number"},
        {"Part.retain({})", "retain: object expected, got table"},
        {"Kit.fail()", "Kit.fail: 100% broken"},
        {"local function f() Kit.call(f) end f()", "nested too deeply"},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_THAT(errorOf(lua, code), HasSubstr(message));
    }
    // A failed Status is not raised: the script gets false and the message.
    run(lua, "local ok, why = Kit.refuse() assert(ok == false and why == 'no')");
}

TEST_F(Binding, OwnFieldsHideThoseOfTheTypeAndItsBase) {
    // Reading size on a finds Part's 1, and the assignment stores 2 on a alone, so b still reads
    // 1.
    run(lua, R"(
        Part.size = 1
        function Part:grow() self.size = self.size + 1 end
        local a, b = Wheel.new(), Wheel.new()
        a:grow()
        assert(a.size == 2 and b.size == 1 and Part.size == 1)
        local part = Part.new()
        part:add(a)
        assert(part.count == 1 and part.turn == nil)
    )");
}

TEST_F(Binding, FieldsAndHandlersLastWhileOnlyTheEngineHoldsTheObject) {
    run(lua, R"(
        root = Part.new()
        local child = Part.new()
        root.name = 'root'
        root:add(child)
        child:setHandler(function(n) heard = n end)
    )");
    EXPECT_EQ(aliveAfterCollecting(), 2);
    run(lua, "Kit.keep(root) root = nil");
    EXPECT_EQ(aliveAfterCollecting(), 2);
    // The script has dropped its own references by now, so the closure must have lived on with the
    // child.
    kept->parts[0]->handler(7);
    run(lua, "assert(heard == 7 and Kit.kept().name == 'root')");
}

TEST_F(Binding, ATreeWhoseHandlersReferToItIsCollected) {
    // The handler refers to root, which owns the child, which owns the handler. This loop runs
    // through both languages and must not keep itself alive.
    run(lua, R"(
        local root, child = Part.new(), Part.new()
        root:add(child)
        child:setHandler(function() print(root, child) end)
        Kit.keep(root)
    )");
    EXPECT_EQ(aliveAfterCollecting(), 2);
    kept.reset();
    EXPECT_EQ(aliveAfterCollecting(), 0);
}

TEST_F(Binding, RetainKeepsAnObjectAndNoReleaseMakesItDangle) {
    // The first object has no variable and lives by its retain; the second has two surplus
    // releases and lives by its variable.
    run(lua, "Part.new():retain()  held = Part.new() held:release() held:release()");
    EXPECT_EQ(aliveAfterCollecting(), 2);
    lua.make(all[0].lock()).callMethod("release");
    EXPECT_EQ(aliveAfterCollecting(), 1);
    run(lua, "assert(held.count == 0)");
}

TEST_F(Binding, ErrorsKeepTheirValueThroughNativesAndCoroutines) {
    // Tables compare by identity, so the last check fails if the error is turned into text or
    // wrapped on its way.
    run(lua, R"(
        local thrown = {}
        local ok, caught = coroutine.resume(coroutine.create(function()
            assert(Kit.call(function() return 5 end) == 5)
            Kit.call(function() error(thrown) end)
        end))
        assert(not ok and caught == thrown)
    )");
}

TEST_F(Binding, NoErrorInAGuardGoesUnreported) {
    const auto printedByGuarded = [&](const char* code) {
        return test::printedBy(
            [&] { EXPECT_FALSE(lua.guard([&] { lua.compile(code, "test").orThrow()(); })); });
    };
    EXPECT_THAT(printedByGuarded("error('no handler')"), HasSubstr("test:1: no handler"));
    EXPECT_THAT(printedByGuarded("local function f() return 1 + f() end f()"),
                HasSubstr("stack overflow"));
    EXPECT_THAT(printedByGuarded("local function f() Kit.call(f) end f()"),
                HasSubstr("nested too deeply"));

    // The collector gets to the finaliser wherever one of these happens to allocate.
    run(lua, "getmetatable(newproxy(true)).__gc = function() error('in a finaliser') end");
    EXPECT_THAT(test::printedBy([&] {
                    // Stops at the first guard that returns false; the bound ends the loop if none
                    // does.
                    for (int i = 0; i < 100'000 && lua.guard([&] { lua.newTable(); }); ++i) {
                    }
                }),
                HasSubstr("in a finaliser"));

    // The traceback names deep only if the handler runs before the stack unwinds. Level 0 keeps
    // the position out of the message.
    run(lua,
        "function onScriptError(e) print('handled ' .. e, debug.traceback():match('deep')) end");
    EXPECT_EQ(printedByGuarded("local function deep() error('it', 0) end deep()"),
              "handled it\tdeep\n");

    run(lua, "function onScriptError() error('worse') end");
    EXPECT_THAT(printedByGuarded("error('bad')"), AllOf(HasSubstr("worse"), HasSubstr("bad")));
}

} // namespace
} // namespace tarnwick::script
