/*
 * Exercises the settings store against real preference files. Settings and the document list are
 * loaded into state shared by the whole process, changed there through LotvaneGlobals or
 * GlobalsAccess, saved, and loaded again after a simulated restart. Tests write raw values through
 * cf::Preferences, or raw bytes into the file, to stand for what an earlier session or a damaged
 * disk left behind. The profile names the domain, and with it the file, so it is set before
 * anything is loaded.
 */
#include "engine/core/LotvaneGlobals.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>

#include "cf/Preferences.h"
#include "testsupport/ProcessTest.h"

namespace fs = std::filesystem;
using engine::LotvaneGlobals;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

namespace {

// The domains a deliverable would choose; the store takes whichever it is
// given.
const std::string kDomain = "com.example.Lotvane.Tests";
// Used to show that another profile leads to another file.
const std::string kOtherDomain = "com.example.Lotvane.OtherTests";

// Each test begins with the profile of kDomain set and nothing loaded. A test that needs stored
// values writes them first and then restarts, so that loading meets them as if they came from an
// earlier session.
class SettingsStore : public testsupport::ProcessTest {
protected:
    void SetUp() override { LotvaneGlobals::setProfile(engine::lotvaneSettingsProfile(kDomain)); }
    // Stands for a restart of the host: memory is dropped, disk stays.
    void restart() {
        // The reset comes first: a profile set before it could be dropped with the rest of the
        // memory.
        process.resetAgain();
        LotvaneGlobals::setProfile(engine::lotvaneSettingsProfile(kDomain));
    }
    // Makes d the whole stored "Preferences" value and ends with a restart, so the caller has to
    // load before reading any setting. A failed ASSERT leaves only this function, not the test
    // that called it.
    void storePreferences(const Dictionary& d) {
        cf::Preferences::setAppValue("Preferences", Value(d), kDomain);
        ASSERT_TRUE(cf::Preferences::appSynchronize(kDomain));
        restart();
    }
    std::string plistPath() const { return cf::Preferences::fileForDomain(kDomain); }

    const std::string home_ = home();
};

// Returns what the command writes to standard output; its error output is included only if the
// command redirects it. The pointer's deleter closes the pipe, which waits for the command to end,
// and the exit status is not kept. A command that cannot be started gives an empty text.
std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    return out;
}

}  // namespace

TEST_F(SettingsStore, FirstStartHoldsTheDefaults) {
    LotvaneGlobals g;
    g.loadPreferencesGlobals();
    g.loadFileListGlobals();
    const Dictionary& prefs = LotvaneGlobals::getPreferencesValue();
    // The profile's number of settings. Adding or removing a setting changes this count here and
    // in the two other tests that state it.
    EXPECT_EQ(prefs.size(), 83u);
    EXPECT_EQ(LotvaneGlobals::profile().settings.size(), 83u);
    EXPECT_TRUE(LotvaneGlobals::getFileListValue().empty());

    const struct {
        const char* key;
        Value value;
    } expected[] = {
        {"windowWidth", 1025.0},
        {"windowHeight", 819.0},
        {"menuKeystrokeType", 14},
        {"playSoundWhenFinished", true},
        {"includeCurrentProject", true},
        {"pageType", 0},
        {"preflightResolutionAmount", 300},
        {"preflightWhatToDoType", 4},
        {"slugProjectLayout", true},
        {"slugDateType", 4},
        {"slugSeparatorType", 3},
        {"renameFileType2", 14},
        {"renameCustomString2", "_"},
        {"saveFileType4", 12},
        {"saveOutputType", 1},
        {"saveLeadingZeros", 3},
        {"restartSerials", true},
        {"duplicateFilesType", 0},
        {"suppressWarnings", true},
        {"destFolderPath", ""},
    };
    for (const auto& e : expected) {
        // Stops the test with the key's name before at() is asked for an entry that is not there.
        ASSERT_TRUE(prefs.count(e.key)) << e.key;
        EXPECT_EQ(prefs.at(e.key), e.value) << e.key;
    }
}

