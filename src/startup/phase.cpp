#include "startup/phase.h"

#include "base/console.h"
#include "services/url.h"

namespace tarnwick::startup {
namespace {

constexpr double connectionTimeoutSeconds = 3;

} // namespace

void Phase::start() {
    manager_ = std::make_shared<services::DownloadManager>(context_.transport);
    manager_->setConnectionTimeout(connectionTimeoutSeconds);
    manager_->setDelegateCall(whileAlive(*this, &Phase::net_call));
    beginTry();
}

void Phase::download(std::string_view path, const Path& localPath) {
    manager_->DownloadFile(cdn_ + services::encodePath(path), localPath);
}

void Phase::showFailure(std::string_view message) {
    if (std::exchange(showsDialog_, true)) {
        return;
    }
    if (!context_.dialog->show(message, whileAlive(*this, &Phase::confirm_fun))) {
        showsDialog_ = false;
    }
}

void Phase::beginTry() {
    cdn_ = context_.cdn();
    begin();
}

void Phase::confirm_fun() {
    // A dialog may call this twice, or long after.
    if (!showsDialog_) {
        return;
    }
    context_.dialog->close();
    showsDialog_ = false;
    manager_->cancelAll();
    succeeded(disk::removeTree(workFolder()));
    beginTry();
}

} // namespace tarnwick::startup
