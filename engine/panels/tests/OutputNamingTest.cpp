/*
 * Checks the names built from four components per panel, first by calling the string functions
 * directly and then through the controls of the main window. Settings are stored under a prefix,
 * rename or save, and the functions join the text of each component in order. A real name takes
 * its values from the document status, the file sequence and the serial numbers, while an example
 * uses placeholders and the start setting. OutputNaming prepares the defaults and an open document
 * of five pages. NamingPanels adds the loaded interface, and its tests store their settings before
 * they call a panel's load method and read the controls.
 */
#include "cocoa/Find.h"
#include "engine/panels/OutputNaming.h"

#include <gtest/gtest.h>

#include "WindowTestFixture.h"
#include "cocoa/Button.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "profiles9/Profiles.h"

namespace enginetest {
namespace {

using engine::GetFormattedPageRangeString;
using engine::GetRenameAtPrintString;
using engine::GetSaveToFileString;
using engine::LotvaneRenameAtPrint;
using engine::LotvaneSaveToFile;

// The last layout field is 1 here and 0 in the test whose page list does not begin with master
// pages. The page names passed in are those of document pages only.
FakeProject namedPages(const std::string& name, std::vector<std::string> pages) {
    FakeLayout layout{"Cover", std::move(pages), 1};
    return FakeProject{name, {layout}};
}

class OutputNaming : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        loadDefaults();
        // Roman page names differ from page positions, so a result such as "ii-iv" proves that
        // positions 2 and 4 were turned into names.
        host.addOpenDocument(namedPages("Brochure.qxp", {"i", "ii", "iii", "iv", "v"}));
        // The status is filled by hand to agree with the open document, because the name functions
        // read project and layout from it.
        engine::G_DOCSTATUS.projectName = "Brochure.qxp";
        engine::G_DOCSTATUS.layoutName = "Cover";
    }
    // Only the first component set; the others hold nothing.
    static void onlyComponent(const std::string& prefix, long type) {
        set(prefix + "FileType1", type);
        // The defaults fill all four components with layout, custom text, serial number and
        // extension, so the other three have to be zeroed or their text would be appended to the
        // one under test.
        for (int i = 2; i <= 4; ++i) set(prefix + "FileType" + std::to_string(i), 0);
    }
};

TEST_F(OutputNaming, ComponentsForOutputAndExample) {
    engine::G_FILESEQUENCE = 7;
    // The two serial numbers differ so that a mix-up would show: the rename name must give 042
    // from the first, not 043 from the second.
    engine::G_SERIALNUMBERS = {42, 43};
    set("renameSerialNumberStart", 5);
    set("renameCustomString1", "_x_");
    // Types 6 and 8 show how the two columns part. The real name pads the current values 7 and 42
    // to three digits, whereas the example gives 001 for the sequence and 005 from the start
    // setting.
    const struct {
        long type;
        const char* output;
        const char* example;
    } cases[] = {
        {0, "", ""},
        {1, "", ""},  // a separator line of the pop-up
        {2, "Brochure", "[Project]"},
        {3, "Cover", "[Layout]"},
        {4, "Brochure_Cover", "[Project]_[Layout]"},
        {6, "007", "001"},
        {7, "i-v", "1-X"},
        {8, "042", "005"},
        {10, "jdoe", "jdoe"},
        {12, ".qxp", ".qxp"},
        {14, "_x_", "_x_"},
        {15, "", ""},  // outside the table
        {-3, "", ""},
    };
    // With a single component set, the whole result is that component's text, so each row checks
    // one type in isolation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        onlyComponent("rename", c.type);
        EXPECT_EQ(GetRenameAtPrintString(false), c.output);
        EXPECT_EQ(GetRenameAtPrintString(true), c.example);
    }
}

TEST_F(OutputNaming, NamesFromTheDefaults) {
    // Layout name, "_", a three-digit serial number and the extension.
    EXPECT_EQ(GetRenameAtPrintString(false), "Cover_000.qxp");
    // The output type is PDF by default, which is why the save name ends in .pdf before the
    // setting is changed to 0.
    EXPECT_EQ(GetSaveToFileString(false), "Cover_000.pdf");
    set("saveOutputType", 0);
    EXPECT_EQ(GetSaveToFileString(false), "Cover_000.ps");
    // The example swaps the layout for its placeholder but keeps real digits, here the default
    // start of 0 padded to three places.
    EXPECT_EQ(GetSaveToFileString(true), "[Layout]_000.ps");
    // The save panel counts with its own serial number.
    engine::G_SERIALNUMBERS = {3, 9};
    EXPECT_EQ(GetRenameAtPrintString(false), "Cover_003.qxp");
    EXPECT_EQ(GetSaveToFileString(false), "Cover_009.ps");
}

