// The script's handlers against the simulated InDesign, run through the
// bridge as the application runs them.
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ReturnRecord.h"
#include "scriptbridge/ScriptBridge.h"
#include "scriptbridge/ScriptMethods.h"
#include "scriptbridge/ScriptState.h"

#include "ScriptBundleTest.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "indesign/Scenario.h"
#include "indesign/ScriptingDictionary.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace indesign9::test {
namespace {

namespace fs = std::filesystem;
namespace scenario = indesign::scenario;
using foundation::Array;
using foundation::Dictionary;

// The numbers the tests expect come from this text: two of its three frames overflow, one of two
// fonts is missing, and each picture lands in different preflight lists. The pages are named "i",
// "ii" and "1", so a page's name never equals its position, and a test that mixes the two up
// fails.
constexpr const char* kBrochure = R"({
  "type": "indesign", "name": "Brochure.indd",
  "pages": [{"name": "i"}, {"name": "ii"}, {"name": "1"}],
  "textFrames": [{"page": 1, "overflows": true}, {"page": 2}, {"page": 3, "overflows": true}],
  "fonts": [{"name": "Minion Pro Regular"}, {"name": "Futura Bold", "missing": true}],
  "links": [
    {"path": "/pictures/logo.tif", "status": "modified", "effectivePpi": 150, "colorSpace": "RGB", "page": 1},
    {"path": "/pictures/map.eps", "status": "missing", "effectivePpi": 0, "page": 2},
    {"path": "/pictures/photo.jpg", "status": "ok", "effectivePpi": 72, "colorSpace": "CMYK", "page": 3,
     "nonprinting": true}
  ]
})";

// The window's panels as far as the script reaches them.
struct Panels : scriptbridge::ScriptApplication {
    // Both lists start with a value no handler would store, so a test can tell "set to nil" and
    // "set to the presets" from "not touched".
    std::optional<std::vector<std::string>> pdfPresets{std::vector<std::string>{"stale"}};
    std::optional<std::vector<std::string>> printerPresets{std::vector<std::string>{"stale"}};
    // The last part of the output path: outputFilePath appends it to the destination folder. Tests
    // change it before each export.
    std::string fileName = "Brochure.pdf";
    // The script asks for this only when the application does not say that all pages are printed,
    // so setting it alone has no effect while "pageType" is 0.
    std::string pageRange = "";
    // One entry for each nested page name call, in the order the slug texts were asked for;
    // nullopt where the handler refused.
    std::vector<std::optional<std::string>> pageNames;

    void loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names) override { pdfPresets = names; }
    void loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names) override {
        printerPresets = names;
    }
    std::string saveToFileComposedFileName() override { return fileName; }
    std::string pageRangeString() override { return pageRange; }
    // As the application's slug does: it runs another handler of the script
    // while "addcustomslugtodocument" runs.
    std::string customSlugString(std::int32_t page) override {
        // This nested call overwrites the one shared return record with the page's name. The outer
        // handler therefore has to set its own record after its last page.
        pageNames.push_back(scriptbridge::callTextHandler("getfullpagenameextended", page, 0));
        return "Page " + pageNames.back().value_or("");
    }
};

