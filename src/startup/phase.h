#pragma once

#include "base/object.h"
#include "services/download_manager.h"
#include "services/resource_manager.h"

#include <functional>
#include <string>

namespace tarnwick::startup {

/// A modal message with one button.
class Dialog {
public:
    virtual ~Dialog() = default;

    /// The button calls `confirm`, possibly before `show` has returned. False if the dialog could
    /// not be shown.
    [[nodiscard]] virtual bool show(std::string_view message, std::function<void()> confirm) = 0;
    virtual void close() = 0;
};

/// What both phases of an update work with. What it refers to must outlive them.
struct UpdateContext {
    services::Transport& transport;
    services::ResourceManager& resources;
    std::shared_ptr<Dialog> dialog;
    /// The content server's base URL as it now stands, ending with "/".
    std::function<std::string()> cdn;
    /// The download directory and the temporary one, without a trailing "/".
    std::string pathToSave;
    std::string download_temp_path;
};

/// A step of the update that downloads something, and is tried again for as long as it fails and
/// the player confirms. It has one download manager, and at most one dialog at a time. Destroying
/// it cancels it. Main thread only.
class Phase : public Object {
public:
    /// Returns once the downloads have been requested.
    void start();

protected:
    explicit Phase(UpdateContext context) : context_(std::move(context)) {}

    const UpdateContext& context() const { return context_; }
    /// Downloads a path of the content server.
    void download(std::string_view path, const Path& localPath);
    /// Unless it is shown already. Confirming it cancels what is outstanding and begins again.
    void showFailure(std::string_view message);
    /// The phase has succeeded: nothing more will be reported.
    void releaseManager() { manager_.reset(); }

private:
    /// Requests everything that the phase needs.
    virtual void begin() = 0;
    /// Where the phase keeps its unfinished work. It is cleared before a retry, because what a
    /// failed try has left there can be the very thing that is in the way.
    virtual Path workFolder() const = 0;
    /// The manager's callback.
    virtual void net_call(int state, const std::string& localPath) = 0;

    void beginTry();
    void confirm_fun();

    UpdateContext context_;
    std::shared_ptr<services::DownloadManager> manager_;
    /// That of this try: the dialog may have switched to another host since the last.
    std::string cdn_;
    bool showsDialog_ = false;
};

} // namespace tarnwick::startup
