// The XTension's preflight facts from the host's answers: the spread walk,
// box records and text lines read within their bytes, the missing-font list
// and EPS font blocks, the host's codes, and the three font look-ups.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"
#include "xtshared/PreflightFactsXT.h"

namespace {

using namespace xtshared;
using engine::PictureColorSpace;
using engine::PictureLink;
using engine::PreflightContent;

struct HostItem {
    xdk::BoxRecord record;
    // Replaces the record's bytes (a short or damaged record).
    std::optional<xdk::Handle> rawRecord;
    bool noRecord = false;
    std::optional<std::string> page = std::string("1");
    bool pageNameFails = false;
    bool visible = true;
    bool shadow = false;
    std::optional<xdk::Handle> lines;

    std::optional<std::int32_t> linkStatus = 0;
    std::int32_t sourceKind = 0;
    bool fileExists = false;
    std::optional<std::string> path;
    std::optional<foundation::FourCharCode> fileType;
    std::optional<foundation::FourCharCode> colorSpace;
    std::optional<double> resolution;
    std::optional<xdk::Handle> epsFonts;
    xdk::XTError updateError = 0;
};

// Items are numbered from 1 in the order they were added; spreads too.
class FakeHost : public PreflightHostQueries {
public:
    std::vector<HostSpreadRef> spreadOfEachPage;
    std::map<HostSpreadRef, std::vector<HostItemRef>> spreads;
    std::vector<HostItem> items;
    std::optional<xdk::Handle> missingFontList;
    std::set<std::pair<std::string, std::int32_t>> fonts;  // Mac Roman name and kind
    // Every query, by name, for the item asked about.
    std::vector<std::string> queries;
    std::vector<std::pair<std::string, std::int32_t>> fontLookups;

    HostItemRef add(HostItem item) {
        items.push_back(std::move(item));
        return items.size();
    }