// Gives each test a home folder with a saved batch document, an output folder and a full set of
// preferences. InDesign is not launched here: a test calls launch() itself, so that a test can
// also run without it.
class InDesignExportTest : public scriptbridge::test::ScriptBundleTest {
protected:
    InDesignExportTest()
        : scriptbridge::test::ScriptBundleTest(INDESIGN_EXPORT_SCRIPT, scriptbridge::kInDesignExportScript) {
        // The bridge keeps a plain pointer to the member, so the destructor has to take it back
        // before panels is destroyed.
        scriptbridge::setScriptApplication(&panels);
        documentPath = home() + "/Jobs/Brochure.indd";
        fs::create_directories(home() + "/Jobs");
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before a handler opens the file.
        std::ofstream(documentPath) << kBrochure;
        outFolder = home() + "/Out";
        fs::create_directories(outFolder);
        // Tests override single entries of this dictionary later. The two preset names have to
        // exist in the simulated InDesign, or the handlers that look them up are refused.
        engine::LotvaneGlobals::setPreferencesValue(Dictionary{{"pdfPresetName", "[Press Quality]"},
                                                               {"printerPresetName", "Proof to File"},
                                                               {"pageType", 0},
                                                               {"numberOfCopies", 2},
                                                               {"destFolderPath", outFolder}});
        // The first entry names a file the fixture does not create. With the index at 1 the second
        // entry is the batch document, so a handler that took the wrong entry would fail to open
        // anything.
        engine::LotvaneGlobals::setFileListValue(
            Array{Dictionary{{"filePath", home() + "/Jobs/Other.indd"}}, Dictionary{{"filePath", documentPath}}});
        scriptbridge::gBatchFileIndex = 1;
    }
    ~InDesignExportTest() override { scriptbridge::setScriptApplication(nullptr); }

    // The assertion leaves only this function when the launch fails; the calling test goes on and
    // reports its own failures after it.
    static void launch(const std::string& version = "11.0.1") {
        indesign::LaunchOptions options;
        options.version = version;
        std::string error;
        ASSERT_TRUE(scenario::launch(options, &error)) << error;
    }

    static scriptbridge::ScriptRecord record(const char* handler, std::int32_t first = 0, std::int32_t second = 0) {
        return scriptbridge::callRecordHandler(handler, first, second);
    }

    // Opens the batch document as the run does.
    void openBatchDocument() {
        // An assertion failing here returns to the test without ending it, so the expectations
        // that follow in the test fail as well.
        const scriptbridge::ScriptRecord opened = record("openonedocument");
        ASSERT_EQ(opened.code, 0) << opened.message;
        // Has to come after the open: the handler reads name and page count from the document
        // being output, which it finds through the id the open stored.
        ASSERT_TRUE(scriptbridge::CallASRoutine("loadbatchdocumentglobals", 0, 0));
    }

    Panels panels;
    std::string documentPath;
    std::string outFolder;
};

// Covers the handlers that are not record handlers. With no InDesign to talk to, run() first calls
// the handler's "nothing known" function and then throws the error on, which is why the call
// answers NO although values were stored.
TEST_F(InDesignExportTest, WithoutInDesignStateHandlersFailAndStoreNothingKnown) {
    // All three are given values that differ from "nothing known", so the expectations below can
    // only hold if the handlers overwrote them.
    scriptbridge::gNumberOfDocuments = 3;
    scriptbridge::gModalDialogIsShowing = true;
    scriptbridge::G_OPENDOCUMENTSTATUS = {"Old.indd", true, "Macintosh HD:Old.indd", 0, 4};
    EXPECT_FALSE(scriptbridge::CallASRoutine("getnumberofdocuments", 0, 0));
    EXPECT_FALSE(scriptbridge::CallASRoutine("ismodaldialogopen", 0, 0));
    EXPECT_FALSE(scriptbridge::CallASRoutine("loadindesigndocumentglobals", 0, 0));
    EXPECT_EQ(scriptbridge::gNumberOfDocuments, 0);
    EXPECT_FALSE(scriptbridge::gModalDialogIsShowing);
    EXPECT_FALSE(scriptbridge::G_OPENDOCUMENTSTATUS.hasCurrentDocument);
    EXPECT_EQ(scriptbridge::G_OPENDOCUMENTSTATUS.name, "");
    // Nil, not an empty list: the pop-ups can tell "InDesign did not answer" from "InDesign has no
    // presets".
    EXPECT_EQ(panels.pdfPresets, std::nullopt);
    EXPECT_EQ(panels.printerPresets, std::nullopt);
    // A record handler answers InDesign's error.
    EXPECT_EQ(record("openonedocument").code, indesign::kErrorConnectionInvalid);
}

