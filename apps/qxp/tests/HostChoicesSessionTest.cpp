// What the qxp runner lets a session choose of the host and see of the
// user's world: a host that refuses dialog codes or withholds a function
// group, the dialog generation's settings record as it was loaded, the
// workspace's opens and reveals and the front application in `dump events`,
// separators in `dump context-menu`, and a HOME given relative to the
// current folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "QxpPlay.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/SettingsRecord.h"

namespace {

namespace fs = std::filesystem;

using qxptest::kBundle7;
using qxptest::kBundle9;
using qxptest::Outcome;

// Checks how the runner's options and the stored settings file shape a session, by comparing exit
// status, error text and dumps. Tests of the older dialog go through runGeneration7(), which fixes
// version, home and XTension and appends a test's extra options; the others call run() with a
// complete list. Settings tests build a record in memory, put it on disk with writePrefs() and
// then start a new session, since a dump shows what that session loaded. All sessions run inside
// the test process, so the current folder and the environment are shared with them.
class HostChoices : public testsupport::ProcessTest {
protected:
    Outcome run(const std::string& script, std::vector<std::string> args) { return qxptest::play(args, script); }

    Outcome runGeneration7(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--version", "9", "--home", home(), "--xtension", kBundle7};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(script, args);
    }

    // This has to agree with the home and the "--version 9" that runGeneration7() passes. If the
    // two drift apart, the session reports the file as missing and shows defaults.
    std::string prefsFile() const {
        return home() + "/Library/Preferences/Quark/QuarkXPress 9/Corvel Lotvane 7.0 Prefs";
    }

    // The folder may not exist yet, so it is made first. Opening the stream truncates an earlier
    // file, which is what lets a shorter record replace a longer one, and the temporary stream
    // closes at the end of the statement, so the bytes are on disk before the next session reads
    // them.
    void writePrefs(const std::vector<std::uint8_t>& bytes) const {
        fs::create_directories(fs::path(prefsFile()).parent_path());
        std::ofstream(prefsFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Group numbers are given both in hexadecimal and in decimal, so both spellings are covered.
TEST_F(HostChoices, AHostThatRefusesWhatTheXTensionNeedsKeepsItOut) {
    struct Case {
        std::vector<std::string> args;
        const char* refusal;
    };
    // The generation-7 XTension takes five dialog codes in its hooks and
    // needs the preferences-file and data-exchange groups at setup.
    const Case cases[] = {
        {{"--dialog-codes", "4"}, "refused to load at hooks"},
        {{"--dialog-codes", "0"}, "refused to load at hooks"},
        {{"--without-group", "0x1031"}, "refused to load at setup"},
        {{"--without-group", "4144"}, "refused to load at setup"},  // 0x1030, data exchange
    };
    for (const Case& c : cases) {
        const Outcome o = runGeneration7("dump menu File\n", c.args);
        // An XTension that is kept out does not fail the session: the status stays 0, the refusal
        // goes to the error text, and the menu lacks its item.
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(has(o.err, c.refusal)) << c.args[1] << ": " << o.err;
        EXPECT_FALSE(has(o.out, "Corvel Lotvane...")) << o.out;
    }
    // Enough codes, and a group no XTension asks for, leave it in.
    const Outcome o = runGeneration7("dump menu File\n", {"--dialog-codes", "5", "--without-group", "0x7F01"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(has(o.out, "\"Corvel Lotvane...\" tag")) << o.out;
}

// Status 2 stands for refused arguments, as against 1 for a failed script. The bad values include
// 0x100000000, the first number that does not fit in 32 bits, and "0x" with no digits after it. In
// the last case the option is followed directly by the "-" that play() appends.
TEST_F(HostChoices, WrongHostChoicesAreRefused) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--dialog-codes", "-1"},
                                                                  {"--dialog-codes", "many"},
                                                                  {"--dialog-codes", "5000000"},
                                                                  {"--without-group", "0"},
                                                                  {"--without-group", "0x"},
                                                                  {"--without-group", "0x100000000"},
                                                                  {"--without-group", "prefs"},
                                                                  {"--without-group"}}) {
        const Outcome o = run("", args);
        EXPECT_EQ(o.status, 2) << args[0];
        EXPECT_TRUE(has(o.err, "usage: qxp")) << o.err;
    }
}

TEST_F(HostChoices, TheSettingsDumpShowsTheRecordAsTheXTensionLoadsIt) {
    const auto& generation = xtension7::generation7Settings();
    // No file yet: the defaults.
    Outcome o = runGeneration7("dump settings\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with("settings file \"Corvel Lotvane 7.0 Prefs\" missing: defaults\n")) << o.out;
    EXPECT_TRUE(has(o.out, "\nrenameCustomText2 \"_\"\n")) << o.out;
    EXPECT_TRUE(has(o.out, "\npreflightMinimumResolution 300\n")) << o.out;
    EXPECT_TRUE(has(o.out, "\ndocuments 0\n")) << o.out;

    // A sound file: its values, its list.
    xtension7::SettingsRecord record(generation, *generation.record);
    // The defaults must be stored before the setters run; afterwards they would overwrite the
    // values set here.
    record.storeDefaults();
    record.setFlag("renameOn", true);
    record.setText("renameCustomText1", "Proof\x8A");  // Mac Roman a-umlaut
    // The number is fixed-point with 16 fraction bits: 0x18000 is 98304, and 98304 / 65536 = 1.5,
    // the value the dump is expected to show.
    record.setNumber("renameSerialStep", 0x00018000);
    carbon::FSSpec spec;
    spec.vRefNum = -1;
    spec.parID = 42;
    spec.name = foundation::Str63::fromUtf8("Brochure.qxp");
    record.setDocument(0, {spec, true, false});
    // The document's slot and the count are set separately. Slots count from 0, whereas the dump
    // numbers its documents from 1.
    record.setNumber("documentCount", 1);
    const auto sound = std::vector<std::uint8_t>(record.bytes().begin(), record.bytes().end());
    writePrefs(sound);
    o = runGeneration7("dump settings\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with("settings file \"Corvel Lotvane 7.0 Prefs\" taken\nrenameOn 1\n")) << o.out;
    // The record holds the umlaut as the single byte 8A; the dump is UTF-8, where the same letter
    // is the two bytes C3 A4.
    EXPECT_TRUE(has(o.out, "\nrenameCustomText1 \"Proof\xC3\xA4\"\n")) << o.out;
    EXPECT_TRUE(has(o.out, "\nrenameSerialStep 1.5\n")) << o.out;
    EXPECT_TRUE(has(o.out, "\ndocuments 1\ndocument 1 volume -1 folder 42 name \"Brochure.qxp\" selected\n")) << o.out;

