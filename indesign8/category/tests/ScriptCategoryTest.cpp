/*
 * Exercises the script methods from inside a real compiled script and checks their answers, the
 * shared state they change and the files they touch. The fixture loads default settings, registers
 * the methods and adds one of its own, through which the script calls back into C++. A test passes
 * its body to inScript, which stores it and runs the script's handler; the handler calls back and
 * the body then runs with a handler active, as the guard demands. Values written under a numeric
 * identifier in one call are read by later ones, so the order of calls within a body matters.
 */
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
#include "cf/Bundle.h"
#include "cocoa/Workspace.h"
#include "engine/core/LotvaneGlobals.h"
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

// Nine colons, hence nine arguments in each call.
constexpr const char* kFileName =
    "__GetFileName:docName:pageRange:sequenceNumber:serial1:serial2:serial3:serial4:forSample:";
constexpr const char* kRenamedFileName =
    "__GetRenamedFileName:docName:pageRange:sequenceNumber:serial1:serial2:serial3:serial4:forSample:";
constexpr const char* kCopyPath = "__CopyFullPathUsingFileSystemRepresentation:withValue:";

// Runs the test's calls from inside a handler of a real script module, as
// "UserAction" makes them.
class ScriptCategoryTest : public testsupport::ProcessTest {
protected:
    // The settings are loaded before any method that reads them can be called. The callback is
    // registered directly with osa, so it does not get the guard, and it captures this, so it may
    // be called only while the fixture is alive.
    ScriptCategoryTest() {
        LoadApplicationCGlobals();
        LoadDefaultUserPrefs();
        registerScriptCategory();
        // The script hands back its first integer: 0 runs the test's body, 1
        // the body of a handler the body itself had run.
        osa::registerClassMethod("CategoryTest", "Run:", [this](const Arguments& a) {
            (a[0].integerValue() == 0 ? body_ : innerBody)();
            return Value();
        });
    }

    // Runs `body` inside the script.
    osa::HandlerResult runInScript(std::function<void()> body) {
        // Stored before the handler starts, because the script can hand back only an integer. The
        // first 0 passed below is that integer, and it selects this body over innerBody.
        body_ = std::move(body);
        return osa::runHandler(CATEGORY_TEST_SCRIPT, "run", 0, 0);
    }
    // The same, for bodies that must finish; false when the handler did not.
    bool inScript(std::function<void()> body) {
        // An exception from a method ends the handler and skips the rest of the body. Without this
        // check the expectations that were skipped would go unnoticed.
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

    // Replaces the whole list. Each entry gets both flags, since processedMarks dereferences the
    // mark without testing that it was found.
    static void setFileList(const std::vector<std::string>& paths) {
        foundation::Array list;
        for (const auto& path : paths)
            list.push_back(
                foundation::Dictionary{{"filePath", path}, {"rowSelected", false}, {"successfullyProcessed", false}});
        engine::LotvaneGlobals::setFileListValue(list);
    }
    static std::vector<bool> processedMarks() {
        // One mark for each entry in list order, so comparing with a literal vector checks the
        // length of the list as well.
        std::vector<bool> marks;
        for (const Value& entry : engine::LotvaneGlobals::fileList())
            marks.push_back(entry.find("successfullyProcessed")->boolValue());
        return marks;
    }

    std::string make(const std::string& relative, const std::string& contents = "x") const {
        const fs::path path = fs::path(home()) / relative;
        // Needed first, because an output stream does not create missing folders. The stream below
        // is a temporary, so the file is written and closed before the path is returned.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << contents;
        return path.string();
    }

    // Starts as a function that does nothing, since calling an empty std::function would throw.
    std::function<void()> innerBody = [] {};

private:
    // Replaced by each runInScript, so a body must not call inScript itself: that would assign
    // over the function being executed.
    std::function<void()> body_;
};

// Checks the exact names and both sides of the guard: refused from the process itself, answered
// from a script.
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
        const Arguments arguments(
            static_cast<std::size_t>(std::count(selector, selector + std::strlen(selector), ':')));
        // There is one null value for each colon of the selector, so a wrong argument count cannot
        // be the cause of the exception.
        EXPECT_THROW(osa::callClassMethod(className, selector, arguments), osa::ScriptError) << selector;
    }
    // The generation-9 form with a page count is not this application's.
    EXPECT_FALSE(osa::hasClassMethod("Window", "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:pageCount:"));

    // From a script: misspelt selectors and wrong argument counts end the handler.
    EXPECT_TRUE(inScript([] { EXPECT_EQ(app("__GetIntValueFromCGlobal:", {73}).integerValue(), 1); }));
    // A missing colon, a wrong letter case, one argument too many and a shortened selector. Each
    // gets a handler run of its own because the first error ends the handler, and runInScript is
    // used because these runs are meant to fail.
    for (const auto& bad : std::vector<std::function<void()>>{
             [] { app("__GetIntValueFromCGlobal", {}); },
             [] { app("__getIntValueFromCGlobal:", {73}); },
             [] {
                 app("__GetIntValueFromCGlobal:", {73, 1});
             },
             [] {
                 call("Window", "StoreDocumentInfo:hasCurrentDoc:", {"a", true});
             },
         })
        EXPECT_EQ(runInScript(bad).outcome, osa::HandlerOutcome::handlerError);
}

