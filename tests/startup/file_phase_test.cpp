/*
 * Drives a `FilePhase` through failures, a retry and a late answer in an order that the test
 * picks. The fixture is both the transport and the dialog: `fetch` and `show` only store what they
 * are given. The test then completes downloads by index with `finish` and presses the button with
 * `confirm`.
 */
#include "startup/file_phase.h"

#include "support/scratch_folder.h"

#include <gmock/gmock.h>

namespace tarnwick::startup {
namespace {

/// The network and the dialog in the test's hands, for orders of events that a real server cannot
/// be made to produce.
class FilePhaseOrder : public testing::Test, public services::Transport, public Dialog {
protected:
    void fetch(services::Request request, std::function<void(Status)> done) override {
        requests.emplace_back(std::move(request), std::move(done));
    }
    bool show(std::string_view, std::function<void()> button) override {
        ++dialogsShown;
        confirm = std::move(button);
        return true;
    }
    void close() override {}

    void finish(std::size_t index, const Status& status = {}) {
        // The pair is copied because `done` may lead to another `fetch`, which can move the
        // vector's elements while the callback still runs.
        const auto [request, done] = requests.at(index);
        if (!request.cancelled.stop_requested()) {
            // The file is written even for a failed status, as a torn download would leave one.
            // Its contents are the URL, so a later read tells where it came from.
            root.write(request.file, request.url);
            done(status);
        }
    }

    // The members below use this folder, so it is declared first and destroyed last.
    test::ScratchFolder root;
    engine::Files files{root.path(), root.path()};
    engine::MainQueue queue;
    services::ResourceManager resources{files, queue};
    std::vector<std::pair<services::Request, std::function<void(Status)>>> requests;
    int dialogsShown = 0;
    std::function<void()> confirm;
};

TEST_F(FilePhaseOrder, EndsOnlyWhenEveryFileOfTheLastTryIsInPlace) {
    root.write("download/remote_version_start.lua", "table");
    // The dialog pointer has a deleter that does nothing, as the fixture is not the phase's to
    // delete. The last argument clears `phase`, which is how the test sees that the phase has
    // ended.
    std::shared_ptr<Phase> phase = std::make_shared<FilePhase>(
        UpdateContext{*this, resources, std::shared_ptr<Dialog>(this, [](Dialog*) {}),
                      [] { return "cdn/"; }, root / "download", root / "temp"},
        std::vector<std::string>{"a", "b", "c", "d/e"}, [&] { phase.reset(); });
    phase->start();

    finish(0, fail("first"));
    finish(1, fail("second"));
    finish(2);
    // Two failures raise one dialog, and "c", which arrives after them, is still put in place.
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(root.read("download/c"), "cdn/c");

    // The second press must not start another try: four requests for each of two tries make 8, and
    // a third would make 12.
    confirm();
    confirm();
    EXPECT_THAT(root.files("temp"), testing::IsEmpty());
    ASSERT_EQ(requests.size(), 8);
    // The first is left over from the first try, and must not count.
    for (const std::size_t index : {3, 7, 6, 5}) {
        finish(index);
    }
    // Four answers have come since the retry, but only three belong to it. Had the late one
    // counted, the version table would be in place already.
    EXPECT_EQ(root.read("download/local_version_start.lua"), "(missing)");
    finish(4);
    EXPECT_EQ(root.read("download/local_version_start.lua"), "table");
    EXPECT_EQ(phase, nullptr);
    // The stored button outlives the phase, and pressing it then must start nothing.
    confirm();
    EXPECT_EQ(requests.size(), 8);
}

} // namespace
} // namespace tarnwick::startup
