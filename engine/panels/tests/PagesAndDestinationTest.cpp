// The pages and output styles panel and the destination folder panel as a
// user meets them.

#include <gtest/gtest.h>

#include "PanelsTestFixture.h"

namespace {

namespace fs = std::filesystem;
using enginetest::PanelsFixture;
using Titles = std::vector<std::string>;

// ---- pages and output styles ----

class PagesPanel : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        // The formats are mixed and the list is not sorted, so the tests can tell position from
        // name: the first print style is Proof, although a later one is called Default Print.
        host.styles = {{"Proof", engine::OutputKind::print},
                       {"Default PDF", engine::OutputKind::pdf},
                       {"Press", engine::OutputKind::pdf},
                       {"Default Print", engine::OutputKind::print},
                       {"Screen", engine::OutputKind::pdf}};
    }
    cocoa::PopUpButton& pdfPopUp() { return control<cocoa::PopUpButton>("pdfPresetsPopUp"); }
    cocoa::PopUpButton& printPopUp() { return control<cocoa::PopUpButton>("printerPresetsPopUp"); }
    std::string label(const std::string& id) { return control<cocoa::TextField>(id).stringValue(); }
};

TEST_F(PagesPanel, StylePopUpsListTheDefaultFirstAndReplaceAVanishedStyle) {
    // The host's default of a format is its first style of that format.
    set("pdfPresetName", "Press");
    set("printerPresetName", "Deleted Style");
    pages().loadPagesControls();
    // Each pop-up keeps only the styles of its own format, in the host's order.
    EXPECT_EQ(pdfPopUp().itemTitles(), (Titles{"Default PDF", "Press", "Screen"}));
    EXPECT_EQ(printPopUp().itemTitles(), (Titles{"Proof", "Default Print"}));
    EXPECT_EQ(pdfPopUp().titleOfSelectedItem(), "Press");
    EXPECT_EQ(printPopUp().titleOfSelectedItem(), "Proof");
    // The replacement is written back to the settings, not just shown, while the PDF name that
    // still exists is left alone.
    EXPECT_EQ(get("printerPresetName"), foundation::Value("Proof"));
    EXPECT_EQ(get("pdfPresetName"), foundation::Value("Press"));

    set("activateSaveToFile", true);
    set("saveOutputType", 1);
    // Saving as PDF brings the PDF pop-up into play, and the controls have to be updated before
    // the user can choose from it.
    pages().updatePrinterStylesControls();
    user().choosePopUpItem("pdfPresetsPopUp", "Screen");
    EXPECT_EQ(get("pdfPresetName"), foundation::Value("Screen"));
}

// With no style to fall back on, loading clears both stored names instead of keeping ones that
// cannot be used.
TEST_F(PagesPanel, EmptyStyleCollectionLeavesThePopUpsEmptyAndDisabled) {
    host.styles.clear();
    set("pdfPresetName", "Press");
    set("printerPresetName", "Proof");
    pages().loadPagesControls();
    for (cocoa::PopUpButton* p : {&pdfPopUp(), &printPopUp()}) {
        EXPECT_EQ(p->numberOfItems(), 0);
        EXPECT_FALSE(p->isEnabled());
    }
    EXPECT_EQ(get("pdfPresetName"), foundation::Value(""));
    EXPECT_EQ(get("printerPresetName"), foundation::Value(""));
}

// The PDF controls need both conditions, saving to a file and output type 1. The first row has
// type 1 without saving and still shows the print controls. A missing printer name and an empty
// one both read as Unknown Printer.
TEST_F(PagesPanel, StyleControlsFollowTheOutputTypeAndShowThePrinter) {
    const struct {
        bool saveToFile;
        int outputType;
        std::optional<std::string> printer;
        bool pdf;
        std::string printerText;
    } cases[] = {
        {false, 1, "Office Printer", false, "Current Printer: Office Printer"},
        {true, 0, "Office Printer", false, "Current Printer: Office Printer"},
        {true, 1, "Office Printer", true, ""},
        {false, 1, std::nullopt, false, "Current Printer: Unknown Printer"},
        {false, 1, std::string(), false, "Current Printer: Unknown Printer"},
    };
    for (const auto& c : cases) {
        set("activateSaveToFile", c.saveToFile);
        set("saveOutputType", c.outputType);
        host.printerName = c.printer;
        // The free function reaches the panel by itself, so no load call comes before it in this
        // test.
        engine::UpdatePrinterStylesControls();
        EXPECT_EQ(label("printerStyleLabel"), c.pdf ? "PDF Style:" : "Print Style:");
        EXPECT_EQ(pdfPopUp().isHidden(), !c.pdf);
        EXPECT_EQ(printPopUp().isHidden(), c.pdf);
        EXPECT_EQ(control<cocoa::TextField>("printerTextField").isHidden(), c.pdf);
        // The printer text matters only while its field is shown, so it is not compared for PDF
        // output.
        if (!c.pdf) {
            EXPECT_EQ(label("printerTextField"), c.printerText);
        }
    }
}

