// A generation is data: a small made-up one shows that the record, the
// settings file, the range check and the accessors all follow the
// generation in force, and that a process reset brings generation 8 back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/ProcessReset.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/PrefsFile.h"
#include "testsupport/ProcessTest.h"

namespace indesign8 {
namespace {

namespace fs = std::filesystem;
using K = mylib::SettingKind;
using R = mylib::ScriptReach;

// Offsets 1 to 3 belong to no field, because the integers start at 4, and the table has to be told
// that gaps are allowed. It holds each field the range check asks for by name. The table is static
// because callers receive a reference to it.
const mylib::SettingsTable& tinyTable() {
    static const mylib::SettingsTable t("tiny record",
                                        {
                                            {"destinationChosen", 0, 1, K::flag, 0, "", false, 0, R::getAndSet},
                                            {"copies", 4, 4, K::integer, 1, "", false, 73, R::getAndSet},
                                            {"printLogWidth", 8, 4, K::integer, 500, "", false, 11, R::getAndSet},
                                            {"printLogHeight", 12, 4, K::integer, 400, "", false, 12, R::getAndSet},
                                            {"duplicateFileRule", 16, 4, K::integer, 0, "", false, 54, R::getAndSet},
                                            {"pageSelection", 20, 4, K::integer, 0, "", false, 45, R::getAndSet},
                                            {"fromPage", 24, 4, K::integer, 1, "", false, 46, R::getAndSet},
                                            {"toPage", 28, 4, K::integer, 1, "", false, 47, R::getAndSet},
                                            {"pageRangeText", 32, kPageRangeWidth, K::zeroEndedText, 0, "", true},
                                        },
                                        32 + kPageRangeWidth, foundation::Endian::Little, mylib::Coverage::gapsAllowed);
    return t;
}

// Two entries, the second naming no file; the destination from flag 0.
class TinyDocuments final : public DocumentSource {
public:
    std::int32_t count() const override { return 2; }
    std::optional<std::string> posixPath(std::int32_t index) const override {
        // Only index 0 has a path. Index 1 lies within the count but names no file, which is a
        // different case from an index out of range.
        if (index == 0) return std::string("/Volumes/Work/Jobs/First.indd");
        return std::nullopt;
    }
    // The lookup result is used unchecked, so this source works only while a table with identifier
    // 0, such as the tiny one, is in force.
    bool destinationChosen() const override { return G_USERPREFS().number(*userPrefsField(0)) != 0; }
    std::string destinationPosixPath() const override { return destinationChosen() ? "/tmp" : ""; }
};

// Counts runs of the repair hook. The test compares it with an earlier reading, not with a fixed
// number.
int repairs = 0;

const Generation& tinyGeneration() {
    static const Generation g = [] {
        // Starting from a copy of generation 8 means that a member not set below keeps its value
        // from there.
        Generation g = generation8();
        g.number = 1;
        g.settingsFileName = "Tiny Prefs";
        g.settingsTable = tinyTable;
        // Both minimums equal the tiny table's defaults. The check refuses only smaller sizes, so
        // a record of defaults just passes.
        g.minimumCheckedWidth = 500;
        g.minimumCheckedHeight = 400;
        g.repairLoadedRecord = [](UserPrefsRecord&) { ++repairs; };
        g.documents = []() -> const DocumentSource& {
            // Static, because the hook hands out a reference that must outlive the call.
            static const TinyDocuments documents;
            return documents;
        };
        return g;
    }();
    return g;
}

class GenerationTest : public testsupport::ProcessTest {
protected:
    std::string folder() const { return home() + "/Library/Preferences/CorvelSoftware"; }
};

TEST_F(GenerationTest, TheRecordTheFileAndTheAccessorsFollowTheGenerationInForce) {
    EXPECT_EQ(&activeGeneration(), &generation8());
    EXPECT_EQ(G_USERPREFS().bytes().size(), kUserPrefsSize);

    setActiveGeneration(tinyGeneration());
    // A record takes its table when it is constructed, so it has to be set up again after the
    // switch before its size can change.
    LoadApplicationCGlobals();
    EXPECT_EQ(G_USERPREFS().bytes().size(), 32 + kPageRangeWidth);
    // No tiny settings file exists yet, so this leaves the defaults in place, among them the width
    // of 500 read below.
    GetPreferences();
    EXPECT_FALSE(CheckPrefRecordForCorruption()) << "the generation's own smallest size is the check's";
    EXPECT_EQ(GetIntValueFromCGlobal(11), 500);

    // Identifiers outside the record reach the generation's documents.
    EXPECT_EQ(GetIntValueFromCGlobal(14), 2);
    SetIntValueToCGlobal(15, 0);
    EXPECT_EQ(GetStringValueFromCGlobal(16), "First.indd");
    // For a file on another volume the path begins with the volume's name, and /Volumes is
    // dropped.
    EXPECT_EQ(GetStringValueFromCGlobal(17), "Work:Jobs:First.indd");
    SetIntValueToCGlobal(15, 1);
    EXPECT_EQ(GetStringValueFromCGlobal(16), "");
    EXPECT_FALSE(GetBoolValueFromCGlobal(0));
    // This writes flag 0 of the record, which TinyDocuments reads back for the same identifier, so
    // both ways meet in one byte.
    SetBoolValueToCGlobal(0, true);
    EXPECT_TRUE(GetBoolValueFromCGlobal(0));

    // The settings file carries the generation's name and size, and loading
    // it runs the generation's repair.
    SetIntValueToCGlobal(73, 7);
    SaveUserPrefs();
    const std::string file = folder() + "/Tiny Prefs";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 32 + kPageRangeWidth);
    // Saving must not create a file under generation 8's name as well.
    EXPECT_FALSE(fs::exists(folder() + "/Corvel Lotvane 8.0 for ID Prefs"));
    const int before = repairs;
    // The record is replaced by a fresh one, so the 7 read below can only have come from the file.
    G_USERPREFS() = UserPrefsRecord{};
    EXPECT_TRUE(GetUserPrefs());
    EXPECT_EQ(repairs, before + 1);
    EXPECT_EQ(GetIntValueFromCGlobal(73), 7);

    // The reset must undo both the choice of generation and the record's size, or later tests in
    // this process would run on the tiny table.
    foundation::resetProcess();
    EXPECT_EQ(&activeGeneration(), &generation8());
    EXPECT_EQ(G_USERPREFS().bytes().size(), kUserPrefsSize);
}

}  // namespace
}  // namespace indesign8
