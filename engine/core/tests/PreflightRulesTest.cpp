// The preflight's rules over plain facts: every item kind, shape and page,
// every picture state, what a judgement asks of its calls, and the file
// names and resolutions the rows show. No host, no window.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/PreflightRules.h"

namespace {

using engine::PictureColorSpace;
using engine::PictureLink;
using engine::PreflightContent;
using engine::PreflightEntry;
using engine::PreflightItemFacts;
using Entries = std::vector<PreflightEntry>;

// The rows as the generation-9 XTension spells them.
const engine::PreflightRulesProfile& rules() {
    // Built once, on the first call, and then shared by const reference. A test that needs other
    // rules copies the profile and changes its copy.
    static const engine::PreflightRulesProfile profile = [] {
        engine::PreflightRulesProfile r;
        engine::PreflightTexts& t = r.texts;
        // The shared texts have to be assigned first, because the assignment replaces the whole
        // struct and would wipe out the spellings set below.
        t = engine::sharedPreflightTexts();
        t.unknownPage = "?";
        // The first slot takes the file name and the second the page part with its leading space:
        // "photo.tif" and " (pg. 1)" give "photo.tif (pg. 1)".
        t.pictureDetail = "%@%@";
        t.pathError = "Path Error";
        t.lowResolution = "Low Eff. Resolution ";
        // The resolution fills the first slot and the finished picture detail the second, as in
        // "(150 dpi): photo.tif (pg. 1)".
        t.lowResolutionDetail = "(%@ dpi): %@";
        t.duotoneImage = "Duotone Image: ";
        t.indexedImage = "Indexed Image: ";
        t.tiffLzw = "TIFF with LZW Compression: ";
        t.tiffJpeg = "TIFF with JPEG Compression: ";
        t.tiffCompressed = "TIFF with Compression: ";
        t.epsJpeg = "EPS with JPEG Compression: ";
        t.missingFontInEPS = "Missing Font in EPS ";
        t.missingFontInEPSDetail = "(%@): %@";
        return r;
    }();
    return profile;
}

// Auto-update stays out of this set because it changes what a modified link yields: an update call
// instead of a plain "Modified Link" row. Tests that want it switch it on themselves.
engine::PreflightSettings everyCheck() {
    engine::PreflightSettings s;
    s.textOverflows = s.missingFonts = s.suppressedImages = s.rgb = s.missingFontsInEPS = true;
    s.missingLinks = s.modifiedLinks = s.hairlines = s.lowResolution = s.compressedPictures = true;
    // Equal to the resolution picture() gives, so an unchanged picture sits exactly on the
    // threshold and passes.
    s.resolutionAmount = 300;
    return s;
}

// The default width of 1 keeps a line from counting as a hairline. Tests pass 0 when they want
// that row.
PreflightItemFacts item(PreflightContent content, bool lineShape, double lineWidth = 1) {
    PreflightItemFacts f;
    f.content = content;
    f.lineShape = lineShape;
    f.lineWidth = lineWidth;
    f.pageName = "1";
    return f;
}

// Takes and returns a copy, so a table entry can wrap a named item without changing it for the
// other entries.
PreflightItemFacts suppressed(PreflightItemFacts f) {
    f.suppressedFromOutput = true;
    return f;
}

// A picture box whose picture file is there, in CMYK at 300 dpi and 100 %.
PreflightItemFacts picture() {
    // These values yield no row even with every check on, so a row in a test comes from what that
    // test changes. The 100 % scale is not set here but comes from the defaults of the facts.
    PreflightItemFacts f = item(PreflightContent::picture, false);
    f.picture.hasPicture = true;
    f.picture.fileExists = true;
    f.picture.path = "/pics/photo.tif";
    f.picture.colorSpace = PictureColorSpace::cmyk;
    f.picture.resolution = 300;
    return f;
}

template <class Change>
PreflightItemFacts picture(Change change) {
    // The callable edits a fresh copy in place, which lets a table entry describe its picture in
    // one expression as its difference from the flawless one.
    PreflightItemFacts f = picture();
    change(f);
    return f;
}

// What the rules asked of their calls.
struct Calls {
    // The answer the update call gives. Setting it to false plays a host that can't bring the link
    // up to date.
    bool updateSucceeds = true;
    // Names missing from this list are reported as absent, so with the list empty every font
    // looked up is missing.
    std::vector<std::string> fontsPresent;
    int updates = 0;
    // Records each name asked for, so a test can tell that no lookup was made, not merely that no
    // row came out.
    std::vector<std::string> lookups;