TEST_F(ScriptCategoryTest, SettingsCrossAsMacRomanAndComeBackAsPlatformText) {
    inScript([] {
        app("__SetStringValueToCGlobal:withValue:", {6, "Zoë_"});
        // No Mac Roman form: one "?" per character, never a failure.
        app("__SetStringValueToCGlobal:withValue:", {7, "日本\xF0\x9F\x98\x80"});
        // Read back below as 4464, which is 70000 - 65536: the field keeps 16 bits although the
        // method passes on 32.
        app("__SetIntValueToCGlobal:withValue:", {9, 70000});
        app("__SetBoolValueToCGlobal:withValue:", {48, false});
        // A flag given as a number, an identifier as text: read as the script would.
        app("__SetBoolValueToCGlobal:withValue:", {41, 1});
        EXPECT_EQ(app("__GetStringValueFromCGlobal:", {6}).stringValue(), "Zoë_");
        // Two characters of three UTF-8 bytes and one of four give three question marks, so the
        // replacement counts characters and not bytes.
        EXPECT_EQ(app("__GetStringValueFromCGlobal:", {7}).stringValue(), "???");
        EXPECT_EQ(app("__GetIntValueFromCGlobal:", {9}).integerValue(), 4464);
        EXPECT_FALSE(app("__GetBoolValueFromCGlobal:", {48}).boolValue());
        EXPECT_TRUE(app("__GetBoolValueFromCGlobal:", {41}).boolValue());
        // Unknown identifiers change nothing and read as empty.
        app("__SetIntValueToCGlobal:withValue:", {-1, 5});
        // The identifier is clamped to INT32_MAX, which names no setting.
        EXPECT_EQ(app("__GetIntValueFromCGlobal:", {1LL << 40}).integerValue(), 0);
        EXPECT_EQ(app("__GetStringValueFromCGlobal:", {12345}).stringValue(), "");
    });
    // Looks at the stored bytes themselves. Reading back through the methods would also succeed if
    // the record held UTF-8; the single byte 0x91 for ë shows that it holds Mac Roman.
    EXPECT_EQ(G_USERPREFS().text(*userPrefsField(6)), "Zo\x91_");

    // The date and time follow the record's format codes.
    foundation::Clock::setFixed(foundation::timePointFromUtc(2015, 3, 5, 14, 7, 9));
    inScript([] {
        // Identifiers 59 and 61 are the ones the date and time methods read for their format
        // codes. The clock stands at 14:07:09 UTC on Thursday, 5 March 2015.
        app("__SetIntValueToCGlobal:withValue:", {59, 12});
        app("__SetIntValueToCGlobal:withValue:", {61, 3});
        EXPECT_EQ(app("__GetFormattedDateString").stringValue(), "Thu Mar 05 2015");
        EXPECT_EQ(app("__GetFormattedTimeString").stringValue(), "14:07");
        // Only the low 16 bits of the code count.
        app("__SetIntValueToCGlobal:withValue:", {59, 65536 + 4});
        // 65540 loses its upper bits and becomes code 4, a numeric date, where code 12 gave the
        // long form.
        EXPECT_EQ(app("__GetFormattedDateString").stringValue(), "03/05/15");
    });

    // Written straight into the record as Mac Roman, so that only the conversion on reading is
    // tested.
    G_USERPREFS().setPageRangeText("2-3,\x8E");
    inScript([] { EXPECT_EQ(call("Pages", "GetPageRangeString").stringValue(), "2-3,é"); });
}