// Covers an empty name, the limits of padding and the source of the example's serial number.
TEST_F(OutputNaming, EdgeCases) {
    // When no component is set, the result is an empty string with no extension added.
    for (int i = 1; i <= 4; ++i) set("renameFileType" + std::to_string(i), 0);
    EXPECT_EQ(GetRenameAtPrintString(false), "");

    onlyComponent("rename", 8);
    engine::G_SERIALNUMBERS.renameAtPrint = 7;
    set("renameLeadingZeros", 0);
    // A width of 0 means no padding, so 7 stays a single digit.
    EXPECT_EQ(GetRenameAtPrintString(false), "7");
    engine::G_SERIALNUMBERS.renameAtPrint = 12345;
    set("renameLeadingZeros", 3);
    // The setting is a minimum width: a five-digit number under a width of 3 is neither cut nor
    // padded.
    EXPECT_EQ(GetRenameAtPrintString(false), "12345");

    // The example shows where the next run starts, not where this one is.
    set("renameSerialNumberStart", 20);
    // The current serial number is still 12345 here. The example ignores it and pads the start
    // value 20 to 020.
    EXPECT_EQ(GetRenameAtPrintString(true), "020");

    // A three-character range text padded to five.
    onlyComponent("rename", 7);
    set("renameLeadingZeros", 5);
    set("pageType", 2);
    set("pageRangeString", "4-6");
    // The width counts characters of the text, not digits of a number: "4-6" has three, so two
    // zeros are put in front to make five.
    EXPECT_EQ(GetRenameAtPrintString(false), "004-6");
}

// Type 0 stands for all pages, 1 for from-to and 2 for free text. Positions count from 1, and a
// from-to range that leaves the document falls back to all pages: 3 to 9 in a document of five
// gives "i-v". The example skips that check and prints "3-9", and free text is returned as it is
// in both forms.
TEST_F(OutputNaming, FormattedPageRange) {
    const struct {
        const char* what;
        long type;
        bool example;
        long from, to;
        const char* text;
        const char* expected;
    } cases[] = {
        {"all pages", 0, false, 1, 1, "", "i-v"},
        {"all pages, example", 0, true, 1, 1, "", "1-X"},
        {"from-to", 1, false, 2, 4, "", "ii-iv"},
        {"one page", 1, false, 3, 3, "", "iii"},
        {"beyond the document: all pages", 1, false, 3, 9, "", "i-v"},
        {"before the document: all pages", 1, false, 0, 2, "", "i-v"},
        {"from-to, example", 1, true, 3, 9, "", "3-9"},
        {"range text", 2, false, 1, 1, "iii-v", "iii-v"},
        {"range text, example", 2, true, 1, 1, "2,4", "2,4"},
        {"unknown type", 5, false, 1, 1, "x", ""},
    };
    // Each row runs against the same open document, so only the arguments decide the result.
    for (const auto& c : cases)
        EXPECT_EQ(GetFormattedPageRangeString(c.type, c.example, c.from, c.to, c.text), c.expected) << c.what;

    // One page: its name alone, without a hyphen.
    host.addOpenDocument(namedPages("Card.qxp", {"A1"}));
    // The document added last is the one whose page names are read, although the first is still in
    // the host.
    EXPECT_EQ(GetFormattedPageRangeString(0, false, 1, 1, ""), "A1");
    // The example for all pages is fixed text and does not shrink for a document of one page.
    EXPECT_EQ(GetFormattedPageRangeString(0, true, 1, 1, ""), "1-X");
}

TEST_F(OutputNaming, PageNamesWithoutMasterPageOffset) {
    // A host whose page list does not begin with the master pages.
    host.addOpenDocument(FakeProject{"Flyer.qxp", {FakeLayout{"L", {"a", "b", "c"}, 0}}});
    // With the flag off, a position maps straight onto the host's list, so 2 and 3 give b and c.
    // Skipping a leading entry would shift both names by one.
    engine::PanelProfile profile = profiles9::lotvane9PanelProfile();
    profile.pageNamesAfterMasterPages = false;
    engine::setPanelProfile(profile);
    EXPECT_EQ(GetFormattedPageRangeString(1, false, 2, 3, ""), "b-c");
}