    // A damaged file and a file of another length leave the defaults.
    auto damaged = sound;
    // Only one byte changes and the length stays right, so the file has to be rejected for its
    // content.
    damaged[generation.record->field("saveFileFormat").offset] = 7;
    writePrefs(damaged);
    o = runGeneration7("dump settings\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with("settings file \"Corvel Lotvane 7.0 Prefs\" damaged: ")) << o.out;
    // The stored renameOn was 1. Seeing 0 shows that the whole record is dropped in favour of the
    // defaults, not just the bad field.
    EXPECT_TRUE(has(o.out, ": defaults\nrenameOn 0\n")) << o.out;
    // One byte short of the full record: 1499088 - 1 = 1499087, the two numbers the message must
    // name.
    writePrefs(std::vector<std::uint8_t>(sound.begin(), sound.end() - 1));
    o = runGeneration7("dump settings\n");
    EXPECT_TRUE(has(o.out, "damaged: 1499087 bytes, not 1499088: defaults\n")) << o.out;

    // Hosts whose XTensions keep no record.
    o = run("dump settings\n", {"--home", home(), "--xtension", kBundle9});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(has(o.err, "only the XTensions of QuarkXPress 9 and 8 keep a settings record")) << o.err;
}

TEST_F(HostChoices, EventsShowRevealsAndTheFrontApplicationAndTheMenuItsSeparators) {
    const std::string docs = home() + "/docs";
    fs::create_directories(docs);
    fs::copy_file(std::string(LOTVANE_SOURCE_DIR) + "/examples/Brochure.qxp", docs + "/Brochure.qxp");
    // The context menu is dumped before an item is chosen from it, while it is still open. The
    // events are dumped last, so the reveal caused by the choice must be the final line of the
    // output.
    const Outcome o = run("menu \"Utilities/Corvel Lotvane...\"\nfiles \"" + docs +
                              "/Brochure.qxp\"\nclick fileListAddButton\n"
                              "context-menu fileListTableView 1\ndump context-menu\nchoose-menu \"Show in Finder\"\n"
                              "dump events\nclick doneButton\n",
                          {"--home", home(), "--xtension", kBundle9});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.out,
                    "item \"Add Documents...\"\nseparator\nitem \"Remove\"\nitem \"Remove All\"\nseparator\n"
                    "item \"Show in Finder\"\n"))
        << o.out;
    EXPECT_TRUE(has(o.out, "front \"QuarkXPress 2016\"\nopen panel")) << o.out;
    EXPECT_TRUE(o.out.ends_with("reveal \"" + docs + "/Brochure.qxp\"\n")) << o.out;
}

TEST_F(HostChoices, ARelativeHomeIsTakenFromTheCurrentFolder) {
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is changed only around the run. It is
    // put back before the first ASSERT, which returns from the test on failure and would otherwise
    // leave later tests in this folder.
    fs::current_path(home());
    const Outcome o = run("dump settings\n", {"--version", "9", "--home", "relative", "--xtension", kBundle7});
    const char* set = std::getenv("HOME");
    // The text is copied at once because a later change to the environment may invalidate the
    // pointer. An unset HOME becomes an empty string, since a std::string must not be built from
    // null.
    const std::string homeSet = set != nullptr ? set : "";
    fs::current_path(before);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(homeSet, home() + "/relative");
}

}  // namespace