TEST_F(ScriptCategoryTest, NamesAreBuiltFromTheRecordWithTheScriptsTexts) {
    inScript([] {
        app("__SetIntValueToCGlobal:withValue:", {24, 1});  // PDF
        // The first number does not fit in 16 bits and is cut on the way in. The 7 is the third
        // serial number, which shows up in the names as 007.
        auto name = [](const char* selector, const std::string& document, bool sample) {
            return app(selector, {70000, document, "2-3", 1, 0, 0, 7, 0, sample}).stringValue();
        };
        // With identifier 24 set to 1 the file name takes the extension of the output, while the
        // renamed document keeps its own. The pair also shows that each selector is tied to the
        // right builder.
        EXPECT_EQ(name(kFileName, "Brochure.indd", false), "Brochure_007.pdf");
        EXPECT_EQ(name(kRenamedFileName, "Brochure.indd", false), "Brochure_007.indd");
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. A sample name ignores the document's name, even an empty one.
        for (const char* document : {"Brochure.indd", "", "日本.indd"})
            EXPECT_EQ(name(kFileName, document, true).rfind("[Document]", 0), 0u) << document;
        // The é exists in Mac Roman and survives; the two characters after it do not and become
        // one question mark each.
        EXPECT_EQ(name(kFileName, "Café日本.indd", false), "Café??_007.pdf");
        // The user's full name, the machine's name.
        foundation::setFullUserName("Zoë Example");
        EXPECT_EQ(app("__GetUserName").stringValue(), "Zoë Example");
    });
}

TEST_F(ScriptCategoryTest, MachineNameIsNilWhenTheSystemGivesNone) {
    // Covers an absent name, plain and accented names, and a name of 300 characters, of which 254
    // come back.
    struct Case {
        std::string system;
        Value answer;
    } cases[] = {
        {"", Value()},
        {"Studio Mac", Value("Studio Mac")},
        {"Büro", Value("Büro")},
        {std::string(300, 'm'), Value(std::string(254, 'm'))},
    };
    for (const auto& c : cases) {
        foundation::setComputerName(c.system);
        // Compares whole values, so that a null answer is not mistaken for empty text.
        inScript([&] { EXPECT_EQ(app("__GetMachineName"), c.answer) << c.system; });
    }
}

// Follows a path from the script into a slot and on to the file operation that reads it.
TEST_F(ScriptCategoryTest, PathSlotsTakeOnlyWhatFitsAndTheFileOperationsReadThem) {
    const std::string keep = make("Out/keep.pdf");
    const std::string old = make("Out/old.pdf");
    inScript([&] {
        // Slot 2 is the one that the duplicate's deletion reads.
        app(kCopyPath, {old, 2});
        // Slots outside 0..5 change nothing.
        for (std::int32_t slot : {6, -1, 1 << 20}) app(kCopyPath, {keep, slot});
        EXPECT_EQ(mylib::pathSlot(2), old);
        // The other slots must still be empty, so a slot number out of range has not spilled into
        // a valid one.
        for (int slot = 0; slot < mylib::kPathSlotCount; ++slot) {
            if (slot != 2) {
                EXPECT_EQ(mylib::pathSlot(slot), "") << slot;
            }
        }
        // The first call removes the file. The slot keeps its path, so the second call looks for
        // the same file and reports that it is not found.
        EXPECT_EQ(app("__DeleteDuplicateFile").integerValue(), 0);
        EXPECT_EQ(app("__DeleteDuplicateFile").integerValue(), carbon::fnfErr);  // widened, sign kept

        // A path of 1,000 bytes is refused and empties the slot: the next
        // delete fails rather than act on the path the slot held before.
        app(kCopyPath, {keep, 2});
        app(kCopyPath, {"/" + std::string(999, 'p'), 2});
        EXPECT_EQ(mylib::pathSlot(2), "");
        EXPECT_EQ(app("__DeleteDuplicateFile").integerValue(), carbon::paramErr);
        // 999 bytes are accepted where 1,000 were refused, which pins the limit from both sides.
        const std::string fits = "/" + std::string(998, 'p');
        app(kCopyPath, {fits, 2});
        EXPECT_EQ(mylib::pathSlot(2), fits);
    });
    // This path was sent with bad slot numbers and later replaced in slot 2 by the refused one, so
    // the file must have survived.
    EXPECT_TRUE(fs::exists(keep));
    EXPECT_FALSE(fs::exists(old));
}

