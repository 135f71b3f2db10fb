// The preflight of a layout: the picture facts judged by the engine's rules
// with this generation's texts, the rows of the preflight list, each
// preflight action, the question's wait, and the saved report.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "FakePreflightHost7.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/Preflight7.h"
#include "xtension7/PrintLog.h"
#include "xtension7/PrintStatus7.h"

namespace {

using namespace xtension7;
using namespace xtension7::testing;

// Runs the preflight over made-up boxes and real picture files and checks the rows it lists, the
// status it returns and the report text. Each Layout holds a fake host, the facts read from it,
// the rows, a scripted window and a fresh record of default settings. A test adds boxes and
// changes settings first, then calls run(), which fills the rows and tells the window of each one.
// Tests of single pictures go through problemsOf, which turns the question off; the tests of
// actions let the scripted window answer it.
SettingsRecord defaults() {
    const SettingsGeneration& g = generation7Settings();
    SettingsRecord record(g, *g.record);
    record.storeDefaults();
    return record;
}

// Answers the question after `waits` events, or ends the wait as the user
// closing the window.
class ScriptedWindow : public PreflightWindow7 {
public:
    // Counts down once per call of waitForAnswer, so 3 means three events without an answer and an
    // answer, or the closing, on the fourth.
    int waits = 0;
    bool PrintLogFlags::*answer = nullptr;  // nullptr: the window is closed
    // Counted apart from ended so that a question that was opened but never closed shows up as a
    // difference.
    int asked = 0;
    int ended = 0;
    std::vector<std::string> shown;

    // Joins heading and problem with a bar. A row that does not start a layout has an empty
    // heading and so begins with the bar.
    void rowAdded(std::size_t, const PreflightRow7& row) override { shown.push_back(row.layout + "|" + row.problem); }
    void askStarted() override { ++asked; }
    void askEnded() override { ++ended; }
    // True means that an event was handled and the caller should look at the flags, and false ends
    // the wait with no answer. The answer is given as a button would give it, by raising a flag in
    // state outside this window, so an answer to an earlier question must no longer count when the
    // next one is asked.
    bool waitForAnswer() override {
        if (waits-- > 0) return true;
        if (answer == nullptr) return false;
        G_PRINTLOGFLAGS().*answer = true;
        return true;
    }
};

struct Layout {
    // Helvetica is the one font this host has; other names in a picture's font list count as
    // missing.
    Layout() { host.fonts = {"Helvetica"}; }

    // Must stay declared above facts, which is built from it: members are initialised in order of
    // declaration.
    FakePreflightHost7 host;
    PreflightFacts7 facts{host};
    PreflightRows7 rows;
    ScriptedWindow window;
    SettingsRecord settings = defaults();

