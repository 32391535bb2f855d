#include "script/module_loader.h"

#include "script/binding.h"

#include <algorithm>
#include <set>

namespace tarnwick::script {
namespace {

std::string withSlashes(std::string name) {
    std::ranges::replace(name, '.', '/');
    return name;
}

std::string withDots(std::string name) {
    std::ranges::replace(name, '/', '.');
    return name;
}

/// What a searcher owes `require`: the module as a function, or a text that says where it looked.
Value search(State& lua, const std::string& path, const ModuleLoader::FindFile& findFile,
             const Value& builtIns) {
    const std::string name = path + ".lua";
    if (const auto file = findFile(name)) {
        return lua.compile(disk::read(*file).orThrow(), name).orThrow();
    }
    if (Value builtIn = builtIns.get(path)) {
        return builtIn;
    }
    return lua.text(fmt::format("\n\tno file '{}' on the search paths", name));
}

Value findModule(State& lua, const Value& package, const std::string& name) {
    std::string tried;
    for (const Value& searcher : package.field<Values>("loaders")) {
        Value found = searcher(name);
        if (found.kind() == Value::Kind::Function) {
            return found;
        }
        tried += found.kind() == Value::Kind::Text ? found.text() : "";
    }
    lua.raise(lua.text(fmt::format("module '{}' not found:{}", name, tried)));
}

/// The names under which a module may cache itself while it runs, as Lua's `module` does.
std::vector<std::string> spellingsOf(const std::string& name, const std::string& given) {
    return {name, given, withDots(name)};
}

Value cachedUnder(const std::vector<std::string>& spellings, const Value& cache) {
    for (const std::string& spelling : spellings) {
        if (Value cached = cache.get(spelling)) {
            return cached;
        }
    }
    return cache.state().nil();
}

/// Marks a module as being loaded, and leaves one entry for it in the cache, or none if it fails.
class Load {
public:
    Load(State& lua, std::set<std::string>& underWay, const std::string& name)
        : underWay_(underWay), name_(name), key_(lua.text(name)), cache_(lua.moduleCache()) {
        if (!underWay_.insert(name_).second) {
            throw std::runtime_error(fmt::format("module '{}' requires itself", name_));
        }
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;
    ~Load() { // NOLINT(bugprone-exception-escape): the cache is a table, so `set` does not throw.
        underWay_.erase(name_);
        for (const std::string& spelling : spellings_) {
            cache_.set(spelling, Value());
        }
        cache_.set(key_, result_);
    }

    Value run(const Value& module, const std::string& given) {
        spellings_ = spellingsOf(name_, given);
        const Value yielded = module(given);
        const Value stored = yielded.isNil() ? cachedUnder(spellings_, cache_) : yielded;
        result_ = stored.isNil() ? key_.state().boolean(true) : stored;
        return result_;
    }

private:
    std::set<std::string>& underWay_;
    std::string name_;
    std::vector<std::string> spellings_;
    Value key_;
    Value cache_;
    Value result_;
};

Value require(State& lua, const Value& package, std::set<std::string>& underWay,
              const std::string& given) {
    // The runtime's own libraries, such as "table.new", keep their dots.
    const Value cache = lua.moduleCache();
    const bool keepsDots = package.get("preload").get(given) || given.starts_with("jit.");
    const std::string name = keepsDots ? given : withSlashes(given);
    const bool isUnderWay = underWay.contains(name);
    if (Value cached =
            isUnderWay ? cachedUnder(spellingsOf(name, given), cache) : cache.get(name)) {
        return cached;
    }
    return Load(lua, underWay, name).run(findModule(lua, package, name), given);
}

} // namespace

ModuleLoader::ModuleLoader(State& lua, FindFile findFile)
    : lua_(lua), package_(lua.global("package")), builtIns_(lua.newTable()) {
    // Neither the working directory nor the environment has a say in what a module is.
    package_.set("path", "");
    package_.set("cpath", "");

    searcher_ = function(
        lua, "", [&lua, findFile = std::move(findFile), builtIns = builtIns_](std::string name) {
            return search(lua, withSlashes(std::move(name)), findFile, builtIns);
        });
    install();

    const auto underWay = std::make_shared<std::set<std::string>>();
    Library(lua.globals(), "")
        .function("require", [&lua, package = package_, underWay](const std::string& name) {
            return require(lua, package, *underWay, name);
        });
}

void ModuleLoader::addBuiltIn(const std::string& path, BuiltIn module) {
    builtIns_.set(path, function(lua_, path, std::move(module)));
}

void ModuleLoader::install() const {
    const Value list = package_.get("loaders");
    auto searchers = list.as<Values>();
    const auto isOurs = [this](const Value& searcher) { return searcher.isSameAs(searcher_); };
    if (std::ranges::count_if(searchers, isOurs) == 1) {
        return;
    }
    // Second, after the searcher of `package.preload`.
    std::erase_if(searchers, isOurs);
    searchers.insert(searchers.begin() + (searchers.empty() ? 0 : 1), searcher_);
    for (std::size_t i = std::max(searchers.size(), list.length()); i > 0; --i) {
        list.set(i, i <= searchers.size() ? searchers[i - 1] : Value());
    }
}

} // namespace tarnwick::script
