#pragma once

#include "support/scratch_folder.h"

#include <sys/types.h>

#include <optional>
#include <string>

namespace tarnwick::test {

/// The real program, running. It is killed if it is still there at the end.
class ClientProcess {
public:
    /// `shell` is run first, in the shell that becomes the client: a limit, an export, or
    /// `set -- COMMAND` to run the client under that command.
    ClientProcess(const Path& package, const Path& writable, const std::string& shell = "");
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;
    ~ClientProcess();

    /// All that it has printed so far, errors included.
    std::string output() const { return folder_.read("output"); }
    /// Waits until it has printed `text` that many times in all. False if it ends first.
    [[nodiscard]] bool prints(std::string_view text, int times = 1);

    void signal(int number) const;
    /// Waits for the end. -1 if a signal ended it, or if it does not end.
    int exitCode();

private:
    bool hasEnded();

    ScratchFolder folder_;
    pid_t pid_ = 0;
    std::optional<int> status_;
};

int countOf(std::string_view text, std::string_view in);

} // namespace tarnwick::test
