// The generation-9 panel driven through the qxp runner as a user drives it:
// the list's context menu and drops, the destination area, the divider and
// the window size, and the settings for warnings and the finishing sound.
// Expectations are what the panel does today; the checks read what a user
// sees (dumps) and what is saved (the preference file).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostTestSupport.h"
#include "QxpPlay.h"

namespace {

namespace fs = std::filesystem;

using qxptest::kBundle9;
const std::string kOpen = "menu \"Utilities/Corvel Lotvane...\"\n";

using qxptest::Outcome;

class UserSession : public ::testing::Test {
protected:
    void SetUp() override {
        docs = home.path() + "/docs";
        fs::create_directories(docs + "/folder");
        fs::create_directories(docs + "/Tool.app/Contents");
        for (const char* name : {"Brochure.qxp", "Poster.qxp", "Logos.qxl"})
            fs::copy_file(std::string(LOTVANE_SOURCE_DIR) + "/examples/" + name, docs + "/" + name);
        std::ofstream(docs + "/notes.txt") << "not a layout\n";
        // A project the host cannot read: opening it fails with a warning.
        std::ofstream(docs + "/Broken.qxp") << "{\"type\": \"project\", \"layouts\": 5}\n";
    }

    std::string doc(const std::string& name) const { return "\"" + docs + "/" + name + "\""; }

    Outcome run(const std::string& script) {
        return qxptest::play({"--home", home.path() + "/home", "--xtension", kBundle9}, script);
    }

    // The panel's saved settings.
    foundation::Value saved(const std::string& key) {
        const auto plist = cf::readPropertyListFile(
            home.path() + "/home/Library/Preferences/com.corvelsoftware.XTension.Lotvane9.Bundle.plist");
        if (!plist) return {};
        if (const foundation::Value* top = plist->find(key)) return *top;
        const foundation::Value* prefs = plist->find("Preferences");
        const foundation::Value* value = prefs != nullptr ? prefs->find(key) : nullptr;
        return value != nullptr ? *value : foundation::Value();
    }

    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    hosttest::TempHome home;
    std::string docs;
};

TEST_F(UserSession, RemoveAllEmptiesTheListAndTheSavedList) {
    const Outcome o = run(kOpen + "drop " + doc("Brochure.qxp") + " " + doc("Poster.qxp") +
                          " on fileListTableView\n"
                          "click doneButton\n" +
                          kOpen +
                          "dump window\n"
                          "context-menu fileListTableView\n"
                          "choose-menu \"Remove All\"\n"
                          "dump window\n"
                          "click doneButton\n");
    ASSERT_EQ(o.status, 0) << o.err;
    // The second session opened on the saved list of two, then emptied it.
    const auto removed = o.out.find("table \"fileListTableView\" rows 0\n");
    ASSERT_NE(removed, std::string::npos) << o.out;
    EXPECT_LT(o.out.find("table \"fileListTableView\" rows 2\n"), removed) << o.out;
    EXPECT_TRUE(has(o.out.substr(removed), "field \"dropFilesHereTextField\" value \"Drop files here\"\n")) << o.out;
    const foundation::Value list = saved("File List");
    ASSERT_TRUE(list.isArray());
    EXPECT_TRUE(list.arrayValue().empty());
    EXPECT_EQ(saved("fileListCount").integerValue(), 0);
}

TEST_F(UserSession, TheListsContextMenuActsOnTheRowClicked) {
    const std::string two = "drop " + doc("Brochure.qxp") + " " + doc("Poster.qxp") + " on fileListTableView\n";
    struct Case {
        const char* what;
        std::string setup;
        std::string click;  // the context-menu line
        std::string items;  // the items as dumped
    };
    const std::string onRow =
        "item \"Add Documents...\"\nseparator\nitem \"Remove\"\nitem \"Remove All\"\nseparator\n"
        "item \"Show in Finder\"\n";
    const std::string offRow =
        "item \"Add Documents...\"\nseparator\nitem \"Remove\" disabled\nitem \"Remove All\"\nseparator\n"
        "item \"Show in Finder\" disabled\n";
    const Case cases[] = {
        {"an empty list", "", "context-menu fileListTableView\n", offRow},
        {"below the rows, even with a selection", two + "select-all fileListTableView\n",
         "context-menu fileListTableView\n", offRow},
        {"on a row by number", two, "context-menu fileListTableView 2\n", onRow},
        {"on a row by its name", two, "context-menu fileListTableView Brochure.qxp\n", onRow},
    };
    for (const Case& c : cases) {
        const Outcome o = run(kOpen + c.setup + c.click + "dump context-menu\nclick doneButton\n");
        ASSERT_EQ(o.status, 0) << c.what << "\n" << o.err;
        EXPECT_EQ(o.out, c.items) << c.what;
    }

    // A disabled item cannot be chosen: the line fails and says why.
    Outcome o = run(kOpen + "context-menu fileListTableView\nchoose-menu Remove\nclick doneButton\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(has(o.err, "-:3: The context menu item \"Remove\" is disabled.")) << o.err;