// The stored dictionary holds three keys. The two known ones replace their defaults, fromPage
// keeps its default of 1, and the key the profile does not list is left out, first in memory and
// then, after a save, on disk as well.
TEST_F(SettingsStore, StoredValuesOverlayDefaultsAndUnknownKeysDisappear) {
    storePreferences({{"pageType", 2}, {"slugCustomText", "Proof"}, {"obsoleteSetting", 7}});
    LotvaneGlobals g;
    g.loadPreferencesGlobals();
    auto& prefs = LotvaneGlobals::getPreferencesValue();
    EXPECT_EQ(prefs.at("pageType"), Value(2));
    EXPECT_EQ(prefs.at("slugCustomText"), Value("Proof"));
    EXPECT_EQ(prefs.at("fromPage"), Value(1));
    EXPECT_EQ(prefs.count("obsoleteSetting"), 0u);

    g.saveAllGlobalsToDisk();
    // The save synchronizes the domain once. The synchronizing done by storePreferences came
    // before the restart and is not in this count.
    EXPECT_EQ(cf::Preferences::synchronizeCount(kDomain), 1);
    restart();
    // Asks the preference store directly after the restart, so the answer comes from the file and
    // not from settings still in memory.
    auto stored = cf::Preferences::copyAppValue("Preferences", kDomain);
    ASSERT_TRUE(stored && stored->isDictionary());
    EXPECT_EQ(stored->dictionaryValue().size(), 83u);
    EXPECT_EQ(stored->find("obsoleteSetting"), nullptr);
}

// Two rules are at work. A value of the wrong kind, or a choice that does not exist, gives way to
// the default; a number outside its field's range moves to the nearest bound, so 123456 reads as
// 9999 and a serial start of -3 as 0.
TEST_F(SettingsStore, UnusableStoredValuesFallBackOrAreHeldToRange) {
    storePreferences({
        {"pageType", "two"},                    // wrong kind
        {"slugCustomText", 5},                  // wrong kind
        {"numberOfCopies", 0},                  // below the field's 1..9999
        {"preflightResolutionAmount", 123456},  // above 9999
        {"duplicateFilesType", 9},              // no such choice
        {"renameSerialNumberStep", -3},
        {"renameSerialNumberStart", -3},
        {"saveSerialNumberStart", 123456},  // carried over by a run: kept
        {"slugDateType", 77},               // the slug gives it a meaning
        {"activateCustomSlug", 1},          // flags may be stored as numbers
    });
    LotvaneGlobals g;
    g.loadPreferencesGlobals();
    auto& prefs = LotvaneGlobals::getPreferencesValue();
    EXPECT_EQ(prefs.at("pageType"), Value(0));
    EXPECT_EQ(prefs.at("slugCustomText"), Value(""));
    EXPECT_EQ(prefs.at("numberOfCopies"), Value(1));
    EXPECT_EQ(prefs.at("preflightResolutionAmount"), Value(9999));
    EXPECT_EQ(prefs.at("duplicateFilesType"), Value(0));
    EXPECT_EQ(prefs.at("renameSerialNumberStep"), Value(1));
    EXPECT_EQ(prefs.at("renameSerialNumberStart"), Value(0));
    EXPECT_EQ(prefs.at("saveSerialNumberStart"), Value(123456));
    EXPECT_EQ(prefs.at("slugDateType"), Value(77));
    // Read through boolValue() instead of being compared with Value(true), so the test does not
    // fix whether the loaded flag is still a number.
    EXPECT_TRUE(prefs.at("activateCustomSlug").boolValue());
}

// A flag counts as 0 or 1 and an infinity as a number beyond every bound, so both can be held to a
// range: infinite copies read as 9999, and a resolution of minus infinity as 0. NaN has no order
// against a bound, so there is no nearest one to move to and the default is used.
TEST_F(SettingsStore, FlagsAndRealsWithoutANumberAreHeldToRangeToo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* key;
        Value stored;
        Value read;
    } cases[] = {
        {"numberOfCopies", Value(false), Value(1)},  // NO is 0, below 1..9999
        {"fromPage", Value(true), Value(true)},      // YES is 1, within
        {"toPage", Value(nan), Value(1)},            // no number: the default
        {"pageType", Value(nan), Value(0)},
        {"numberOfCopies", Value(inf), Value(9999)},
        {"saveSerialNumberStart", Value(inf), Value(2147483647)},  // carried over, but held to a 32-bit counter
        {"preflightResolutionAmount", Value(-inf), Value(0)},
    };
    // The profile is handed to the merge directly, so these cases need neither a file nor a
    // restart between them.
    const auto profile = engine::lotvaneSettingsProfile(kDomain);
    for (const auto& c : cases) {
        // One key to a dictionary, since numberOfCopies is tried twice with different values and a
        // dictionary holds a key once.
        const Value stored(Dictionary{{c.key, c.stored}});
        EXPECT_EQ(engine::mergeStoredPreferences(profile, &stored).at(c.key), c.read) << c.key;
    }
}