// The script is loaded once and stays loaded; each call still starts from
// its globals as loaded (the bridge's own tests show that), so a second call
// answers as the first.
TEST_F(InDesignExportTest, ScriptIsLoadedOnceForAllCalls) {
    launch();
    ASSERT_TRUE(scriptbridge::CallASRoutine("getnumberofdocuments", 0, 0));
    const std::string path = scriptbridge::scriptResourcePath(scriptbridge::kInDesignExportScript);
    ASSERT_FALSE(path.empty());
    // RTLD_NOLOAD loads nothing: it gives a handle only when the library is already in the
    // process, so a non-null result shows that the script stayed loaded after its call. Each
    // successful call still adds a reference, hence the two dlclose calls at the end.
    void* loaded = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(scriptbridge::CallASRoutine("getnumberofdocuments", 0, 0));
    void* again = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(again, loaded);
    ::dlclose(again);
    ::dlclose(loaded);
}

TEST_F(InDesignExportTest, FrontDocumentAndPresetsAreStored) {
    launch();
    // A document that was never saved has no path to report, so the script sends the marker text
    // in its place.
    ASSERT_TRUE(scenario::newDocument("Untitled-1", 2));
    ASSERT_TRUE(scriptbridge::CallASRoutine("loadindesigndocumentglobals", 0, 0));
    EXPECT_EQ(scriptbridge::G_OPENDOCUMENTSTATUS.name, "Untitled-1");
    EXPECT_EQ(scriptbridge::G_OPENDOCUMENTSTATUS.hfsPath, "<<Unsaved>>");
    EXPECT_EQ(scriptbridge::G_OPENDOCUMENTSTATUS.pageCount, 2);

    std::string error;
    // Opened as a user would, not through the script, so the run keeps no id of it. It becomes the
    // front document, and "Untitled-1" stays open behind it, which makes the count 2.
    ASSERT_TRUE(scenario::openDocument(documentPath, &error)) << error;
    ASSERT_TRUE(scriptbridge::CallASRoutine("getnumberofdocuments", 0, 0));
    ASSERT_TRUE(scriptbridge::CallASRoutine("loadindesigndocumentglobals", 0, 0));
    EXPECT_EQ(scriptbridge::gNumberOfDocuments, 2);
    EXPECT_TRUE(scriptbridge::G_OPENDOCUMENTSTATUS.hasCurrentDocument);
    EXPECT_EQ(scriptbridge::G_OPENDOCUMENTSTATUS.name, "Brochure.indd");
    EXPECT_EQ(scriptbridge::G_OPENDOCUMENTSTATUS.hfsPath, foundation::hfsPathFromPosixPath(documentPath).value());
    EXPECT_EQ(scriptbridge::G_OPENDOCUMENTSTATUS.pageCount, 3);
    EXPECT_EQ(panels.pdfPresets, indesign::pdfExportPresetNames());
    EXPECT_EQ(panels.printerPresets, indesign::printerPresetNames());
}

// The modal state has to be readable while the dialog is up, since that is when the application
// needs the answer; other work is refused with its own error number until the dialog is gone.
TEST_F(InDesignExportTest, ModalDialogIsSeenAndBlocksTheOtherHandlers) {
    launch();
    ASSERT_TRUE(scenario::showModalDialog());
    ASSERT_TRUE(scriptbridge::CallASRoutine("ismodaldialogopen", 0, 0));
    EXPECT_TRUE(scriptbridge::gModalDialogIsShowing);
    EXPECT_EQ(record("openonedocument").code, indesign::kErrorModalDialogOpen);
    scenario::dismissModalDialog();
    ASSERT_TRUE(scriptbridge::CallASRoutine("ismodaldialogopen", 0, 0));
    EXPECT_FALSE(scriptbridge::gModalDialogIsShowing);
}