    // Remove on an unselected row removes that row alone: it became the
    // selection when clicked.
    o = run(kOpen + two +
            "select fileListTableView 1\ncontext-menu fileListTableView Poster.qxp\n"
            "choose-menu Remove\ndump window\nclick doneButton\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.out, "table \"fileListTableView\" rows 1\n    row 1 icon \"qxp\" \"Brochure.qxp\"\n")) << o.out;

    // Nothing opened, nothing to choose from.
    o = run(kOpen + "choose-menu Remove\nclick doneButton\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(has(o.err, "-:2: No context menu is open")) << o.err;
}

TEST_F(UserSession, DropsFollowThePanelsRules) {
    // The list takes every existing file, once; folders and packages are
    // passed over. Kinds are judged later, by the run.
    Outcome o = run(kOpen + "drop " + doc("Brochure.qxp") + " " + doc("notes.txt") + " " + doc("folder") + " " +
                    doc("Tool.app") + " " + doc("Logos.qxl") + " on fileListTableView\n" + "drop " +
                    doc("Brochure.qxp") + " on fileListTableView\n" + "dump window\nclick doneButton\n");
    ASSERT_EQ(o.status, 0) << o.err;
    // The second drop added nothing and left nothing selected.
    EXPECT_TRUE(has(o.out,
                    "table \"fileListTableView\" rows 3\n"
                    "    row 1 icon \"qxp\" \"Brochure.qxp\"\n"
                    "    row 2 icon \"txt\" \"notes.txt\"\n"
                    "    row 3 icon \"qxl\" \"Logos.qxl\"\n"))
        << o.out;

    // The destination area takes exactly one folder that is no package.
    const std::string refused[] = {doc("Brochure.qxp"), doc("Tool.app"), doc("folder") + " " + doc("Tool.app")};
    for (const auto& paths : refused) {
        o = run(kOpen + "drop " + paths +
                " on destinationFolderDroppingArea\ndump window\ndump events\nclick doneButton\n");
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(has(o.out, "field \"destFolderPathTextField\" value \"Not specified\"")) << paths;
        EXPECT_TRUE(o.out.ends_with("on \"destinationFolderDroppingArea\" refused\n")) << o.out;
    }
    o = run(kOpen + "drop " + doc("folder") + " on destinationFolderDroppingArea\ndump window\nclick doneButton\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(has(o.out, "field \"destFolderPathTextField\" value \"" + docs + "/folder\"")) << o.out;
    EXPECT_EQ(saved("destFolderPath").stringValue(), docs + "/folder");
    EXPECT_TRUE(saved("destFolderSpecified").boolValue());
}