// Takes a duplicate through the steps of a run: store its path, build the new name, rename it,
// then remove the folder around it.
TEST_F(ScriptCategoryTest, RenameAtPrintAndTheTemporaryFolderGoThroughTheSlots) {
    const std::string duplicate = make("Temp/Packages/Brochure.indd", "duplicate");
    const std::string other = make("Temp/Packages/Zoë.indd", "other");
    // The removed folder is expected in here at the end, so it is made beforehand.
    fs::create_directories(home() + "/.Trash");
    inScript([&] {
        app(kCopyPath, {duplicate, 1});
        // Identifier 26 reads the same path that slot 1 holds, so a script can check what it
        // stored.
        EXPECT_EQ(app("__GetStringValueFromCGlobal:", {26}).stringValue(), duplicate);
        const Value newName = app(kRenamedFileName, {0, "Brochure.indd", "", 1, 0, 0, 7, 0, false});
        // The rename takes its folder and old name from slot 1 and the new name from identifier
        // 27, so both must be set before the call.
        app("__SetStringValueToCGlobal:withValue:", {27, newName});
        EXPECT_EQ(app("__HandleRenameDuplicateFile").integerValue(), 0);

        // A slot path that is no Mac Roman text still reads back as itself.
        app(kCopyPath, {other, 1});
        EXPECT_EQ(app("__GetStringValueFromCGlobal:", {26}).stringValue(), other);
        // A name that would leave the folder is refused, nothing renamed.
        app("__SetStringValueToCGlobal:withValue:", {27, "../Zoë.indd"});
        EXPECT_EQ(app("__HandleRenameDuplicateFile").integerValue(), carbon::bdNamErr);

        // Slot 3 names the temporary folder.
        app(kCopyPath, {home() + "/Temp", 3});
        EXPECT_EQ(app("__HandleDeleteTempFolder").integerValue(), 0);
    });
    EXPECT_FALSE(fs::exists(home() + "/Temp"));
    // The folder was moved as a whole and not erased. The first file carries its new name, and the
    // second still has its old one because its rename was refused.
    EXPECT_TRUE(fs::exists(home() + "/.Trash/Temp/Packages/Brochure_007.indd"));
    EXPECT_TRUE(fs::exists(home() + "/.Trash/Temp/Packages/Zoë.indd"));
}