// The kind of a number has to survive, not just its amount. The default height is the real 819.0,
// but an integer 900 stored over it must come back as an integer, while the untouched width stays
// a real.
TEST_F(SettingsStore, IntegersAndRealsSurviveASaveAndLoadApart) {
    LotvaneGlobals g;
    g.loadPreferencesGlobals();
    g.loadFileListGlobals();
    engine::GlobalsAccess access;
    access.setGlobal(Value(900), "windowHeight");  // a resize stores an integer
    g.saveAllGlobalsToDisk();
    restart();
    // The object used before the restart can load again, because the settings live in shared state
    // and not in it.
    g.loadPreferencesGlobals();
    auto& prefs = LotvaneGlobals::getPreferencesValue();
    EXPECT_TRUE(prefs.at("windowHeight").isInteger());
    EXPECT_EQ(prefs.at("windowHeight").integerValue(), 900);
    EXPECT_TRUE(prefs.at("windowWidth").isReal());
    EXPECT_TRUE(prefs.at("playSoundWhenFinished").isBool());

    // A separate tool reads the file here, so a mistake that cf::Preferences made alike in writing
    // and reading would still show. Error output is joined in so that a missing tool or a bad file
    // is named in the failure message, and the quotes keep a path with spaces in one piece.
    const std::string dump = run("plistutil -f xml -i '" + plistPath() + "' 2>&1");
    EXPECT_NE(dump.find("<key>windowWidth</key>"), std::string::npos) << dump;
    // The closing tag is left out because the number may be printed with decimals after 1025.
    EXPECT_NE(dump.find("<real>1025"), std::string::npos) << dump;
    EXPECT_NE(dump.find("<integer>900</integer>"), std::string::npos) << dump;
    EXPECT_NE(dump.find("<key>File List</key>"), std::string::npos) << dump;
}

// One of the four stored entries survives: the others are no dictionary, have a number as their
// path, or have no path. The survivor must equal what was stored, flags included.
TEST_F(SettingsStore, FileListKeepsOnlyEntriesWithAPath) {
    Dictionary good{{"filePath", "/docs/a.qxp"}, {"rowSelected", true}, {"successfullyProcessed", false}};
    Array stored{Value(good), Value("not a dictionary"), Value(Dictionary{{"filePath", 3}}),
                 Value(Dictionary{{"rowSelected", true}})};
    cf::Preferences::setAppValue("File List", Value(stored), kDomain);
    cf::Preferences::appSynchronize(kDomain);
    restart();
    LotvaneGlobals g;
    g.loadFileListGlobals();
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(LotvaneGlobals::getFileListValue().size(), 1u);
    EXPECT_EQ(LotvaneGlobals::getFileListValue()[0], Value(good));
}