// The save extension follows the output type, 0 for .ps and 1 for .pdf. The rename extension comes
// from the project name and stays .qxp whatever that setting holds.
TEST_F(OutputNaming, ExtensionFollowsOutputType) {
    onlyComponent("save", 12);
    set("saveOutputType", 0);
    EXPECT_EQ(GetSaveToFileString(false), ".ps");
    set("saveOutputType", 1);
    EXPECT_EQ(GetSaveToFileString(false), ".pdf");
    onlyComponent("rename", 12);
    EXPECT_EQ(GetRenameAtPrintString(false), ".qxp");
}

TEST_F(OutputNaming, PrintJobName) {
    // A new request is built on each call, so a setting changed between two calls shows in the
    // next result.
    auto jobName = [] {
        return engine::LotvanePrint::sharedPrintInstance().outputRequest(engine::OutputKind::print, "").jobName;
    };
    // Plain print or save: the request leaves the host's name.
    for (std::uint32_t kind : {0u, 1u}) {
        engine::G_DOCSTATUS.outputKind = kind;
        EXPECT_EQ(jobName(), std::nullopt);
    }
    // Kinds 2 and 3 take the rename name, built from the defaults: layout, underscore, serial
    // number and extension.
    for (std::uint32_t kind : {2u, 3u}) {
        engine::G_DOCSTATUS.outputKind = kind;
        EXPECT_EQ(jobName(), "Cover_000.qxp");
    }

    // The request carries the whole name; the host's record cuts it.
    onlyComponent("rename", 14);
    // The name is 308 bytes long: 300 letters, one character of four UTF-8 bytes and four more
    // letters. A cut by length anywhere before the request would lose the end or split that
    // character.
    const std::string longName = std::string(300, 'a') + "\xF0\x9F\x98\x80" + "tail";
    set("renameCustomString1", longName);
    // The output kind is still 3 from the loop above, which is what makes the request carry a name
    // at all.
    EXPECT_EQ(jobName(), longName);
}

// ---- the panels in the main window ----

class NamingPanels : public OutputNaming {
protected:
    // The base class runs first so that defaults, document and status exist before the interface
    // is loaded.
    void SetUp() override {
        OutputNaming::SetUp();
        loadInterface();
        window().makeKeyAndOrderFront(nullptr);
    }
    cocoa::Window& window() { return cocoa::findWindow("mainWindow"); }
    template <class T>
    T& control(const std::string& id) {
        // The search is confined to the main window, so an equal identifier in another window
        // cannot be picked up.
        return cocoa::findControl<T>(id, "mainWindow");
    }
    LotvaneRenameAtPrint& rename() { return LotvaneRenameAtPrint::sharedRenameAtPrintInstance(); }
};

TEST_F(NamingPanels, SerialFieldsNeedASerialComponent) {
    set("activateRenameAtPrint", true);
    set("renameFileType3", 0);  // the defaults' serial number component
    // Loading copies the stored settings into the controls and sets their enabled state, so it has
    // to follow the two changes above.
    rename().loadRenameAtPrintControls();

    auto& start = control<cocoa::TextField>("renameSerialNumberStartTextField");
    auto& step = control<cocoa::TextField>("renameSerialNumberStepTextField");
    EXPECT_FALSE(start.isEnabled());
    EXPECT_FALSE(step.isEnabled());
    EXPECT_EQ(control<cocoa::TextField>("renameSerialStartLabel").textColor(), cocoa::Color::disabledControlText);
    // The leading zeros follow the switch alone.
    EXPECT_TRUE(control<cocoa::TextField>("renameLeadingZerosTextField").isEnabled());

    // Choosing a type in any one component is enough to enable the serial fields. This one
    // replaces the underscore text with the serial number.
    user().choosePopUpItem("renameFileType2PopUp", "Serial Number", "mainWindow");
    EXPECT_EQ(get("renameFileType2"), foundation::Value(8));
    EXPECT_TRUE(start.isEnabled());
    EXPECT_TRUE(step.isEnabled());
    EXPECT_EQ(control<cocoa::TextField>("renameSerialStepLabel").textColor(), cocoa::Color::black);
    // Component 1 gives [Layout], 2 now gives 000, 3 is empty and 4 gives .qxp, which explains the
    // missing underscore.
    EXPECT_EQ(control<cocoa::TextField>("renameExampleTextField").stringValue(), "[Layout]000.qxp");
}

