#include "app/client.h"
#include "base/console.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

using tarnwick::Path;

/// Where the platform keeps this user's data for the client.
Path userDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return Path(data) / "tarnwick";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return Path(home) / ".local/share/tarnwick";
    }
    throw std::runtime_error("there is no home folder; name one with --writable");
}

int launch(const Path& package, const Path& writable) {
    if (!is_directory(package)) {
        throw std::runtime_error(fmt::format("there is no package folder {}", package.string()));
    }
    // Or what scripts print would be late, and lost in a crash, when the console is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A connection that the server has closed, or a file that may not grow, is a failed download
    // and no reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    const Path folder = writable.empty() ? userDataFolder() : writable;
    std::optional<tarnwick::app::Client> client(std::in_place, package, folder);
    // Two clients would write the same temporary files, and install the mixture.
    const auto claim = tarnwick::disk::claim(client->engine().files.writablePath()).orThrow();

    bool started = client->start();
    // Without the version check that start-up leads to, no later publish could mend this client.
    if (client->hasUsedDownloads() && !(started && client->engine().director.runningScene())) {
        tarnwick::printLine("The downloaded scripts did not start the client, so it starts again "
                            "with the packaged ones.");
        const auto display = tarnwick::engine::holdDisplay();
        started = client.emplace(package, folder).startFromPackage();
    }
    if (!started) {
        return EXIT_FAILURE;
    }
    client->engine().director.run();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    try {
        std::string package = "package";
        std::string writable;
        CLI::App commandLine("The Tarnwick client");
        commandLine.add_option("--package", package, "The script root (default: ./package)")
            ->type_name("DIR");
        commandLine
            .add_option("--writable", writable,
                        "Where the client keeps its files (default: the user's data folder)")
            ->type_name("DIR");
        CLI11_PARSE(commandLine, argc, argv);
        return launch(package, writable);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnwick: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