TEST_F(ScriptCategoryTest, TheProcessedEntryIsCheckedAgainstTheList) {
    setFileList({"/Jobs/a.indd", "/Jobs/b.indd", "/Jobs/c.indd"});
    inScript([] {
        // The list has three entries, so 3 is the first index past its end. Identifier 15 holds
        // the index and 16 the name of the file last marked, which stays empty while the index is
        // refused.
        for (std::int32_t outside : {3, -1, 1 << 30}) {
            app("__SetIntValueToCGlobal:withValue:", {15, outside});
            call("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
            EXPECT_EQ(app("__GetStringValueFromCGlobal:", {16}).stringValue(), "") << outside;
        }
        EXPECT_EQ(processedMarks(), (std::vector<bool>{false, false, false}));
        for (std::int32_t index : {0, 2}) {
            app("__SetIntValueToCGlobal:withValue:", {15, index});
            call("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
        }
        // Only the last component of the path is kept, and the later mark has replaced the earlier
        // one.
        EXPECT_EQ(app("__GetStringValueFromCGlobal:", {16}).stringValue(), "c.indd");
        EXPECT_EQ(processedMarks(), (std::vector<bool>{true, false, true}));
        call("SourceDocuments", "RemoveMarkedSuccessfulFilesFromList");
        // Identifier 14 holds the number of files: a.indd and c.indd are gone, one is left.
        EXPECT_EQ(app("__GetIntValueFromCGlobal:", {14}).integerValue(), 1);
        // The index now lies past the shortened list.
        call("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
        // The index is still 2 from the loop above, and the list now has one entry, so nothing may
        // be marked.
        EXPECT_EQ(processedMarks(), (std::vector<bool>{false}));
        // Index 0 now means b.indd. It is marked first so that clearing has something to reset.
        app("__SetIntValueToCGlobal:withValue:", {15, 0});
        call("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
        call("SourceDocuments", "ClearAllSuccessfullyProcessedFlags");
        EXPECT_EQ(processedMarks(), (std::vector<bool>{false}));
    });
    EXPECT_EQ(engine::LotvaneGlobals::fileList()[0].find("filePath")->stringValue(), "/Jobs/b.indd");
}

TEST_F(ScriptCategoryTest, DocumentStatusCancelFlagAndInDesignAreTheScriptsView) {
    inScript([] {
        EXPECT_EQ(call("Window", "GetDocumentName").stringValue(), "");
        call("Window", "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:",
             {"Brochure.indd", true, "Macintosh HD:Jobs:Brochure.indd"});
        EXPECT_EQ(call("Window", "GetDocumentName").stringValue(), "Brochure.indd");
        EXPECT_EQ(call("Window", "GetDocumentHFSPath").stringValue(), "Macintosh HD:Jobs:Brochure.indd");

        // Set from C++ so that the script first sees a canceled run, which InitPrintGlobals then
        // resets.
        setPrintCanceled(true);
        EXPECT_TRUE(call("Print", "CheckIfPrintHasBeenCanceled").boolValue());
        call("Print", "InitPrintGlobals");
        EXPECT_FALSE(call("Print", "CheckIfPrintHasBeenCanceled").boolValue());
        // With no application installed the answer is 0.
        EXPECT_EQ(call("Print", "initiateActionRequired:", {"/Jobs/Brochure.indd"}).integerValue(), 0);

        // Any version of InDesign, the first launched; looked up at each call.
        EXPECT_TRUE(call("Window", "GetCurrentInDesignAppPath").isNull());
        // The first entry has another identifier and must be passed over; of the two InDesign
        // entries the earlier one is expected.
        cocoa::Workspace::shared().setRunningApplications({
            {"com.apple.finder", "Finder", "/System/Library/CoreServices/Finder.app", "", 1},
            {"com.adobe.InDesign", "Adobe InDesign CS6", "/Applications/InDesign CS6.app", "", 2},
            {"com.adobe.InDesign", "Adobe InDesign CC", "/Applications/InDesign CC.app", "", 3},
        });
        EXPECT_EQ(call("Window", "GetCurrentInDesignAppPath").stringValue(), "/Applications/InDesign CS6.app");
        cocoa::Workspace::shared().setRunningApplications({});
        EXPECT_TRUE(call("Window", "GetCurrentInDesignAppPath").isNull());
    });
    // Read from the status itself, because no method in the table answers this flag.
    EXPECT_TRUE(G_DOCSTATUS().hasCurrentDocument);
}

TEST_F(ScriptCategoryTest, AnInstalledApplicationAnswersForItsWindow) {
    // Logs the calls in order, so that one comparison at the end checks which method was reached,
    // with what argument and in what sequence. The answers 3 and true differ from the 0 and false
    // seen without an installed application, so they can only come from this object.
    struct Application : CategoryApplication {
        std::vector<std::string> calls;
        std::int32_t initiateActionRequired(const std::string& path) override {
            calls.push_back("alert " + path);
            return 3;
        }
        bool checkIfPrintHasBeenCanceled() override {
            calls.emplace_back("canceled?");
            return true;
        }
        void forceAllPages() override { calls.emplace_back("all pages"); }
        void markFileAsSuccessfullyProcessed(long index) override { calls.push_back("mark " + std::to_string(index)); }
        void setDestFolderButtonEnabled(bool enabled) override { calls.emplace_back(enabled ? "enable" : "disable"); }
    } application;
    setCategoryApplication(&application);
    inScript([] {
        EXPECT_EQ(call("Print", "initiateActionRequired:", {"/Jobs/Zoë.indd"}).integerValue(), 3);
        EXPECT_TRUE(call("Print", "CheckIfPrintHasBeenCanceled").boolValue());
        call("Pages", "ForceAllPages");
        // The index stored here reaches the application as the argument of the mark, logged as
        // "mark 4".
        app("__SetIntValueToCGlobal:withValue:", {15, 4});
        call("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
        call("DestinationFolder", "DisableDestFolderButton");
        call("DestinationFolder", "EnableDestFolderButton");
    });
    EXPECT_EQ(application.calls, (std::vector<std::string>{"alert /Jobs/Zoë.indd", "canceled?", "all pages", "mark 4",
                                                           "disable", "enable"}));
    // The installed application is a local variable, so its pointer must be withdrawn before the
    // test ends.
    setCategoryApplication(nullptr);

    // Without one, forcing all pages sets the record's page selection.
    SetIntValueToCGlobal(45, 2);
    inScript([] { call("Pages", "ForceAllPages"); });
    EXPECT_EQ(GetIntValueFromCGlobal(45), 0);
}

// Checks both halves of saving: the preferences file on disk and the application's globals.
TEST_F(ScriptCategoryTest, SavingWritesTheRecordAndTheSettingsStore) {
    setFileList({"/Jobs/a.indd"});
    engine::GlobalsAccess().setGlobal(Value(home() + "/Out"), "destFolderPath");
    inScript([&] {
        app("__SetIntValueToCGlobal:withValue:", {73, 12});
        app("__SavePreferences");
        const std::string hfs = call("DestinationFolder", "GetDestinationFolderHFSPath").stringValue();
        // The start of the path depends on where the test's home lies, so only the last folder and
        // the closing colon are compared.
        EXPECT_EQ(hfs.back(), ':');
        EXPECT_NE(hfs.find(":Out:"), std::string::npos) << hfs;
    });
    const std::string file = home() + "/Library/Preferences/CorvelSoftware/Corvel Lotvane 8.0 for ID Prefs";
    // Stops the test here if the size is wrong, since the byte read below would then mean nothing.
    ASSERT_EQ(fs::file_size(file), kUserPrefsSize);
    std::ifstream in(file, std::ios::binary);
    // The value 12 set under identifier 73 is expected in the byte at offset 2404 of the file.
    in.seekg(2404);
    EXPECT_EQ(in.get(), 12);

    // What was saved is what the next start reads.
    engine::LotvaneGlobals::setFileListValue({});
    engine::LotvaneGlobals().loadFileListGlobals();
    EXPECT_EQ(engine::LotvaneGlobals::fileList().size(), 1u);
}

TEST_F(ScriptCategoryTest, ScriptsRunOtherHandlersAndTouchTheBundle) {
    // Lays out a small application bundle in the test's home, with the script in the folder where
    // script resources are looked up.
    const std::string bundle = home() + "/Applications/Lotvane8ID.app";
    const fs::path scripts = fs::path(bundle) / "Contents/Resources/Scripts";
    fs::create_directories(scripts);
    fs::copy_file(CATEGORY_TEST_SCRIPT, scripts / "CategoryTest.scpt");
    ASSERT_TRUE(cf::Bundle::setMainBundle(bundle));
    // Moved two days into the past, so that the time compared at the end has to come from the
    // touch.
    fs::last_write_time(bundle, fs::file_time_type::clock::now() - std::chrono::hours(48));

    int innerRuns = 0;
    // Runs one level deeper, inside a handler that the outer script's body has started. It
    // captures locals by reference, which is sound because the calls finish within this test.
    innerBody = [&] {
        ++innerRuns;
        // The inner handler is a script of this application too.
        EXPECT_EQ(app("__GetIntValueFromCGlobal:", {73}).integerValue(), 1);
    };
    inScript([] {
        const char* selector = "__CallASRoutine:withArg1:withArg2:forScriptResource:";
        // The 1 makes the inner handler run innerBody. With 0 it would run the outer body again,
        // which would call itself without end.
        EXPECT_TRUE(call("Window", selector, {"run", 1, 0, "CategoryTest"}).boolValue());
        // An unknown handler and a missing script both answer false and leave the calling handler
        // running.
        EXPECT_FALSE(call("Window", selector, {"nosuchhandler", 1, 0, "CategoryTest"}).boolValue());
        EXPECT_FALSE(call("Window", selector, {"run", 1, 0, "Missing"}).boolValue());
        app("touchBundleDate");
    });
    // Just the one successful call reached the inner body.
    EXPECT_EQ(innerRuns, 1);
    // File times use a clock with an epoch of its own, so the time is converted to the system
    // clock and cut to whole seconds before it is compared.
    const auto touched = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(fs::last_write_time(bundle)).time_since_epoch());
    EXPECT_EQ(touched.count(), static_cast<long long>(testsupport::kFixtureTime));
}

}  // namespace
}  // namespace indesign8
