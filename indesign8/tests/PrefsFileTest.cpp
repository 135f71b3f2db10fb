/*
 * Follows the settings file through loading, checking, saving and failure. Tests write a file of
 * known bytes, load it with GetPreferences or GetUserPrefs and look at the record by identifier,
 * or save the record and compare the file's bytes. GetPreferences falls back on the defaults when
 * the file is missing, fails the range check or is passed over by held keys. Failing saves are
 * produced by named system calls and by a folder without write permission. The last test covers
 * the small dictionary of preferences, which is stored apart from the record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automation/User.h"
#include "carbon/CallFailures.h"
#include "cf/Preferences.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/ByteOrder.h"
#include "indesign8/CGlobals.h"
#include "indesign8/PrefsFile.h"
#include "testsupport/ProcessTest.h"
#include "testsupport/Unprivileged.h"

namespace indesign8 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class PrefsFileTest : public testsupport::ProcessTest {
protected:
    PrefsFileTest() { LoadApplicationCGlobals(); }

    std::string folder() const { return home() + "/Library/Preferences/CorvelSoftware"; }
    std::string file() const { return folder() + "/Corvel Lotvane 8.0 for ID Prefs"; }

    void writeFile(const Bytes& bytes) {
        fs::create_directories(folder());
        // Opening the stream empties an older file, so a shorter one leaves no old tail behind,
        // and the unnamed stream is closed before the caller reads.
        std::ofstream(file(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes readFile() const {
        std::ifstream in(file(), std::ios::binary);
        // A missing file gives no bytes at all, so callers compare the contents or check the size
        // before indexing.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // A valid record as a file would hold it, with a few fields changed.
    static Bytes craftedFile() {
        // The defaults come first so that the range check passes; the values written over them
        // differ from the defaults, which shows whether a load took place. Offsets are given as
        // plain numbers, so a field that moved in the table would be noticed.
        UserPrefsRecord record;
        record.storeDefaults();
        Bytes bytes(record.bytes().begin(), record.bytes().end());
        foundation::ByteWriter w(bytes);
        w.setI32(2404, 12);                           // copies
        w.setI16(1046, 5);                            // number width
        w.setPascalField(279, 255, "-");              // custom text 2
        w.setU8(7705, 1);                             // script flag F (kept by the defaults)
        w.setI32(7708, 42);                           // script number C
        w.setCStringField(2704, 5000, "1-3, 7");      // page-range text
        w.setPascalField(2108, 255, "Renamed.indd");  // the duplicate's new name
        return bytes;
    }
};

TEST_F(PrefsFileTest, ACraftedFileIsReadBackByIdentifier) {
    writeFile(craftedFile());
    GetPreferences();
    EXPECT_EQ(GetIntValueFromCGlobal(73), 12);
    EXPECT_EQ(GetIntValueFromCGlobal(55), 5);
    EXPECT_EQ(GetStringValueFromCGlobal(7), "-");
    EXPECT_TRUE(GetBoolValueFromCGlobal(100));
    EXPECT_EQ(GetIntValueFromCGlobal(101), 42);
    EXPECT_EQ(G_USERPREFS().pageRangeText(), "1-3, 7");
    EXPECT_TRUE(GetUserPrefs());

    // A longer file gives its first 7,712 bytes.
    Bytes longer = craftedFile();
    // The 1,288 extra bytes are not zero, so they would show if they reached the record.
    longer.resize(9000, 0xEE);
    writeFile(longer);
    EXPECT_TRUE(GetUserPrefs());
    EXPECT_EQ(GetIntValueFromCGlobal(73), 12);
}

TEST_F(PrefsFileTest, SavedFileHoldsExactlyTheRecord) {
    GetPreferences();  // no file: the defaults
    // One setting is changed, so the file has to carry a current value and not just the defaults.
    SetIntValueToCGlobal(46, 2);
    SaveUserPrefs();
    const Bytes saved = readFile();
    // The size is asserted, not merely expected, because the lines below index into the bytes.
    ASSERT_EQ(saved.size(), 7712u);
    EXPECT_EQ(Bytes(saved.begin() + 2404, saved.begin() + 2408), (Bytes{1, 0, 0, 0}));
    // Custom text 2 is stored as length 1 followed by 0x5F, the underscore.
    EXPECT_EQ(saved[279], 1);
    EXPECT_EQ(saved[280], 0x5F);
    // Low byte first, this is 0x04A6, or 1190, the smallest size that passes: 1189 fails in the
    // test of damaged records.
    EXPECT_EQ(Bytes(saved.begin() + 2696, saved.begin() + 2700), (Bytes{0xA6, 0x04, 0, 0}));
    EXPECT_EQ(Bytes(saved.begin() + 2388, saved.begin() + 2392), (Bytes{2, 0, 0, 0}));
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), G_USERPREFS().bytes().begin()));
    EXPECT_FALSE(fs::exists(file() + ".saving"));

    // A later run reads what was saved.
    const UserPrefsRecord before = G_USERPREFS();
    // Clearing the record first makes the equality below prove that the file restored it.
    G_USERPREFS() = UserPrefsRecord{};
    GetPreferences();
    EXPECT_EQ(G_USERPREFS(), before);
}

TEST_F(PrefsFileTest, HoldingCommandOptionShiftStartsFromTheDefaultsAndLeavesTheFile) {
    writeFile(craftedFile());
    automation::User::shared().holdModifierKeys(automation::kCommandKey | automation::kOptionKey |
                                                automation::kShiftKey);
    GetPreferences();
    // The file says 12 copies, so 1 shows that it was not used.
    EXPECT_EQ(GetIntValueFromCGlobal(73), 1);
    EXPECT_EQ(readFile(), craftedFile());
    // Two of the three keys are not enough.
    automation::User::shared().holdModifierKeys(automation::kCommandKey | automation::kOptionKey);
    GetPreferences();
    EXPECT_EQ(GetIntValueFromCGlobal(73), 12);
}

TEST_F(PrefsFileTest, ARecordFailingTheCheckReturnsToTheDefaultsButKeepsKeptFields) {
    struct Case {
        std::size_t offset;
        std::int32_t value;
    } cases[] = {{2696, 1189}, {2400, -1}, {2384, 3}, {2404, -1}, {2388, 0}};
    for (const auto& c : cases) {
        Bytes bytes = craftedFile();
        foundation::ByteWriter(bytes).setI32(c.offset, c.value);
        // The file has to be written anew each time, because the round before moved it away.
        writeFile(bytes);
        GetPreferences();
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(GetIntValueFromCGlobal(73), 1);  // copies back to its default, not only the bad field
        EXPECT_EQ(GetStringValueFromCGlobal(7), "_");
        EXPECT_FALSE(CheckPrefRecordForCorruption());
        // These three fields are kept ones, which storeDefaults skips, so they still hold what the
        // damaged file brought in.
        EXPECT_EQ(G_USERPREFS().pageRangeText(), "1-3, 7");
        EXPECT_EQ(G_USERPREFS().text(userPrefsFieldNamed("duplicateNewName")), "Renamed.indd");
        EXPECT_EQ(GetIntValueFromCGlobal(101), 42);
        // The damaged file is set aside whole, so saving the defaults loses
        // nothing of it.
        EXPECT_FALSE(fs::exists(file()));
        std::ifstream aside(folder() + "/" + damagedSettingsFileName(), std::ios::binary);
        // The comparison is with this round's bytes, so a file set aside in an earlier round would
        // not do.
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(aside), {}), bytes);
    }
    // Zero copies passes the check.
    Bytes zero = craftedFile();
    foundation::ByteWriter(zero).setI32(2404, 0);
    writeFile(zero);
    GetPreferences();
    EXPECT_EQ(GetIntValueFromCGlobal(73), 0);
}

TEST_F(PrefsFileTest, AShortFileOverwritesTheBeginningAndAMissingOneNothing) {
    // Known values are loaded first, so that a failed load can be seen to change nothing.
    LoadDefaultUserPrefs();
    EXPECT_FALSE(GetUserPrefs());  // no folder
    fs::create_directories(folder());
    EXPECT_FALSE(GetUserPrefs());  // no file
    EXPECT_EQ(GetIntValueFromCGlobal(3), 3);

    // Twelve bytes end exactly after the four-byte type at offset 8, so component 1 is the last
    // field the file reaches.
    Bytes start(12, 0);
    foundation::ByteWriter(start).setI32(8, 6);  // component 1 type
    writeFile(start);
    // False here does not mean that nothing happened: the short file's bytes are already in the
    // record, as the next line shows.
    EXPECT_FALSE(GetUserPrefs());
    EXPECT_EQ(GetIntValueFromCGlobal(3), 6);
    EXPECT_EQ(GetIntValueFromCGlobal(4), 13);  // past the file's end: as it was
    EXPECT_FALSE(GetBoolValueFromCGlobal(21));
}

TEST_F(PrefsFileTest, FailedSavesAlertAndChangeNeitherFileNorRecord) {
    writeFile(craftedFile());
    GetPreferences();
    // The value 99 is in neither the file nor the defaults, so a partial save or a reload would be
    // noticed.
    SetIntValueToCGlobal(73, 99);
    const UserPrefsRecord record = G_USERPREFS();
    auto& user = automation::User::shared();
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"FindFolder", "Can't save Lotvane preferences. (-1)"},
        {"FSGetCatalogInfo", "Can't save Lotvane preferences. (-2)"},
        {"FSCreateFileUnicode", "Can't save Lotvane preferences. (-3)"},
        {"FSWriteFork", "Can't save Lotvane preferences. (-3)"},
        {"FSReplaceObject", "Can't save Lotvane preferences. (-3)"},
    };
    for (const auto& c : cases) {
        carbon::failCall(c.call, carbon::ioErr);
        // The answer is queued before the save. A count of zero pending answers afterwards proves
        // that the alert came up.
        user.answerNextAlert("OK", c.message);
        SaveUserPrefs();
        // Cleared in each round, so that just one call fails at a time.
        carbon::clearCallFailures();
        EXPECT_EQ(user.pendingAlertAnswers(), 0u) << c.call;
        EXPECT_EQ(readFile(), craftedFile()) << c.call;
        EXPECT_EQ(G_USERPREFS(), record) << c.call;
        EXPECT_FALSE(fs::exists(file() + ".saving")) << c.call;
    }
    // The folder is created only when it is missing, so it has to go before that call can fail.
    fs::remove_all(folder());
    carbon::failCall("FSCreateDirectoryUnicode", carbon::permErr);
    user.answerNextAlert("OK", "Can't save Lotvane preferences. (-1)");
    SaveUserPrefs();
    EXPECT_EQ(user.pendingAlertAnswers(), 0u);
}

TEST_F(PrefsFileTest, AnUnwritablePreferencesFolderGivesTheAlert) {
    writeFile(craftedFile());
    GetPreferences();
    SetIntValueToCGlobal(73, 99);
    // Without write permission the folder can still be read, but no new file can be made in it.
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    // A privileged user is not held back by permission bits, so the save runs without privileges.
    // The outcome returns as text and is checked outside.
    const std::string outcome = testsupport::runUnprivileged(home(), [&] {
        auto& user = automation::User::shared();
        user.answerNextAlert("OK");
        const UserPrefsRecord before = G_USERPREFS();
        SaveUserPrefs();
        if (user.alertsShown().empty()) return std::string("no alert");
        if (!(G_USERPREFS() == before)) return std::string("record changed");
        return user.alertsShown()[0].messageText;
    });
    EXPECT_EQ(outcome, "Can't save Lotvane preferences. (-3)");
    // Write permission comes back so that the folder's contents can be removed later.
    fs::permissions(folder(), fs::perms::owner_all);
    EXPECT_EQ(readFile(), craftedFile());
}

TEST_F(PrefsFileTest, TheSmallDictionaryTakesOnlyItsSixKeys) {
    foundation::Dictionary stored{{"fileListCount", 3},       {"windowWidth", 1300},
                                  {"windowHeight", "tall"},   {"destFolderSpecified", true},
                                  {"destFolderPath", "/Out"}, {"playSoundWhenFinished", false},
                                  {"unknownOne", 1},          {"unknownTwo", "x"}};
    // The stored dictionary has one value of the wrong kind and two unknown keys. Comparing the
    // whole result catches both a key let through and a default not filled in.
    cf::Preferences::setAppValue("Preferences", foundation::Value(stored), cf::Preferences::currentApplication);
    loadPreferencesGlobals();
    const foundation::Dictionary& loaded = engine::LotvaneGlobals::getPreferencesValue();
    EXPECT_EQ(loaded, (foundation::Dictionary{{"fileListCount", 3},
                                              {"windowWidth", 1300},
                                              {"windowHeight", 827},  // of the wrong kind: its default
                                              {"destFolderSpecified", true},
                                              {"destFolderPath", "/Out"},
                                              {"playSoundWhenFinished", false}}));
}

}  // namespace
}  // namespace indesign8