TEST_F(InDesignExportTest, PrintPresetsByZeroBasedIndexAndTheirPostScriptSetup) {
    launch();
    // The expected texts follow from these rows: the second one prints to a PostScript file, at 50
    // percent with a bleed of 4.5 points. The preferences name that row, "Proof to File".
    scenario::setPrinterPresets({{"Office", "Office LaserWriter", false, 100, 0, false},
                                 {"Proof to File", indesign::kPostScriptFilePrinter, true, 50, 4.5, false}});
    ASSERT_TRUE(scriptbridge::CallASRoutine("getprinternamestring", 0, 0));
    EXPECT_EQ(scriptbridge::gPrinterNameString, "Office LaserWriter");
    ASSERT_TRUE(scriptbridge::CallASRoutine("getprinternamestring", 1, 0));
    EXPECT_EQ(scriptbridge::gPrinterNameString, indesign::kPostScriptFilePrinter);
    // Two presets have the indexes 0 and 1, so 2 is past the end. The refusal also clears the
    // printer name stored by the call before.
    EXPECT_FALSE(scriptbridge::CallASRoutine("getprinternamestring", 2, 0));
    EXPECT_EQ(scriptbridge::gPrinterNameString, std::nullopt);

    // The code is the answer here, 1 for yes and 0 for no, and not an error number. InDesign's own
    // error takes the same place when the preset is unknown, as with "Gone" below.
    EXPECT_EQ(record("presethaspostscriptsetup").code, 1);
    // First integer 0 takes the print preset: pointsText rounds 4.5 * 100 to 450 and divides
    // again, giving "4.5pt".
    EXPECT_EQ(scriptbridge::callTextHandler("getprintinfoslug", 0, 0), "Pos Emu Up Bleed 4.5pt Scale 50%");
    // First integer 1 takes the PDF preset, which supplies only the bleed; the scale stays at its
    // starting value of 100.
    EXPECT_EQ(scriptbridge::callTextHandler("getprintinfoslug", 1, 0), "Pos Emu Up Bleed 9pt Scale 100%");
    engine::LotvaneGlobals::getPreferencesValue()["printerPresetName"] = "Office";
    EXPECT_EQ(record("presethaspostscriptsetup").code, 0);
    engine::LotvaneGlobals::getPreferencesValue()["printerPresetName"] = "Gone";
    EXPECT_EQ(record("presethaspostscriptsetup").code, indesign::kErrorInvalidParameter);
    EXPECT_EQ(scriptbridge::callTextHandler("getprintinfoslug", 0, 0), std::nullopt);
}

// Follows one batch document through a whole run. The order matters: the exports and the print
// find the document through the id stored by the open, and closing clears that id.
TEST_F(InDesignExportTest, OutputRunOpensExportsAndClosesTheBatchDocument) {
    launch();
    openBatchDocument();
    EXPECT_EQ(scriptbridge::G_BATCHDOCUMENT.name, "Brochure.indd");
    EXPECT_EQ(scriptbridge::G_BATCHDOCUMENT.pageCount, 3);
    EXPECT_EQ(indesign::documentCount(), 1);

    struct Output {
        const char* handler;
        const char* fileName;
        // The bytes the file has to begin with. IDML is a ZIP package, hence "PK".
        const char* magic;
    };
    for (const Output& o :
         {Output{"printtopdf", "Brochure.pdf", "%PDF"}, Output{"printtopostscript", "Brochure.ps", "%!PS"},
          Output{"printtoidml", "Brochure.idml", "PK"}}) {
        // Set before the call, because the handler asks for the file name while it runs.
        panels.fileName = o.fileName;
        const scriptbridge::ScriptRecord r = record(o.handler, 0, 0);
        EXPECT_EQ(r.code, 0) << o.handler << ": " << r.message;
        const auto bytes = foundation::readWholeFile(outFolder + "/" + o.fileName, 1 << 24);
        ASSERT_TRUE(bytes) << o.handler;
        EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + std::string(o.magic).size()), o.magic) << o.handler;
    }

    // Without a destination folder there is no file to write, not one in the
    // working folder.
    engine::LotvaneGlobals::getPreferencesValue()["destFolderPath"] = "";
    panels.fileName = "Nowhere.pdf";
    EXPECT_EQ(record("printtopdf").code, indesign::kErrorInvalidParameter);
    // A relative name, looked up in the working folder: that is where the file would appear if the
    // name were used without a folder.
    EXPECT_FALSE(fs::exists("Nowhere.pdf"));

    // The fixture's preset prints to a file, so a printer preset is chosen to get output in a
    // spool folder.
    engine::LotvaneGlobals::getPreferencesValue()["printerPresetName"] = "[Default]";
    // A range of page names, not positions: from the second page, "ii", to the third, named "1".
    panels.pageRange = "ii-1";
    engine::LotvaneGlobals::getPreferencesValue()["pageType"] = 1;
    EXPECT_EQ(record("printtoprinter").code, 0);
    EXPECT_FALSE(fs::is_empty(scenario::spoolFolder(indesign::printerPresetAt(0).printer)));
    // No page has this name. The refusal also shows that the range really reaches InDesign once
    // "pageType" is 1.
    panels.pageRange = "iv";
    EXPECT_EQ(record("printtoprinter").code, indesign::kErrorInvalidParameter);

    EXPECT_TRUE(scriptbridge::CallASRoutine("closedocument", 0, 0));
    EXPECT_EQ(indesign::documentCount(), 0);
    EXPECT_EQ(scriptbridge::gCurrentDocumentID, 0);
    // Nothing left open by the run: closing again closes nothing.
    ASSERT_TRUE(scenario::newDocument());
    // The stored id is 0, so the handler returns before it closes anything. It still answers YES,
    // and the new document, which the run did not open, stays.
    EXPECT_TRUE(scriptbridge::CallASRoutine("closedocument", 0, 0));
    EXPECT_EQ(indesign::documentCount(), 1);
}

