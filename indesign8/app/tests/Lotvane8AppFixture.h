/*
 * Gives test cases a HOME to fill with documents, starts the simulated InDesign and the
 * application, and reads back what a run left behind. A case that prints calls startInDesign()
 * first, then launch(), then useDocuments(), and lets the scripted user click. Results are then
 * read from the settings store, the output folder and the printer's spool. Documents, output,
 * settings and bundle copies lie under home(), while the user, the window and the settings store
 * are shared by the whole process, so a second start within one case needs a process reset first.
 */
#pragma once
// The generation-8 InDesign application launched from its bundle beside the
// simulated InDesign, driven by the scripted user; the reference
// "UserAction" (or, swapped into a copy of the bundle, one of its
// misbehaving forms) runs the batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "automation/User.h"
#include "cf/Preferences.h"
#include "cf/PropertyList.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Matrix.h"
#include "cocoa/RunLoop.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "indesign/Scenario.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Launch.h"
#include "indesign8/Pages.h"
#include "indesign8/PrefsFile.h"
#include "indesign8/Print.h"
#include "indesign8/ScriptCategory.h"
#include "indesign8/UpdateChecker.h"
#include "indesign8/Window.h"
#include "osa/ClassMethods.h"
#include "osa/RunHandler.h"
#include "render/Spool.h"
#include "testsupport/ProcessTest.h"

namespace indesign8::testing {

namespace fs = std::filesystem;
namespace scenario = indesign::scenario;
using foundation::Value;

// Identifiers of settings record fields, as the CGlobal accessors take them. They are not byte
// offsets: the sort order has identifier 19 but lies at byte 2100 of the settings file.
constexpr int kRenameAtPrint = 20;
constexpr int kSaveToFile = 21;
constexpr int kOutputType = 24;
constexpr int kPreflightAction = 44;
constexpr int kCopies = 73;
constexpr int kPageSelection = 45;
constexpr const char* kBundleIdentifier = "com.corvelsoftware.Lotvane8ID";
// startInDesign() installs this printer and printedJobs() reads its spool folder, so both must use
// the same name.
constexpr const char* kPrinter = "Office Printer";

class Lotvane8App : public testsupport::ProcessTest {
protected:
    std::string destination() const { return home() + "/Output"; }
    // The settings record's own file, separate from the property list that storedDomain() reads.
    std::string settingsFile() const {
        return home() + "/Library/Preferences/CorvelSoftware/Corvel Lotvane 8.0 for ID Prefs";
    }

    // A document of `pages` pages in HOME/Documents; `extra` adds members
    // ("fonts", "links") to the file.
    std::string writeDocument(const std::string& name, int pages = 2, const std::string& extra = {}) const {
        std::string list;
        // The comma goes before each page but the first, so 2 pages give two objects with one
        // comma between them and 0 pages give an empty array.
        for (int k = 1; k <= pages; ++k) list += std::string(k > 1 ? "," : "") + R"({"texts": [{"text": "Body"}]})";
        std::string path = home() + "/Documents/" + name;
        fs::create_directories(fs::path(path).parent_path());
        // `extra` lands right after the closing bracket of the pages, so it must bring its own
        // leading comma. The temporary stream closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path) << R"({"type": "indesign", "pages": [)" << list << "]" << extra << "}";
        return path;
    }

    // A new process in the same HOME, without what an earlier case left.
    void freshStart() {
        process.resetAgain();
        // remove_all accepts a folder that does not exist. Bundle copies under /Apps stay.
        for (const char* folder : {"/Output", "/Documents", "/Library/Preferences"}) fs::remove_all(home() + folder);
    }

    static std::vector<render::SpoolRecord> printedJobs() { return render::readSpool(scenario::spoolFolder(kPrinter)); }

    void startInDesign() const {
        fs::create_directories(home() + "/.Trash");
        std::string error;
        // A failed ASSERT leaves only this helper, before the printer is set; the calling test
        // runs on.
        ASSERT_TRUE(scenario::launch({}, &error)) << error;
        scenario::setPrinters({kPrinter});
    }

