// A chat window of 1,000 lines against one of 10, driven from Lua as the game drives it.

#include "app/client.h"
#include "engine/nodes/rich_text.h"
#include "ratios.h"
#include "script/convert.h"

#include <benchmark/benchmark.h>

namespace tarnwick::bench {
namespace {

constexpr const char* chatLine =
    "<COLOR VALUE=FFCC00>[世界]</COLOR> <COLOR VALUE=66CCFF>Mira</COLOR>: <FONT SIZE=24>铁剑</FONT>"
    " at <COLOR VALUE=FFFF00><HREF VALUE=shop>my stall</HREF></COLOR><FACEGIF FRAME=1><BR>!";

class Chat {
public:
    explicit Chat(int lines) {
        script::State& lua = client_.lua();
        // As start-up leaves the collector.
        lua.tuneCollector(100, 5000);
        lua.require("framework/extends/UIRichTextEx");
        handle_ = lua.neededGlobal("RichText").get("new")();
        widget_ = handle_.as<std::shared_ptr<engine::RichText>>();
        widget_->setWidth(600);
        for (int i = 0; i < lines; ++i) {
            append();
        }
    }

    /// With the layout that it causes.
    void append() {
        handle_.callMethod("addRichElementByLabel", chatLine);
        benchmark::DoNotOptimize(widget_->size());
    }

    /// A frame in which ten lines are on screen.
    void paint() {
        engine::Canvas canvas{{{}, {600, 300}}};
        widget_->paintTree(canvas);
        benchmark::DoNotOptimize(canvas.quads.data());
    }

private:
    app::Client client_{TARNWICK_PACKAGE, TARNWICK_WRITABLE};
    script::Value handle_;
    std::shared_ptr<engine::RichText> widget_;
};

/// Each widget grows to twice its length, so that what the collector costs now and then counts too.
void append(benchmark::State& state) {
    const int lines = int(state.range());
    std::optional<Chat> chat;
    while (state.KeepRunningBatch(lines)) {
        state.PauseTiming();
        chat.emplace(lines);
        state.ResumeTiming();
        for (int i = 0; i < lines; ++i) {
            chat->append();
        }
    }
}
BENCHMARK(append)->Arg(10)->Arg(1000);

void unchangedFrame(benchmark::State& state) {
    Chat chat(int(state.range()));
    chat.paint();
    for ([[maybe_unused]] auto _ : state) {
        chat.paint();
    }
}
BENCHMARK(unchangedFrame)->Arg(10)->Arg(1000);

} // namespace
} // namespace tarnwick::bench

int main(int argc, char** argv) {
    return tarnwick::bench::runAndPrintRatios(
        argc, argv,
        {{"appending a line: to 1,000 lines / to 10 (at most 2)", "append/1000", "append/10"},
         {"an unchanged frame: 1,000 lines / 10", "unchangedFrame/1000", "unchangedFrame/10"}});
}
