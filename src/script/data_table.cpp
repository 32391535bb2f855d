/*
 * Loads a Lua file that holds data and hands its entries over as plain C++ values. The text is
 * gathered from disk, then compiled and run in a Lua state made for this one file, whose allocator
 * and clock checks draw on one shared `Allowance`. The resulting table is copied out before that
 * state closes, so a `DataTable` does not depend on it. A failure along the way ends the load with
 * a message instead of a table.
 */
#include "script/data_table.h"

#include "base/console.h"
#include "script/convert.h"

#include <lua.hpp>

#include <chrono>
#include <cstdlib>

namespace tarnwick::script {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t memoryLimit = std::size_t{64} << 20;
constexpr auto timeLimit = std::chrono::seconds(3);
constexpr int instructionsPerLook = 100;
constexpr std::size_t sourceBytesPerLook = 4096;

/// What one file may still use up.
struct Allowance {
    std::size_t bytes = memoryLimit;
    // The time starts when `evaluate` makes its allowance, so reading the file does not count.
    Clock::time_point deadline = Clock::now() + timeLimit;
};

void* allocate(void* context, void* block, std::size_t oldSize, std::size_t newSize) {
    std::size_t& bytes = static_cast<Allowance*>(context)->bytes;
    if (newSize == 0) {
        std::free(block);
        bytes += oldSize;
        return nullptr;
    }
    // The old block counts as available: growing 10 bytes to 30 with 25 left passes, as 30 <= 35,
    // and leaves 5. A refusal changes neither the block nor the budget, because Lua still owns the
    // old block.
    void* resized = newSize <= bytes + oldSize ? std::realloc(block, newSize) : nullptr;
    if (resized != nullptr) {
        bytes = bytes + oldSize - newSize;
    }
    return resized;
}

void lookAtTheClock(lua_State* lua, lua_Debug* /*where*/) {
    void* allowance = nullptr;
    // A hook gets no context of its own, so the allowance is fetched from the allocator.
    lua_getallocf(lua, &allowance);
    if (Clock::now() > static_cast<Allowance*>(allowance)->deadline) {
        lua_pushliteral(lua, "it takes too long");
        lua_error(lua);
    }
}

/// Feeds the compiler in small pieces, because compiling takes time too.
const char* nextPiece(lua_State* lua, void* context, std::size_t* size) {
    lookAtTheClock(lua, nullptr);
    auto& rest = *static_cast<std::string_view*>(context);
    // A source of 10000 bytes goes out as 4096, 4096 and 1808, then as an empty piece, which tells
    // the compiler that it has ended.
    const std::string_view piece = rest.substr(0, sourceBytesPerLook);
    rest.remove_prefix(piece.size());
    *size = piece.size();
    return piece.data();
}

Datum datumAt(lua_State* lua, int index) {
    switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN:
        return lua_toboolean(lua, index) != 0;
    // Numbers must not reach `lua_tostring`: it would turn a key into text in place, and
    // `lua_next` would lose its way.
    case LUA_TNUMBER:
        return lua_tonumber(lua, index);
    case LUA_TSTRING:
        return std::string(lua_tostring(lua, index), lua_objlen(lua, index));
    default:
        return Opaque();
    }
}

std::size_t sizeOf(const Datum& datum) {
    const auto* text = std::get_if<std::string>(&datum);
    return sizeof(Datum) + (text != nullptr ? text->size() : 0);
}

Result<DataTable> copyTable(lua_State* lua) {
    DataTable table;
    // Counted again: Lua holds a text once, however many entries share it.
    std::size_t bytes = 0;
    for (lua_pushnil(lua); lua_next(lua, -2) != 0; lua_pop(lua, 1)) {
        const auto& [key, value] = table.entries.emplace_back(datumAt(lua, -2), datumAt(lua, -1));
        // If 100 entries share a text of 1 MiB, the copying stops at the 64th.
        bytes += sizeOf(key) + sizeOf(value);
        if (bytes > memoryLimit) {
            return fail("not enough memory");
        }
    }
    return table;
}

Result<DataTable> evaluate(std::string_view source) {
    // Must outlive the state, which still calls `allocate` while it closes.
    Allowance allowance;
    // Without its `jit` library the state only interprets, so the hook sees every loop.
    const Owned<lua_State, lua_close> state(lua_newstate(allocate, &allowance));
    lua_State* lua = state.get();
    if (lua == nullptr) {
        return fail("not enough memory");
    }
    lua_sethook(lua, lookAtTheClock, LUA_MASKCOUNT, instructionsPerLook);
    // One result is asked for, so a file that returns nothing leaves nil and fails the table check
    // below.
    if (lua_loadx(lua, nextPiece, &source, "=line", "t") != 0 || lua_pcall(lua, 0, 1, 0) != 0) {
        return Failure{printable(lua_type(lua, -1) == LUA_TSTRING ? lua_tostring(lua, -1) : "")};
    }
    if (!lua_istable(lua, -1)) {
        return fail("it yields no table");
    }
    return copyTable(lua);
}

} // namespace

Result<DataTable> readDataTable(const Path& file) {
    std::string source;
    const Status read = disk::readInPieces(file, [&](std::string_view piece) {
        source += piece;
        // Exactly 64 MiB is already too large. This buffer is not charged to the allowance.
        return source.size() < memoryLimit ? Status() : fail("{} is too large", file.string());
    });
    if (!read) {
        return read.failure();
    }
    auto table = evaluate(source);
    if (!table) {
        return fail("cannot load {}: {}", file.string(), table.failure().message);
    }
    return table;
}

template <>
struct Convert<Opaque> {
    static Value toScript(State& lua, const Opaque& /*opaque*/) { return lua.newTable(); }
};

Value Convert<DataTable>::toScript(State& lua, const DataTable& table) {
    Value result = lua.newTable();
    lua.withoutCollecting([&] {
        for (const auto& [key, value] : table.entries) {
            result.set(key, value);
        }
    });
    return result;
}

} // namespace tarnwick::script