    int pageCount() override { return static_cast<int>(spreadOfEachPage.size()); }
    HostSpreadRef spreadOfPage(int page) override {
        return page >= 1 && page <= pageCount() ? spreadOfEachPage[static_cast<std::size_t>(page - 1)] : kNoHostSpread;
    }
    std::vector<HostItemRef> itemsOfSpread(HostSpreadRef spread) override {
        queries.push_back("items of spread " + std::to_string(spread));
        return spreads[spread];
    }
    std::optional<xdk::Handle> boxRecord(HostItemRef box) override {
        const HostItem& i = item(box, "record");
        if (i.noRecord) return std::nullopt;
        return i.rawRecord ? *i.rawRecord : xdk::makeBoxRecord(i.record);
    }
    xdk::XTError boxPageName(HostItemRef box, std::optional<std::string>& name) override {
        const HostItem& i = item(box, "page");
        if (i.pageNameFails) return -1;
        name = i.page;
        return 0;
    }
    bool isBoxOnVisibleLayer(HostItemRef box) override { return item(box, "layer").visible; }
    bool isShadowBox(HostItemRef box) override { return item(box, "shadow").shadow; }
    std::optional<xdk::Handle> textLines(HostItemRef box) override { return item(box, "lines").lines; }
    std::optional<xdk::Handle> missingFonts() override { return missingFontList; }
    bool findFontByName(const std::string& name, std::int32_t kind) override {
        fontLookups.emplace_back(name, kind);
        return fonts.count({name, kind}) != 0;
    }
    std::optional<std::int32_t> pictureLinkStatus(HostItemRef box) override { return item(box, "link").linkStatus; }
    std::optional<std::int32_t> pictureSourceKind(HostItemRef box) override { return item(box, "source").sourceKind; }
    bool pictureFileExists(HostItemRef box) override { return item(box, "exists").fileExists; }
    std::optional<std::string> picturePath(HostItemRef box) override { return item(box, "path").path; }
    std::optional<foundation::FourCharCode> pictureFileType(HostItemRef box) override {
        return item(box, "type").fileType;
    }
    std::optional<foundation::FourCharCode> pictureColorSpace(HostItemRef box) override {
        return item(box, "colour").colorSpace;
    }
    std::optional<double> pictureResolution(HostItemRef box) override { return item(box, "resolution").resolution; }
    std::optional<xdk::Handle> epsFontList(HostItemRef box) override { return item(box, "eps fonts").epsFonts; }
    xdk::XTError updatePicture(HostItemRef box) override { return item(box, "update").updateError; }

private:
    HostItem& item(HostItemRef box, const char* query) {
        queries.emplace_back(query);
        return items.at(box - 1);
    }
};

HostItem textItem(bool overflows, std::int16_t shape = 0) {
    HostItem item;
    item.record.shape = shape;
    item.record.content = xdk::kContentText;
    item.lines = xdk::makeTextLineList({{0, 10, true}, {10, 12, !overflows}});
    return item;
}

// A picture box whose picture file is there, a TIFF in CMYK at 300 dpi.
HostItem pictureItem(const std::string& path = "/pics/photo.tif") {
    HostItem item;
    item.record.content = xdk::kContentPicture;
    item.record.pictureFields = {7, 0, 0, 0};
    item.fileExists = true;
    item.path = path;
    item.fileType = foundation::fourCC("TIFF");
    item.colorSpace = foundation::fourCC("QCMK");
    item.resolution = 300;
    return item;
}

// Length-prefixed names back to back.
xdk::Handle epsFontBlock(const std::vector<std::string>& names) {
    std::vector<std::uint8_t> bytes;
    for (const auto& name : names) {
        bytes.push_back(static_cast<std::uint8_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    return xdk::Handle(bytes);
}

class PreflightFacts : public ::testing::Test {
protected:
    std::optional<engine::PreflightItemFacts> factsOf(HostItem item) {
        host.items.clear();
        host.queries.clear();
        return facts.itemFacts(host.add(std::move(item)));
    }

    FakeHost host;
    PreflightFactsXT facts{host};
};

TEST_F(PreflightFacts, EachSpreadIsWalkedOnceInPageOrder) {
    // Pages 2 and 3 face each other; page 4 has no spread the host can give.
    host.spreadOfEachPage = {1, 2, 2, kNoHostSpread, 3};
    host.spreads = {{1, {11, 12}}, {2, {21}}, {3, {31, 32}}};
    EXPECT_EQ(facts.itemsOfCurrentLayout(), (std::vector<engine::PreflightItemRef>{11, 12, 21, 31, 32}));
    EXPECT_EQ(host.queries, (std::vector<std::string>{"items of spread 1", "items of spread 2", "items of spread 3"}));
    host.spreadOfEachPage.clear();
    EXPECT_TRUE(facts.itemsOfCurrentLayout().empty());
}

TEST_F(PreflightFacts, BoxRecordsByContentShapeAndFlags) {
    struct Case {
        const char* name;
        xdk::BoxRecord record;
        PreflightContent content;
        bool lineShape, suppressed, hairlineExempt, hasPicture, pictureSuppressed;
        double lineWidth;
    };
    auto record = [](std::int16_t shape, std::int16_t content, std::uint32_t flags = 0, foundation::Fixed width = 0,
                     std::uint32_t style = 0) {
        xdk::BoxRecord r;
        r.shape = shape;
        r.content = content;
        r.outputFlags = flags;
        r.lineWidth = width;
        r.styleFlags = style;
        return r;
    };
    xdk::BoxRecord withPicture = record(0, xdk::kContentPicture, xdk::kBoxSuppressPicture);
    withPicture.pictureFields = {0, 0, 0, 9};
    const std::vector<Case> cases = {
        {"box", record(0, xdk::kContentNone), PreflightContent::none, false, false, false, false, false, 0},
        {"line 1", record(1, xdk::kContentNone, 0, foundation::kFixedOne / 2), PreflightContent::none, true, false,
         false, false, false, 0.5},
        {"text path 2", record(2, xdk::kContentText, xdk::kBoxSuppressOutput), PreflightContent::text, true, true,
         false, false, false, 0},
        {"line 4, styled", record(4, xdk::kContentNone, 0, 0, xdk::kLineStyleFirstFlag), PreflightContent::none, true,
         false, true, false, false, 0},
        {"shape 3 is no line", record(3, xdk::kContentNone), PreflightContent::none, false, false, false, false, false,
         0},
        {"other content", record(0, 7), PreflightContent::other, false, false, false, false, false, 0},
        {"empty picture box", record(0, xdk::kContentPicture), PreflightContent::picture, false, false, false, false,
         false, 0},
        {"picture, not printed", withPicture, PreflightContent::picture, false, false, false, true, true, 0},
    };
    for (const Case& c : cases) {
        const engine::PreflightItemFacts f = itemFactsFromBoxRecord(c.record);
        EXPECT_EQ(f.content, c.content) << c.name;
        EXPECT_EQ(f.lineShape, c.lineShape) << c.name;
        EXPECT_EQ(f.suppressedFromOutput, c.suppressed) << c.name;
        EXPECT_EQ(f.firstLineStyleFlag, c.hairlineExempt) << c.name;
        EXPECT_EQ(f.picture.hasPicture, c.hasPicture) << c.name;
        EXPECT_EQ(f.picture.suppressedFromOutput, c.pictureSuppressed) << c.name;
        EXPECT_DOUBLE_EQ(f.lineWidth, c.lineWidth) << c.name;
    }
    xdk::BoxRecord scaled = record(0, xdk::kContentPicture);
    scaled.horizontalScale = foundation::Float64ToFixed(-2.0);
    scaled.verticalScale = foundation::Float64ToFixed(0.5);
    EXPECT_DOUBLE_EQ(itemFactsFromBoxRecord(scaled).picture.horizontalScale, -200);
    EXPECT_DOUBLE_EQ(itemFactsFromBoxRecord(scaled).picture.verticalScale, 50);
}

TEST_F(PreflightFacts, RecordsAndLinesAreReadWithinTheirBytes) {
    HostItem shortRecord = textItem(true);
    shortRecord.rawRecord = xdk::makeBoxRecord(shortRecord.record);
    shortRecord.rawRecord->resize(xdk::kBoxRecordSize - 8);
    HostItem noRecord = textItem(true);
    noRecord.noRecord = true;
    EXPECT_EQ(factsOf(shortRecord), std::nullopt);
    EXPECT_EQ(factsOf(noRecord), std::nullopt);

    HostItem earlierLineOnly = textItem(false);
    earlierLineOnly.lines = xdk::makeTextLineList({{0, 5, false}, {5, 5, true}});
    HostItem noLines = textItem(false);
    noLines.lines = xdk::makeTextLineList({});
    HostItem linesUnavailable = textItem(false);
    linesUnavailable.lines = std::nullopt;
    HostItem cutLines = textItem(true);
    cutLines.lines->resize(2 * xdk::kTextLineRecordSize - 1);
    const std::vector<std::pair<HostItem, bool>> overflows = {
        {textItem(true), true}, {textItem(true, 2), true}, {earlierLineOnly, false},
        {noLines, false},       {linesUnavailable, false}, {cutLines, false},
    };
    for (std::size_t i = 0; i < overflows.size(); ++i) {
        const auto f = factsOf(overflows[i].first);
        ASSERT_TRUE(f) << i;
        EXPECT_EQ(f->textOverflows, overflows[i].second) << i;
    }
}

TEST_F(PreflightFacts, PageNamesAndHiddenLayers) {
    HostItem noName = textItem(false);
    noName.page = std::nullopt;
    HostItem unreadable = textItem(false);
    unreadable.pageNameFails = true;
    HostItem named = textItem(false);
    named.page = "iv";
    EXPECT_EQ(factsOf(noName)->pageName, "");
    EXPECT_EQ(factsOf(unreadable)->pageName, std::nullopt);
    EXPECT_EQ(factsOf(named)->pageName, "iv");

    // An item on a hidden layer is not judged, so nothing more is asked.
    HostItem hidden = pictureItem();
    hidden.visible = false;
    const auto f = factsOf(hidden);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->onVisibleLayer);
    EXPECT_EQ(host.queries, (std::vector<std::string>{"record", "layer"}));
}

TEST_F(PreflightFacts, PicturesByLinkSourceFileAndCodes) {
    auto picture = [](auto change) {
        HostItem item = pictureItem();
        change(item);
        return item;
    };
    struct Case {
        const char* name;
        HostItem item;
        engine::PreflightPictureFacts expected;
    };
    auto expect = [](auto change) {
        engine::PreflightPictureFacts p;
        p.hasPicture = true;
        p.fileExists = true;
        p.path = "/pics/photo.tif";
        p.colorSpace = PictureColorSpace::cmyk;
        p.resolution = 300;
        change(p);
        return p;
    };
    const std::vector<Case> cases = {
        {"a TIFF in CMYK", pictureItem(), expect([](auto&) {})},
        {"missing", picture([](HostItem& i) { i.linkStatus = kPictureLinkMissing; }),
         expect([](auto& p) { p.link = PictureLink::missing; })},
        {"modified", picture([](HostItem& i) { i.linkStatus = kPictureLinkModified; }),
         expect([](auto& p) { p.link = PictureLink::modified; })},
        {"other link state", picture([](HostItem& i) { i.linkStatus = 20; }), expect([](auto&) {})},
        {"link state unavailable", picture([](HostItem& i) { i.linkStatus = std::nullopt; }), expect([](auto&) {})},
        {"pasted: nothing more", picture([](HostItem& i) {
             i.sourceKind = kPictureSourceNoDiskFile;
             i.linkStatus = kPictureLinkModified;
         }),
         [] {
             engine::PreflightPictureFacts p;
             p.hasPicture = true;
             p.pasted = true;
             p.link = PictureLink::modified;
             return p;
         }()},
        {"no file: nothing more", picture([](HostItem& i) {
             i.fileExists = false;
             i.linkStatus = kPictureLinkMissing;
         }),
         [] {
             engine::PreflightPictureFacts p;
             p.hasPicture = true;
             p.link = PictureLink::missing;
             return p;
         }()},
        {"path unavailable", picture([](HostItem& i) { i.path = std::nullopt; }),
         expect([](auto& p) { p.path = std::nullopt; })},
        {"eps, block cut short", picture([](HostItem& i) {
             i.fileType = foundation::fourCC("EPSP");
             i.epsFonts = epsFontBlock({"Futura", "Helvetica"});
             i.epsFonts->resize(std::max<std::size_t>(i.epsFonts->size(), 3) - 3);
         }),
         expect([](auto& p) {
             p.eps = true;
             p.epsFontNames = {"Futura"};
         })},
        {"eps without a font block", picture([](HostItem& i) { i.fileType = foundation::fourCC("EPSF"); }),
         expect([](auto& p) { p.eps = true; })},
        {"unknown colour space, no resolution", picture([](HostItem& i) {
             i.colorSpace = foundation::fourCC("XXXX");
             i.resolution = std::nullopt;
         }),
         expect([](auto& p) {
             p.colorSpace = PictureColorSpace::unknown;
             p.resolution = std::nullopt;
         })},
    };
    for (const Case& c : cases) {
        const auto f = factsOf(c.item);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->picture, c.expected) << c.name;
    }

    // A shadow's picture and an empty box's are not asked about.
    HostItem shadow = pictureItem();
    shadow.shadow = true;
    EXPECT_TRUE(factsOf(shadow)->shadowBox);
    EXPECT_EQ(host.queries, (std::vector<std::string>{"record", "layer", "page", "shadow"}));
    HostItem empty = pictureItem();
    empty.record.pictureFields = {0, 0, 0, 0};
    EXPECT_FALSE(factsOf(empty)->picture.hasPicture);
    EXPECT_EQ(host.queries, (std::vector<std::string>{"record", "layer", "page"}));
}

TEST(PreflightHostCodes, ColourSpacesAndFileTypes) {
    const std::vector<std::pair<const char*, PictureColorSpace>> spaces = {
        {"QLAB", PictureColorSpace::cieLab},  {"QRGB", PictureColorSpace::rgb},
        {"QHSB", PictureColorSpace::hsb},     {"QCMK", PictureColorSpace::cmyk},
        {"QDVN", PictureColorSpace::deviceN}, {"QGRY", PictureColorSpace::grayscale},
        {"QXYZ", PictureColorSpace::cieXyz},  {"PnHx", PictureColorSpace::hexachrome},
        {"QCMY", PictureColorSpace::unknown}};
    for (const auto& [code, space] : spaces)
        EXPECT_EQ(colorSpaceFromCode(*foundation::fourCCFromString(code)), space) << code;
    for (const auto& [type, eps] :
         std::vector<std::pair<const char*, bool>>{{"EPSF", true}, {"EPSP", true}, {"TIFF", false}, {"epsf", false}})
        EXPECT_EQ(isEPSFileType(*foundation::fourCCFromString(type)), eps) << type;
}

TEST(PreflightHostRecords, MissingFontListsAndEPSBlocksAreReadWithinTheirBytes) {
    xdk::Handle list = xdk::makeMissingFontList({u"", u"Caf\u00e9 Sans"});
    list.writer().setU16(0, 40);  // more fonts than the list holds
    EXPECT_EQ(missingFontNames(list), (std::vector<std::string>{"", "Caf\u00e9 Sans"}));
    EXPECT_TRUE(missingFontNames(xdk::Handle(1)).empty());

    // Padding is passed over; a name running past the end ends the list.
    xdk::Handle block = epsFontBlock({"Futura", "", "Gill Sans", "Caf\x8E"});
    block.append({40, 'X'});
    EXPECT_EQ(epsFontNames(block), (std::vector<std::string>{"Futura", "Gill Sans", "Caf\u00e9"}));
    EXPECT_TRUE(epsFontNames(xdk::Handle()).empty());
}

TEST_F(PreflightFacts, AFontIsLookedForInAllThreeWaysBeforeItCountsAsMissing) {
    host.fonts = {{"Helvetica", 3}, {"Caf\x8E", 515}};
    EXPECT_FALSE(facts.findFont("Futura"));
    EXPECT_TRUE(facts.findFont("Helvetica"));
    // The host is asked in Mac Roman.
    EXPECT_TRUE(facts.findFont("Caf\u00e9"));
    EXPECT_EQ(host.fontLookups, (std::vector<std::pair<std::string, std::int32_t>>{{"Futura", 3},
                                                                                   {"Futura", 259},
                                                                                   {"Futura", 515},
                                                                                   {"Helvetica", 3},
                                                                                   {"Caf\x8E", 3},
                                                                                   {"Caf\x8E", 259},
                                                                                   {"Caf\x8E", 515}}));
}

TEST_F(PreflightFacts, MissingFontsAndUpdatesAnswerNothingWhenTheHostFails) {
    EXPECT_TRUE(facts.missingFonts().empty());
    host.missingFontList = xdk::makeMissingFontList({u"Garamond"});
    EXPECT_EQ(facts.missingFonts(), (std::vector<std::string>{"Garamond"}));

    HostItem stuck = pictureItem();
    stuck.updateError = xdk::kXTErrUnavailable;
    const HostItemRef ok = host.add(pictureItem());
    const HostItemRef failing = host.add(stuck);
    EXPECT_TRUE(facts.updatePicture(ok));
    EXPECT_FALSE(facts.updatePicture(failing));
}

}  // namespace