TEST_F(NamingPanels, SwitchEnablesAndColoursThePanel) {
    rename().loadRenameAtPrintControls();  // switch off by default
    auto& popUp = control<cocoa::PopUpButton>("renameFileType1PopUp");
    auto& example = control<cocoa::TextField>("renameExampleTextField");
    auto& sample = control<cocoa::TextField>("renameStatic1TextField");
    EXPECT_FALSE(popUp.isEnabled());
    EXPECT_EQ(example.textColor(), cocoa::Color::disabledControlText);
    // With the switch off the samples are hidden, whereas the pop-ups stay visible but disabled.
    EXPECT_TRUE(sample.isHidden());

    // One click stores the setting and refreshes the whole panel; no second load is needed for the
    // checks below.
    user().setCheckBox("activateRenameAtPrintButton", true, "mainWindow");
    EXPECT_TRUE(get("activateRenameAtPrint").boolValue());
    EXPECT_TRUE(popUp.isEnabled());
    EXPECT_EQ(example.textColor(), cocoa::Color::darkGray);
    EXPECT_EQ(control<cocoa::TextField>("renameNumber1TextField").textColor(), cocoa::Color::black);
    EXPECT_FALSE(sample.isHidden());
    EXPECT_EQ(sample.stringValue(), "[Layout]");
    // Component 2 is custom text: its field shows instead of a sample.
    EXPECT_FALSE(control<cocoa::TextField>("renameCustomString2TextField").isHidden());
    EXPECT_TRUE(control<cocoa::TextField>("renameStatic2TextField").isHidden());
    EXPECT_EQ(example.stringValue(), "[Layout]_000.qxp");
}

TEST_F(NamingPanels, TypingUpdatesSettingsAndExample) {
    set("activateRenameAtPrint", true);
    rename().loadRenameAtPrintControls();
    user().replaceText("renameCustomString2TextField", "-v", "mainWindow");
    EXPECT_EQ(get("renameCustomString2"), foundation::Value("-v"));
    // Only the underscore of component 2 changes to -v, while the other three parts keep their
    // defaults.
    EXPECT_EQ(control<cocoa::TextField>("renameExampleTextField").stringValue(), "[Layout]-v000.qxp");

    user().replaceText("renameLeadingZerosTextField", "5", "mainWindow");
    EXPECT_EQ(get("renameLeadingZeros"), foundation::Value(5));
    user().replaceText("renameSerialNumberStartTextField", "12", "mainWindow");
    EXPECT_EQ(get("renameSerialNumberStart"), foundation::Value(12));
    // The width of 5 and the start of 12 combine to 00012.
    EXPECT_EQ(control<cocoa::TextField>("renameExampleTextField").stringValue(), "[Layout]-v00012.qxp");

    // The field's formatter refuses what is not a number in range.
    const long beeps = user().beepCount();
    // One refused character gives one beep, and the stored step keeps its default of 1.
    user().typeText("renameSerialNumberStepTextField", "x", "mainWindow");
    EXPECT_EQ(user().beepCount(), beeps + 1);
    EXPECT_EQ(get("renameSerialNumberStep"), foundation::Value(1));
}

TEST_F(NamingPanels, OutputTypeChangesTheExtension) {
    set("activateSaveToFile", true);
    LotvaneSaveToFile::sharedSaveToFileInstance().loadSaveToFileControls();
    // Component 4 is the extension by default, so its sample reacts to the output type.
    auto& sample = control<cocoa::TextField>("saveStatic4TextField");
    EXPECT_EQ(sample.stringValue(), ".pdf");
    user().choosePopUpItem("saveOutputTypePopUp", "PostScript", "mainWindow");
    EXPECT_EQ(get("saveOutputType"), foundation::Value(0));
    EXPECT_EQ(sample.stringValue(), ".ps");
    EXPECT_EQ(control<cocoa::TextField>("saveExampleTextField").stringValue(), "[Layout]_000.ps");
    // The output-style controls follow the output type.
    EXPECT_EQ(control<cocoa::Control>("printerStyleLabel").stringValue(), "Print Style:");
}

}  // namespace
}  // namespace enginetest
