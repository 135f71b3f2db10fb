#pragma once
// The workspace: opening and revealing files (recorded), icons (by name),
// and the running applications (set by tests).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cocoa/Image.h"
#include "cocoa/Notification.h"
#include "foundation/Value.h"

namespace cocoa {

// Keys of a launched-application dictionary and of workspace notifications.
inline constexpr const char* ApplicationPathKey = "ApplicationPath";
inline constexpr const char* ApplicationNameKey = "ApplicationName";
inline constexpr const char* ApplicationBundleIdentifierKey = "ApplicationBundleIdentifier";
inline constexpr const char* ApplicationProcessIdentifierKey = "ApplicationProcessIdentifier";

struct RunningApplication {
    std::string bundleIdentifier;
    std::string localizedName;
    std::string bundlePath;  // the ".app" folder
    std::string executablePath;
    long processIdentifier = 0;
    bool active = false;
    bool hidden = false;
    // This process itself.
    bool isCurrent = false;
};

class Workspace {
public:
    static Workspace& shared();

    // Opening: recorded; false (and not recorded) when nothing is at the path.
    bool openFile(const std::string& path);
    bool openFile(const std::string& path, const std::string& applicationName);
    bool openURL(const std::string& url);
    // Reveals the file in a Finder window (with an empty path, opens a
    // window on `rootFolder`); false when nothing is there.
    bool selectFile(const std::string& path, const std::string& rootFolder = {});
    void activateFileViewerSelectingURLs(const std::vector<std::string>& paths);

    const std::vector<std::string>& filesOpened() const { return opened_; }
    const std::vector<std::string>& urlsOpened() const { return urls_; }
    const std::vector<std::string>& filesRevealed() const { return revealed_; }

    // Icons are named after what they show: "folder", "application",
    // "package", the file's extension ("pdf", "qxp") or "document"; a path
    // with nothing there gives the unknown-item icon "unfs".
    std::shared_ptr<Image> iconForFile(const std::string& path) const;
    // A four-character type ("unfs") or an extension.
    std::shared_ptr<Image> iconForFileType(const std::string& type) const;

    // A folder the platform treats as one file (an application, a bundle,
    // an XTension, ...).
    bool isFilePackageAtPath(const std::string& path) const;

    // The running applications: this application first (when it has an
    // identity), then the others in the order set.
    std::vector<RunningApplication> runningApplications() const;
    // Whether an application of `bundlePath` runs (this process's own included),
    // without copying the list.
    bool isRunning(const std::string& bundlePath) const;
    // The same as dictionaries with the keys above.
    std::vector<foundation::Dictionary> launchedApplications() const;
    void setRunningApplications(std::vector<RunningApplication> others);
    // Adds one and posts WorkspaceDidLaunchApplication.
    void launchApplication(RunningApplication app);
    // Removes the application with that bundle path and posts
    // WorkspaceDidTerminateApplication; false when none.
    bool terminateApplication(const std::string& bundlePath);
    // The active application; this application when it is active.
    std::optional<RunningApplication> frontmostApplication() const;
    // Makes another application frontmost (this one resigns active); false
    // when no such application runs.
    bool activateApplication(const std::string& bundlePathOrIdentifier);

    NotificationCenter& notificationCenter() { return center_; }

    void reset();

private:
    Workspace() = default;
    std::vector<std::string> opened_;
    std::vector<std::string> urls_;
    std::vector<std::string> revealed_;
    std::vector<RunningApplication> others_;
    NotificationCenter center_;
};

}  // namespace cocoa