// A failed open has to leave no document id behind. Otherwise the handlers that follow would work
// on a document from an earlier step.
TEST_F(InDesignExportTest, DocumentsThatCannotBeOpenedAnswerInDesignsError) {
    launch();
    struct Case {
        const char* what;
        const char* content;  // nullptr: no file
        int code;
    };
    const Case cases[] = {
        {"no file", nullptr, indesign::kErrorFileNotFound},
        {"not JSON", "{\"type\": \"indesign\", \"pages\": [", indesign::kErrorCannotOpenDocument},
        {"lies about its pages", R"({"type": "indesign", "pages": 2, "pageCount": 5})",
         indesign::kErrorCannotOpenDocument},
    };
    for (const Case& c : cases) {
        fs::remove(documentPath);
        if (c.content) std::ofstream(documentPath) << c.content;
        // Stands for an id left from an earlier document. The handler stores 0 before it tries to
        // open, so a refused open cannot leave 99 in place.
        scriptbridge::gCurrentDocumentID = 99;
        const scriptbridge::ScriptRecord r = record("openonedocument");
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_FALSE(r.message.empty()) << c.what;
        EXPECT_EQ(scriptbridge::gCurrentDocumentID, 0) << c.what;
    }
    // With this index no file of the list is the current one, and the open is answered like that
    // of a file that is not there.
    scriptbridge::gBatchFileIndex = -1;
    EXPECT_EQ(record("openonedocument").code, indesign::kErrorFileNotFound);
}

