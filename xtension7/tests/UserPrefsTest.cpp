/*
 * Exercises loading and saving of the preferences through real files in a test folder that can be
 * told to fail. A load fills the global settings from a file of the right length and sound
 * content, and otherwise from the defaults; a save writes the whole record through a temporary
 * file. Selecting a generation stands for a fresh session, so most tests write a file, select the
 * generation, load, and compare bytes. The rest work on the loaded settings: the transfers to and
 * from the dialog copy, the serial numbers of a run and the processed flags.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FilePreferencesFolder.h"
#include "carbon/Events.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/UserPrefs.h"

namespace xtension7 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The preferences code holds a plain pointer to the folder member, set in the constructor and
// cleared in the destructor. Tests look at the folder's list of reported errors and its count of
// open files to catch false alarms and leaked handles.
class UserPrefsTest : public testsupport::ProcessTest {
protected:
    UserPrefsTest() {
        setPreferencesFolder(&folder);
        setPreferencesFileName("Corvel Lotvane 7.0 Prefs");
    }
    // Runs before the folder member is destroyed, so the global pointer does not outlive it.
    ~UserPrefsTest() override { setPreferencesFolder(nullptr); }

    std::string filePath() const { return folder.path(preferencesFileName()); }
    // Reads the file without going through the preferences code. A missing file gives no bytes.
    Bytes fileBytes() const {
        std::ifstream in(filePath(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    Bytes fileSlice(std::size_t offset, std::size_t count) const {
        const Bytes all = fileBytes();
        // A file that is too short gives an empty result, so the comparison fails instead of
        // reading past the end.
        if (all.size() < offset + count) return {};
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(offset),
                     all.begin() + static_cast<std::ptrdiff_t>(offset + count));
    }
    void writeFile(const Bytes& bytes) const {
        std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Builds the expected bytes in a separate record, leaving the global settings alone.
    static Bytes defaultsOf(const SettingsGeneration& g) {
        SettingsRecord record(g, *g.record);
        record.storeDefaults();
        return Bytes(record.bytes().begin(), record.bytes().end());
    }
    static Bytes bytesOf(const SettingsRecord& record) { return Bytes(record.bytes().begin(), record.bytes().end()); }
    // A sound record unlike the defaults, as the main dialog would leave it.
    static void changeSettings(SettingsRecord& record) {
        // Several values sit at their limits: the style name fills its slot, and 3 and 2 are the
        // highest accepted existing-file rule and sort state. A damage check that is too strict
        // would refuse this record.
        record.setFlag("renameOn", true);
        record.setText("renameCustomText3", "Proof");
        record.setText("saveStyleNamePostScript", std::string(254, 'S'));
        record.setNumber("existingFileRule", 3);
        record.setNumber("sortState", 2);
        record.setFileSpec("saveFolder", {-100, 104, foundation::Str63::fromMacRoman("Out")});
        // The count matches the two entries that follow; without it they would not be part of the
        // list.
        record.setNumber("documentCount", 2);
        record.setDocument(0, {{-100, 105, foundation::Str63::fromMacRoman("A.qxp")}, true, false});
        record.setDocument(1, {{-100, 105, foundation::Str63::fromMacRoman("B.qxp")}, false, true});
        record.setText("pageRangeText", "1-3, 7");
    }

    testing::FilePreferencesFolder folder;
};

// With no file yet, loading falls back to the defaults silently, and the first save creates the
// file at full length.
TEST_F(UserPrefsTest, FirstStartGivesTheDefaultsAndFirstSaveWritesThemWithoutAnError) {
    LoadUserPreferences();
    EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation7Settings()));
    EXPECT_EQ(G_PAGERANGESTRING(), "1");
    EXPECT_EQ(SaveUserPreferences(), carbon::noErr);
    EXPECT_EQ(fileBytes(), defaultsOf(generation7Settings()));
    EXPECT_EQ(fileBytes().size(), 1'499'088u);
    EXPECT_TRUE(folder.reported.empty()) << "a missing file is no error";
    // The temporary file has become the real one, so nothing remains under its own name.
    EXPECT_FALSE(std::filesystem::exists(folder.path(preferencesSavingFileName())));
    EXPECT_EQ(folder.openFiles(), 0);
}

TEST_F(UserPrefsTest, SavedSettingsLoadBackByteForByte) {
    LoadUserPreferences();
    changeSettings(G_USERPREFS());
    const Bytes saved = bytesOf(G_USERPREFS());
    ASSERT_EQ(SaveUserPreferences(), carbon::noErr);
    EXPECT_EQ(fileBytes(), saved);

    useSettingsGeneration(generation7Settings());  // a new session
    LoadUserPreferences();
    // Compares the whole record, so padding and unused list areas have to survive as well as the
    // named fields.
    EXPECT_EQ(bytesOf(G_USERPREFS()), saved);
    EXPECT_EQ(G_USERPREFS().document(1)->spec.name.macRoman(), "B.qxp");
    EXPECT_EQ(folder.openFiles(), 0);
    EXPECT_TRUE(folder.reported.empty());
}

TEST_F(UserPrefsTest, AFileOfAnotherLengthIsIgnoredAndTheNextSaveReplacesItWhole) {
    SettingsRecord stored(generation7Settings(), *generation7Settings().record);
    stored.storeDefaults();
    changeSettings(stored);
    // One byte short, one byte long, and empty: 1,499,088 - 1,499,088 = 0.
    for (const long delta : {-1L, 1L, -1'499'088L}) {
        SCOPED_TRACE(delta);
        // The content is taken from changed settings, so a file that was wrongly accepted would
        // differ from the defaults.
        Bytes file = bytesOf(stored);
        file.resize(static_cast<std::size_t>(static_cast<long>(file.size()) + delta), 0);
        writeFile(file);
        useSettingsGeneration(generation7Settings());
        LoadUserPreferences();
        EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation7Settings()));
        ASSERT_EQ(SaveUserPreferences(), carbon::noErr);
        // The file that was one byte too long has to shrink, so the save cannot just write over
        // the old bytes.
        EXPECT_EQ(fileBytes(), defaultsOf(generation7Settings())) << "never left longer";
    }
    EXPECT_TRUE(folder.reported.empty());
}

// One bad field rejects the whole file; sound fields and the document list are not rescued from
// it.
TEST_F(UserPrefsTest, ADamagedFileOfTheRightLengthGivesTheDefaultsListIncluded) {
    struct Case {
        std::size_t offset;
        Bytes bytes;
        const char* what;
    };
    // The bytes are written as they lie in the file, low byte first: 0x11, 0x27 is 0x2711, or
    // 10,001, one more than the limit. The last case is the name length of the first listed
    // document, where 63 is the most that fits.
    const Case cases[] = {
        {3000, {2, 0, 0, 0}, "file format 2"},
        {1494016, {4, 0, 0, 0}, "existing-file rule 4"},
        {1494024, {0xFF, 0xFF, 0xFF, 0xFF}, "page selection -1"},
        {723672, {0x11, 0x27, 0, 0}, "10,001 documents"},
        {723672, {0xFF, 0xFF, 0xFF, 0xFF}, "-1 documents"},
        {1493748, {3, 0, 0, 0}, "sort state 3"},
        {1494020, {4, 0, 0, 0}, "output kind 4"},
        {1096, {255}, "slug text length past its slot"},
        {3526 + 6, {64}, "listed document name past its slot"},
    };
    SettingsRecord stored(generation7Settings(), *generation7Settings().record);
    stored.storeDefaults();
    changeSettings(stored);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = bytesOf(stored);
        // Changes just these bytes in a fresh copy of a sound file, so the cases do not add up.
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(c.offset));
        writeFile(file);
        useSettingsGeneration(generation7Settings());
        LoadUserPreferences();
        EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation7Settings()));
        EXPECT_EQ(G_USERPREFS().documentCount(), 0u);
    }
    // A page-range text without its zero.
    Bytes file = bytesOf(stored);
    // Overwrites all 5,000 bytes of the slot, including the closing zero.
    std::fill_n(file.begin() + 1494036, 5000, '2');
    writeFile(file);
    useSettingsGeneration(generation7Settings());
    LoadUserPreferences();
    EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation7Settings()));
    EXPECT_TRUE(folder.reported.empty());
}

// The record has a four-byte slot for a handle, which means nothing outside the session that made
// it. Loading clears the slot, and the page range is taken from the text instead.
TEST_F(UserPrefsTest, TheStoredPageRangeHandleIsNeverTakenOrWritten) {
    SettingsRecord stored(generation7Settings(), *generation7Settings().record);
    stored.storeDefaults();
    Bytes file = bytesOf(stored);
    // Stands for a handle left over from an earlier session. Nothing may follow it.
    const Bytes pointer = {0x10, 0x32, 0x54, 0x76};
    std::copy(pointer.begin(), pointer.end(), file.begin() + 1499036);
    writeFile(file);
    LoadUserPreferences();
    // The stored record has zeros in this slot, so equality shows that the load cleared the four
    // bytes and accepted the rest.
    EXPECT_EQ(bytesOf(G_USERPREFS()), bytesOf(stored));
    EXPECT_EQ(G_PAGERANGESTRING(), "1");
    ASSERT_EQ(SaveUserPreferences(), carbon::noErr);
    EXPECT_EQ(fileSlice(1499036, 4), Bytes(4, 0));
}

// The key check happens on loading and bypasses the file without changing it. The old settings are
// lost only when the next save writes the defaults over them.
TEST_F(UserPrefsTest, CommandOptionAndShiftAtStartGiveTheDefaultsUntilTheFirstSave) {
    SettingsRecord stored(generation7Settings(), *generation7Settings().record);
    stored.storeDefaults();
    changeSettings(stored);
    writeFile(bytesOf(stored));
    // Two of the three keys are not enough.
    carbon::setKeyDown(carbon::kVK_Command, true);
    carbon::setKeyDown(carbon::kVK_Shift, true);
    LoadUserPreferences();
    EXPECT_EQ(bytesOf(G_USERPREFS()), bytesOf(stored));

    // Completes the three keys; Command and Shift are still held from above.
    carbon::setKeyDown(carbon::kVK_Option, true);
    useSettingsGeneration(generation7Settings());
    LoadUserPreferences();
    EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation7Settings()));
    EXPECT_EQ(fileBytes(), bytesOf(stored)) << "the file is not touched by the load";
    ASSERT_EQ(SaveUserPreferences(), carbon::noErr);
    EXPECT_EQ(fileBytes(), defaultsOf(generation7Settings()));
}

// Makes one file call after another fail and checks three things: the settings in memory, the file
// on disk and the errors reported.
TEST_F(UserPrefsTest, FailuresOtherThanAMissingFileAreReported) {
    SettingsRecord stored(generation7Settings(), *generation7Settings().record);
    stored.storeDefaults();
    changeSettings(stored);
    writeFile(bytesOf(stored));

    // The file itself is sound, so the defaults can only come from the failed read.
    folder.failCalls("read", carbon::ioErr);
    LoadUserPreferences();
    EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation7Settings()));
    EXPECT_EQ(folder.reported, std::vector<carbon::OSErr>{carbon::ioErr});
    // The file is closed even when reading from it fails.
    EXPECT_EQ(folder.openFiles(), 0);
    folder.failures.clear();
    folder.reported.clear();

    // A save that cannot write keeps the old file and leaves no temporary one.
    for (const char* call : {"write", "setLength", "close", "replace"}) {
        SCOPED_TRACE(call);
        folder.failCalls(call, carbon::dskFulErr);
        EXPECT_EQ(SaveUserPreferences(), carbon::dskFulErr);
        EXPECT_EQ(fileBytes(), bytesOf(stored));
        EXPECT_FALSE(std::filesystem::exists(folder.path(preferencesSavingFileName())));
        EXPECT_EQ(folder.reported, std::vector<carbon::OSErr>{carbon::dskFulErr});
        EXPECT_EQ(folder.openFiles(), 0);
        // Both lists are cleared, or the next pass would fail at the earlier call and count its
        // report too.
        folder.failures.clear();
        folder.reported.clear();
    }

    folder.failCalls("open", carbon::permErr);
    // A value other than the empty one shows that a failed open resets the caller's number.
    PrefsRefNum refNum = 7;
    EXPECT_EQ(OpenPrefsFile(&refNum), carbon::permErr);
    EXPECT_EQ(refNum, kNoPrefsFile);
    EXPECT_EQ(SaveUserPreferences(), carbon::permErr);
    // One report comes from the direct open and one from the save, so a failure is not reported
    // twice on its way up.
    EXPECT_EQ(folder.reported, (std::vector<carbon::OSErr>{carbon::permErr, carbon::permErr}));
    folder.failures.clear();
    folder.reported.clear();

    folder.failCalls("create", carbon::wPrErr);
    EXPECT_EQ(SaveUserPreferences(), carbon::wPrErr);
    EXPECT_EQ(folder.reported, std::vector<carbon::OSErr>{carbon::wPrErr});

    // Without a name (no string-list entry) nothing is read, and a save is refused.
    folder.failures.clear();
    folder.reported.clear();
    setPreferencesFileName("");
    LoadUserPreferences();
    EXPECT_TRUE(folder.reported.empty());
    // The load above stays silent, but a save has to tell the caller that the settings were not
    // kept.
    EXPECT_EQ(SaveUserPreferences(), carbon::bdNamErr);
    EXPECT_EQ(folder.reported, std::vector<carbon::OSErr>{carbon::bdNamErr});
    setPreferencesFileName("Corvel Lotvane 7.0 Prefs");

    // Without a preferences folder nothing is read or written.
    setPreferencesFolder(nullptr);
    LoadUserPreferences();
    EXPECT_EQ(SaveUserPreferences(), carbon::fnfErr);
    EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation7Settings()));
}

TEST_F(UserPrefsTest, TheGeneration6RecordLoadsAndSavesAtItsOwnLength) {
    useSettingsGeneration(generation6Settings());
    LoadUserPreferences();
    EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation6Settings()));
    // The highest count this generation accepts, so the reload below also tests the limit from its
    // sound side.
    G_USERPREFS().setNumber("documentCount", 5000);
    ASSERT_EQ(SaveUserPreferences(), carbon::noErr);
    EXPECT_EQ(fileBytes().size(), 738'560u);
    useSettingsGeneration(generation6Settings());
    LoadUserPreferences();
    EXPECT_EQ(G_USERPREFS().documentCount(), 5000u);

    // The startup keys give the defaults here too.
    for (unsigned key : {carbon::kVK_Option, carbon::kVK_Shift, carbon::kVK_Command}) carbon::setKeyDown(key, true);
    useSettingsGeneration(generation6Settings());
    LoadUserPreferences();
    EXPECT_EQ(G_USERPREFS().documentCount(), 0u);
    // Released again, or the loads below would still give the defaults.
    for (unsigned key : {carbon::kVK_Option, carbon::kVK_Shift, carbon::kVK_Command}) carbon::setKeyDown(key, false);

    // More than 5,000 documents is damage in this generation.
    useSettingsGeneration(generation6Settings());
    LoadUserPreferences();
    // The load with the keys held left the file alone, so the 5,000 documents are back.
    ASSERT_EQ(G_USERPREFS().documentCount(), 5000u);
    G_USERPREFS().setNumber("documentCount", 5001);
    // Saving does not look for damage; the bad count reaches the file and is refused on the next
    // load.
    ASSERT_EQ(SaveUserPreferences(), carbon::noErr);
    useSettingsGeneration(generation6Settings());
    LoadUserPreferences();
    EXPECT_EQ(G_USERPREFS().documentCount(), 0u);
    EXPECT_EQ(bytesOf(G_USERPREFS()), defaultsOf(generation6Settings()));
}

// The dialog works on its own copy, so changes made there reach the preferences only with the
// transfer back.
TEST_F(UserPrefsTest, TransfersAndTheOutputKind) {
    LoadUserPreferences();
    changeSettings(G_USERPREFS());
    TransferUserPreferencesToDialogSettings();
    EXPECT_EQ(G_CURDLGSETTINGS().text("renameCustomText3"), "Proof");
    EXPECT_EQ(G_CURDLGSETTINGS().documentCount(), 2u);

    struct Case {
        bool save;
        bool rename;
        std::int32_t kind;
    };
    // Saving counts 1 and renaming counts 2, so both together give 3.
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 3}}) {
        G_CURDLGSETTINGS().setFlag("saveOn", c.save);
        G_CURDLGSETTINGS().setFlag("renameOn", c.rename);
        UpdatePrintoutType();
        EXPECT_EQ(G_CURDLGSETTINGS().number("outputKind"), c.kind);
        // This field lies outside the moved blocks, so its offset in the dialog copy is the same
        // as in the record.
        EXPECT_EQ(G_CURDLGSETTINGS().bytes()[1494020], c.kind);
    }
    TransferDialogSettingsToUserPrefs();
    // The last case had both switches on, which is the state that comes back.
    EXPECT_EQ(G_USERPREFS().number("outputKind"), 3);
    EXPECT_TRUE(G_USERPREFS().flag("saveOn"));
}

TEST_F(UserPrefsTest, SessionSerialNumbersRoundAndStayWithinSixteenBits) {
    LoadUserPreferences();
    struct Case {
        double start;
        double step;
        std::int32_t first;
        std::int32_t second;
    };
    // 2.6 rounds to 3. A step of 0.4 leaves the number at 1, while 0.5 takes it to 2. 2.5 rounds
    // up to 3 and then 3 + 99 = 102. 32767.9 is held at 32,767 when the run starts, but the
    // counter itself may go on to 32,768.
    const Case cases[] = {
        {2.6, 1.0, 3, 4}, {1.0, 0.4, 1, 1}, {1.0, 0.5, 1, 2}, {2.5, 99.0, 3, 102}, {32767.9, 1.0, 32767, 32768},
        {-3.0, -2.0, -3, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Both starts and steps are stored as 16.16 fixed point, and the rename and save counters
        // get the same input because they have to follow the same rules.
        G_USERPREFS().setNumber("renameSerialStart", foundation::Float64ToFixed(c.start));
        G_USERPREFS().setNumber("renameSerialStep", foundation::Float64ToFixed(c.step));
        G_USERPREFS().setNumber("saveSerialStart", foundation::Float64ToFixed(c.start));
        G_USERPREFS().setNumber("saveSerialStep", foundation::Float64ToFixed(c.step));
        serialRec serials;
        InitializeSerialNumbersForSession(&serials);
        EXPECT_EQ(serials.renameSerialNumber, c.first);
        EXPECT_EQ(serials.saveSerialNumber, c.first);
        IncreaseSerialNumbers(&serials);
        EXPECT_EQ(serials.renameSerialNumber, c.second);
        EXPECT_EQ(serials.saveSerialNumber, c.second);
    }
}

TEST_F(UserPrefsTest, SerialNumbersCarryOverOnlyWhenARunShouldKeepThem) {
    LoadUserPreferences();
    SettingsRecord& prefs = G_USERPREFS();
    prefs.setFlag("restartSerialNumbers", false);
    prefs.setFlag("renameOn", true);  // its third component is the serial number by default
    // A start of 1.0 in fixed point. The step keeps its default of 1.0, so five layouts take the
    // counter from 1 to 6.
    prefs.setNumber("renameSerialStart", 1 << 16);
    serialRec serials;
    InitializeSerialNumbersForSession(&serials);
    for (int layout = 0; layout < 5; ++layout) IncreaseSerialNumbers(&serials);

    // True marks the run as simulated.
    SaveSerialNumbersForNextSession(serials, true);
    EXPECT_FALSE(std::filesystem::exists(filePath())) << "a simulated run stores nothing";

    SaveSerialNumbersForNextSession(serials, false);
    // Read from the file and not from memory, because storing the numbers also saves the
    // preferences. The 6 lies in the upper half of the fixed-point value.
    EXPECT_EQ(fileSlice(1044, 4), (Bytes{0, 0, 6, 0}));
    EXPECT_EQ(prefs.number("saveSerialStart"), 0) << "save to file is off";

    // A counter past 32,767 is held there, never wrapped into a negative start.
    serials.renameSerialNumber = 40'000;
    prefs.setFlag("saveOn", true);
    // Saving is on now, but its name no longer contains a serial number, so the counter of 9 is
    // not stored.
    prefs.setNumber("saveComponent3Type", 2);  // no serial component left
    serials.saveSerialNumber = 9;
    SaveSerialNumbersForNextSession(serials, false);
    EXPECT_EQ(prefs.number("renameSerialStart"), 0x7FFF0000);
    EXPECT_EQ(prefs.number("saveSerialStart"), 0);

    // When serial numbers restart with each run, the stored start stays as it is and the 12 is
    // dropped.
    prefs.setFlag("restartSerialNumbers", true);
    serials.renameSerialNumber = 12;
    SaveSerialNumbersForNextSession(serials, false);
    EXPECT_EQ(prefs.number("renameSerialStart"), 0x7FFF0000);
}

TEST_F(UserPrefsTest, ClearingProcessedFlagsTouchesOnlyListedDocuments) {
    LoadUserPreferences();
    SettingsRecord& prefs = G_USERPREFS();
    const carbon::FSSpec spec{-100, 105, foundation::Str63::fromMacRoman("A.qxp")};
    // Three entries are written, all processed, but just the first is selected. With a count of 2
    // the third is left over beyond the end of the list.
    for (std::size_t i = 0; i < 3; ++i) prefs.setDocument(i, {spec, i == 0, true});
    prefs.setNumber("documentCount", 2);
    ClearAllSuccessfullyProcessedFlags();
    EXPECT_FALSE(prefs.document(0)->processed);
    // Clearing rewrites one flag of the entry; the user's selection has to survive it.
    EXPECT_TRUE(prefs.document(0)->selected);
    EXPECT_FALSE(prefs.document(1)->processed);
    // The entry beyond the count keeps its flag, which shows that the loop stops at the count and
    // not at the last slot.
    EXPECT_TRUE(prefs.document(2)->processed);
}

}  // namespace
}  // namespace xtension7