// The index of paths grows as entries come, with or without room made for
// them first; a path is found only when an entry holds exactly it.
TEST_F(SettingsStore, ALongListFindsEveryPathItHoldsAndNoOther) {
    // Spreads the documents over seven folders, so that many paths differ in just a few
    // characters. path(3000) and path(-1) have the same shape as held paths but are not added.
    const auto path = [](int i) {
        return "/docs/folder " + std::to_string(i % 7) + "/Document " + std::to_string(i) + ".qxp";
    };
    for (const bool reserved : {false, true}) {
        LotvaneGlobals::setFileListValue({});
        // Asking while the list is empty makes the index exist before the first entry, so every
        // append below has to keep it up to date; an index built later from the full list would
        // hide a missed one.
        ASSERT_FALSE(LotvaneGlobals::fileListContainsPath(path(0))) << "the empty list is indexed from here on";
        // Room for 1500 while 3000 entries follow, so this round also grows past what was
        // reserved.
        if (reserved) LotvaneGlobals::reserveFileListEntries(1500);
        for (int i = 0; i < 3000; ++i) LotvaneGlobals::appendFileListEntry(Value(Dictionary{{"filePath", path(i)}}));
        for (int i = 0; i < 3000; ++i) ASSERT_TRUE(LotvaneGlobals::fileListContainsPath(path(i))) << i << reserved;
        for (const std::string& absent : {path(3000), path(-1), path(12) + " ", std::string("/docs"), std::string()})
            EXPECT_FALSE(LotvaneGlobals::fileListContainsPath(absent)) << absent << reserved;
        // Removing entries moves the others: the index follows them.
        LotvaneGlobals::removeFileListEntriesIf([](std::size_t i, const Value&) { return i % 2 == 0; });
        // The predicate was given list positions, which equal i because the entries were appended
        // in order. The even ones are gone, and the index must neither still find them nor lose
        // the 1500 odd ones that moved up.
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(LotvaneGlobals::fileListContainsPath(path(i)), i % 2 == 1) << i;
    }
}

TEST_F(SettingsStore, UnreadablePreferenceFileLeavesTheDefaults) {
    // Opening a stream for writing does not create missing folders.
    fs::create_directories(fs::path(plistPath()).parent_path());
    // The text breaks off inside an element. The temporary stream closes at the end of the
    // statement, so the file is complete on disk before the load.
    std::ofstream(plistPath()) << "<?xml version=\"1.0\"?><plist><dict><key>Pref";
    LotvaneGlobals g;
    g.loadPreferencesGlobals();
    g.loadFileListGlobals();
    EXPECT_EQ(LotvaneGlobals::getPreferencesValue().size(), 83u);
    EXPECT_EQ(LotvaneGlobals::getPreferencesValue().at("pageType"), Value(0));
    EXPECT_TRUE(LotvaneGlobals::getFileListValue().empty());
}

// A domain file that reads but holds text the preference store could not
// write back would make every later save fail: it counts as unreadable, the
// defaults are used, and the user's next change is saved beside it.
TEST_F(SettingsStore, AFileThatCouldNotBeWrittenBackLeavesTheDefaultsAndTheNextSaveWorks) {
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"destination folder not UTF-8",
         "<key>Preferences</key><dict><key>destFolderPath</key><string>/Volumes/Caf\xE9</string>"
         "<key>pageType</key><integer>1</integer></dict>"},
        {"document-list entry with an extra key not UTF-8",
         "<key>Preferences</key><dict><key>pageType</key><integer>1</integer></dict>"
         "<key>File List</key><array><dict><key>filePath</key><string>/jobs/a.qxp</string>"
         "<key>note\xFF</key><true/></dict></array>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case left in memory; removing the folder then clears its files
        // too, the one set aside included, so each case has to produce its own.
        restart();
        fs::remove_all(fs::path(plistPath()).parent_path());
        fs::create_directories(fs::path(plistPath()).parent_path());
        const std::string contents = "<plist version=\"1.0\"><dict>" + c.body + "</dict></plist>";
        std::ofstream(plistPath(), std::ios::binary) << contents;

        LotvaneGlobals g;
        g.loadPreferencesGlobals();
        g.loadFileListGlobals();
        // Both bodies store a pageType of 1, so reading 0 shows that the whole file was passed
        // over and not just the value that is not UTF-8.
        EXPECT_EQ(engine::GlobalsAccess::intGlobal("pageType"), 0);
        EXPECT_EQ(engine::GlobalsAccess::stringGlobal("destFolderPath"), "");
        EXPECT_TRUE(LotvaneGlobals::fileList().empty());

        engine::GlobalsAccess().setGlobal(Value(2), "pageType");
        LotvaneGlobals::appendFileListEntry(Value(Dictionary{{"filePath", "/jobs/b.qxp"}}));
        ASSERT_TRUE(g.saveAllGlobalsToDisk());

        restart();
        g.loadPreferencesGlobals();
        g.loadFileListGlobals();
        EXPECT_EQ(engine::GlobalsAccess::intGlobal("pageType"), 2);
        // Just the entry added after loading is there; /jobs/a.qxp from the second case's file
        // must not come back.
        EXPECT_EQ(LotvaneGlobals::fileList(), (Array{Value(Dictionary{{"filePath", "/jobs/b.qxp"}})}));
        // The file that could not be used is kept under another name with its bytes unchanged, so
        // the next save does not destroy what the user had. It is written and read in binary mode
        // to allow an exact comparison.
        std::ifstream aside(plistPath() + ".unreadable", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), contents);
    }
}

