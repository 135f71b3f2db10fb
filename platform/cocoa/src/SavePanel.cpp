/*
 * Answers save and open panels from the shared automation user instead of from a person at the
 * screen. Each run describes the panel in a record and hands it over with a check that returns an
 * empty string to accept an answer or a sentence saying why it cannot stand. The resulting answer
 * becomes a modal response, and the chosen paths stay in the panel for the caller to read. A
 * cancelled run clears what an earlier run chose.
 */
#include "cocoa/SavePanel.h"

#include <algorithm>
#include <filesystem>

#include "automation/User.h"
#include "cocoa/RunLoop.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "foundation/Path.h"

namespace cocoa {

namespace fs = std::filesystem;
using automation::PanelAnswer;
using automation::PanelKind;
using automation::PanelRecord;

namespace {

std::string stripFileURL(const std::string& s) {
    static const std::string scheme = "file://";
    if (s.compare(0, scheme.size(), scheme) != 0) return s;
    return foundation::withoutTrailingSlashes(std::string_view(s).substr(scheme.size()));
}

std::string lowerExtension(const std::string& path) {
    std::string ext = foundation::pathExtension(path);
    // The lambda takes unsigned char because tolower has undefined behaviour for negative char
    // values, which bytes of non-ASCII names can be.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// An empty list allows every path. Both sides are lower-cased, so an entry "PNG" matches
// "/tmp/a.png".
bool typeAllowed(const std::vector<std::string>& allowed, const std::string& path) {
    if (allowed.empty()) return true;
    std::string ext = lowerExtension(path);
    // Each entry is taken by value so that lower-casing works on a copy and leaves the panel's own
    // list alone.
    return std::any_of(allowed.begin(), allowed.end(), [&](std::string t) {
        std::transform(t.begin(), t.end(), t.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return t == ext;
    });
}

PanelRecord baseRecord(const SavePanel& p, PanelKind kind) {
    PanelRecord r;
    r.kind = kind;
    r.message = p.message();
    r.prompt = p.prompt();
    r.title = p.title();
    r.directory = p.directory();
    r.nameField = p.nameFieldStringValue();
    r.allowedFileTypes = p.allowedFileTypes();
    return r;
}

}  // namespace

void SavePanel::setDirectory(const std::string& pathOrFileURL) { directory_ = stripFileURL(pathOrFileURL); }

ModalResponse SavePanel::runModal() {
    PanelRecord record = baseRecord(*this, PanelKind::save);
    record.canChooseFiles = true;
    std::vector<std::string> allowed = allowedTypes_;
    std::string message = message_;
    PanelAnswer answer = automation::User::shared().takeSavePanelAnswer(record, [&](PanelAnswer& a) -> std::string {
        // The count is checked before the first path is read, so an empty answer never reaches the
        // index below.
        if (a.paths.size() != 1) return "A save panel answer needs exactly one path (panel \"" + message + "\").";
        std::string p = a.paths[0];
        if (p.empty() || p[0] != '/') return "The save panel answer \"" + p + "\" is not an absolute path.";
        std::error_code ec;
        const std::string parent = foundation::parentFolder(p);
        // Only the folder has to exist; the file itself may be new. With the error code overload,
        // a folder that cannot be examined counts as missing instead of throwing.
        if (!fs::is_directory(parent, ec))
            return "The save panel answer \"" + p + "\" is not inside an existing folder.";
        // The answer is edited in place, so the caller gets the completed name. With allowed types
        // "txt" and "md", "/tmp/note" becomes "/tmp/note.txt" and "/tmp/note.pdf" becomes
        // "/tmp/note.pdf.txt". An empty list passes typeAllowed, so front() is not called on it.
        if (!typeAllowed(allowed, p)) a.paths.set(0, p + "." + allowed.front());
        return {};
    });
    if (answer.cancelled) {
        path_.clear();
        return ModalResponseCancel;
    }
    path_ = answer.paths.front();
    return ModalResponseOK;
}

// The panel is answered before this returns; only the completion goes through the run loop, so it
// is not called directly from here. The closure owns the completion because the parameter is gone
// by the time it runs.
void SavePanel::beginSheetModalForWindow(Window&, std::function<void(ModalResponse)> completion) {
    ModalResponse r = runModal();
    RunLoop::current().performSoon([completion = std::move(completion), r] {
        if (completion) completion(r);
    });
}

ModalResponse OpenPanel::runModal() {
    PanelRecord record = baseRecord(*this, PanelKind::open);
    record.canChooseFiles = canChooseFiles_;
    record.canChooseDirectories = canChooseDirectories_;
    record.allowsMultipleSelection = allowsMultiple_;
    PanelAnswer answer = automation::User::shared().takeOpenPanelAnswer(record, [this](PanelAnswer& a) -> std::string {
        std::string panel = " (open panel \"" + message_ + "\")";
        if (a.paths.empty()) return "An open panel answer needs at least one path" + panel + ".";
        if (a.paths.size() > 1 && !allowsMultiple_)
            return "The open panel lets the user choose one item only, not " + std::to_string(a.paths.size()) + panel +
                   ".";
        for (std::size_t i = 0; i < a.paths.size(); ++i) {
            // Read in place: a batch may choose thousands.
            const std::string_view view = a.paths.view(i);
            const auto quoted = [view] { return "\"" + std::string(view) + "\""; };
            std::error_code ec;
            if (view.empty() || view[0] != '/') return quoted() + " is not an absolute path" + panel + ".";
            // One look at the file per chosen path.
            const fs::path p(view);
            // The stored status serves both the existence and the folder test, so neither goes
            // back to the disk. It follows symbolic links, so a link to a folder counts as a
            // folder.
            const fs::file_status status = fs::status(p, ec);
            if (!fs::exists(status)) return quoted() + " does not exist, so the user cannot choose it" + panel + ".";
            const std::string& path = p.native();
            // A directory counts as a file when it is a package or when its extension is on the
            // list: with "bundle" listed, "/x/a.bundle" needs canChooseFiles_, not
            // canChooseDirectories_. The empty() test is needed because typeAllowed accepts
            // everything for an empty list, which would turn every folder into a file.
            bool folder = fs::is_directory(status) && !Workspace::shared().isFilePackageAtPath(path) &&
                          !(!allowedTypes_.empty() && typeAllowed(allowedTypes_, path));
            if (folder && !canChooseDirectories_)
                return quoted() + " is a folder; folders cannot be chosen" + panel + ".";
            if (!folder && !canChooseFiles_) return quoted() + " is a file; files cannot be chosen" + panel + ".";
            if (!folder && !typeAllowed(allowedTypes_, path))
                return quoted() + " is not of an allowed type" + panel + ".";
        }
        return {};
    });
    // Earlier choices go before the cancel test, so a cancelled panel reports no paths.
    paths_ = {};
    path_.clear();
    if (answer.cancelled) return ModalResponseCancel;
    paths_ = std::move(answer.paths);
    // The first choice doubles as the single path. This relies on the check above having turned
    // down an empty answer.
    path_ = std::string(paths_.view(0));
    return ModalResponseOK;
}

}  // namespace cocoa