    // The two names come back joined by a colon as the heading of the layout's first row.
    long run() { return PreflightDocument(facts, settings, "Layout 1", "Report.qxp", rows, window); }
    std::vector<std::string> problems() const {
        std::vector<std::string> out;
        for (const PreflightRow7& row : rows.rows()) out.push_back(row.problem);
        return out;
    }
};

// Judges one box in a layout of its own. The action is set before the caller's changes, so a
// caller could still override it, and with kPreflightNothing the window needs no answer. The
// optional function is tested first because calling an empty one would throw.
std::vector<std::string> problemsOf(FakeBox box, const std::function<void(SettingsRecord&)>& set = {}) {
    Layout layout;
    layout.settings.setNumber("preflightAction", engine::kPreflightNothing);
    if (set) set(layout.settings);
    layout.host.add(std::move(box));
    layout.run();
    return layout.problems();
}

TEST(Preflight7, PictureRowsInTheirOrder) {
    FakeBox pasted = pictureBox("", "PICT");
    pasted.pasted = true;
    FakeBox missing = pictureBox("/gone/a.tif", "TIFF");
    missing.link = kPictureMissing;
    missing.exists = false;
    FakeBox lzw = pictureBox(fixture("rgb-72dpi-lzw.tif"), "TIFF");
    // Suppresses the picture only and gives a Nonprinting Image row; suppressing the whole item is
    // a different flag with a row of its own.
    lzw.record.outputFlags = xdk::kBoxSuppressPicture;
    lzw.page = "iv";
    FakeBox flipped = pictureBox(fixture("gray-150dpi.tif"), "TIFF");
    // A negative scale mirrors the picture. Only its size may count: 150 dpi at one half is 300
    // dpi, which is enough, so no row is expected.
    flipped.record.horizontalScale = -foundation::kFixedOne / 2;
    flipped.record.verticalScale = foundation::kFixedOne / 2;
    FakeBox unscaled = pictureBox(fixture("gray-150dpi.tif"), "TIFF");
    // A scale of zero leaves nothing to divide by, so no resolution is reported rather than an
    // endless or zero one.
    unscaled.record.horizontalScale = unscaled.record.verticalScale = 0;
    FakeBox enlarged = pictureBox(fixture("gray-150dpi.tif"), "TIFF");
    enlarged.record.horizontalScale = foundation::kFixedOne;
    // The larger scale spreads the pixels furthest: 150 / 2 = 75 dpi. Both 75 and 150 are too low
    // by default, so it is the number in the row that shows which scale was used.
    enlarged.record.verticalScale = 2 * foundation::kFixedOne;
    FakeBox modified = pictureBox(fixture("gray-150dpi.tif"), "TIFF");
    modified.link = kPictureModified;
    modified.updates = false;
    // At a quarter of its size the picture has 600 dpi, which keeps a resolution row out of the
    // two cases about links.
    modified.record.horizontalScale = modified.record.verticalScale = foundation::kFixedOne / 4;
    FakeBox updated = modified;
    updated.updates = true;
    FakeBox photoshop = pictureBox(fixture("photo-jpeg.eps"), "EPSF");
    photoshop.usage = xdk::PictureUsage{};
    // 240 points give the 1000 pixels of this file 300 dpi, so no resolution row joins the others.
    photoshop.usage->boundsRight = 240 * foundation::kFixedOne;
    photoshop.usage->fonts = {"Nowhere Sans"};
    FakeBox logo = pictureBox(fixture("logo.eps"), "EPSF");
    logo.usage = xdk::PictureUsage{};
    // The host has the first font and lacks the second, so exactly one font row is expected.
    logo.usage->fonts = {"Helvetica", "Zapf-Nowhere"};

    using Rows = std::vector<std::string>;
    const struct {
        const char* what;
        FakeBox box;
        Rows expected;
    } cases[] = {
        {"pasted: reported as a 72-dpi RGB picture",
         pasted,
         {"No External Link: 'No Disk File' (pg. 1)", "Low Effective Resolution: 72dpi 'No Disk File' (pg. 1)",
          "RGB Image: 'No Disk File' (pg. 1)"}},
        {"missing: its row alone", missing, {"Missing Link: 'a.tif' (pg. 1)"}},
        {"suppressed, low, RGB and LZW",
         lzw,
         {"Nonprinting Image: 'rgb-72dpi-lzw.tif' (pg. iv)",
          "Low Effective Resolution: 72dpi 'rgb-72dpi-lzw.tif' (pg. iv)", "RGB Image: 'rgb-72dpi-lzw.tif' (pg. iv)",
          "TIFF with LZW Compression: 'rgb-72dpi-lzw.tif' (pg. iv)"}},
        {"flipped at 50 %: 300 dpi", flipped, {}},
        {"scaled to nothing: no resolution", unscaled, {}},
        {"the larger scale counts", enlarged, {"Low Effective Resolution: 75dpi 'gray-150dpi.tif' (pg. 1)"}},
        {"modified, the update failed", modified, {"Can't Update Modified Link: 'gray-150dpi.tif' (pg. 1)"}},
        {"modified and updated", updated, {}},
        {"Photoshop EPS: JPEG encoded, its fonts not checked",
         photoshop,
         {"RGB Image: 'photo-jpeg.eps' (pg. 1)", "EPS with JPEG Compression: 'photo-jpeg.eps' (pg. 1)"}},
        {"other EPS: the fonts the host lacks", logo, {"Missing Font in EPS: Zapf-Nowhere 'logo.eps' (pg. 1)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(problemsOf(c.box, {}), c.expected) << c.what;

    // Switches off: nothing of the kind; updating off reports the change.
    EXPECT_EQ(problemsOf(lzw,
                         [](SettingsRecord& s) {
                             // The three switches take away the nonprinting, RGB and LZW rows; the
                             // resolution row has no part in them and stays.
                             for (const char* check : {"preflightCheck2", "preflightCheck5", "preflightCheck6"})
                                 s.setFlag(check, false);
                         }),
              (Rows{"Low Effective Resolution: 72dpi 'rgb-72dpi-lzw.tif' (pg. iv)"}));
    // The host could update this picture, but with the option off no update is tried and the
    // change itself is reported.
    EXPECT_EQ(problemsOf(updated, [](SettingsRecord& s) { s.setFlag("preflightOption", false); }),
              (Rows{"Modified Link: 'gray-150dpi.tif' (pg. 1)"}));
    // The minimum is stored as a fixed-point number. At 70 dpi the picture's 75 is enough and the
    // row goes away.
    EXPECT_EQ(
        problemsOf(enlarged,
                   [](SettingsRecord& s) { s.setNumber("preflightMinimumResolution", 70 * foundation::kFixedOne); }),
        Rows{});
}

TEST(Preflight7, FontsItemsAndTheLayoutsHeading) {
    Layout layout;
    layout.settings.setNumber("preflightAction", engine::kPreflightNothing);
    // A font without a name still gets a row, with Unknown in place of the name.
    layout.host.missing = {u"Garamond", u""};
    FakeBox text;
    text.record.content = xdk::kContentText;
    text.textOverflows = true;
    text.page = "2";
    layout.host.add(text);
    FakeBox line;
    line.record.shape = 1;
    // A width of zero is reported as a hairline, separately from the suppression of the same item,
    // so this box gives two rows.
    line.record.lineWidth = 0;
    line.record.outputFlags = xdk::kBoxSuppressOutput;
    layout.host.add(line);

    // Problems alone do not change the status; with kPreflightNothing the layout goes on to
    // output.
    EXPECT_EQ(layout.run(), status7::kOK);
    // Fonts come before items, and items keep the order in which they were added. The heading
    // stands on the first row only.
    EXPECT_EQ(layout.window.shown, (std::vector<std::string>{
                                       "Layout 1:Report.qxp|Missing Font: Garamond",
                                       "|Missing Font: Unknown",
                                       "|Text Overflow: Text Box (pg. 2)",
                                       "|Item Suppression: Line (pg. 1)",
                                       "|Line width set to hairline  (pg. 1)",
                                   }));
}

// A little-endian TIFF of one directory: compression 1, the photometric
// interpretation when given (-1: no entry), YResolution as the rational
// numerator/denominator, resolution unit 2 (inches).
std::string tiffBytes(int photometric, std::uint32_t numerator, std::uint32_t denominator) {
    std::string out = "II";
    // Writes the low byte first, as the II mark at the start of the file promises.
    auto u16 = [&](std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    u16(42);
    // Offset of the directory, which follows straight after the 8-byte header.
    u32(8);
    // Must match the number of entries written below, since the offset of the rational is worked
    // out from it.
    const std::uint32_t entries = photometric < 0 ? 3 : 4;
    // The rational follows the header, the 2-byte count, the 12-byte entries and the 4-byte link
    // to a next directory: 8 + 2 + 48 + 4 = 62 with four entries, 50 with three.
    const std::uint32_t rational = 8 + 2 + entries * 12 + 4;
    u16(entries);
    // One value of type 3 (SHORT) fits in the entry itself. It fills the first half of the 4-byte
    // value field and zeros pad the rest.
    auto shortEntry = [&](std::uint32_t tag, std::uint32_t value) {
        u16(tag);
        u16(3);
        u32(1);
        u16(value);
        u16(0);
    };
    // TIFF wants the entries in ascending order of tag, hence 259, 262, 283, 296.
    shortEntry(259, 1);
    if (photometric >= 0) shortEntry(262, static_cast<std::uint32_t>(photometric));
    // A rational (type 5) takes 8 bytes and does not fit in the entry, so the entry holds its
    // offset instead.
    u16(283);
    u16(5);
    u32(1);
    u32(rational);
    shortEntry(296, 2);
    // No further directory follows; the two numbers after this link start exactly at the computed
    // offset.
    u32(0);
    u32(numerator);
    u32(denominator);
    return out;
}

class Preflight7Pictures : public testsupport::ProcessTest {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = home() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// This generation compares every resolution the picture facts know with the
// minimum: one of 0 (a TIFF's YResolution of 0/1 or 1/1000000, a Photoshop
// EPS whose image data gives 0 pixels across) and one of a TIFF whose colour
// space is unknown (no photometric entry) get their row too.
TEST_F(Preflight7Pictures, EveryKnownResolutionIsCompared) {
    FakeBox photoshop =
        pictureBox(write("zero.eps", "%!PS-Adobe-3.0 EPSF-3.0\r%ImageData: 0 0 8 3 0 1 1 \"beginimage\"\r"), "EPSF");
    photoshop.usage = xdk::PictureUsage{};
    // The width is a real one, so the resolution is known and comes out as 0 * 72 / 240 = 0.
    // Without a width it would be unknown and give no row.
    photoshop.usage->boundsRight = 240 * foundation::kFixedOne;
    using Rows = std::vector<std::string>;
    const struct {
        const char* what;
        FakeBox box;
        Rows expected;
    } cases[] = {
        {"YResolution 0/1",
         pictureBox(write("zero.tif", tiffBytes(1, 0, 1)), "TIFF"),
         {"Low Effective Resolution: 0dpi 'zero.tif' (pg. 1)"}},
        {"YResolution 1/1000000",
         pictureBox(write("tiny.tif", tiffBytes(1, 1, 1000000)), "TIFF"),
         {"Low Effective Resolution: 0dpi 'tiny.tif' (pg. 1)"}},
        {"no photometric entry, 150 dpi",
         pictureBox(write("nocolour.tif", tiffBytes(-1, 150, 1)), "TIFF"),
         {"Low Effective Resolution: 150dpi 'nocolour.tif' (pg. 1)"}},
        {"Photoshop EPS of no pixels",
         photoshop,
         {"Low Effective Resolution: 0dpi 'zero.eps' (pg. 1)", "RGB Image: 'zero.eps' (pg. 1)",
          "EPS with JPEG Compression: 'zero.eps' (pg. 1)"}},
        {"YResolution x/0: no resolution known", pictureBox(write("nothing.tif", tiffBytes(1, 300, 0)), "TIFF"), {}},
        {"300 dpi", pictureBox(write("fine.tif", tiffBytes(1, 300, 1)), "TIFF"), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(problemsOf(c.box), c.expected) << c.what;
}

TEST(Preflight7, EachActionOnALayoutWithProblems) {
    const struct {
        long action;
        int waits;
        bool PrintLogFlags::*answer;
        long expected;
        // How often the question is expected to be opened, and equally how often it must be closed
        // again.
        int asked;
    } cases[] = {
        {engine::kPreflightSkipDocument, 0, nullptr, status7::kSkipped, 0},
        {engine::kPreflightStopPrinting, 0, nullptr, status7::kStopped, 0},
        {engine::kPreflightNothing, 0, nullptr, status7::kOK, 0},
        {engine::kPreflightContinueAnyway, 0, nullptr, status7::kOK, 0},
        {engine::kPreflightAsk, 3, &PrintLogFlags::skipDocument, status7::kSkipped, 1},
        {engine::kPreflightAsk, 3, &PrintLogFlags::stopPrinting, status7::kStopped, 1},
        {engine::kPreflightAsk, 3, &PrintLogFlags::continueAnyway, status7::kOK, 1},
        // The window closed, or Command-period, while asking: a stop.
        {engine::kPreflightAsk, 3, nullptr, status7::kStopped, 1},
    };
    for (const auto& c : cases) {
        Layout layout;
        layout.settings.setNumber("preflightAction", static_cast<std::int32_t>(c.action));
        // One lacking font is the problem that makes the action matter.
        layout.host.missing = {u"Garamond"};
        layout.window.waits = c.waits;
        layout.window.answer = c.answer;
        EXPECT_EQ(layout.run(), c.expected) << c.action;
        EXPECT_EQ(layout.window.asked, c.asked) << c.action;
        // Checked for the closed window too: the question must be ended on that path as on an
        // answer.
        EXPECT_EQ(layout.window.ended, c.asked) << c.action;
    }

    // Without problems nothing is asked, whatever the action.
    Layout clean;
    // No boxes and no lacking fonts, so there are no rows. The action is left at its default and
    // the scripted window would give no answer if asked.
    EXPECT_EQ(clean.run(), status7::kOK);
    EXPECT_EQ(clean.window.asked, 0);
}

TEST(Preflight7, TheReportListsEachLayoutsProblems) {
    PreflightRows7 rows;
    // Opens a heading that the rows added next belong to, until another layout begins.
    rows.beginLayout("Layout 1:A.qxp");
    rows.add("Missing Font: Garamond");
    rows.add("RGB Image: 'a.tif' (pg. 1)");
    rows.beginLayout("Layout 2:A.qxp");
    rows.add("Missing Link: 'b.tif' (pg. 3)");
    // The date is passed in as text, which keeps the result fixed. Lines end in carriage returns,
    // each layout is named once, and its problems are indented by a tab.
    EXPECT_EQ(preflightReportText(rows.rows(), 7, "Thu Dec 17 2026  10:00:00PM"),
              "Preflight Results\r\rCreated with Corvel Lotvane 7.0 for QuarkXPress\r\r"
              "Date: Thu Dec 17 2026  10:00:00PM\r\r"
              "\rDocument: Layout 1:A.qxp\r\r\tMissing Font: Garamond\r\tRGB Image: 'a.tif' (pg. 1)\r"
              "\rDocument: Layout 2:A.qxp\r\r\tMissing Link: 'b.tif' (pg. 3)\r");
}

}  // namespace