TEST_F(InDesignExportTest, PreflightHandlersReportFontsOverflowsAndPictures) {
    launch();
    openBatchDocument();
    ASSERT_TRUE(scriptbridge::CallASRoutine("checkformissingfonts", 0, 0));
    EXPECT_EQ(scriptbridge::gMissingFontsArray, std::vector<std::string>{"Futura Bold"});
    // The frames on pages 1 and 3 overflow; the one on page 2 does not.
    EXPECT_EQ(scriptbridge::callCountHandler("checkfortextoverflows", 0, 0), 2);

    // The limit is 100 dpi and modified links are left as they are. "photo.jpg" at 72 is low,
    // "logo.tif" at 150 is not, and "map.eps" at 0 is passed over because only values above 0 are
    // compared.
    ASSERT_TRUE(scriptbridge::CallASRoutine("checkimages", 0, 100));
    EXPECT_EQ(scriptbridge::gGraphicsWithSuppressionArray, std::vector<std::string>{"photo.jpg"});
    EXPECT_EQ(scriptbridge::gRGBImagesArray, std::vector<std::string>{"logo.tif"});
    EXPECT_EQ(scriptbridge::gMissingImagesArray, std::vector<std::string>{"map.eps"});
    EXPECT_EQ(scriptbridge::gModifiedImagesArray, std::vector<std::string>{"logo.tif"});
    EXPECT_EQ(scriptbridge::gLowResImagesArray, std::vector<std::string>{"photo.jpg"});  // vector art has no resolution

    // Now the modified link is updated first and the links are read again, so "logo.tif" leaves
    // the modified list. With the limit at 200 its 150 counts as low too.
    ASSERT_TRUE(scriptbridge::CallASRoutine("checkimages", 1, 200));
    EXPECT_TRUE(scriptbridge::gModifiedImagesArray.empty());
    EXPECT_EQ(scriptbridge::gLowResImagesArray, (std::vector<std::string>{"logo.tif", "photo.jpg"}));

    // A refused check leaves InDesign's error in the record in place of a
    // count, and a list check also forgets what it found before.
    scenario::failHandler("checkfortextoverflows", indesign::kErrorObjectInvalid, "Object is invalid.");
    // Count and error number share the record's code, so a caller has to know InDesign's error
    // numbers to tell a refusal from a number of frames.
    EXPECT_EQ(scriptbridge::callCountHandler("checkfortextoverflows", 0, 0), indesign::kErrorObjectInvalid);
    EXPECT_EQ(scriptbridge::GetReturnedErrorMessageString(), "Object is invalid.");
    scenario::failHandler("checkimages", 0, "", scenario::FailureKind::quit);
    // Still YES although InDesign quit: a record handler turns the error into the record, and only
    // the code checked next shows what happened.
    EXPECT_TRUE(scriptbridge::CallASRoutine("checkimages", 0, 100));
    EXPECT_EQ(scriptbridge::gReturnErrorCodeFromApplescript, indesign::kErrorConnectionInvalid);
    EXPECT_TRUE(scriptbridge::gLowResImagesArray.empty());
    EXPECT_TRUE(scriptbridge::gRGBImagesArray.empty());
}

TEST_F(InDesignExportTest, SlugTextsComeFromNestedPageNameCalls) {
    launch();
    openBatchDocument();
    const scriptbridge::ScriptRecord r = record("addcustomslugtodocument", 1, 0);
    EXPECT_EQ(r.code, 0) << r.message;
    // The nested calls left page names in the record. An empty message shows that the outer
    // handler set its record after the last of them.
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(panels.pageNames, (std::vector<std::optional<std::string>>{"i", "ii", "1"}));
    const indesign::DocumentId id = scriptbridge::gCurrentDocumentID;
    EXPECT_EQ(indesign::slugText(id, 2), "Page ii");
    // Positions count from 1 and the document has three pages, so 4 is refused and there is no
    // text.
    EXPECT_EQ(scriptbridge::callTextHandler("getfullpagenameextended", 4, 0), std::nullopt);
    EXPECT_TRUE(scriptbridge::CallASRoutine("removecustomslugfromdocument", 1, 0));
    EXPECT_EQ(indesign::slugText(id, 2), "");
}

TEST_F(InDesignExportTest, PackageAndRenamedCopy) {
    launch();
    openBatchDocument();
    EXPECT_EQ(record("packagedocument").code, indesign::kErrorFileNotFound);  // no package folder
    scriptbridge::gTempCacheFolderPath = home() + "/Library/Caches/com.corvelsoftware.Lotvane9ID/Packages";
    fs::create_directories(*scriptbridge::gTempCacheFolderPath);
    EXPECT_EQ(record("packagedocument").code, 0);
    // The package holds the document under its own name. The test renames it below before opening
    // it as the renamed copy.
    const std::string copy = *scriptbridge::gTempCacheFolderPath + "/Brochure.indd";
    EXPECT_TRUE(fs::exists(copy));

    // No copy has been named yet. The handler throws before it touches the stored id, so the
    // packaged original is still the current document when its id is read below.
    EXPECT_EQ(record("openduplicatedocument").code, indesign::kErrorFileNotFound);
    fs::rename(copy, *scriptbridge::gTempCacheFolderPath + "/Renamed.indd");
    scriptbridge::gDuplicateFilePath = *scriptbridge::gTempCacheFolderPath + "/Renamed.indd";
    const indesign::DocumentId original = scriptbridge::gCurrentDocumentID;
    EXPECT_EQ(record("openduplicatedocument").code, 0);
    // The copy is opened beside the original, which this handler does not close; only the stored
    // id moves on to the copy.
    EXPECT_NE(scriptbridge::gCurrentDocumentID, original);
    EXPECT_EQ(indesign::documentProperties(scriptbridge::gCurrentDocumentID).filePath,
              *scriptbridge::gDuplicateFilePath);
}

