/*
 * Renames a duplicated document on disk: the path slot names the file, identifier 27 holds its new
 * name, and HandleRenameDuplicateFile brings the two together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MyLibrariesQ8/PathSlots.h"
#include "indesign8/CGlobals.h"
#include "indesign8/DuplicateDocument.h"
#include "indesign8/FileNames.h"
#include "testsupport/ProcessTest.h"

namespace indesign8 {
namespace {

namespace fs = std::filesystem;

class DuplicateDocumentTest : public testsupport::ProcessTest {};

TEST_F(DuplicateDocumentTest, TheDuplicateTakesTheRenameAtPrintNameFromTheRecord) {
    G_USERPREFS().storeDefaults();
    const std::string packages = home() + "/Packages";
    fs::create_directories(packages);
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // renamed.
    std::ofstream(packages + "/Brochure copy.indd") << "duplicate";
    mylib::setPathSlot(mylib::kDupDocumentFullPathSlot, packages + "/Brochure copy.indd");

    // The default rename block joins the name, an underscore and the third serial, 7 padded to
    // three digits, which gives Brochure_007.indd.
    SetStringValueToCGlobal(27, GetRenamedFileName(0, "Brochure.indd", "", 1, 0, 0, 7, 0, false));
    EXPECT_EQ(HandleRenameDuplicateFile(), carbon::noErr);
    EXPECT_TRUE(fs::exists(packages + "/Brochure_007.indd"));

    // A name the custom texts made into a path is refused, and nothing moves.
    mylib::setPathSlot(mylib::kDupDocumentFullPathSlot, packages + "/Brochure_007.indd");
    SetStringValueToCGlobal(27, "../Brochure.indd");
    EXPECT_EQ(HandleRenameDuplicateFile(), carbon::bdNamErr);
    EXPECT_TRUE(fs::exists(packages + "/Brochure_007.indd"));
}

}  // namespace
}  // namespace indesign8
