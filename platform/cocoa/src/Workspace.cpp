/*
 * Stands in for the desktop's file, URL and application services: requests are checked, kept in
 * lists and reported to automation::User. The other applications live in others_, and
 * runningApplications puts the current process in front of them when it has an identity.
 * Launching, terminating and activating change others_ first and then post on center_, so
 * observers see the new state.
 */
#include "cocoa/Workspace.h"

#include <algorithm>
#include <filesystem>

#include "CocoaReset.h"
#include "automation/User.h"
#include "cocoa/Application.h"
#include "foundation/Path.h"

namespace cocoa {

namespace fs = std::filesystem;

namespace {

std::string lowerExtension(const std::string& path) {
    std::string ext = foundation::pathExtension(path);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold. "APP" becomes "app".
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool exists(const std::string& path) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// Carries identity only: the active, hidden and isCurrent flags are not passed on to observers.
foundation::Dictionary describe(const RunningApplication& app) {
    foundation::Dictionary d;
    d[ApplicationPathKey] = app.bundlePath;
    d[ApplicationNameKey] = app.localizedName;
    d[ApplicationBundleIdentifierKey] = app.bundleIdentifier;
    d[ApplicationProcessIdentifierKey] = foundation::Value(static_cast<long long>(app.processIdentifier));
    return d;
}

}  // namespace

Workspace& Workspace::shared() {
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static Workspace* workspace = new Workspace();
    registerCocoaReset();
    return *workspace;
}

bool Workspace::openFile(const std::string& path) {
    if (!exists(path)) return false;
    opened_.push_back(path);
    automation::User::shared().recordFileOpened(path);
    return true;
}

// The second argument is ignored.
bool Workspace::openFile(const std::string& path, const std::string&) { return openFile(path); }

bool Workspace::openURL(const std::string& url) {
    if (url.empty()) return false;
    urls_.push_back(url);
    automation::User::shared().recordUrlOpened(url);
    return true;
}

bool Workspace::selectFile(const std::string& path, const std::string& rootFolder) {
    // An empty path means revealing the root folder itself. With a path given, rootFolder plays no
    // part.
    if (path.empty()) {
        if (!exists(rootFolder)) return false;
        revealed_.push_back(rootFolder);
        automation::User::shared().recordFileRevealed(rootFolder);
        return true;
    }
    if (!exists(path)) return false;
    revealed_.push_back(path);
    automation::User::shared().recordFileRevealed(path);
    return true;
}

void Workspace::activateFileViewerSelectingURLs(const std::vector<std::string>& paths) {
    // Missing paths are skipped silently, and the rest are still revealed.
    for (const auto& p : paths)
        if (exists(p)) {
            revealed_.push_back(p);
            automation::User::shared().recordFileRevealed(p);
        }
}

bool Workspace::isFilePackageAtPath(const std::string& path) const {
    std::error_code ec;
    // Both tests must hold: a plain file named "x.app" is no package, and neither is a folder
    // without a listed extension.
    if (!fs::is_directory(path, ec)) return false;
    static const char* const packages[] = {"app", "xnt",  "bundle", "plugin", "framework",
                                           "pkg", "rtfd", "kext",   "indb"};
    std::string ext = lowerExtension(path);
    return std::any_of(std::begin(packages), std::end(packages), [&](const char* p) { return ext == p; });
}

std::shared_ptr<Image> Workspace::iconForFile(const std::string& path) const {
    std::error_code ec;
    if (!exists(path)) return std::make_shared<Image>("unfs");
    // Packages are tested before folders because they are directories too. A file "a.qxp" ends up
    // with an image named "qxp", and one without an extension with "document".
    if (isFilePackageAtPath(path))
        return std::make_shared<Image>(lowerExtension(path) == "app" ? "application" : "package");
    if (fs::is_directory(path, ec)) return std::make_shared<Image>("folder");
    std::string ext = lowerExtension(path);
    return std::make_shared<Image>(ext.empty() ? "document" : ext);
}

std::shared_ptr<Image> Workspace::iconForFileType(const std::string& type) const {
    return std::make_shared<Image>(type.empty() ? "document" : type);
}

std::vector<RunningApplication> Workspace::runningApplications() const {
    std::vector<RunningApplication> out;
    Application& app = Application::shared();
    // An application with neither identifier nor bundle path is not listed. isRunning repeats this
    // condition so that the two agree.
    if (!app.bundleIdentifier().empty() || !app.mainBundlePath().empty()) {
        RunningApplication me;
        me.bundleIdentifier = app.bundleIdentifier();
        me.localizedName = app.name();
        me.bundlePath = app.mainBundlePath();
        me.processIdentifier = 1;
        me.active = app.isActive();
        me.hidden = app.isHidden();
        me.isCurrent = true;
        out.push_back(me);
    }
    // Taken by value, so clearing the active flag changes the answer only and others_ keeps its
    // own flags.
    for (RunningApplication other : others_) {
        if (app.isActive()) other.active = false;
        out.push_back(other);
    }
    return out;
}

bool Workspace::isRunning(const std::string& bundlePath) const {
    const Application& app = Application::shared();
    const bool listsItself = !app.bundleIdentifier().empty() || !app.mainBundlePath().empty();
    if (listsItself && app.mainBundlePath() == bundlePath) return true;
    return std::any_of(others_.begin(), others_.end(),
                       [&](const RunningApplication& other) { return other.bundlePath == bundlePath; });
}

std::vector<foundation::Dictionary> Workspace::launchedApplications() const {
    std::vector<foundation::Dictionary> out;
    for (const auto& a : runningApplications()) out.push_back(describe(a));
    return out;
}

void Workspace::setRunningApplications(std::vector<RunningApplication> others) {
    others_ = std::move(others);
    long pid = 100;
    for (auto& a : others_) {
        a.isCurrent = false;
        if (a.processIdentifier == 0) a.processIdentifier = pid;
        // The counter advances for entries that bring their own number too: identifiers 0, 7, 0
        // become 100, 7, 102.
        ++pid;
    }
}

void Workspace::launchApplication(RunningApplication app) {
    app.isCurrent = false;
    // With two others listed, the new one gets 102, in line with the numbering in
    // setRunningApplications.
    if (app.processIdentifier == 0) app.processIdentifier = 100 + static_cast<long>(others_.size());
    others_.push_back(app);
    center_.post(WorkspaceDidLaunchApplicationNotification, nullptr, describe(app));
}

bool Workspace::terminateApplication(const std::string& bundlePath) {
    auto it = std::find_if(others_.begin(), others_.end(), [&](const auto& a) { return a.bundlePath == bundlePath; });
    if (it == others_.end()) return false;
    // Copied because erase invalidates the iterator, while the notice still needs the details.
    RunningApplication gone = *it;
    others_.erase(it);
    center_.post(WorkspaceDidTerminateApplicationNotification, nullptr, describe(gone));
    return true;
}

std::optional<RunningApplication> Workspace::frontmostApplication() const {
    for (const auto& a : runningApplications())
        if (a.active) return a;
    Application& app = Application::shared();
    // Reached when the active application has no identity and so is missing from the list. The
    // record then has a name but no identifier or path.
    if (app.isActive()) {
        RunningApplication me;
        me.localizedName = app.name();
        me.active = true;
        me.isCurrent = true;
        return me;
    }
    return std::nullopt;
}

bool Workspace::activateApplication(const std::string& bundlePathOrIdentifier) {
    auto it = std::find_if(others_.begin(), others_.end(), [&](const auto& a) {
        return a.bundlePath == bundlePathOrIdentifier || a.bundleIdentifier == bundlePathOrIdentifier;
    });
    // Only others_ is searched, so the current application's own path or identifier gives false.
    if (it == others_.end()) return false;
    for (auto& a : others_) a.active = false;
    it->active = true;
    // The copy stays valid even if a callback below changes others_ and invalidates the iterator.
    RunningApplication now = *it;
    // Needed because runningApplications reports the others as inactive for as long as this
    // application is active.
    Application::shared().deactivate();
    automation::User::shared().recordFrontmostApplication(now.localizedName);
    center_.post(WorkspaceDidActivateApplicationNotification, nullptr, describe(now));
    return true;
}

void Workspace::reset() {
    // Only the contents go; the object stays, so references from shared remain valid. Observers
    // have to be added again afterwards.
    opened_.clear();
    urls_.clear();
    revealed_.clear();
    others_.clear();
    center_.removeAllObservers();
}

}  // namespace cocoa
