#pragma once

#include "startup/phase.h"

#include <vector>

namespace tarnwick::startup {

/// Downloads the changed files, moves each into the download directory as it completes, and only
/// then makes the server's version table the local one. Wherever it is broken off, the local table
/// is therefore never ahead of the files.
class FilePhase : public Phase {
public:
    /// The list is not empty. `done` is called once, and may drop the phase.
    FilePhase(UpdateContext context, std::vector<std::string> files, std::function<void()> done)
        : Phase(std::move(context)), loadfile_list_(std::move(files)), done_(std::move(done)) {}

private:
    void begin() override;
    Path workFolder() const override { return context().download_temp_path; }
    void net_call(int state, const std::string& localPath) override;
    Status moveIntoPlace(const std::string& temporaryFile) const;
    Status recordUpdate() const;

    std::vector<std::string> loadfile_list_;
    /// How many files of this try are still to be moved. Each is reported once in a try, and a
    /// retry cancels the reports of the one before, so no file counts twice.
    std::size_t loadfile_indest_ = 0;
    std::function<void()> done_;
};

} // namespace tarnwick::startup