TEST_F(PagesPanel, PageTypeEnablesItsFieldsAndTypingStoresTheSettings) {
    set("pageType", 2);
    set("fromPage", 5);
    set("toPage", 3);
    set("pageRangeString", "1-3, 5");
    pages().loadPagesControls();
    EXPECT_EQ(control<cocoa::Matrix>("pageTypeMatrix").selectedRow(), 2);
    EXPECT_EQ(control<cocoa::TextField>("rangeTextField").stringValue(), "1-3, 5");
    // A start page after the end page, here 5 and 3, is shown as stored; loading does not swap or
    // correct the two.
    EXPECT_EQ(control<cocoa::TextField>("fromTextField").stringValue(), "5");
    EXPECT_EQ(control<cocoa::TextField>("pagesMainTitle").backgroundStyle(), cocoa::BackgroundStyle::raised);

    const struct {
        long row;
        bool fromTo;
        bool range;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    // The selected row number is stored directly as the page type. Row 0 disables all three
    // fields, row 1 enables from and to, and row 2 enables the range.
    for (const auto& c : cases) {
        user().selectMatrixRow("pageTypeMatrix", c.row);
        EXPECT_EQ(get("pageType"), foundation::Value(c.row));
        EXPECT_EQ(control<cocoa::TextField>("fromTextField").isEnabled(), c.fromTo);
        EXPECT_EQ(control<cocoa::TextField>("toTextField").isEnabled(), c.fromTo);
        EXPECT_EQ(control<cocoa::TextField>("rangeTextField").isEnabled(), c.range);
    }

    // The range text is stored exactly as typed, with its signs and spaces. The loop ended on row
    // 2, so the field is enabled.
    user().replaceText("rangeTextField", "+2 - +4");
    EXPECT_EQ(get("pageRangeString"), foundation::Value("+2 - +4"));
    // The to field accepts typing only after row 1 is selected.
    user().selectMatrixRow("pageTypeMatrix", 1);
    user().replaceText("toTextField", "12");
    EXPECT_EQ(get("toPage"), foundation::Value(12));
    // The fields take digits only, within 1..9999.
    const long beeps = user().beepCount();
    user().typeText("copiesTextField", "x");
    // The field holds 12, so typing 3 and 4 makes 1234. The 5 would make 12345, above 9999, and is
    // refused with the second beep; the first came from the x.
    user().typeText("toTextField", "345");
    EXPECT_EQ(user().beepCount(), beeps + 2);
    EXPECT_EQ(get("toPage"), foundation::Value(1234));
    EXPECT_EQ(get("numberOfCopies"), foundation::Value(1));
}

// ---- the destination folder ----

class DestinationFolder : public PanelsFixture {
protected:
    std::string pathText() { return control<cocoa::TextField>("destFolderPathTextField").stringValue(); }
    bool openEnabled() { return control<cocoa::Button>("openDestinationFolderButton").isEnabled(); }
    // Both settings are written because a path counts only together with its flag.
    void store(const std::string& path) {
        set("destFolderSpecified", true);
        set("destFolderPath", path);
    }
    // A refused folder has to be cleared everywhere at once: the text, the flag, the stored path
    // and the Open button. If one were left behind, the panel and the settings would disagree.
    void expectNotSpecified(const std::string& why) {
        EXPECT_EQ(pathText(), "Not specified") << why;
        EXPECT_FALSE(get("destFolderSpecified").boolValue()) << why;
        EXPECT_EQ(get("destFolderPath"), foundation::Value("")) << why;
        EXPECT_FALSE(openEnabled()) << why;
    }
};

TEST_F(DestinationFolder, StoredFolderIsKeptOnlyWhileItIsAFolderOutsideTheTrash) {
    const std::string out = folder("out");
    store(out);
    destination().loadDestinationFolderControls();
    EXPECT_EQ(pathText(), out);
    EXPECT_TRUE(openEnabled());
    user().click("openDestinationFolderButton");
    // Open hands the folder to the file viewer exactly once.
    EXPECT_EQ(user().filesRevealed(), (std::vector<std::string>{out}));

    const std::string deleted = folder("gone");
    // The folder is made and then removed, which leaves a well-formed absolute path with nothing
    // behind it.
    fs::remove(deleted);
    fs::create_directories(home_ + "/.Trash/old out");
    fs::create_directories(root_ + "/link");
    // The path through this link does not contain the Trash's own name, so comparing the text
    // alone would miss it; the link has to be resolved first.
    fs::create_symlink(home_ + "/.Trash", root_ + "/link/trash");
    const struct {
        std::string path;
        const char* why;
    } refused[] = {
        {deleted, "deleted"},
        {home_ + "/.Trash/old out", "in the Trash"},
        {home_ + "/.Trash", "the Trash itself"},
        {root_ + "/link/trash/old out", "in the Trash through a link"},
        {file("a file.pdf"), "a file"},
        {"", "empty"},
        // Existing folders, but named relative to the working folder.
        {fs::relative(out).string(), "relative"},
        {".", "the working folder"},
    };
    // Each refusal clears the settings, so the path is stored anew on every pass.
    for (const auto& r : refused) {
        store(r.path);
        destination().loadDestinationFolderControls();
        expectNotSpecified(r.why);
    }

    // A path without the specified flag is no folder either.
    set("destFolderSpecified", false);
    set("destFolderPath", out);
    // The path here is the valid folder from the start of the test, so the missing flag is the
    // only reason for refusal.
    destination().loadDestinationFolderControls();
    expectNotSpecified("not specified");
}

TEST_F(DestinationFolder, ChoosingAFolderAndCancellingTheOpenPanel) {
    const std::string first = folder("first");
    // The answer is queued before the click, because the open panel runs and ends inside the
    // button's action.
    user().answerNextOpenPanel({first});
    user().click("destFolderButton");
    EXPECT_EQ(pathText(), first);
    EXPECT_TRUE(get("destFolderSpecified").boolValue());
    // This has to be an assertion that ends the test, since the lines below index the first panel
    // shown.
    ASSERT_EQ(user().panelsShown().size(), 1u);
    EXPECT_EQ(user().panelsShown()[0].message, "Choose a folder:");
    EXPECT_FALSE(user().panelsShown()[0].canChooseFiles);
    EXPECT_TRUE(user().panelsShown()[0].canChooseDirectories);
    EXPECT_FALSE(user().panelsShown()[0].allowsMultipleSelection);

    // Cancelling leaves the earlier choice in both the settings and the text field.
    user().cancelNextOpenPanel();
    user().click("destFolderButton");
    EXPECT_EQ(get("destFolderPath"), foundation::Value(first));
    EXPECT_EQ(pathText(), first);
}

TEST_F(DestinationFolder, DropAreaTakesExactlyOneFolderThatIsNoPackage) {
    // A folder is stored beforehand so that a refused drop can be seen to leave it untouched; with
    // an empty setting a wrongly cleared path would go unnoticed.
    const std::string kept = folder("kept");
    store(kept);
    destination().loadDestinationFolderControls();
    // Tool.app is a real directory on disk, so being a folder is not enough: a package is refused
    // as well. Two folders are refused together, and neither is picked.
    const struct {
        std::vector<std::string> paths;
        const char* why;
    } refused[] = {
        {{folder("one"), folder("two")}, "two folders"},
        {{file("a.pdf")}, "a file"},
        {{folder("Tool.app")}, "an application package"},
        {{}, "nothing"},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(user().dropFiles("destinationFolderDroppingArea", r.paths)) << r.why;
        EXPECT_EQ(get("destFolderPath"), foundation::Value(kept)) << r.why;
    }
    const std::string dropped = folder("dropped");
    EXPECT_TRUE(user().dropFiles("destinationFolderDroppingArea", {dropped}));
    EXPECT_EQ(pathText(), dropped);
    EXPECT_TRUE(get("destFolderSpecified").boolValue());
    // The drop has to end the highlight too, because no exit call follows an accepted drop.
    EXPECT_FALSE(engine::highlightRect);
}

TEST_F(DestinationFolder, DragHighlightDrawsTheOrangeBorderOverTheWholeArea) {
    // The highlight flag is a global of the engine, not a member of the view, so it is read
    // separately from the area.
    auto& area = control<engine::LotvaneDropView>("destinationFolderDroppingArea");
    cocoa::Pasteboard& pb = cocoa::Pasteboard::drag();
    pb.declareTypes({cocoa::FilenamesPboardType});
    pb.setFileNames({folder("over")});
    cocoa::DraggingInfo drag(pb, nullptr, cocoa::DragOperationCopy);

    EXPECT_EQ(area.draggingEntered(drag), cocoa::DragOperationCopy);
    EXPECT_TRUE(engine::highlightRect);
    // Entering only sets the flag. The border appears when the area is next drawn.
    area.drawRect(area.bounds());
    ASSERT_TRUE(area.lastDrawnBorder());
    EXPECT_EQ(area.lastDrawnBorder()->color, cocoa::Color::orange);
    EXPECT_EQ(area.lastDrawnBorder()->width, 3);
    // A redraw of 10 by 10 does not cover the bounds, so no border is drawn even though the flag
    // is still set. The recorded border is reset by each draw.
    area.drawRect(cocoa::Rect(0, 0, 10, 10));  // a part of the area only
    EXPECT_FALSE(area.lastDrawnBorder());

    area.draggingExited(&drag);
    EXPECT_FALSE(engine::highlightRect);
    // A full redraw is needed to show that the cleared flag, and not a small rectangle, keeps the
    // border away.
    area.drawRect(area.bounds());
    EXPECT_FALSE(area.lastDrawnBorder());
}

}  // namespace
