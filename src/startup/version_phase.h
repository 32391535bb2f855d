#pragma once

#include "startup/phase.h"
#include "startup/version_table.h"

namespace tarnwick::startup {

/// Finds out which files of the start package have changed: downloads the version archive, unzips
/// it, and compares its table with the local one.
class VersionPhase : public Phase {
public:
    struct Outcome {
        VersionTable local;
        VersionTable remote;
        std::vector<std::string> need_updata_fileList;
    };
    struct Listener {
        /// At every report of the unzip, with the archive's name.
        std::function<void(const std::string&)> unzipped;
        /// Once. It may drop the phase.
        std::function<void(Outcome)> done;
    };

    VersionPhase(UpdateContext context, Listener listener)
        : Phase(std::move(context)), listener_(std::move(listener)) {}

private:
    void begin() override;
    Path workFolder() const override { return context().pathToSave + unzipFolder; }
    Path unzippedTable() const { return workFolder() / "version_start.lua"; }
    void net_call(int state, const std::string& archive) override;
    void unzipped(bool ok, const std::string& name);
    VersionTable readLocalTable() const;

    Listener listener_;
};

} // namespace tarnwick::startup