TEST_F(UserSession, TheDividerStaysWithinThePaneLimits) {
    // Left pane 294 to 550 wide; the right pane keeps 721 of the split view.
    struct Case {
        std::string setup;
        const char* position;
        const char* expected;
    };
    const Case cases[] = {
        {"", "10", "294"},
        {"", "300", "300"},
        {"", "2000", "303"},  // 1025 wide: 1025 - 1 - 721
        {"resize 1200 900\n", "2000", "478"},
        {"resize 1400 900\n", "2000", "550"},
    };
    for (const Case& c : cases) {
        const Outcome o =
            run(kOpen + c.setup + "drag-divider mainSplitView " + c.position + "\ndump window\nclick doneButton\n");
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(has(o.out, std::string("split \"mainSplitView\" divider ") + c.expected + "\n"))
            << c.setup << c.position << "\n"
            << o.out.substr(0, 200);
    }
}

TEST_F(UserSession, AResizedWindowIsStoredAndReopensAtThatSize) {
    Outcome o = run(kOpen + "resize 300 200\ndump window\nresize mainWindow 1200 900\nclose\nwait 1\n" + kOpen +
                    "dump window\nclick doneButton\n");
    ASSERT_EQ(o.status, 0) << o.err;
    // Held at the minimum size, then stored as the user left it.
    const auto first = o.out.find("  size 1025 x 819\n");
    ASSERT_NE(first, std::string::npos) << o.out;
    EXPECT_NE(o.out.find("  size 1200 x 900\n", first), std::string::npos) << o.out;
    EXPECT_EQ(saved("windowWidth").doubleValue(), 1200);
    EXPECT_EQ(saved("windowHeight").doubleValue(), 900);

    o = run("resize 800 600\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(has(o.err, "-:1: No window is open")) << o.err;
}

TEST_F(UserSession, WarningsAndTheFinishingSoundFollowThePreferences) {
    struct Case {
        const char* sound;
        const char* suppress;
        bool played;
        bool warned;
    };
    const Case cases[] = {
        {"on", "off", true, true},
        {"off", "on", false, false},
        {"off", "off", false, true},
        {"on", "on", true, false},
    };
    for (const Case& c : cases) {
        const Outcome o = run(kOpen + "click openPreferencesButton\nset playSoundWhenFinishedButton " + c.sound +
                              "\nset suppressWarningsButton " + c.suppress + "\nclick closeButton\ndrop " +
                              doc("Brochure.qxp") + " " + doc("Broken.qxp") +
                              " on fileListTableView\nclick printButton\ndump sounds\nwait 3\n"
                              "dump sounds\ndump warnings\nclick doneButton\n");
        ASSERT_EQ(o.status, 0) << o.err;
        const std::string what = std::string("sound ") + c.sound + ", suppress " + c.suppress + "\n" + o.out;
        // The sound plays once, when the run has ended: the dump made while
        // it runs shows none.
        const std::string sound = "sound \"completed.aiff\"\n";
        const auto first = o.out.find(sound);
        EXPECT_EQ(first != std::string::npos, c.played) << what;
        if (first != std::string::npos) {
            EXPECT_EQ(o.out.find(sound, first + 1), std::string::npos) << what;
        }
        EXPECT_EQ(has(o.out, "warning \"Cannot open \\\"" + docs + "/Broken.qxp\\\""), c.warned) << what;
    }
}

TEST_F(UserSession, PastedTextGoesThroughTheFieldsFormatter) {
    const Outcome o = run(kOpen +
                          "paste copiesTextField 12\ndump window\ndump beeps\npaste copiesTextField abc\n"
                          "dump window\ndump beeps\ndump events\nclick doneButton\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto first = o.out.find("field \"copiesTextField\" value \"12\"\n");
    ASSERT_NE(first, std::string::npos) << o.out;
    EXPECT_NE(o.out.find("beeps 0\n", first), std::string::npos);
    // Refused by the number formatter: the text stays and the system beeps.
    const auto second = o.out.find("field \"copiesTextField\" value \"12\"\n", first + 1);
    ASSERT_NE(second, std::string::npos) << o.out;
    EXPECT_NE(o.out.find("beeps 1\n", second), std::string::npos) << o.out;
    EXPECT_TRUE(o.out.ends_with("beeps 1\nfront \"QuarkXPress 2016\"\nbeep\n")) << o.out;
}

}  // namespace