TEST_F(InDesignExportTest, UserInteractionAndTheCallsInDesignSaw) {
    launch();
    ASSERT_TRUE(scriptbridge::CallASRoutine("setuserinteractiontonever", 0, 0));
    EXPECT_EQ(indesign::userInteractionLevel(), indesign::UserInteractionLevel::neverInteract);
    ASSERT_TRUE(scriptbridge::CallASRoutine("setuserinteractiontointeractwithall", 0, 0));
    EXPECT_EQ(indesign::userInteractionLevel(), indesign::UserInteractionLevel::interactWithAll);
    // The result is left unchecked, since no document is open. What counts is that run() announces
    // the handler and its integers to InDesign before the body starts.
    scriptbridge::CallASRoutine("checkimages", 1, 150);
    const auto calls = scenario::handlerCalls();
    // Has to stop the test on a wrong count, because the lines below index the third entry.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].name, "checkimages");
    EXPECT_EQ(calls[2].first, 1);
    EXPECT_EQ(calls[2].second, 150);
}

TEST_F(InDesignExportTest, InjectedFailuresReachTheRecord) {
    launch();
    openBatchDocument();
    scenario::failHandler("printtopdf", indesign::kErrorUserCanceled, "User canceled.", scenario::FailureKind::error,
                          1);
    scriptbridge::ScriptRecord r = record("printtopdf");
    // Written as a number on purpose: -128 is the code AppleScript itself uses for a cancelled
    // operation.
    EXPECT_EQ(r.code, -128);
    EXPECT_EQ(r.message, "User canceled.");
    EXPECT_EQ(record("printtopdf").code, 0);  // only once

    // A failure of the script itself, as opposed to an error InDesign answers. The bridge puts its
    // own code and message in the record, and the text given here does not reach the caller.
    scenario::failHandler("printtopdf", 0, "Expected end of line.", scenario::FailureKind::scriptError);
    r = record("printtopdf");
    EXPECT_EQ(r.code, scriptbridge::kScriptErrorCode);
    EXPECT_EQ(r.message, scriptbridge::kScriptErrorMessage);

    scenario::failHandler("printtopdf", 0, "", scenario::FailureKind::quit);
    EXPECT_EQ(record("printtopdf").code, indesign::kErrorConnectionInvalid);
    EXPECT_FALSE(scenario::isRunning());
}