// The settings cannot reach disk (a file stands where the preferences
// folder should be): the save says so and logs it, the changes stay in
// memory, and the first save after the obstacle is gone writes them.
TEST_F(SettingsStore, ASaveThatFailsIsReportedAndTheNextSaveWritesTheChanges) {
    LotvaneGlobals g;
    g.loadPreferencesGlobals();
    g.loadFileListGlobals();
    const fs::path folder = fs::path(plistPath()).parent_path();
    fs::create_directories(folder.parent_path());
    // A plain file in the folder's place stops the save for any user, while withdrawn write
    // permission would not stop root.
    std::ofstream(folder) << "not a folder";

    engine::GlobalsAccess().setGlobal(Value(2), "pageType");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(g.saveAllGlobalsToDisk());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("settings: could not save the preferences in " + plistPath()), std::string::npos) << log;

    fs::remove(folder);
    // Nothing is set between the two saves, so the 2 reaches the disk only if the failed save left
    // it marked as still to be written.
    ASSERT_TRUE(g.saveAllGlobalsToDisk());
    restart();
    g.loadPreferencesGlobals();
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("pageType"), 2);
}

// The profile is replaced before anything is loaded, so loading and saving both use the other
// domain. No setting is changed, yet the save creates that domain's file, and the fixture's own
// domain gets none.
TEST_F(SettingsStore, ProfileSelectsTheDomain) {
    LotvaneGlobals::setProfile(engine::lotvaneSettingsProfile(kOtherDomain));
    LotvaneGlobals g;
    g.loadPreferencesGlobals();
    g.loadFileListGlobals();
    g.saveAllGlobalsToDisk();
    EXPECT_TRUE(fs::exists(cf::Preferences::fileForDomain(kOtherDomain)));
    EXPECT_FALSE(fs::exists(plistPath()));
}

namespace {

// A save skips copying a list that the preference store already holds; any
// change since must still reach the file.
TEST_F(SettingsStore, SavingWritesTheListAfterEveryChangeSinceTheLastSave) {
    const Dictionary a{{"filePath", "/docs/a.qxp"}, {"rowSelected", false}, {"successfullyProcessed", false}};
    const Dictionary b{{"filePath", "/docs/b.qxp"}, {"rowSelected", false}, {"successfullyProcessed", false}};
    const Dictionary c{{"filePath", "/docs/c.qxp"}};
    // The cases cover a save with no change, a write of an equal value, changes made through
    // LotvaneGlobals functions, and an edit through the reference that getFileListValue() returns.
    // That edit passes through no function that could note it, yet it has to reach the file too.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"nothing", [] {}},
        {"a flag set", [] { LotvaneGlobals::setFileListEntryValue(1, "rowSelected", true); }},
        {"a flag set to what it holds", [] { LotvaneGlobals::setFileListEntryValue(1, "rowSelected", false); }},
        {"two entries swapped", [] { LotvaneGlobals::swapFileListEntries(0, 1); }},
        {"entries reordered",
         [] {
             LotvaneGlobals::reorderFileList({1, 0});
         }},
        {"an entry removed",
         [] { LotvaneGlobals::removeFileListEntriesIf([](std::size_t i, const Value&) { return i == 0; }); }},
        {"an entry added", [&] { LotvaneGlobals::appendFileListEntry(Value(c)); }},
        {"the list edited as a whole", [] { LotvaneGlobals::getFileListValue().pop_back(); }},
    };
    for (const auto& k : cases) {
        cf::Preferences::setAppValue("File List", Value(Array{Value(a), Value(b)}), kDomain);
        ASSERT_TRUE(cf::Preferences::appSynchronize(kDomain));
        restart();
        LotvaneGlobals g;
        g.loadPreferencesGlobals();
        g.loadFileListGlobals();
        g.saveAllGlobalsToDisk();  // unchanged: the stored list stays as it was
        k.apply();
        // Has to be a copy taken before the save, because the save lends the list itself to the
        // store. It also makes the memory after the change the measure for both checks below.
        const Array expected = LotvaneGlobals::fileList();
        g.saveAllGlobalsToDisk();
        // The list lent to the store for the write is back, and found by path.
        EXPECT_EQ(LotvaneGlobals::fileList(), expected) << k.change;
        for (const Value& entry : expected)
            EXPECT_TRUE(LotvaneGlobals::fileListContainsPath(entry.find("filePath")->stringValue())) << k.change;
        restart();
        g.loadFileListGlobals();
        EXPECT_EQ(LotvaneGlobals::fileList(), expected) << k.change;
    }

