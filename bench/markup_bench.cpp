// The markup parser against Pango's on a chat line, and against itself when a script calls it and
// on growing hostile texts.

#include "app/client.h"
#include "markup/parser.h"
#include "ratios.h"
#include "script/convert.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <malloc.h>
#include <pango/pango.h>

#include <climits>

namespace tarnwick::bench {
namespace {

// The same text with the same five labels: three colours, a size and a link.
constexpr std::string_view chatLine =
    "<COLOR VALUE=FFCC00>[All]</COLOR> <COLOR VALUE=66CCFF>Mira</COLOR>: <FONT SIZE=24>铁剑</FONT>"
    " at <COLOR VALUE=FFFF00><HREF VALUE=shop>my stall</HREF></COLOR>!";
constexpr std::string_view chatLineForPango =
    "<span color='#FFCC00'>[All]</span> <span color='#66CCFF'>Mira</span>: <span "
    "font='24'>铁剑</span>"
    " at <span color='#FFFF00'><span underline='single'>my stall</span></span>!";

void parse(benchmark::State& state, std::string_view text) {
    const markup::PrintLine discard = [](std::string_view) {};
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(markup::parse(text, discard));
    }
}

/// The way the client calls it: the records become Lua tables, which have to be collected.
void parseFromScript(benchmark::State& state, std::string_view text) {
    app::Client client(TARNWICK_PACKAGE, TARNWICK_WRITABLE);
    script::State& lua = client.lua();
    // As start-up leaves the collector. The smaller the heap, the more often it runs, so this one
    // holds about as much as at the hand-over.
    for (const char* module : {"config", "framework/core", "framework/extends/UIRichTextEx",
                               "scripts/start/GameStateManager"}) {
        lua.require(module);
    }
    lua.collectGarbage();
    lua.tuneCollector(100, 5000);
    const script::Value parseInLua = lua.require("framework/extends/labelparser").get("parse");
    const script::Value line = lua.text(text);
    for ([[maybe_unused]] auto _ : state) {
        parseInLua(line);
    }
}

void parseWithPango(benchmark::State& state, std::string_view text) {
    for ([[maybe_unused]] auto _ : state) {
        PangoAttrList* attributes = nullptr;
        char* plain = nullptr;
        if (pango_parse_markup(text.data(), static_cast<int>(text.size()), 0, &attributes, &plain,
                               nullptr, nullptr) == FALSE) {
            state.SkipWithError("Pango rejects the line");
            break;
        }
        pango_attr_list_unref(attributes);
        g_free(plain);
    }
}

/// A text that can be made at any size. "{}" in `piece` is a number that never repeats.
struct Hostile {
    std::string_view name;
    std::string_view opening;
    std::string_view piece;
    std::string_view closing;

    std::string ofSize(std::size_t size) const {
        std::string text(opening);
        for (int i = 100'000; text.size() < size; ++i) {
            text += fmt::format(fmt::runtime(piece), i);
        }
        return text += closing;
    }
};

std::vector<Ratio> registerBenchmarks() {
    benchmark::RegisterBenchmark("chat line", parse, chatLine);
    benchmark::RegisterBenchmark("chat line/Pango", parseWithPango, chatLineForPango);
    benchmark::RegisterBenchmark("chat line/script", parseFromScript, chatLine);
    std::vector<Ratio> ratios{
        {"chat line: Pango / ours (at least 3, better 5)", "chat line/Pango", "chat line"},
        {"chat line: from a script / in C++", "chat line/script", "chat line"}};

    for (const Hostile& hostile : {
             Hostile{"unclosed brackets", "", "<", ""},
             Hostile{"brackets closed once", "", "<", ">"},
             Hostile{"nested heads", "", "<B>x", ""},
             // The first runs into the record budget; the second makes no record, and goes on.
             Hostile{"mismatches in a head", "<A>", "x<B></C>", "</A>"},
             Hostile{"mismatches at the top", "", "<B>x</C>", ""},
             Hostile{"one long word", "<A ", "w", ">x</A>"},
             Hostile{"many attributes", "<A", " N{}=1", ">x</A>"},
         }) {
        const auto add = [&](std::string_view sizeName, std::size_t size) {
            std::string name = fmt::format("{}/{}", hostile.name, sizeName);
            benchmark::RegisterBenchmark(name.c_str(), parse, hostile.ofSize(size));
            return name;
        };
        ratios.push_back({fmt::format("{}: 1 MB / 100 kB (about 10)", hostile.name),
                          add("1 MB", 1'000'000), add("100 kB", 100'000)});
    }
    return ratios;
}

} // namespace
} // namespace tarnwick::bench

int main(int argc, char** argv) {
    // Left alone, malloc keeps the lists of a 100 kB text for the next round, but hands those of
    // a 1 MB text back to the system. Only the larger would then pay for page faults.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);

    using namespace tarnwick::bench;
    return runAndPrintRatios(argc, argv, registerBenchmarks());
}
