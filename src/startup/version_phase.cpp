#include "startup/version_phase.h"

#include "base/console.h"

namespace tarnwick::startup {
namespace {

/// "The network let you down, and the server's version could not be downloaded. Try again!"
constexpr std::string_view downloadFailed = "亲,你的网络不给力哦,下载服务器版本失败！再重新试试!";
/// "The server's version is faulty. Try downloading it again!"
constexpr std::string_view archiveFaulty = "远程服务器版本出错！重新下载试试!";

} // namespace

void VersionPhase::begin() {
    download(Path(archiveFile).filename().string(), context().pathToSave + archiveFile);
}

void VersionPhase::net_call(int state, const std::string& archive) {
    if (state != services::DownloadManager::complete) {
        return showFailure(downloadFailed);
    }
    // Or an archive without a table would pass for one with the table of the last launch.
    if (!succeeded(disk::remove(unzippedTable()))) {
        return showFailure(archiveFaulty);
    }
    context().resources.UnzipFile(archive, workFolder(),
                                  whileAlive(*this, &VersionPhase::unzipped));
}

void VersionPhase::unzipped(bool ok, const std::string& name) {
    listener_.unzipped(name);
    const std::string& pathToSave = context().pathToSave;
    const Status copied =
        context().resources.CopyFileToPath(unzippedTable(), pathToSave, remoteTableFile);
    if (!ok || !succeeded(copied)) {
        return showFailure(archiveFaulty);
    }
    auto remote = script::readDataTable(pathToSave + remoteTableFile);
    if (!succeeded(remote)) {
        return showFailure(archiveFaulty);
    }

    VersionTable local = readLocalTable();
    Differences differences = compare(local, *remote);
    for (const std::string& line : differences.leftOut) {
        printLine(line);
    }
    releaseManager();
    listener_.done(
        {std::move(local), std::move(*remote), std::move(differences.need_updata_fileList)});
}

/// One that is missing or broken reads as empty, so that every file is fetched and the client
/// heals.
VersionTable VersionPhase::readLocalTable() const {
    auto table = script::readDataTable(context().pathToSave + localTableFile);
    return succeeded(table) ? std::move(*table) : VersionTable();
}

} // namespace tarnwick::startup