// The integers each handler gets, as InDesign saw them begin.
TEST_F(InDesignExportTest, HandlerCallsTakeTheirIntegersFromTheSettings) {
    launch();
    struct Case {
        const char* what;
        // Calls the typed function the application uses, which picks the integers from the
        // settings.
        std::function<void()> call;
        foundation::Dictionary settings;
        const char* handler;
        int first, second;
    };
    // For the print info the first integer is 1 only when saving to a file is on and the output
    // type is 1; either one alone gives 0, as the last two print info rows show.
    const Case cases[] = {
        {"print preset by its place",
         [] { scriptbridge::script::getPrinterNameString(1); },
         {},
         "getprinternamestring",
         1,
         0},
        {"slug position",
         [] { scriptbridge::script::addCustomSlugToDocument(); },
         {{"slugPositionType", 2}},
         "addcustomslugtodocument",
         2,
         0},
        {"slug position to remove",
         [] { scriptbridge::script::removeCustomSlugFromDocument(); },
         {{"slugPositionType", 1}},
         "removecustomslugfromdocument",
         1,
         0},
        {"print with slug",
         [] { scriptbridge::script::printToPrinter(); },
         {{"activateCustomSlug", true}},
         "printtoprinter",
         1,
         0},
        {"PDF without slug",
         [] { scriptbridge::script::printToPdf(); },
         {{"activateCustomSlug", false}},
         "printtopdf",
         0,
         0},
        {"PostScript with slug",
         [] { scriptbridge::script::printToPostScript(); },
         {{"activateCustomSlug", true}},
         "printtopostscript",
         1,
         0},
        {"IDML never with slug",
         [] { scriptbridge::script::printToIdml(); },
         {{"activateCustomSlug", true}},
         "printtoidml",
         0,
         0},
        {"pictures",
         [] { scriptbridge::script::checkImages(); },
         {{"preflightAutoUpdateModified", true}, {"preflightResolutionAmount", 150}},
         "checkimages",
         1,
         150},
        {"page name", [] { scriptbridge::script::getFullPageNameExtended(7); }, {}, "getfullpagenameextended", 7, 0},
        {"print info saving PDF",
         [] { scriptbridge::script::getPrintInfoSlug(); },
         {{"activateSaveToFile", true}, {"saveOutputType", 1}},
         "getprintinfoslug",
         1,
         0},
        {"print info saving PostScript",
         [] { scriptbridge::script::getPrintInfoSlug(); },
         {{"activateSaveToFile", true}, {"saveOutputType", 0}},
         "getprintinfoslug",
         0,
         0},
        {"print info printing",
         [] { scriptbridge::script::getPrintInfoSlug(); },
         {{"activateSaveToFile", false}, {"saveOutputType", 1}},
         "getprintinfoslug",
         0,
         0},
        {"overflows", [] { scriptbridge::script::checkForTextOverflows(); }, {}, "checkfortextoverflows", 0, 0},
    };
    for (const Case& c : cases) {
        // Replaces the whole dictionary, including the fixture's preset names. A handler may
        // therefore be refused in its body, which does not matter here: its name and integers are
        // noted when it begins.
        engine::LotvaneGlobals::setPreferencesValue(c.settings);
        scenario::clearHandlerCalls();
        c.call();
        const auto calls = scenario::handlerCalls();
        ASSERT_FALSE(calls.empty()) << c.what;
        // Only the first call is compared, because a handler can set off others, as the slug
        // handler does for its page names.
        EXPECT_EQ(calls[0].name, c.handler) << c.what;
        EXPECT_EQ(calls[0].first, c.first) << c.what;
        EXPECT_EQ(calls[0].second, c.second) << c.what;
    }
}

// Each typed function turns a refusal into what its caller can use: false for a yes or no
// question, empty text for a page name, nullopt for the print info.
TEST_F(InDesignExportTest, TypedCallsReadTheAnswerTheWayTheirCallersNeed) {
    // A stale code 1 (one overflowing frame) is not read as a PostScript preset.
    scriptbridge::SetReturnRecord(1, "");
    EXPECT_FALSE(scriptbridge::script::presetHasPostScriptSetup());
    launch();
    EXPECT_TRUE(scriptbridge::script::presetHasPostScriptSetup());  // "Proof to File"
    openBatchDocument();
    EXPECT_EQ(scriptbridge::script::checkForTextOverflows().code, 2);
    EXPECT_EQ(scriptbridge::script::getFullPageNameExtended(2), "ii");
    // Page 9 does not exist, and the refusal becomes empty text here, while the plain text call in
    // the slug test gives nullopt.
    EXPECT_EQ(scriptbridge::script::getFullPageNameExtended(9), "");
    scenario::failHandler("getprintinfoslug", indesign::kErrorConnectionInvalid, "Connection is invalid.");
    EXPECT_EQ(scriptbridge::script::getPrintInfoSlug(), std::nullopt);
    EXPECT_TRUE(scriptbridge::script::closeDocument());
}

}  // namespace
}  // namespace indesign9::test
