// The InDesign application's naming panels as its user meets them: the
// runner plays a session that chooses the output and its name's components
// and presses Print; each case reads the file name the run wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "indesignrunner/Session.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace fs = std::filesystem;

// Adds nothing to ProcessTest; the tests use its home() as the root of the files they write.
class InDesignNaming : public testsupport::ProcessTest {};

// Each case gets its own folder, catalog and output folder, so the listing at the end can hold
// only what that case's run wrote.
TEST_F(InDesignNaming, OutputFilesAreNamedByInDesignsComponents) {
    struct Case {
        const char* name;
        std::string steps;
        std::string expected;
    };
    // The expected names follow from Catalog.indd and its 12 pages. With the components left alone
    // the name ends in _000. In the third case the page range becomes 1-12 and joins the document
    // name with no separator, the extension follows, and None adds nothing: Catalog1-12.pdf.
    const std::vector<Case> cases = {
        {"defaults as PDF", "choose saveOutputTypePopUp PDF\n", "Catalog_000.pdf"},
        {"defaults as IDML", "choose saveOutputTypePopUp IDML\n", "Catalog_000.idml"},
        {"document, page range, extension, none",
         "choose saveOutputTypePopUp PDF\n"
         "choose saveFileType2PopUp \"Page Range\"\n"
         "choose saveFileType3PopUp Extension\n"
         "choose saveFileType4PopUp None\n",
         "Catalog1-12.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index, 0 to 2, taken from its address in the vector. This works only while c
        // is a reference; a copy would have an unrelated address.
        const std::string folder = home() + "/case-" + std::to_string(&c - cases.data());
        const std::string out = folder + "/out";
        fs::create_directories(out);
        const std::string catalog = folder + "/Catalog.indd";
        // The temporary stream closes at the end of this statement, so the catalog is complete on
        // disk before the session adds it.
        std::ofstream(catalog) << R"({"type": "indesign", "pages": 12})";
        std::istringstream in("launch-indesign 11.0.1\n"
                              "files \"" + catalog + "\"\n"
                              "click fileListAddButton\n"
                              "folder \"" + out + "\"\n"
                              "click destFolderButton\n"
                              "set activateSaveToFileButton on\n" +
                              c.steps +
                              "click printButton\n"
                              "wait 3\n"
                              "quit\n");
        std::ostringstream stdoutText, stderrText;
        // Each case starts from the application's defaults.
        fs::remove_all(home() + "/Library/Preferences");
        const int status = indesignrunner::runIndesignRunner({"--home", home(), "-"}, in, stdoutText, stderrText);
        ASSERT_EQ(status, 0) << stderrText.str() << stdoutText.str();
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
        // Comparing the whole list also catches a surplus file or an empty folder, not just a
        // wrong name.
        EXPECT_EQ(names, std::vector<std::string>{c.expected});
    }
}

}  // namespace
