/*
 * Exercises the accessors that reach settings by numeric identifier. Some identifiers lead to
 * fields of the record, where width and kind decide what is stored; others lead outside it, to the
 * file list, a path slot, the user's name or the engine's globals. The fixture loads the globals
 * and then the default settings before each test, and several checks look at the record's bytes
 * directly.
 */
#include <gtest/gtest.h>

#include "MyLibrariesQ8/PathSlots.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/SystemNames.h"
#include "indesign8/CGlobals.h"
#include "indesign8/PrefsFile.h"
#include "testsupport/ProcessTest.h"

namespace indesign8 {
namespace {

class CGlobalsTest : public testsupport::ProcessTest {
protected:
    CGlobalsTest() {
        LoadApplicationCGlobals();
        LoadDefaultUserPrefs();
    }
};

TEST_F(CGlobalsTest, NumbersAndFlagsReadBackAsStored) {
    struct Case {
        int id;
        std::int32_t written;
        std::int32_t read;
    } ints[] = {
        {9, 70000, 4464}, {9, -5, -5}, {55, 32767, 32767}, {55, 32768, -32768}, {73, 70000, 70000},
        {11, -1, -1},     {101, 7, 0}, {6, 5, 0},          {999, 5, 0},         {-3, 5, 0},
    };
    for (const auto& c : ints) {
        SetIntValueToCGlobal(c.id, c.written);
        EXPECT_EQ(GetIntValueFromCGlobal(c.id), c.read) << "identifier " << c.id;
    }
    SetBoolValueToCGlobal(48, false);
    EXPECT_FALSE(GetBoolValueFromCGlobal(48));
    SetBoolValueToCGlobal(41, true);
    EXPECT_TRUE(GetBoolValueFromCGlobal(41));
    // A wrong offset would go unnoticed if reading and writing shared it, so the byte itself is
    // checked.
    EXPECT_EQ(G_USERPREFS().bytes()[2369], 1);
    // Get-only flags cannot be written; identifiers of other kinds read as off.
    SetBoolValueToCGlobal(78, true);
    SetBoolValueToCGlobal(100, true);
    EXPECT_FALSE(GetBoolValueFromCGlobal(78));
    EXPECT_FALSE(GetBoolValueFromCGlobal(100));
    EXPECT_FALSE(GetBoolValueFromCGlobal(73));
    EXPECT_FALSE(GetBoolValueFromCGlobal(500));
}

TEST_F(CGlobalsTest, TextsAreCutToTheirSlotAndTheRenameNameIsWriteOnly) {
    // The slot has 255 bytes and the first is the length, which leaves 254 characters; byte 24 is
    // that length byte.
    SetStringValueToCGlobal(6, std::string(300, 'c'));
    EXPECT_EQ(GetStringValueFromCGlobal(6), std::string(254, 'c'));
    EXPECT_EQ(G_USERPREFS().bytes()[24], 254);
    SetStringValueToCGlobal(6, "");
    EXPECT_EQ(G_USERPREFS().bytes()[24], 0);
    EXPECT_EQ(GetStringValueFromCGlobal(6), "");
    SetStringValueToCGlobal(27, "Brochure_007.indd");
    EXPECT_EQ(GetStringValueFromCGlobal(27), "");
    // Identifier 27 reads as empty even after a write, so the stored name is fetched from the
    // record by field name.
    EXPECT_EQ(G_USERPREFS().text(userPrefsFieldNamed("duplicateNewName")), "Brochure_007.indd");
    SetStringValueToCGlobal(73, "text");  // a number field takes no text
    EXPECT_EQ(GetIntValueFromCGlobal(73), 1);
    EXPECT_EQ(GetStringValueFromCGlobal(3), "");
    EXPECT_EQ(GetStringValueFromCGlobal(12345), "");
}

TEST_F(CGlobalsTest, IdentifiersBeyondTheRecordReachTheListPathSlotAndUser) {
    foundation::Array list;
    for (const char* path : {"/Jobs/a.indd", "/Jobs/b.indd", "/Jobs/c.indd", "/Jobs/Deep/d:x.indd"})
        list.push_back(foundation::Dictionary{{"filePath", path}, {"rowSelected", false}});
    engine::LotvaneGlobals::setFileListValue(list);
    EXPECT_EQ(GetIntValueFromCGlobal(14), 4);

    // The selected row counts from zero: 3 is the fourth entry, and 4 is already past the end.
    SetIntValueToCGlobal(15, 3);
    EXPECT_EQ(GetStringValueFromCGlobal(16), "d:x.indd");
    // Colons separate the parts of this path form, so the colon inside the POSIX name appears as a
    // slash.
    EXPECT_EQ(GetStringValueFromCGlobal(17), "Macintosh HD:Jobs:Deep:d/x.indd");
    for (std::int32_t outside : {4, -1, 1 << 30}) {
        SetIntValueToCGlobal(15, outside);
        EXPECT_EQ(GetStringValueFromCGlobal(16), "") << outside;
        EXPECT_EQ(GetStringValueFromCGlobal(17), "") << outside;
    }

    mylib::setPathSlot(mylib::kDupDocumentFullPathSlot, "/Temp/Packages/Doc.indd");
    EXPECT_EQ(GetStringValueFromCGlobal(26), "/Temp/Packages/Doc.indd");
    mylib::setPathSlot(mylib::kDupDocumentFullPathSlot, "/Temp/Packages/Zoë.indd");
    // The accessor returns Mac Roman text, where ë is the single byte 0x91.
    EXPECT_EQ(GetStringValueFromCGlobal(26), "/Temp/Packages/Zo\x91.indd");
    foundation::setFullUserName("Zoë Example");
    EXPECT_EQ(GetStringValueFromCGlobal(52), "Zo\x91 Example");

    EXPECT_FALSE(GetBoolValueFromCGlobal(0));
    engine::GlobalsAccess().setGlobal(foundation::Value(true), "destFolderSpecified");
    EXPECT_TRUE(GetBoolValueFromCGlobal(0));
}

}  // namespace
}  // namespace indesign8
