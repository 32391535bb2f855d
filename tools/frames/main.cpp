// Writes the package's frame tables with made-up numbers; see docs/frames.md.

#include "action_sets.h"
#include "base/disk.h"
#include "frames/rules.h"
#include "frames/writer.h"
#include "icon_atlases.h"

#include <iostream>

namespace tarnwick::frames {
namespace {

/// Refuses a table that breaks a rule, which a slip in its recipe can bring about.
template <class Table, class Name>
void writeModule(const Path& package, std::string_view module, const Table& table,
                 const Name& name) {
    if (const auto findings = checkRules(module, table); !findings.empty()) {
        throw std::runtime_error(findings.front().describe());
    }
    disk::replace(package / fmt::format("{}.lua", module), moduleText(table, name)).orThrow();
}

void writeAllModules(const Path& package) {
    for (const Recipe& recipe : catalogue()) {
        writeModule(package, modulePath(recipe.kind, recipe.id), makeActionSet(recipe).orThrow(),
                    recipe.tableId());
    }
    for (const AtlasRecipe& recipe : atlasRecipes) {
        writeModule(package, recipe.name.module, makeIconAtlas(recipe).orThrow(), recipe.name);
    }
}

} // namespace
} // namespace tarnwick::frames

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: generate_frames PACKAGE_DIR\n";
        return 2;
    }
    try {
        tarnwick::frames::writeAllModules(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
