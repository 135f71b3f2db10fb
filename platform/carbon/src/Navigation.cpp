/*
 * Turns dialog options into an automation panel description, hands it with a checking callback to
 * the shared automation user, and makes FSSpecs from the paths in the answer. The callback returns
 * an empty string for paths it accepts and otherwise a sentence saying what is wrong. A cancelled
 * answer becomes userCanceledErr, and the caller's output is written only after the paths have
 * been resolved. The file-type lookup serves as the type filter of the choose-files dialog.
 */
#include "carbon/Navigation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "automation/User.h"
#include "foundation/Path.h"

namespace carbon {

namespace {

automation::PanelRecord panelFor(const NavDialogOptions& options, bool folders) {
    automation::PanelRecord panel;
    panel.kind = automation::PanelKind::open;
    panel.message = options.message;
    panel.prompt = options.actionButtonLabel;
    panel.title = options.windowTitle;
    panel.canChooseFiles = !folders;
    panel.canChooseDirectories = folders;
    // Choosing a folder takes one item, so multiple selection stays off there even when the
    // options ask for it.
    panel.allowsMultipleSelection = !folders && options.allowsMultipleSelection;
    for (const foundation::FourCharCode type : options.typeList)
        panel.allowedFileTypes.push_back(foundation::fourCCToString(type));
    return panel;
}

// The FSSpec of an item the user chose, and whether it is a folder.
OSErr specOf(const std::string& path, FSSpec* spec, bool* isFolder) {
    // The path becomes a reference first, then one catalogue call fills both the info and the
    // spec. An error in either step returns before isFolder is written, so the caller's initial
    // value stands.
    FSRef ref;
    if (OSErr err = FSPathMakeRef(path, &ref); err != noErr) return err;
    FSCatalogInfo info;
    if (OSErr err = FSGetCatalogInfo(ref, &info, spec); err != noErr) return err;
    *isFolder = info.isContainer && !info.isSymbolicLink;
    return noErr;
}

}  // namespace

// Goes by the extension alone, ignoring case: a name ending in ".PDF" is lowered to "pdf" and
// matches the third entry. Zero means that no type is known, and a directory gets it whatever its
// extension.
foundation::FourCharCode fileTypeOfPath(std::string_view path) {
    // With an error code the check does not throw for a missing path; it answers false, and the
    // extension decides.
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(path), ec)) return 0;
    std::string extension = foundation::pathExtension(std::string(path));
    // The parameter is unsigned because tolower is undefined for the negative values that a plain
    // char can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const struct {
        const char* extension;
        foundation::FourCharCode type;
    } kTypes[] = {
        {"indd", foundation::fourCC("IDd5")},
        {"qxp", foundation::fourCC("XPRJ")},
        {"pdf", foundation::fourCC("PDF ")},
        {"txt", foundation::fourCC("TEXT")},
    };
    for (const auto& known : kTypes)
        if (extension == known.extension) return known.type;
    return 0;
}

OSErr NavChooseFolder(const NavDialogOptions& options, FSSpec* folder) {
    if (folder == nullptr) return paramErr;
    // The dialog offers folders only: a file the script names cannot be chosen.
    const automation::PanelAnswer answer = automation::User::shared().takeOpenPanelAnswer(
        panelFor(options, true), [](automation::PanelAnswer& a) -> std::string {
            // The code after the dialog reads paths[0], so an answer with no path must not be
            // accepted.
            if (a.paths.size() != 1) return "The choose-folder dialog takes exactly one folder.";
            FSSpec spec;
            bool isFolder = false;
            // Only an item that resolves and is no folder is turned down here. A path that fails
            // to resolve is let through, so that specOf below returns its error code as the result
            // of the call.
            if (specOf(a.paths[0], &spec, &isFolder) == noErr && !isFolder)
                return "\"" + a.paths[0] + "\" is not a folder the choose-folder dialog offers.";
            return {};
        });
    if (answer.cancelled) return userCanceledErr;
    FSSpec spec;
    bool isFolder = false;
    if (OSErr err = specOf(answer.paths[0], &spec, &isFolder); err != noErr) return err;
    *folder = spec;
    return noErr;
}

OSErr NavChooseFiles(const NavDialogOptions& options, std::vector<FSSpec>* files) {
    if (files == nullptr) return paramErr;
    const bool multiple = options.allowsMultipleSelection;
    const std::vector<foundation::FourCharCode>& types = options.typeList;
    // What checking the answer found for each path, kept for making the
    // specs: the dialog looks at each item once, not again when it answers.
    struct Found {
        std::string path;
        // A failed lookup is kept here instead of being turned down by the check, so the caller
        // gets it as an OSErr.
        OSErr error = noErr;
        FSSpec spec;
    };
    std::vector<Found> found;
    const automation::PanelAnswer answer = automation::User::shared().takeOpenPanelAnswer(
        panelFor(options, false), [multiple, &types, &found](automation::PanelAnswer& a) -> std::string {
            // Each check starts afresh, so paths from an answer checked earlier cannot remain in
            // the list.
            found.clear();
            if (a.paths.empty()) return "The choose-files dialog needs at least one file.";
            if (a.paths.size() > 1 && !multiple) return "The choose-files dialog takes one file only.";
            // A folder opens in the dialog; it is never chosen (a package
            // shows as one item and is).
            for (const std::string& path : a.paths) {
                Found item{path, noErr, {}};
                FSRef ref;
                FSCatalogInfo info;
                item.error = FSPathMakeRef(path, &ref);
                if (item.error == noErr) item.error = FSGetCatalogInfo(ref, &info, &item.spec);
                // The info is read only when both lookups succeeded, as it is not filled
                // otherwise. Packages and symbolic links pass this test.
                if (item.error == noErr && info.isContainer && !info.isPackage && !info.isSymbolicLink)
                    return "\"" + path + "\" is a folder; the choose-files dialog offers files only.";
                // A file of another type is not listed, so it cannot be chosen.
                if (!types.empty() && std::find(types.begin(), types.end(), fileTypeOfPath(path)) == types.end())
                    return "\"" + path + "\" is not of a type the choose-files dialog offers.";
                found.push_back(std::move(item));
            }
            return {};
        });
    if (answer.cancelled) return userCanceledErr;
    std::vector<FSSpec> chosen;
    for (std::size_t i = 0; i < answer.paths.size(); ++i) {
        const std::string& path = answer.paths[i];
        // Entry i belongs to path i as long as the answer keeps the order that was checked, and
        // comparing the paths confirms it. A path that does not match is looked up anew below.
        if (i < found.size() && found[i].path == path) {
            // The first failing path ends the call. The specs gathered so far are in a local list,
            // so the caller's vector keeps its old content.
            if (found[i].error != noErr) return found[i].error;
            chosen.push_back(found[i].spec);
            continue;
        }
        FSSpec spec;
        bool isFolder = false;
        if (OSErr err = specOf(path, &spec, &isFolder); err != noErr) return err;
        chosen.push_back(spec);
    }
    *files = std::move(chosen);
    return noErr;
}

}  // namespace carbon
