// The preflight in the launched application: the checks it offers, the
// output page's preflight table showing the last run's rows, and its Save
// button writing the saved preflight log where the user chose.
#include <gtest/gtest.h>

#include "automation/User.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvanePrint.h"
#include "indesign/Scenario.h"
#include "indesign9/Launch.h"
#include "indesign9/Print.h"
#include "indesign9/RunPreflight.h"
#include "scriptbridge/ScriptState.h"
#include "testsupport/ProcessTest.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace scenario = indesign::scenario;
using engine::GlobalsAccess;

class PreflightWindow : public testsupport::ProcessTest {};

// The table is checked against a real run, not prepared rows: the settings and file list go into
// the globals, the application's own engine does the run, and only then are the table and the Save
// button read.
TEST_F(PreflightWindow, TheTableShowsTheLastRunsRowsAndSaveWritesTheLog) {
    ASSERT_TRUE(scenario::launch({}));
    const auto launched = indesign9::launchApplication(std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane9ID.app");
    ASSERT_TRUE(launched.ok) << launched.error;
    automation::User& user = automation::User::shared();
    // The checks this application does not make are not offered.
    user.setCheckBox("activatePreflightingButton", true);
    // A check the panel lacks makes setCheckBox throw. The RGB check set afterwards must not
    // throw, which shows that the exceptions come from the missing controls and not from the panel
    // being out of reach.
    for (const char* check :
         {"preflightCompressedImagesButton", "preflightMissingFontsInEPSButton", "preflightHairlinesButton"})
        EXPECT_ANY_THROW(user.setCheckBox(check, true)) << check;
    user.setCheckBox("preflightRGBButton", true);

    // The two overflowing frames must come out as one row with the count 2, and the two spaces in
    // "Futura  Bold" as one.
    const std::string document = home() + "/A.indd";
    std::ofstream(document) << R"({"type": "indesign", "textFrames": [{"overflows": true}, {"overflows": true}],
                                   "fonts": [{"name": "Futura  Bold", "missing": true}]})";
    fs::create_directories(home() + "/Out");
    engine::LotvaneGlobals::setFileListValue(foundation::Array{foundation::Dictionary{{"filePath", document}}});
    const foundation::Dictionary settings{{"activatePreflighting", true},   {"preflightMissingFonts", true},
                                          {"preflightTextOverflows", true}, {"preflightWhatToDoType", 0L},
                                          {"activateSaveToFile", true},     {"saveOutputType", 1L},
                                          {"destFolderSpecified", true},    {"destFolderPath", home() + "/Out"},
                                          {"includeCurrentProject", false}, {"activateRenameAtPrint", false}};
    // setGlobal takes the value first and the key second.
    for (const auto& [key, value] : settings) GlobalsAccess().setGlobal(value, key);
    scriptbridge::gInDesignAppPath = scenario::applicationPath();

    // The shared engine is needed here, since the window shows that engine's logs; a Print made by
    // the test would run apart from it.
    indesign9::Print& print = indesign9::Print::printInstance();
    ASSERT_TRUE(print.startRun(false));
    // The run takes one document per run-loop tick, so the test has to wait between looks; 100
    // waits of 0.3 seconds give it about 30 seconds.
    for (int i = 0; i < 100 && print.inProgress(); ++i) user.wait(0.3);
    ASSERT_FALSE(print.inProgress());
    // The output page, where the run's window shows its logs.
    engine::LotvanePrint::sharedPrintInstance().outputButtonAction(nullptr);

    EXPECT_EQ(user.tableRowWithText("preflightTableView", "Document: A.indd"), 0);
    EXPECT_EQ(user.tableRowWithText("preflightTableView", "  Missing Font: Futura Bold"), 1);
    EXPECT_EQ(user.tableRowWithText("preflightTableView", "  Text Overflows: 2"), 2);

    const std::string saved = home() + "/Preflight Log.txt";
    // The answer is queued before the click, because the panel is asked for while the click is
    // being handled.
    user.answerNextSavePanel(saved);
    user.click("savePreflightLogButton");
    // Calling back() on an empty list is undefined, so the test ends here if no panel came up.
    ASSERT_FALSE(user.panelsShown().empty());
    EXPECT_EQ(user.panelsShown().back().message, "Save preflight log as:");
    std::ifstream in(saved, std::ios::binary);
    // The text carries the current date, so the two agree only while the clock gives the same time
    // for the save and for this call.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              indesign9::RunPreflight::sharedInstance().savedLogText());
}

}  // namespace