    // Both lambdas hold a pointer to this object, so it must outlive the calls it returns. The
    // tests keep it in a local variable and hand the calls straight to the rules.
    engine::PreflightItemCalls calls() {
        return {[this] {
                    ++updates;
                    return updateSucceeds;
                },
                [this](const std::string& name) {
                    lookups.push_back(name);
                    return std::find(fontsPresent.begin(), fontsPresent.end(), name) != fontsPresent.end();
                }};
    }
};

// Rows as the log shows them, for readable expectations.
std::vector<std::string> texts(const Entries& entries) {
    std::vector<std::string> out;
    // Label and detail are joined with nothing between them, so the spaces and colons in the
    // expected rows come from the rules' texts.
    for (const auto& e : entries) out.push_back(e.label + e.detail);
    return out;
}

TEST(PreflightItemRules, ItemsByKindShapeAndPage) {
    // An empty page name is a known name and shows as "(pg. )". A page name that is not given
    // takes the unknown-page text instead, here "(pg. ?)".
    PreflightItemFacts noPageName = item(PreflightContent::none, true, 0);
    noPageName.pageName = "";
    PreflightItemFacts unknownPage = item(PreflightContent::none, true, 0);
    unknownPage.pageName = std::nullopt;
    // The box holds no picture, so its RGB colour space must not be reported. The suppressed case
    // below expects the item's own row and no more.
    PreflightItemFacts emptyPicture = picture([](PreflightItemFacts& f) {
        f.picture.hasPicture = false;
        f.picture.colorSpace = PictureColorSpace::rgb;
    });
    PreflightItemFacts lineOnPage4 = item(PreflightContent::none, true);
    lineOnPage4.pageName = "4";
    // Shape and content together choose the kind shown: overflowing text on a line is a "Text
    // Path", the same text in a box a "Text Box".
    PreflightItemFacts overflowingPath = item(PreflightContent::text, true);
    overflowingPath.textOverflows = true;
    PreflightItemFacts overflowingBox = item(PreflightContent::text, false);
    overflowingBox.textOverflows = true;
    PreflightItemFacts styledHairline = item(PreflightContent::none, true, 0);
    // With this flag set, a line of width 0 is not reported as a hairline, unlike the two
    // zero-width lines above.
    styledHairline.firstLineStyleFlag = true;
    // Suppressed and overflowing at once, yet it yields no row: an item on a hidden layer is left
    // out whatever its problems are.
    PreflightItemFacts hidden = suppressed(overflowingBox);
    hidden.onVisibleLayer = false;
    // Overflow is for text; a box of any other content that claims it is
    // not judged by it.
    PreflightItemFacts overflowingEmptyBox = item(PreflightContent::none, false);
    overflowingEmptyBox.textOverflows = true;

    // Content of the kind "other" has no name to show, which leaves two spaces before the page in
    // its suppression row.
    const std::vector<std::pair<PreflightItemFacts, std::vector<std::string>>> cases = {
        {suppressed(lineOnPage4), {"Item Suppression: Line (pg. 4)"}},
        {suppressed(item(PreflightContent::none, false)), {"Item Suppression: Box (pg. 1)"}},
        {suppressed(emptyPicture), {"Item Suppression: Picture Box (pg. 1)"}},
        {suppressed(item(PreflightContent::text, true)), {"Item Suppression: Text Path (pg. 1)"}},
        {suppressed(item(PreflightContent::text, false)), {"Item Suppression: Text Box (pg. 1)"}},
        {suppressed(item(PreflightContent::other, false)), {"Item Suppression:  (pg. 1)"}},
        {overflowingPath, {"Text Overflow: Text Path (pg. 1)"}},
        {overflowingBox, {"Text Overflow: Text Box (pg. 1)"}},
        {overflowingEmptyBox, {}},
        {item(PreflightContent::text, false), {}},
        {styledHairline, {}},
        {item(PreflightContent::none, true, 0.5), {}},
        // Only a line can be a hairline.
        {item(PreflightContent::none, false, 0), {}},
        {noPageName, {"Line width set to hairline  (pg. )"}},
        {unknownPage, {"Line width set to hairline  (pg. ?)"}},
        {hidden, {}},
        // Several problems of one item come in the order they are checked.
        {suppressed(item(PreflightContent::text, true, 0)),
         {"Item Suppression: Text Path (pg. 1)", "Line width set to hairline  (pg. 1)"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A fresh recorder with no fonts present and an update that succeeds. None of these items
        // depends on either answer.
        Calls calls;
        EXPECT_EQ(texts(engine::itemEntries(cases[i].first, everyCheck(), calls.calls(), rules())), cases[i].second)
            << "case " << i;
    }
}

TEST(PreflightItemRules, PicturesByLinkStateColourScaleAndFile) {
    // The last three fields have defaults so that entries with no interest in updating can leave
    // them out.
    struct Case {
        const char* name;
        PreflightItemFacts facts;
        std::vector<std::string> expected;
        bool autoUpdate = false;
        bool updateSucceeds = true;
        // How often the update call must have been made. It stays 0 for a pasted picture even
        // where auto-update is on and the link says modified.
        int updates = 0;
    };
    const std::vector<Case> cases = {
        {"modified",
         picture([](auto& f) { f.picture.link = PictureLink::modified; }),
         {"Modified Link: photo.tif (pg. 1)"}},
        {"modified, updated", picture([](auto& f) { f.picture.link = PictureLink::modified; }), {}, true, true, 1},
        {"modified, update fails",
         picture([](auto& f) { f.picture.link = PictureLink::modified; }),
         {"Can't Update Modified Link: photo.tif (pg. 1)"},
         true,
         false,
         1},
        {"pasted",
         picture([](auto& f) {
             // A pasted picture gets its one row and nothing after it: the modified link is
             // neither updated nor reported, and the RGB colour space goes unmentioned.
             f.picture.pasted = true;
             f.picture.link = PictureLink::modified;
             f.picture.colorSpace = PictureColorSpace::rgb;
         }),
         {"No External Link: No Disk File (pg. 1)"},
         true},
        {"path error",
         picture([](auto& f) {
             // Without a path, the path error text takes the place of the file name. The later
             // checks still run, so the colour space is reported.
             f.picture.path = std::nullopt;
             f.picture.colorSpace = PictureColorSpace::rgb;
         }),
         {"RGB Image: Path Error (pg. 1)"}},
        {"no file: only the link counts",
         picture([](auto& f) {
             // RGB, 10 dpi and a missing EPS font would each give a row if the file were there.
             // The link is not marked missing, so nothing is left to report.
             f.picture.fileExists = false;
             f.picture.colorSpace = PictureColorSpace::rgb;
             f.picture.resolution = 10;
             f.picture.eps = true;
             f.picture.epsFontNames = {"Futura"};
         }),
         {}},
        {"missing, nothing more",
         picture([](auto& f) {
             // The nonprinting row comes before the link is judged. A missing link then ends the
             // picture's checks, so RGB and 72 dpi give no rows although fileExists is still true.
             f.picture.link = PictureLink::missing;
             f.picture.suppressedFromOutput = true;
             f.picture.colorSpace = PictureColorSpace::rgb;
             f.picture.resolution = 72;
         }),
         {"Nonprinting Image: photo.tif (pg. 1)", "Missing Link: photo.tif (pg. 1)"}},
        {"lab",
         picture([](auto& f) { f.picture.colorSpace = PictureColorSpace::cieLab; }),
         {"LAB Image: photo.tif (pg. 1)"}},
        {"xyz",
         picture([](auto& f) { f.picture.colorSpace = PictureColorSpace::cieXyz; }),
         {"LAB Image: photo.tif (pg. 1)"}},
        {"unknown colour space keeps no resolution",
         picture([](auto& f) {
             // At 10 dpi the picture would fail the threshold of 300, but these rules judge a
             // resolution only where the colour space is known.
             f.picture.colorSpace = PictureColorSpace::unknown;
             f.picture.resolution = 10;
         }),
         {}},
        {"shadow",
         picture([](auto& f) {
             // The colour space is RGB, yet the picture of a shadow box gives no row.
             f.shadowBox = true;
             f.picture.colorSpace = PictureColorSpace::rgb;
         }),
         {}},
        {"flipped",
         picture([](auto& f) { f.picture.horizontalScale = -200; }),
         {"Low Eff. Resolution (150 dpi): photo.tif (pg. 1)"}},
        {"scaled to nothing",
         picture([](auto& f) { f.picture.horizontalScale = f.picture.verticalScale = 0; }),
         {"Low Eff. Resolution (0 dpi): photo.tif (pg. 1)"}},
        {"at the threshold", picture(), {}},
        {"72 dpi at 50 %",
         picture([](auto& f) {
             // Halving the size doubles the density: 72 / 0.5 is 144 dpi, still under the
             // threshold of 300.
             f.picture.resolution = 72;
             f.picture.horizontalScale = f.picture.verticalScale = 50;
         }),
         {"Low Eff. Resolution (144 dpi): photo.tif (pg. 1)"}},
        {"no resolution at all", picture([](auto& f) { f.picture.resolution = std::nullopt; }), {}},
        {"hfs path",
         picture([](auto& f) {
             // The name is what follows the last colon, with its space kept.
             f.picture.path = "Macintosh HD:Pictures:Day:photo 2.tif";
             f.picture.colorSpace = PictureColorSpace::rgb;
         }),
         {"RGB Image: photo 2.tif (pg. 1)"}},
        {"eps fonts, one there",
         picture([](auto& f) {
             f.picture.eps = true;
             // Helvetica is the one font the loop below declares present, so the other two get
             // rows, in the order of this list. The accented name must pass through unchanged.
             f.picture.epsFontNames = {"Futura", "Helvetica", "Caf\u00e9"};
         }),
         {"Missing Font in EPS (Futura): photo.tif (pg. 1)", "Missing Font in EPS (Caf\u00e9): photo.tif (pg. 1)"}},
        {"font names of a picture that is no EPS", picture([](auto& f) { f.picture.epsFontNames = {"Futura"}; }), {}},
    };
    for (const Case& c : cases) {
        engine::PreflightSettings s = everyCheck();
        s.autoUpdateModified = c.autoUpdate;
        Calls calls;
        calls.updateSucceeds = c.updateSucceeds;
        calls.fontsPresent = {"Helvetica"};
        EXPECT_EQ(texts(engine::itemEntries(c.facts, s, calls.calls(), rules())), c.expected) << c.name;
        // Compares the number of calls as well as the rows, since a needless or repeated update
        // would not show in the rows.
        EXPECT_EQ(calls.updates, c.updates) << c.name;
    }
}

TEST(PreflightItemRules, EachCheckAnswersOnlyToItsOwnSetting) {
    // An item with one problem of every kind a picture can have.
    PreflightItemFacts facts = picture([](auto& f) {
        // The item and its picture have separate suppression flags. One setting governs both, so
        // switching it on gives two rows.
        f.suppressedFromOutput = true;
        f.picture.suppressedFromOutput = true;
        f.picture.link = PictureLink::modified;
        f.picture.colorSpace = PictureColorSpace::rgb;
        // The loop below leaves the threshold at its default, so this value has to lie under that
        // default for the low resolution row to appear.
        f.picture.resolution = 100;
        f.picture.eps = true;
        f.picture.epsFontNames = {"Futura"};
    });
    // Pointers to members let the loop switch on one setting at a time. The missing link check
    // finds nothing because the link is modified, not missing, and auto-update succeeds without a
    // row.
    const std::vector<std::pair<bool engine::PreflightSettings::*, std::vector<std::string>>> cases = {
        {&engine::PreflightSettings::suppressedImages,
         {"Item Suppression: Picture Box (pg. 1)", "Nonprinting Image: photo.tif (pg. 1)"}},
        {&engine::PreflightSettings::modifiedLinks, {"Modified Link: photo.tif (pg. 1)"}},
        {&engine::PreflightSettings::lowResolution, {"Low Eff. Resolution (100 dpi): photo.tif (pg. 1)"}},
        {&engine::PreflightSettings::rgb, {"RGB Image: photo.tif (pg. 1)"}},
        {&engine::PreflightSettings::missingFontsInEPS, {"Missing Font in EPS (Futura): photo.tif (pg. 1)"}},
        {&engine::PreflightSettings::missingLinks, {}},
        {&engine::PreflightSettings::autoUpdateModified, {}},
    };
    for (const auto& [setting, expected] : cases) {
        // The test relies on the settings starting with their checks off. A check that defaulted
        // to on would add its row to the other cases.
        engine::PreflightSettings s;
        s.*setting = true;
        Calls calls;
        EXPECT_EQ(texts(engine::itemEntries(facts, s, calls.calls(), rules())), expected) << expected.size();
        // Fonts are looked for only when their check is on.
        EXPECT_EQ(calls.lookups.size(), setting == &engine::PreflightSettings::missingFontsInEPS ? 1u : 0u);
    }
    // Auto-update alone updates silently.
    engine::PreflightSettings s;
    s.autoUpdateModified = true;
    Calls calls;
    // Even a failed update gives no row here, because reporting it belongs to the modified link
    // check, which is off. The call is still made once.
    calls.updateSucceeds = false;
    EXPECT_TRUE(engine::itemEntries(facts, s, calls.calls(), rules()).empty());
    EXPECT_EQ(calls.updates, 1);
}

TEST(PreflightItemRules, PicturesWithoutDiskFileAndScaledToNothingWhereTheRulesJudgeThem) {
    // Carries two further problems, 72 dpi and RGB, which show whether the judgement goes on after
    // the row for the absent disk file.
    const PreflightItemFacts pasted = picture([](auto& f) {
        f.picture.pasted = true;
        f.picture.colorSpace = PictureColorSpace::rgb;
        f.picture.resolution = 72;
    });
    const PreflightItemFacts nothing = picture([](auto& f) {
        f.picture.horizontalScale = f.picture.verticalScale = 0;
        // A colour space the rules know but never report still lets the
        // resolution count.
        f.picture.colorSpace = PictureColorSpace::bitmap;
    });
    // One profile can carry both switches because the two pictures don't overlap: the pasted one
    // keeps its normal scale, and the one scaled to nothing is not pasted.
    engine::PreflightRulesProfile judging = rules();
    judging.judgesPicturesWithoutDiskFile = judging.skipsPicturesScaledToNothing = true;
    Calls calls;
    using Rows = std::vector<std::string>;
    EXPECT_EQ(texts(engine::itemEntries(pasted, everyCheck(), calls.calls(), rules())),
              (Rows{"No External Link: No Disk File (pg. 1)"}));
    // Judging goes on past the first row, with "No Disk File" in the place of the file name. The
    // resolution row comes before the colour row.
    EXPECT_EQ(texts(engine::itemEntries(pasted, everyCheck(), calls.calls(), judging)),
              (Rows{"No External Link: No Disk File (pg. 1)", "Low Eff. Resolution (72 dpi): No Disk File (pg. 1)",
                    "RGB Image: No Disk File (pg. 1)"}));
    // A scale of 0 gives an effective resolution of 0 dpi, which is under the threshold and so
    // reported unless the rules skip such pictures.
    EXPECT_EQ(texts(engine::itemEntries(nothing, everyCheck(), calls.calls(), rules())),
              (Rows{"Low Eff. Resolution (0 dpi): photo.tif (pg. 1)"}));
    EXPECT_EQ(texts(engine::itemEntries(nothing, everyCheck(), calls.calls(), judging)), Rows{});
}

// Which resolutions are judged: generation 9's rules only one above 0 of a
// picture whose colour space is known; rules that judge every known
// resolution (generation 7) also 0 and an unknown colour space. Neither
// judges a resolution the facts do not give.
TEST(PreflightItemRules, AResolutionOfZeroOrOfAnUnknownColourSpaceIsJudgedWhereTheRulesSaySo) {
    engine::PreflightRulesProfile everyKnown = rules();
    everyKnown.judgesEveryKnownResolution = true;
    // The "shared" column holds the rows under the unchanged rules, "everyKnown" those under the
    // copy made above.
    const struct {
        const char* what;
        std::optional<double> resolution;
        PictureColorSpace space;
        std::vector<std::string> shared;
        std::vector<std::string> everyKnown;
    } cases[] = {
        {"0 dpi", 0.0, PictureColorSpace::cmyk, {}, {"Low Eff. Resolution (0 dpi): photo.tif (pg. 1)"}},
        {"150 dpi, no colour space",
         150.0,
         PictureColorSpace::unknown,
         {},
         {"Low Eff. Resolution (150 dpi): photo.tif (pg. 1)"}},
        {"150 dpi, CMYK",
         150.0,
         PictureColorSpace::cmyk,
         {"Low Eff. Resolution (150 dpi): photo.tif (pg. 1)"},
         {"Low Eff. Resolution (150 dpi): photo.tif (pg. 1)"}},
        {"no resolution", std::nullopt, PictureColorSpace::unknown, {}, {}},
    };
    Calls calls;
    // With one check on, the rows can come from the resolution alone, whatever colour space a case
    // sets.
    engine::PreflightSettings lowOnly;
    lowOnly.lowResolution = true;
    lowOnly.resolutionAmount = 300;
    for (const auto& c : cases) {
        // The lambda captures the case by reference, which is fine because picture() runs it at
        // once and keeps nothing of it.
        const PreflightItemFacts facts = picture([&](auto& f) {
            f.picture.resolution = c.resolution;
            f.picture.colorSpace = c.space;
        });
        EXPECT_EQ(texts(engine::itemEntries(facts, lowOnly, calls.calls(), rules())), c.shared) << c.what;
        EXPECT_EQ(texts(engine::itemEntries(facts, lowOnly, calls.calls(), everyKnown)), c.everyKnown) << c.what;
    }
}

TEST(PreflightItemRules, OlderGenerationsSpellTheirRowsAndCheckMore) {
    // Duotone, indexed and compressed pictures pass where the rules do not
    // check them (generations 9 and 8).
    const PreflightItemFacts duotoneLzw = picture([](auto& f) {
        // Three possible problems in one picture: a duotone colour space, LZW compression and 150
        // dpi. The generation 9 rules report just the resolution.
        f.picture.colorSpace = PictureColorSpace::duotone;
        f.picture.compression = engine::PictureCompression::tiffLzw;
        f.picture.resolution = 150;
    });
    Calls calls;
    EXPECT_EQ(texts(engine::itemEntries(duotoneLzw, everyCheck(), calls.calls(), rules())),
              (std::vector<std::string>{"Low Eff. Resolution (150 dpi): photo.tif (pg. 1)"}));

    // Generation 7: its own spelling, and the three checks switched on.
    engine::PreflightRulesProfile older = rules();
    older.checksDuotoneAndIndexed = older.checksCompression = true;
    // The quotes enclose the file name alone, so the page part stays outside them: "'photo.tif'
    // (pg. 1)".
    older.texts.pictureDetail = "'%@'%@";
    // A page that is not known now shows as "(pg. )", which the picture without a file further
    // down relies on.
    older.texts.unknownPage = "";
    older.texts.lowResolution = "Low Effective Resolution: ";
    // There is no colon here because the label above already ends in one: the row reads "Low
    // Effective Resolution: 150dpi 'photo.tif' (pg. 1)".
    older.texts.lowResolutionDetail = "%@dpi %@";
    older.texts.missingFontInEPS = "Missing Font in EPS: ";
    older.texts.missingFontInEPSDetail = "%@ %@";
    // The expected rows also fix the order of the checks: resolution first, then colour space,
    // then compression.
    const struct {
        engine::PictureColorSpace space;
        engine::PictureCompression compression;
        std::vector<std::string> expected;
    } cases[] = {
        {PictureColorSpace::duotone,
         engine::PictureCompression::tiffLzw,
         {"Low Effective Resolution: 150dpi 'photo.tif' (pg. 1)", "Duotone Image: 'photo.tif' (pg. 1)",
          "TIFF with LZW Compression: 'photo.tif' (pg. 1)"}},
        {PictureColorSpace::indexed,
         engine::PictureCompression::tiffJpeg,
         {"Low Effective Resolution: 150dpi 'photo.tif' (pg. 1)", "Indexed Image: 'photo.tif' (pg. 1)",
          "TIFF with JPEG Compression: 'photo.tif' (pg. 1)"}},
        {PictureColorSpace::cmyk,
         engine::PictureCompression::tiffOther,
         {"Low Effective Resolution: 150dpi 'photo.tif' (pg. 1)", "TIFF with Compression: 'photo.tif' (pg. 1)"}},
        {PictureColorSpace::rgb,
         engine::PictureCompression::epsJpeg,
         {"Low Effective Resolution: 150dpi 'photo.tif' (pg. 1)", "RGB Image: 'photo.tif' (pg. 1)",
          "EPS with JPEG Compression: 'photo.tif' (pg. 1)"}},
    };
    for (const auto& c : cases) {
        // Starting again from the same picture keeps its 150 dpi, which is why every expected list
        // opens with the low resolution row.
        PreflightItemFacts facts = duotoneLzw;
        facts.picture.colorSpace = c.space;
        facts.picture.compression = c.compression;
        EXPECT_EQ(texts(engine::itemEntries(facts, everyCheck(), calls.calls(), older)), c.expected);
    }
    // Each check answers to its own setting; a file that is gone has no
    // compression to judge.
    engine::PreflightSettings compressionOnly;
    // The picture is still a duotone at 150 dpi, so a single compression row shows that the other
    // two checks stayed off.
    compressionOnly.compressedPictures = true;
    EXPECT_EQ(texts(engine::itemEntries(duotoneLzw, compressionOnly, calls.calls(), older)),
              (std::vector<std::string>{"TIFF with LZW Compression: 'photo.tif' (pg. 1)"}));
    PreflightItemFacts gone = duotoneLzw;
    // The LZW compression is still in the facts but gives no row once the file is gone. The
    // missing link row shows an empty name although the facts still hold a path.
    gone.picture.fileExists = false;
    gone.pageName = std::nullopt;
    gone.picture.link = PictureLink::missing;
    EXPECT_EQ(texts(engine::itemEntries(gone, everyCheck(), calls.calls(), older)),
              (std::vector<std::string>{"Missing Link: '' (pg. )"}));
    // The font name fills the first slot and the quoted file name the second. The font counts as
    // missing because the recorder's list of present fonts is empty.
    PreflightItemFacts eps = picture([](auto& f) {
        f.picture.eps = true;
        f.picture.epsFontNames = {"Futura"};
    });
    EXPECT_EQ(texts(engine::itemEntries(eps, everyCheck(), calls.calls(), older)),
              (std::vector<std::string>{"Missing Font in EPS: Futura 'photo.tif' (pg. 1)"}));
}

TEST(PreflightItemRules, TheResolutionThresholdIsStrict) {
    // The picture has 300 dpi at full size. An amount of 300 lets it pass and 301 reports it, so
    // the comparison is "less than". With an amount of 0 it can't fail.
    const std::vector<std::pair<std::int64_t, bool>> thresholds = {
        {0, false}, {299, false}, {300, false}, {301, true}, {9999, true}};
    for (const auto& [amount, low] : thresholds) {
        engine::PreflightSettings s;
        s.lowResolution = true;
        s.resolutionAmount = amount;
        Calls calls;
        EXPECT_EQ(engine::itemEntries(picture(), s, calls.calls(), rules()).size(), low ? 1u : 0u) << amount;
    }
}

TEST(PreflightDocumentRules, MissingFontsShowUnknownForAnEmptyName) {
    // An empty name still counts as a missing font and is shown as "Unknown" instead of being
    // dropped. The rows keep the order of the names passed in.
    EXPECT_EQ(texts(engine::missingFontEntries({"", "Caf\u00e9 Sans"}, everyCheck(), rules())),
              (std::vector<std::string>{"Missing Font: Unknown", "Missing Font: Caf\u00e9 Sans"}));
    engine::PreflightSettings off = everyCheck();
    // With the setting off, the names passed in are ignored and the result is empty.
    off.missingFonts = false;
    EXPECT_TRUE(engine::missingFontEntries({"Garamond"}, off, rules()).empty());
}

TEST(PreflightRules, FileNamesAndResolutions) {
    // Slash and colon paths both give their last part, and a drive letter's colon does not get in
    // the way. Text without a separator comes back whole, while a path that begins with a colon
    // gives an empty name.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"/Users/a/photo.tif", "photo.tif"},
        {"C:/Pictures/photo.tif", "photo.tif"},
        {"Macintosh HD:Users:a:photo.tif", "photo.tif"},
        {"Disk:Art:logo.eps", "logo.eps"},
        {"No Disk File", "No Disk File"},
        {":relative:photo.tif", ""},
        {"", ""},
    };
    for (const auto& [path, name] : names) EXPECT_EQ(engine::pictureFileName(path), name) << path;

    // The larger scale decides: 300 dpi stretched to 200 % in one direction is 300 / 2 = 150.
    EXPECT_DOUBLE_EQ(engine::effectiveResolution(300, 200, 100), 150);
    // A negative scale means a flipped picture and counts by its size, so -400 % gives 300 / 4 =
    // 75.
    EXPECT_DOUBLE_EQ(engine::effectiveResolution(300, 100, -400), 75);
    // Dividing by a scale of 0 would give infinity, so the result is fixed at 0 instead.
    EXPECT_DOUBLE_EQ(engine::effectiveResolution(300, 0, 0), 0);
    // Negative zero and a scale that is not a number must end at 0 too. A NaN result would fail
    // here, since NaN equals nothing.
    EXPECT_DOUBLE_EQ(engine::effectiveResolution(300, -0.0, std::nan("")), 0);
}

}  // namespace
