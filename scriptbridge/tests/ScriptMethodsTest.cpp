/*
 * Calls the registered class methods by class name and selector, as a script would, and checks
 * their effect on the shared state, the settings, the file list and the installed application.
 * Each test prepares the state it needs directly, makes the calls, then reads the variables or the
 * answers. Conversions get special attention: nil against empty, wrong kinds of argument, numbers
 * out of range, and POSIX paths turned into HFS ones.
 */
#include "scriptbridge/ReturnRecord.h"
#include "scriptbridge/ScriptMethods.h"
#include "scriptbridge/ScriptState.h"

#include "ScriptBundleTest.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/Clock.h"
#include "osa/CancelKey.h"
#include "osa/ClassMethods.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace scriptbridge::test {
namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

class ScriptMethodsTest : public ScriptBundleTest {
protected:
    ScriptMethodsTest() : ScriptBundleTest(BRIDGE_TEST_SCRIPT, "BridgeTest") {}
    // Goes through the osa registry and not straight to the C++ functions, so a misspelt class or
    // selector in the table would show here.
    static Value call(const char* cls, const char* selector, const osa::Arguments& args = {}) {
        return osa::callClassMethod(cls, selector, args);
    }
    // Builds the kind of list value that a script passes to the storing methods.
    static Value list(std::initializer_list<const char*> texts) {
        Array a;
        for (const char* t : texts) a.emplace_back(t);
        return Value(a);
    }
};

TEST_F(ScriptMethodsTest, StoresReplaceTheStateAsAWhole) {
    call("Window",
         "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:pageCount:", {"Brochure.indd", true, "<<Unsaved>>", 12});
    EXPECT_EQ(G_OPENDOCUMENTSTATUS.name, "Brochure.indd");
    EXPECT_TRUE(G_OPENDOCUMENTSTATUS.hasCurrentDocument);
    EXPECT_EQ(G_OPENDOCUMENTSTATUS.hfsPath, "<<Unsaved>>");
    EXPECT_EQ(G_OPENDOCUMENTSTATUS.pageCount, 12);
    // Follows a full store, so that the empty values checked next can only come from this call.
    resetInDesignState();
    EXPECT_EQ(G_OPENDOCUMENTSTATUS.name, "");
    EXPECT_FALSE(G_OPENDOCUMENTSTATUS.hasCurrentDocument);
    EXPECT_EQ(G_OPENDOCUMENTSTATUS.pageCount, 0);

    call("Window", "StoreModalState:", {true});
    call("Window", "StoreNumberOfDocuments:", {3});
    call("Print", "StoreBatchDocumentGlobals:pageCount:", {"A.indd", 4});
    call("Print", "StoreDocumentID:", {77});
    call("LotvaneCustomSlug", "StorePageNumber:", {5});
    EXPECT_TRUE(gModalDialogIsShowing);
    EXPECT_EQ(gNumberOfDocuments, 3);
    EXPECT_EQ(G_BATCHDOCUMENT.name, "A.indd");
    EXPECT_EQ(G_BATCHDOCUMENT.pageCount, 4);
    // Read back through the getter, which covers the way a script keeps a document's number
    // between its calls.
    EXPECT_EQ(call("Print", "GetDocumentID"), Value(77));
    EXPECT_EQ(gPageIndexForSlug, 5);

    call("Pages", "StorePrinterNameString:", {"Laser"});
    EXPECT_EQ(gPrinterNameString, "Laser");
    // Nil must remove "Laser", not store an empty name in its place.
    call("Pages", "StorePrinterNameString:", {Value()});
    EXPECT_EQ(gPrinterNameString, std::nullopt);

    call("Print", "StoreMissingFonts:", {list({"Minion Pro", "Myriad"})});
    // The second store replaces the first: only Futura remains, without Minion Pro and Myriad.
    call("Print", "StoreMissingFonts:", {list({"Futura"})});
    call("Print", "StoreLowResGraphics:", {list({"logo.tif"})});
    // Nil in place of a list is taken as no findings.
    call("Print", "StoreGraphicsWithRGB:", {Value()});
    EXPECT_EQ(gMissingFontsArray, std::vector<std::string>{"Futura"});
    EXPECT_EQ(gLowResImagesArray, std::vector<std::string>{"logo.tif"});
    EXPECT_TRUE(gRGBImagesArray.empty());
}

