#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MyLibrariesQ8/PathSlots.h"
#include "carbon/MacErrors.h"
#include "cocoa/Workspace.h"
#include "engine/LotvaneGlobals.h"
#include "foundation/Clock.h"
#include "foundation/SystemNames.h"
#include "indesign8/CGlobals.h"
#include "indesign8/PrefsFile.h"
#include "indesign8/ScriptCategory.h"
#include "osa/ClassMethods.h"
#include "osa/RunHandler.h"
#include "testsupport/ProcessTest.h"

namespace indesign8 {
namespace {

namespace fs = std::filesystem;
using foundation::Value;
using osa::Arguments;

constexpr const char* kFileName = "__GetFileName:docName:pageRange:sequenceNumber:serial1:serial2:serial3:serial4:forSample:";
constexpr const char* kRenamedFileName =
    "__GetRenamedFileName:docName:pageRange:sequenceNumber:serial1:serial2:serial3:serial4:forSample:";
constexpr const char* kCopyPath = "__CopyFullPathUsingFileSystemRepresentation:withValue:";

// Runs the test's calls from inside a handler of a real script module, as
// "UserAction" makes them.
class ScriptCategoryTest : public testsupport::ProcessTest {
protected:
    ScriptCategoryTest() {
        LoadApplicationCGlobals();
        LoadDefaultUserPrefs();
        registerScriptCategory();
        osa::registerClassMethod("CategoryTest", "Run:", [this](const Arguments&) {
            body_();
            return Value();
        });
    }

    // Runs `body` inside the script.
    osa::HandlerResult runInScript(std::function<void()> body) {
        body_ = std::move(body);
        return osa::runHandler(CATEGORY_TEST_SCRIPT, "run", 0, 0);
    }
    // The same, for bodies that must finish; false when the handler did not.
    bool inScript(std::function<void()> body) {
        const osa::HandlerResult result = runInScript(std::move(body));
        EXPECT_TRUE(result.ran()) << result.error;
        return result.ran();
    }

    static Value call(const char* className, const char* selector, const Arguments& arguments = {}) {
        return osa::callClassMethod(className, selector, arguments);
    }
    static Value app(const char* selector, const Arguments& arguments = {}) {
        return call("NSApplication", selector, arguments);
    }

    static void setFileList(const std::vector<std::string>& paths) {
        foundation::Array list;
        for (const auto& path : paths)
            list.push_back(foundation::Dictionary{
                {"filePath", path}, {"rowSelected", false}, {"successfullyProcessed", false}});
        engine::LotvaneGlobals::setFileListValue(list);
    }
    static std::vector<bool> processedMarks() {
        std::vector<bool> marks;
        for (const Value& entry : engine::LotvaneGlobals::fileList())
            marks.push_back(entry.find("successfullyProcessed")->boolValue());
        return marks;
    }

    std::string make(const std::string& relative, const std::string& contents = "x") const {
        const fs::path path = fs::path(home()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << contents;
        return path.string();
    }

private:
    std::function<void()> body_;
};

TEST_F(ScriptCategoryTest, EveryMethodAnswersUnderItsExactSelectorAndOnlyToScripts) {
    const std::vector<std::pair<const char*, const char*>> methods = {
        {"NSApplication", "__GetStringValueFromCGlobal:"},
        {"NSApplication", "__GetIntValueFromCGlobal:"},
        {"NSApplication", "__GetBoolValueFromCGlobal:"},
        {"NSApplication", "__SetStringValueToCGlobal:withValue:"},
        {"NSApplication", "__SetIntValueToCGlobal:withValue:"},
        {"NSApplication", "__SetBoolValueToCGlobal:withValue:"},
        {"NSApplication", kFileName},
        {"NSApplication", kRenamedFileName},
        {"NSApplication", "__GetFormattedDateString"},
        {"NSApplication", "__GetFormattedTimeString"},
        {"NSApplication", "__SavePreferences"},
        {"NSApplication", kCopyPath},
        {"NSApplication", "__HandleDeleteTempFolder"},
        {"NSApplication", "__DeleteDuplicateFile"},
        {"NSApplication", "__HandleRenameDuplicateFile"},
        {"NSApplication", "__GetUserName"},
        {"NSApplication", "__GetMachineName"},
        {"NSApplication", "touchBundleDate"},
        {"Window", "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:"},
        {"Window", "GetDocumentName"},
        {"Window", "GetDocumentHFSPath"},
        {"Window", "GetCurrentInDesignAppPath"},
        {"Window", "__CallASRoutine:withArg1:withArg2:forScriptResource:"},
        {"Print", "InitPrintGlobals"},
        {"Print", "CheckIfPrintHasBeenCanceled"},
        {"Print", "initiateActionRequired:"},
        {"Pages", "GetPageRangeString"},
        {"Pages", "ForceAllPages"},
        {"SourceDocuments", "ClearAllSuccessfullyProcessedFlags"},
        {"SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed"},
        {"SourceDocuments", "RemoveMarkedSuccessfulFilesFromList"},
        {"DestinationFolder", "EnableDestFolderButton"},
        {"DestinationFolder", "DisableDestFolderButton"},
        {"DestinationFolder", "GetDestinationFolderHFSPath"},
    };
    for (const auto& [className, selector] : methods) {
        EXPECT_TRUE(osa::hasClassMethod(className, selector)) << className << " " << selector;
        // Called by the process itself rather than by one of its scripts.
        const Arguments arguments(static_cast<std::size_t>(std::count(selector, selector + std::strlen(selector), ':')));
        EXPECT_THROW(osa::callClassMethod(className, selector, arguments), osa::ScriptError) << selector;
    }
    // The generation-9 form with a page count is not this application's.
    EXPECT_FALSE(osa::hasClassMethod("Window", "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:pageCount:"));

    // From a script: misspelt selectors and wrong argument counts end the handler.
    EXPECT_TRUE(inScript([] { EXPECT_EQ(app("__GetIntValueFromCGlobal:", {73}).integerValue(), 1); }));
    for (const auto& bad : std::vector<std::function<void()>>{
             [] { app("__GetIntValueFromCGlobal", {}); },
             [] { app("__getIntValueFromCGlobal:", {73}); },
             [] { app("__GetIntValueFromCGlobal:", {73, 1}); },
             [] { call("Window", "StoreDocumentInfo:hasCurrentDoc:", {"a", true}); },
         })
        EXPECT_EQ(runInScript(bad).outcome, osa::HandlerOutcome::handlerError);
}

}  // namespace
}  // namespace indesign8
