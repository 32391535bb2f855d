/*
 * Launches the client through a shell, with its output going to a file, and lets a test wait for
 * text or for the end. The waits poll `hasEnded`, which asks for the process's status without
 * blocking and keeps it. Once a status is kept, the destructor neither kills nor waits.
 */
#include "client_process.h"

#include "support/content_server.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <csignal>

namespace tarnwick::test {

ClientProcess::ClientProcess(const Path& package, const Path& writable, const std::string& shell) {
    // `exec` keeps the process id, so `pid_` is that of the client, or of the command that `set
    // --` has put into `"$@"`, which is empty otherwise.
    std::string command = fmt::format(
        "{}\nexec \"$@\" '{}' --package '{}' --writable '{}' >'{}' 2>&1", shell, TARNWICK_PROGRAM,
        package.string(), writable.string(), folder_.write("output", "").string());
    std::string name = "sh";
    std::string option = "-c";
    const std::array<char*, 4> arguments{name.data(), option.data(), command.data(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, arguments.data(), environ) != 0) {
        throw std::runtime_error("cannot launch the client");
    }
}

ClientProcess::~ClientProcess() {
    if (!status_) {
        signal(SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ClientProcess::prints(std::string_view text, int times) {
    const auto hasPrinted = [&] { return countOf(text, output()) >= times; };
    // The output is read once more after the wait, so text printed just before the end still
    // counts.
    return eventually([&] { return hasEnded() || hasPrinted(); }) && hasPrinted();
}

void ClientProcess::signal(int number) const {
    kill(pid_, number);
}

int ClientProcess::exitCode() {
    // Taken as a wait status, the bare number SIGKILL means "ended by that signal", so running out
    // of time gives -1.
    const int status = eventually([this] { return hasEnded(); }) ? *status_ : SIGKILL;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ClientProcess::hasEnded() {
    // A status can be collected only once, and the id may then pass to another process, so
    // `status_` is tested first.
    if (int status = 0; !status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
    }
    return status_.has_value();
}

int countOf(std::string_view text, std::string_view in) {
    int count = 0;
    // The search goes on one character later, so overlapping matches count: "aa" is in "aaa"
    // twice.
    for (auto at = in.find(text); at != in.npos; at = in.find(text, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace tarnwick::test
