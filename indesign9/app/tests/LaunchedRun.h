// What the tests of the launched application set up before a run: InDesign and
// the application started, a list of one-page documents in HOME (a name left
// out of `present` is listed but not on disk, so it fails to open), and save
// to file as PDF into HOME/Out without renaming or preflight.

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>

#include "engine/core/LotvaneGlobals.h"
#include "foundation/Value.h"
#include "indesign/Scenario.h"
#include "indesign9/Launch.h"
#include "scriptbridge/ScriptState.h"

namespace launched_run {

inline void launchApplication() {
    ASSERT_TRUE(indesign::scenario::launch({}));
    const auto launched = indesign9::launchApplication(std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane9ID.app");
    ASSERT_TRUE(launched.ok) << launched.error;
}

inline void listDocumentsSavedAsPdf(const std::string& home, std::initializer_list<const char*> names,
                                    const std::set<std::string>& missing = {}) {
    foundation::Array list;
    for (const char* name : names) {
        const std::string path = home + "/" + name;
        if (missing.count(name) == 0) std::ofstream(path) << R"({"type": "indesign", "pages": 1})";
        list.push_back(foundation::Dictionary{{"filePath", path}});
    }
    engine::LotvaneGlobals::setFileListValue(list);
    std::filesystem::create_directories(home + "/Out");
    const foundation::Dictionary settings{{"activateSaveToFile", true},     {"saveOutputType", 1L},
                                          {"destFolderSpecified", true},    {"destFolderPath", home + "/Out"},
                                          {"includeCurrentProject", false}, {"activateRenameAtPrint", false},
                                          {"activatePreflighting", false}};
    for (const auto& [key, value] : settings) engine::GlobalsAccess().setGlobal(value, key);
    scriptbridge::gInDesignAppPath = indesign::scenario::applicationPath();
}

}  // namespace launched_run