TEST_F(ScriptMethodsTest, GettersReadTheSettings) {
    // A pageType of 1 stands against the 0 set further down: only 0 is answered as printing all
    // pages.
    engine::LotvaneGlobals::setPreferencesValue(Dictionary{{"pdfPresetName", "[Press Quality]"},
                                                           {"printerPresetName", "Proof"},
                                                           {"pageType", 1},
                                                           {"numberOfCopies", 3},
                                                           {"destFolderPath", "/Users/ann/Out"}});
    EXPECT_EQ(call("Print", "GetPDFPreset"), Value("[Press Quality]"));
    EXPECT_EQ(call("Print", "GetPrinterPreset"), Value("Proof"));
    EXPECT_EQ(call("Print", "IsPrintingAllPages"), Value(0));
    // The answer comes from numberOfCopies, in spite of the selector's name.
    EXPECT_EQ(call("Print", "GetNumberOfPages"), Value(3));
    EXPECT_EQ(call("DestinationFolder", "GetDestinationFolderHFSPath"), Value("Macintosh HD:Users:ann:Out:"));

    // Replaces the preferences as a whole, so the keys not named here are gone afterwards.
    engine::LotvaneGlobals::setPreferencesValue(Dictionary{{"pageType", 0}, {"destFolderPath", "Out"}});
    EXPECT_EQ(call("Print", "IsPrintingAllPages"), Value(1));
    // "Out" is not an absolute path and has no HFS form, so the script gets an empty text.
    EXPECT_EQ(call("DestinationFolder", "GetDestinationFolderHFSPath"), Value(""));
    // The preset name went with the first dictionary, and a missing setting reads as empty.
    EXPECT_EQ(call("Print", "GetPDFPreset"), Value(""));
}

