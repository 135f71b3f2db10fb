/*
 * Sets up and drives the InDesign that the scripting calls talk to, by changing the shared state
 * directly. Launching writes an application bundle to disk, records a running copy and tells the
 * workspace; quitting undoes the last two and leaves the bundle. The copy at the front of the list
 * is the scripted one, and the open documents and the modal dialog belong to its session.
 * Questions about the running application first bring the list in line with the workspace, while
 * presets, printers and handler failures can be set with nothing running.
 */
#include "indesign/Scenario.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "State.h"
#include "cf/PropertyList.h"
#include "cocoa/Workspace.h"
#include "foundation/Path.h"
#include "render/Spool.h"

namespace indesign {

namespace {

namespace fs = std::filesystem;

// Only the part before the first dot counts: "11.4.1" gives "11" and so the CC 2015 name. A
// version without a dot is taken whole, and an unlisted one gets the plain name.
std::string releaseName(const std::string& version) {
    const std::string major = version.substr(0, version.find('.'));
    if (major == "11") return "Adobe InDesign CC 2015";
    if (major == "10") return "Adobe InDesign CC 2014";
    if (major == "9") return "Adobe InDesign CC";
    if (major == "8") return "Adobe InDesign CS6";
    return "Adobe InDesign";
}

// Returns false so that a caller can report the reason and leave in one statement. The error
// pointer may be null.
bool refuse(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// The application bundle as the platform reads it: its Info.plist names
// the identifier and the version.
bool writeBundle(const std::string& path, const std::string& name, const std::string& version, std::string* error) {
    std::error_code ec;
    const std::string contents = foundation::joinPath(path, "Contents");
    fs::create_directories(foundation::joinPath(contents, "MacOS"), ec);
    if (ec) return refuse(error, "cannot make the application bundle \"" + path + "\": " + ec.message());
    foundation::Dictionary info;
    info["CFBundleIdentifier"] = std::string(kBundleIdentifier);
    info["CFBundleName"] = name;
    info["CFBundleExecutable"] = name;
    info["CFBundlePackageType"] = std::string("APPL");
    info["CFBundleShortVersionString"] = version;
    info["CFBundleVersion"] = version;
    std::string reason;
    if (!cf::writePropertyListFile(foundation::joinPath(contents, "Info.plist"), info, cf::PlistFormat::Xml, &reason))
        return refuse(error, "cannot write the application bundle \"" + path + "\": " + reason);
    return true;
}

// Syncing first drops copies that the workspace no longer runs. The pointer goes into the list
// itself, so it is good only until a copy is added or removed.
detail::RunningCopy* scriptedCopy() {
    detail::syncWithWorkspace();
    auto& copies = detail::state().copies;
    return copies.empty() ? nullptr : &copies.front();
}

}  // namespace

// With HOME at /Users/me, version "11.0" gives "/Users/me/Applications/Adobe InDesign CC
// 2015/Adobe InDesign CC 2015.app". Without HOME the path starts at /Applications.
std::string defaultApplicationPath(const std::string& version) {
    const char* home = std::getenv("HOME");
    const std::string name = releaseName(version);
    return std::string(home ? home : "") + "/Applications/" + name + "/" + name + ".app";
}

namespace scenario {

bool launch(const LaunchOptions& options, std::string* error) {
    detail::syncWithWorkspace();
    if (options.version.empty()) return refuse(error, "InDesign needs a version");
    std::string path =
        options.applicationPath.empty() ? defaultApplicationPath(options.version) : options.applicationPath;
    if (path.front() != '/') return refuse(error, "the application path \"" + path + "\" is not a full path");
    // Running copies are told apart by path text, so trailing slashes go before the comparison;
    // otherwise the same bundle could be launched twice.
    path = foundation::withoutTrailingSlashes(path);
    auto& copies = detail::state().copies;
    if (std::any_of(copies.begin(), copies.end(), [&](const auto& c) { return c.path == path; }))
        return refuse(error, "InDesign at \"" + path + "\" is running already");
    const std::string name =
        options.name.empty() ? foundation::withoutPathExtension(foundation::lastPathComponent(path)) : options.name;
    // The bundle is written before anything is recorded, so a failure here leaves neither the list
    // nor the workspace changed.
    if (!writeBundle(path, name, options.version, error)) return false;

    // Added at the back: a second copy launched while one runs does not become the scripted one.
    // The copy has to be listed before the workspace hears of the launch, so that whoever reacts
    // to it finds the copy here.
    copies.push_back({path, name, options.version});
    cocoa::RunningApplication app;
    app.bundleIdentifier = kBundleIdentifier;
    app.localizedName = name;
    app.bundlePath = path;
    app.executablePath = foundation::joinPath(path, "Contents/MacOS/" + name);
    cocoa::Workspace::shared().launchApplication(app);
    if (options.activate) cocoa::Workspace::shared().activateApplication(path);
    return true;
}

bool quit(const std::string& applicationPath) {
    detail::RunningCopy* scripted = scriptedCopy();
    if (scripted == nullptr) return false;
    auto& copies = detail::state().copies;
    // A copy of the text, not a reference, because the path is still needed after the erase below
    // has removed its owner.
    const std::string path =
        applicationPath.empty() ? scripted->path : foundation::withoutTrailingSlashes(applicationPath);
    const auto it = std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.path == path; });
    if (it == copies.end()) return false;
    // Documents and dialog go only with the front copy. Quitting another one leaves the session as
    // it is.
    if (it == copies.begin()) detail::endSession();
    copies.erase(it);
    // Last: observers of the termination may ask InDesign (or its absence)
    // at once.
    cocoa::Workspace::shared().terminateApplication(path);
    return true;
}

bool isRunning() { return scriptedCopy() != nullptr; }

std::string applicationPath() {
    const detail::RunningCopy* scripted = scriptedCopy();
    return scripted ? scripted->path : std::string();
}

bool bringToFront() {
    const detail::RunningCopy* scripted = scriptedCopy();
    return scripted && cocoa::Workspace::shared().activateApplication(scripted->path);
}

// While the dialog is up, requireResponsive refuses the scripting calls that go through it.
bool showModalDialog(const std::string& title) {
    if (!isRunning()) return false;
    detail::state().modal = true;
    detail::state().modalTitle = title;
    return true;
}

void dismissModalDialog() {
    detail::state().modal = false;
    detail::state().modalTitle.clear();
}

// isRunning has to come first: its sync ends the session of a copy that has gone, which clears the
// flag read after it.
bool modalDialogShowing() { return isRunning() && detail::state().modal; }

UserInteractionLevel userInteractionLevel() {
    return isRunning() ? detail::state().interaction : UserInteractionLevel::interactWithAll;
}

// Takes the same checks as a scripting call, so it fails while a dialog is open. Only a
// ScriptError becomes false and a reason; other exceptions pass through.
bool openDocument(const std::string& path, std::string* error) {
    try {
        detail::requireResponsive();
        detail::openDocumentFile(path);
        return true;
    } catch (const ScriptError& e) {
        return refuse(error, e.what());
    }
}

bool newDocument(const std::string& name, int pageCount) {
    if (!isRunning() || name.empty()) return false;
    detail::State& s = detail::state();
    detail::OpenDocument open;
    open.id = s.nextDocumentId++;
    // The namespace is spelled out because the plain name would find this very function and call
    // it again.
    open.document = indesign::newDocument(name, pageCount);
    // The newest document goes to the front, as in openDocumentFile.
    s.documents.insert(s.documents.begin(), std::move(open));
    return true;
}

bool closeDocument(const std::string& name) {
    if (!isRunning()) return false;
    // Closes every document of that name, since names need not be unique, and returns true when at
    // least one was closed.
    return std::erase_if(detail::state().documents,
                         [&](const detail::OpenDocument& d) { return d.document.name == name; }) > 0;
}

std::vector<std::string> documentNames() {
    std::vector<std::string> names;
    if (!isRunning()) return names;
    for (const auto& d : detail::state().documents) names.push_back(d.document.name);
    return names;
}

void setPdfExportPresets(std::vector<PdfExportPreset> presets) { detail::state().pdfPresets = std::move(presets); }

void setPrinterPresets(std::vector<PrinterPreset> presets) {
    // The flag follows from the printer's name, so whatever the caller set in it is overwritten.
    for (auto& p : presets) p.printsToPostScriptFile = p.printer == kPostScriptFilePrinter;
    detail::state().printerPresets = std::move(presets);
}

void setPrinters(std::vector<std::string> printers) { detail::state().printers = std::move(printers); }

std::string spoolFolder(const std::string& printer) { return render::printerSpoolFolder(printer); }

void failHandler(const std::string& handlerName, int code, const std::string& message, FailureKind kind, int times) {
    // Zero times means no failure at all, so an earlier entry is removed instead of one being
    // stored that has no uses left.
    if (times == 0) return clearHandlerFailure(handlerName);
    detail::state().failures[handlerName] = {code, message, kind, times};
}

void clearHandlerFailure(const std::string& handlerName) { detail::state().failures.erase(handlerName); }
void clearHandlerFailures() { detail::state().failures.clear(); }

std::vector<HandlerCall> handlerCalls() { return detail::state().calls; }
void clearHandlerCalls() { detail::state().calls.clear(); }

}  // namespace scenario
}  // namespace indesign
