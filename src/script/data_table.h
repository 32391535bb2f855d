#pragma once

#include "base/disk.h"
#include "script/value.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarnwick::script {

/// Stands for a table, a function or the like, of which only the presence is known.
struct Opaque {
    /// Like the values it stands for, it equals nothing that was read elsewhere.
    bool operator==(const Opaque&) const { return false; }
};

using Datum = std::variant<Opaque, bool, double, std::string>;

/// The entries of a flat Lua table, in no particular order.
struct DataTable {
    std::vector<std::pair<Datum, Datum>> entries;
};

/// Reads the table that a Lua file yields, without trusting the file: it must be source text, runs
/// in a state of its own that has no libraries, and fails if it needs more than a few seconds or
/// 64 MiB.
Result<DataTable> readDataTable(const Path& file);

/// What is opaque becomes an empty table.
template <>
struct Convert<DataTable> {
    static Value toScript(State& lua, const DataTable& table);
};

} // namespace tarnwick::script