TEST_F(ScriptMethodsTest, FolderPathsEndWithAColon) {
    struct Case {
        const char* posix;
        const char* hfs;
    };
    // Covers a trailing slash, which must not double the colon; another volume, whose own name
    // comes first; a colon inside a name, which becomes a slash because HFS separates with colons;
    // the root; and input that gives no path at all.
    const Case cases[] = {
        {"/Users/ann/Library/Caches/com.corvelsoftware.Lotvane9ID/Packages",
         "Macintosh HD:Users:ann:Library:Caches:com.corvelsoftware.Lotvane9ID:Packages:"},
        {"/Users/ann/Out/", "Macintosh HD:Users:ann:Out:"},
        {"/Volumes/Data/Jobs", "Data:Jobs:"},
        {"/Users/a:b", "Macintosh HD:Users:a/b:"},
        {"/", "Macintosh HD:"},
        {"", ""},
        {"relative/folder", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hfsFolderPath(c.posix), c.hfs) << c.posix;

    gTempCacheFolderPath = "/tmp/Packages";
    EXPECT_EQ(call("Print", "GetHFSTempFolder"), Value("Macintosh HD:tmp:Packages:"));
    // With no temporary folder the answer is an empty text, unlike the two getters tested next,
    // which answer nil.
    gTempCacheFolderPath.reset();
    EXPECT_EQ(call("Print", "GetHFSTempFolder"), Value(""));
}

TEST_F(ScriptMethodsTest, PathsTheApplicationSetsAnswerNilWhenNone) {
    // Nothing has been set yet, so both must be nil; an empty text could be taken for a path.
    EXPECT_TRUE(call("Window", "GetCurrentInDesignAppPath").isNull());
    EXPECT_TRUE(call("Print", "GetDuplicateDocumentPath").isNull());
    gInDesignAppPath = "/Applications/Adobe InDesign CC 2015/Adobe InDesign CC 2015.app";
    gDuplicateFilePath = "/tmp/Packages/A/Renamed.indd";
    EXPECT_EQ(call("Window", "GetCurrentInDesignAppPath"), Value(*gInDesignAppPath));
    EXPECT_EQ(call("Print", "GetDuplicateDocumentPath"), Value(*gDuplicateFilePath));
}

TEST_F(ScriptMethodsTest, TheRunsOwnIndexNamesTheBatchDocumentAndTheProcessedEntry) {
    Array files;
    // Entries start out as processed, so the clearing below has something to undo.
    for (const char* path : {"/docs/a.indd", "/docs/b.indd", "/docs/c.indd"})
        files.emplace_back(Dictionary{{"filePath", path}, {"rowSelected", false}, {"successfullyProcessed", true}});
    engine::LotvaneGlobals::setFileListValue(files);
    // Reads the flags from the global list at each call, not from the local array, which the
    // methods do not touch.
    auto processed = [] {
        std::vector<bool> flags;
        for (const Value& e : engine::LotvaneGlobals::fileList())
            flags.push_back(e.find("successfullyProcessed")->boolValue());
        return flags;
    };

    EXPECT_EQ(call("Print", "GetCurrentBatchDocumentPath"), Value(""));  // outside a run
    // The index is still -1 here, so the call must return without reaching into the list.
    call("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
    call("SourceDocuments", "ClearAllSuccessfullyProcessedFlags");
    EXPECT_EQ(processed(), (std::vector<bool>{false, false, false}));

    // The last valid index of three entries: only the third flag may change.
    gBatchFileIndex = 2;
    EXPECT_EQ(call("Print", "GetCurrentBatchDocumentPath"), Value("/docs/c.indd"));
    call("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
    EXPECT_EQ(processed(), (std::vector<bool>{false, false, true}));

    // One past the end: the path is empty, and the flags stay as the previous call left them.
    gBatchFileIndex = 3;
    EXPECT_EQ(call("Print", "GetCurrentBatchDocumentPath"), Value(""));
    call("SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed");
    EXPECT_EQ(processed(), (std::vector<bool>{false, false, true}));
}

TEST_F(ScriptMethodsTest, CancelKeyCancelsTheRunForGood) {
    // Asked before any key press, to show that the yes below comes from the key.
    EXPECT_EQ(call("Print", "PrintingHasBeenCanceled"), Value(false));
    osa::postCancelKey();
    // This call uses up the key press and records the cancel in the application, as the next two
    // lines check.
    EXPECT_EQ(call("Print", "PrintingHasBeenCanceled"), Value(true));
    EXPECT_FALSE(osa::cancelKeyPending());
    EXPECT_TRUE(scriptApplication().runCanceled());
    // No key is waiting any more, so this yes comes from the recorded cancel alone.
    EXPECT_EQ(call("Print", "PrintingHasBeenCanceled"), Value(true));
}

TEST_F(ScriptMethodsTest, PanelMethodsReachTheInstalledApplication) {
    // Overrides the panel calls and logs those without a result in order; the cancel and file list
    // methods stay inherited.
    struct Panels : ScriptApplication {
        std::vector<std::string> calls;
        void loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names) override {
            // Logs the number of names, or "nil", so that a missing list cannot be mistaken for an
            // empty one.
            calls.push_back("pdf " + (names ? std::to_string(names->size()) : std::string("nil")));
        }
        void loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names) override {
            // Logs the first name itself, which needs a list with at least one item.
            calls.push_back("print " + (names ? names->at(0) : std::string("nil")));
        }
        void forceAllPages() override { calls.emplace_back("all pages"); }
        bool isDefaultPrinterPreset() override { return true; }
        void setDestFolderButtonEnabled(bool enabled) override { calls.emplace_back(enabled ? "enable" : "disable"); }
        std::string pageRangeString() override { return "1-3"; }
        std::string saveToFileComposedFileName() override { return "A_001.pdf"; }
        std::string customSlugString(std::int32_t page) override { return "slug " + std::to_string(page); }
    } panels;
    // The application keeps only a pointer to this local object, so it must be removed again
    // before the test ends.
    setScriptApplication(&panels);

    call("Pages", "LoadPDFPresetsPopUp:", {list({"[High Quality Print]", "[Smallest File Size]"})});
    call("Pages", "LoadPrinterPresetsPopUp:", {list({"[Default]"})});
    call("Pages", "LoadPDFPresetsPopUp:", {Value()});
    call("Pages", "ForceAllPages");
    call("DestinationFolder", "DisableDestFolderButton");
    call("DestinationFolder", "EnableDestFolderButton");
    // Stores the page first: the slug getter takes no argument and passes this 4 on to the
    // application.
    call("LotvaneCustomSlug", "StorePageNumber:", {4});
    EXPECT_EQ(call("LotvaneCustomSlug", "GetCustomSlugString"), Value("slug 4"));
    EXPECT_EQ(call("Pages", "IsDefaultPrinterPreset"), Value(1));
    EXPECT_EQ(call("Print", "GetPageRangeString"), Value("1-3"));
    EXPECT_EQ(call("Print", "GetSaveToFileComposedFileName"), Value("A_001.pdf"));
    // Compares the whole log, which proves the order as well as the arguments: Disable was called
    // before Enable.
    EXPECT_EQ(panels.calls,
              (std::vector<std::string>{"pdf 2", "print [Default]", "pdf nil", "all pages", "disable", "enable"}));
    setScriptApplication(nullptr);
    // With the panels removed the default application answers, and its false arrives as 0.
    EXPECT_EQ(call("Pages", "IsDefaultPrinterPreset"), Value(0));
}

TEST_F(ScriptMethodsTest, TouchBundleDateSetsTheBundlesModificationTime) {
    const double now = foundation::timePointFromUtc(2026, 3, 4, 5, 6, 7);
    // A fixed clock gives the one time to expect, so the result does not depend on when the test
    // runs.
    foundation::Clock::setFixed(now);
    // The method is registered under both class names. The bundle gets the present time before
    // each call, so the second pass cannot succeed on the date left by the first.
    for (const char* cls : {"NSApplication", "methods"}) {
        ::utimensat(AT_FDCWD, bundlePath.c_str(), nullptr, 0);
        call(cls, "touchBundleDate");
        struct stat st {};
        ASSERT_EQ(::stat(bundlePath.c_str(), &st), 0);
        // Whole seconds are enough, as the fixed time has no fraction.
        EXPECT_EQ(st.st_mtim.tv_sec, static_cast<time_t>(now)) << cls;
    }
}

TEST_F(ScriptMethodsTest, ScriptArgumentsOfTheWrongKindReadAsEmpty) {
    // The text reads as number 0, and the 5 as an empty text. Since 5 is not nil, the record keeps
    // code 0 and does not become the script error.
    call("Print", "SetReturnRecord:message:", {"not a number", 5});
    EXPECT_EQ(gReturnErrorCodeFromApplescript, 0);
    EXPECT_EQ(GetReturnedErrorMessageString(), "");
    // 1e12 is far above the 32-bit limit and must stop at it.
    call("Window", "StoreNumberOfDocuments:", {Value(1e12)});
    EXPECT_EQ(gNumberOfDocuments, INT32_MAX);
    // A single text is not treated as a list of one item.
    call("Print", "StoreMissingFonts:", {"not a list"});
    EXPECT_TRUE(gMissingFontsArray.empty());
}

}  // namespace
}  // namespace scriptbridge::test