    // A stored list that lost entries at loading is written as it was kept.
    cf::Preferences::setAppValue("File List", Value(Array{Value(a), Value("not an entry")}), kDomain);
    ASSERT_TRUE(cf::Preferences::appSynchronize(kDomain));
    restart();
    LotvaneGlobals g;
    g.loadFileListGlobals();
    // Nothing was changed after loading, so the save has to know from the load itself that the
    // kept list is shorter than the stored one.
    g.saveAllGlobalsToDisk();
    EXPECT_EQ(cf::Preferences::copyAppValue("File List", kDomain), Value(Array{Value(a)}));
}

// Settings are found through a cache of the dictionary's entries; replacing
// or editing the dictionary must not leave it pointing at gone values.
TEST_F(SettingsStore, SettingsReadAfterTheDictionaryChangesUnderThem) {
    LotvaneGlobals g;
    g.loadPreferencesGlobals();
    // Reading before an edit matters throughout this test: it brings the entry into the cache, so
    // an outdated one would show at the next read.
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("toPage"), 1);
    engine::GlobalsAccess().setGlobal(7, "toPage");
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("toPage"), 7);
    // Asked for while absent, so that a remembered miss would show once the key is set.
    EXPECT_TRUE(engine::GlobalsAccess::globalValue("a new key").isNull());
    engine::GlobalsAccess().setGlobal("set later", "a new key");
    EXPECT_EQ(engine::GlobalsAccess::stringGlobal("a new key"), "set later");
    // Removes the entry through the reference, without GlobalsAccess taking part; the next read
    // must not use the value found earlier.
    LotvaneGlobals::getPreferencesValue().erase("toPage");
    EXPECT_TRUE(engine::GlobalsAccess::globalValue("toPage").isNull());
    // The new dictionary lacks "a new key", and the flag read below gives false for a name that is
    // not there.
    LotvaneGlobals::setPreferencesValue(Dictionary{{"toPage", 3}});
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("toPage"), 3);
    EXPECT_FALSE(engine::GlobalsAccess::boolGlobal("a new key"));

    // Names spelled into one buffer, as a caller composing keys does: the
    // same text address and length never answer for another name.
    LotvaneGlobals::setPreferencesValue(Dictionary{{"saveFileType1", 11}, {"saveFileType2", 12}, {"toPage", 4}});
    std::string name = "saveFileType1";
    EXPECT_EQ(engine::GlobalsAccess::intGlobal(name), 11);
    // Replacing a character in place leaves the string's address and length as they were, so a
    // cache that trusted those two would still answer 11.
    name.back() = '2';
    EXPECT_EQ(engine::GlobalsAccess::intGlobal(name), 12);
    name.back() = '3';
    EXPECT_TRUE(engine::GlobalsAccess::globalValue(name).isNull());
    // Back to the first name after a miss at the same address: the miss must not be remembered for
    // it.
    name.back() = '1';
    EXPECT_EQ(engine::GlobalsAccess::intGlobal(name), 11);
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("toPage"), 4);
    // Replaced and edited dictionaries: nothing found before is read again.
    LotvaneGlobals::setPreferencesValue(Dictionary{{"saveFileType1", 21}, {"toPage", 5}});
    // The buffer still spells saveFileType1, last read as 11; 21 shows that the value was looked
    // up again.
    EXPECT_EQ(engine::GlobalsAccess::intGlobal(name), 21);
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("toPage"), 5);
    LotvaneGlobals::getPreferencesValue().erase("saveFileType1");
    EXPECT_TRUE(engine::GlobalsAccess::globalValue(name).isNull());
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("toPage"), 5);
}

}  // namespace