    void launch(const std::string& bundle = LOTVANE8_BUNDLE) const {
        const Launch launched = launchApplication(bundle);
        ASSERT_TRUE(launched.ok) << launched.error;
    }

    std::string bundleCopy() const {
        std::string copy = home() + "/Apps/Lotvane8ID.app";
        fs::create_directories(fs::path(copy).parent_path());
        // Without an overwrite option the copy throws on a file that already exists, so a HOME
        // takes one bundle copy.
        fs::copy(LOTVANE8_BUNDLE, copy, fs::copy_options::recursive);
        return copy;
    }

    // A copy of the bundle whose "UserAction" is one of the misbehaving
    // forms.
    std::string bundleWithFault(int fault) const {
        std::string copy = bundleCopy();
        // Fault 3 takes UserActionFault3.scpt. The copied bundle already holds a UserAction.scpt,
        // so without overwrite_existing this call would throw.
        fs::copy_file(std::string(USER_ACTION_FAULTS_DIR) + "/UserActionFault" + std::to_string(fault) + ".scpt",
                      copy + "/Contents/Resources/Scripts/UserAction.scpt", fs::copy_options::overwrite_existing);
        return copy;
    }

    // The list of documents and the destination, as the panels would have
    // stored them.
    void useDocuments(const std::vector<std::string>& paths) const {
        foundation::Array list;
        for (const std::string& path : paths) {
            foundation::Dictionary entry;
            entry["filePath"] = Value(path);
            entry["rowSelected"] = Value(false);
            entry["successfullyProcessed"] = Value(false);
            list.push_back(Value(entry));
        }
        // Replaces the whole list in the store. A case that then selects rows in an open window
        // reloads the table view itself.
        engine::LotvaneGlobals::setFileListValue(list);
        fs::create_directories(destination());
        const engine::GlobalsAccess globals;
        globals.setGlobal(Value(true), "destFolderSpecified");
        globals.setGlobal(Value(destination()), "destFolderPath");
    }

    // One flag per list entry, in list order; an entry without the key counts as not processed.
    std::vector<bool> marks() const {
        std::vector<bool> marked;
        for (const Value& entry : engine::LotvaneGlobals::fileList()) {
            const Value* flag = entry.find("successfullyProcessed");
            marked.push_back(flag != nullptr && flag->boolValue());
        }
        return marked;
    }

    std::vector<std::string> outputFiles() const {
        std::vector<std::string> names;
        if (fs::exists(destination()))
            for (const auto& item : fs::directory_iterator(destination())) names.push_back(item.path().filename());
        // Directory iteration has no defined order, so sorting makes the result comparable. The
        // order is by bytes: "A_001.ps" comes before "D_000.ps", whatever order they were printed
        // in.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string firstBytes(const std::string& path, std::size_t count) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(count, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(count));
        // Cut to what was really read: asking for 2104 bytes of a 10-byte file gives 10, and a
        // missing file gives an empty text.
        return bytes.substr(0, static_cast<std::size_t>(in.gcount()));
    }

    // The application's preference domain as the last save left it on disk.
    std::optional<Value> storedDomain() const {
        return cf::readPropertyListFile(home() + "/Library/Preferences/" + kBundleIdentifier + ".plist");
    }

    static std::vector<std::string> handlerNames() {
        std::vector<std::string> names;
        for (const auto& call : scenario::handlerCalls()) names.push_back(call.name);
        return names;
    }

    // These look the shared instance up at each call, so the fixture holds no reference across a
    // process reset.
    automation::User& user() const { return automation::User::shared(); }
    Window& window() const { return Window::sharedWindowInstance(); }
    Print& print() const { return Print::sharedInstance(); }
    Pages& pages() const { return Pages::pagesInstance(); }
};

}  // namespace indesign8::testing
