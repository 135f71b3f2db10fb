// The host's items for the preflight: picture headers, the items section of
// project files, and the box, text-box, picture, info, layers and
// drop-shadow groups as an XTension calls them.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <sys/mman.h>
#include <utility>

#include <nlohmann/json.hpp>

#include "HostObjects.h"
#include "HostTestSupport.h"
#include "PictureFixtures.h"
#include "ProjectText.h"
#include "foundation/Strings.h"
#include "qxphost/Documents.h"
#include "qxphost/FontDirectory.h"
#include "qxphost/Host.h"
#include "qxphost/PageItems.h"
#include "qxphost/PictureFile.h"
#include "testsupport/ProcessTest.h"
#include "xdk/PreflightGroups.h"
#include "xdk/TextGroups.h"

namespace {

using namespace qxphost;
using hosttest::Bytes;
namespace fs = std::filesystem;

// Copies the whole string, so a zero byte inside it would be kept and no terminator is added:
// "hello" gives five bytes.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// ---- picture headers ----

struct ProbeCase {
    const char* name;
    // The bytes handed to the probe. The empty entry is a case of its own and must give no type,
    // no colour space and no resolution.
    Bytes bytes;
    xdk::OSType type;
    xdk::OSType space;
    // Dots per inch, whatever unit the header uses. 0 means the header gave no resolution, in the
    // same way as 0 for the type or the colour space means unknown.
    double dpi;
};

// Each row builds a small header in memory and compares three facts with it, so no picture file is
// needed on disk. A new format needs only a new row here.
TEST(PictureFile, HeadersGiveTypeColourSpaceAndResolution) {
    // Two rows check unit conversion: 100 dots per centimetre is 100 * 2.54 = 254 dpi, and a PNG
    // density of 11811 per metre is 11811 * 0.0254 = 299.9994 dpi, which is not rounded to 300.
    const ProbeCase cases[] = {
        {"JPEG RGB", hosttest::jpegHeader(300, 3), filetype::kJPEG, colorspace::kRGB, 300},
        {"JPEG CMYK per cm", hosttest::jpegHeader(100, 4, 2), filetype::kJPEG, colorspace::kCMYK, 254},
        {"JPEG grey, no JFIF", hosttest::jpegHeader(0, 1, 0), filetype::kJPEG, colorspace::kGray, 0},
        {"PNG RGB 300 dpi", hosttest::pngHeader(2, 11811), filetype::kPNG, colorspace::kRGB, 11811 * 0.0254},
        {"PNG grey", hosttest::pngHeader(0, 0), filetype::kPNG, colorspace::kGray, 0},
        {"TIFF CMYK 72 dpi", hosttest::tiffHeader(5, 72), filetype::kTIFF, colorspace::kCMYK, 72},
        {"TIFF Lab", hosttest::tiffHeader(8, 200), filetype::kTIFF, colorspace::kLab, 200},
        {"EPS", bytesOf(hosttest::epsText({"Futura"})), filetype::kEPS, 0, 0},
        {"PDF", bytesOf("%PDF-1.4\n"), filetype::kPDF, 0, 0},
        {"text", bytesOf("hello"), 0, 0, 0},
        {"empty", {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const PictureFileFacts f = probePictureBytes(c.bytes);
        EXPECT_EQ(f.fileType, c.type) << c.name;
        EXPECT_EQ(f.colorSpace, c.space) << c.name;
        // Compared with a tolerance because the conversions from centimetres and metres go through
        // floating point, where an exact match is not guaranteed.
        EXPECT_NEAR(f.resolution, c.dpi, 1e-9) << c.name;
    }
}

TEST(PictureFile, EPSFontsComeFromEveryStructuringCommentOnce) {
    // The lines end in bare carriage returns. "(atend)" names no font and points to the trailer;
    // in a resources comment the word "font" precedes the names and "procset" ends them, so Foo is
    // left out. A "%%+" line continues the comment before it, which is how Courier joins the
    // trailer's list.
    const std::string eps =
        "%!PS-Adobe-3.0 EPSF-3.0\r%%DocumentFonts: (atend)\r%%DocumentNeededResources: font Futura-Bold\r"
        "%%+ font Helvetica procset Foo\r%%+ font Garamond\r%%EndComments\r%%Trailer\r"
        "%%DocumentFonts: Futura-Bold Times-Roman\r%%+ Courier\r%%EOF\r";
    // The order is that of first appearance. Futura-Bold is named in the header and again in the
    // trailer but keeps its single, first place.
    EXPECT_EQ(probePictureBytes(bytesOf(eps)).epsFonts,
              (std::vector<std::string>{"Futura-Bold", "Helvetica", "Garamond", "Times-Roman", "Courier"}));
    // Plain PostScript is not an EPS picture.
    EXPECT_EQ(probePictureBytes(bytesOf("%!PS-Adobe-3.0\n%%DocumentFonts: Futura\n")).fileType, 0u);
    // A DOS EPS file: the PostScript section is found through its header.
    Bytes dos{0xC5, 0xD0, 0xD3, 0xC6};
    const std::string ps = hosttest::epsText({"Optima"});
    // The header gives the PostScript section as a little-endian offset and then a length. The
    // offset is 30, so the text appended below must start at exactly that byte.
    hosttest::put32le(dos, 30);
    hosttest::put32le(dos, static_cast<std::uint32_t>(ps.size()));
    // Four signature bytes and two 32-bit numbers make 12 bytes; zeros fill the remaining 18 so
    // that the section begins where the offset says.
    dos.resize(30, 0);
    dos.insert(dos.end(), ps.begin(), ps.end());
    const auto facts = probePictureBytes(dos);
    EXPECT_EQ(facts.fileType, filetype::kEPS);
    EXPECT_EQ(facts.epsFonts, std::vector<std::string>{"Optima"});
    // Its section lying past the end gives the type and nothing more.
    dos.resize(40);
    // Only 10 bytes of the section are left after the cut while the header still states its full
    // length, so the font list must come back empty instead of being read past the end.
    EXPECT_TRUE(probePictureBytes(dos).epsFonts.empty());
}

// Covers the facts beyond type, colour and resolution: the horizontal bounds, the ink names,
// plates kept in files of their own, and whether a TIFF has one bit per pixel.
TEST(PictureFile, WhatTheUsageRecordKeepsOfAnEPSFileAndTheDepthOfATIFF) {
    const auto eps =
        probePictureBytes(bytesOf("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 12 0 252.5 90\n"
                                  "%%DocumentCustomColors: (PANTONE 300 C)\n%%+ Gold\n"
                                  "%%CyanPlate: art.C\n"));
    EXPECT_EQ(eps.boundsLeft, 12);
    EXPECT_EQ(eps.boundsRight, 252.5);
    // Ink names are split at blanks with their parentheses kept, so the one name "(PANTONE 300 C)"
    // arrives as three entries. Gold comes from the continuation line.
    EXPECT_EQ(eps.epsInks, (std::vector<std::string>{"(PANTONE", "300", "C)", "Gold"}));
    // The "%%CyanPlate" comment, which names a file for that plate, is what sets this flag.
    EXPECT_TRUE(eps.platesAsFiles);
    // This file begins with its PostScript text directly, without a binary header in front, so the
    // section starts at byte 0.
    EXPECT_EQ(eps.postScriptOffset, 0u);
    // A bounding box that is not four numbers leaves it unknown.
    EXPECT_EQ(probePictureBytes(bytesOf("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\n")).boundsRight, 0);

    // Bits per sample 1 of one sample: one bit per pixel; 8 bits, or three
    // samples, are not.
    auto depth = [](std::uint32_t samples, std::uint16_t bits) {
        // A little-endian TIFF whose directory at byte 8 holds one entry: tag 258 (the bytes 2,
        // 1), bits per sample, of type 3, a 16-bit number. The count and value follow below.
        hosttest::Bytes b{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 2, 1, 3, 0};
        hosttest::put32le(b, samples);
        hosttest::put16le(b, bits);
        // The value field is four bytes wide and the 16-bit depth fills only half of it. Without
        // this padding the next-directory offset would be out of place.
        hosttest::put16le(b, 0);
        hosttest::put32le(b, 0);
        return probePictureBytes(b).oneBit;
    };
    EXPECT_TRUE(depth(1, 1));
    EXPECT_FALSE(depth(1, 8));
    // Three 16-bit values take six bytes and do not fit the four-byte field, so by the TIFF rules
    // the field then holds an offset, not the depth. The 1 stored there must not be taken for one
    // bit per pixel.
    EXPECT_FALSE(depth(3, 1));
    EXPECT_FALSE(probePictureBytes(hosttest::tiffHeader(0, 300)).oneBit);
}

// Cuts each sample at every possible length, so a bounds check missing from any single field read
// would show up at some cut.
TEST(PictureFile, EveryTruncatedHeaderIsReadWithoutPassingItsEnd) {
    const Bytes samples[] = {hosttest::jpegHeader(300, 3), hosttest::pngHeader(2, 11811), hosttest::tiffHeader(2, 300),
                             bytesOf(hosttest::epsText({"Futura", "Optima"}))};
    for (const Bytes& whole : samples) {
        const PictureFileFacts full = probePictureBytes(whole);
        // Runs from the empty file up to and including the whole one, where the facts equal those
        // of the full header.
        for (std::size_t n = 0; n <= whole.size(); ++n) {
            // Copied, so the sanitizer sees any read past the cut.
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            const PictureFileFacts f = probePictureBytes(cut);
            // A fact is either read whole or left unknown: never half read.
            EXPECT_TRUE(f.resolution == 0 || f.resolution == full.resolution) << n << ": " << f.resolution;
            // A cut inside a number must not yield a value made of the bytes that happen to be
            // left; the only permitted answers are unknown and the full header's answer.
            EXPECT_TRUE(f.colorSpace == 0 || f.colorSpace == full.colorSpace) << n;
        }
    }
    // A JPEG segment claiming more than the file holds, a TIFF directory
    // pointing outside the file.
    Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 'J', 'F', 'I', 'F', 0};
    // The segment claims 0xFFFF = 65535 bytes in a file of 11, so the search for the colour
    // components has nowhere to go and the colour space stays unknown.
    EXPECT_EQ(probePictureBytes(jpeg).colorSpace, 0u);
    Bytes tiff{'M', 'M', 0, 42, 0x7F, 0xFF, 0xFF, 0xFF};
    // The signature alone settles the type. The directory offset 0x7FFFFFFF lies far outside these
    // eight bytes and only the facts behind it are lost.
    EXPECT_EQ(probePictureBytes(tiff).fileType, filetype::kTIFF);
    // A file that cannot be opened gives no facts at all, unlike a readable file of unknown type,
    // which gives facts with type 0.
    EXPECT_FALSE(probePictureFile("/nonexistent/picture.tif"));
}

// Guards the offset arithmetic. The numerator starts at 0xFFFFFFFE and the denominator four bytes
// later at 0x100000002; a sum kept in 32 bits would wrap to 2 and take the denominator from the
// file's own header.
TEST(PictureFile, ATiffRationalNearTheFourGigabyteMarkIsReadWhereItIs) {
    // A file just over 4 GB, mapped without being backed: only the pages
    // written below are ever touched.
    constexpr std::size_t kSize = (std::size_t{1} << 32) + 4096;
    void* mapped = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // Skipped, not failed, because a limit on address space is a property of the machine and says
    // nothing about the probe.
    if (mapped == MAP_FAILED) GTEST_SKIP() << "cannot map 4 GB of address space";
    auto* bytes = static_cast<std::uint8_t*>(mapped);
    // X resolution 300/1 as a rational at offset 0xFFFFFFFE, whose
    // denominator lies past the 4 GB mark.
    const Bytes header = [] {
        // A little-endian TIFF with a one-entry directory at byte 8: tag 282 (X resolution), type
        // 5 (rational), count 1. A rational is too large for the value field, so the field holds
        // the offset of the real value.
        Bytes b{'I', 'I', 42, 0};
        hosttest::put32le(b, 8);
        hosttest::put16le(b, 1);
        hosttest::put16le(b, 282);
        hosttest::put16le(b, 5);
        hosttest::put32le(b, 1);
        hosttest::put32le(b, 0xFFFFFFFEu);
        hosttest::put32le(b, 0);
        return b;
    }();
    std::memcpy(bytes, header.data(), header.size());
    // Little-endian 300 over 1: 44 + 1 * 256 = 300. No resolution unit is stored, and the TIFF
    // default is the inch, so the result is 300 dpi without conversion.
    const std::uint8_t rational[] = {44, 1, 0, 0, 1, 0, 0, 0};
    std::memcpy(bytes + 0xFFFFFFFEu, rational, sizeof rational);

    // The span carries the full size, so the rational's end at 0x100000006 lies within it and a
    // correct bounds check must let the read through.
    const PictureFileFacts f = probePictureBytes(std::span<const std::uint8_t>(bytes, kSize));
    ::munmap(mapped, kSize);
    EXPECT_EQ(f.fileType, filetype::kTIFF);
    EXPECT_EQ(f.resolution, 300);
}

// ---- the items section of a project file ----

nlohmann::json brochure() {
    // The tests below pick these items by index. First spread: text, line, missing picture, photo.
    // Second spread: empty picture box, pasted picture, text on the hidden layer, logo. Inserting
    // or moving an item shifts those indexes, and the counts of spreads, items and layers are
    // checked too.
    return nlohmann::json::parse(R"({
      "type": "project",
      "fonts": ["Helvetica", "Garamond", "Times-Bold"],
      "savedDate": "2016-01-05T12:00:00Z",
      "layouts": [{
        "name": "Layout 1",
        "pages": 3,
        "sections": [{"page": 1, "start": 5}],
        "layers": [{"name": "Notes", "visible": false}],
        "spreads": [
          {"pages": [1], "items": [
            {"content": "text", "text": {"lines": 4, "overflow": true}},
            {"shape": "line", "lineWidth": 0},
            {"content": "picture", "picture": {"file": "art/missing.tif"}},
            {"content": "picture", "picture": {"file": "art/photo.jpg", "scale": [200, -150]}}
          ]},
          {"pages": [2, 3], "items": [
            {"content": "picture", "page": 3, "suppressOutput": true, "suppressPicture": true},
            {"content": "picture", "shadowBox": true, "picture": {"pasted": true}},
            {"content": "text", "page": 3, "layer": "Notes", "text": {"lines": 2, "overflow": true}},
            {"content": "picture", "page": 2,
             "picture": {"file": "art/logo.eps", "linkedDate": "2016-01-01", "colorSpace": "CMYK", "resolution": 600}}
          ]}
        ]
      }]
    })");
}

// Goes through text on purpose, so tests that build JSON in memory still exercise the parser that
// reads project files. The error is optional and is filled by the tests that expect a refusal.
std::optional<Project> parse(const nlohmann::json& j, std::string* error = nullptr) {
    return parseProject(j.dump(), error);
}

TEST(ProjectItems, SpreadsItemsLayersAndFontsAreRead) {
    const auto project = parse(brochure());
    ASSERT_TRUE(project);
    const ProjectItems* items = projectItems(*project);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->fonts, (std::vector<std::string>{"Helvetica", "Garamond", "Times-Bold"}));
    // Noon UTC on 5 January 2016: midnight is 1451952000, plus 12 * 3600 = 43200 seconds.
    EXPECT_EQ(items->savedDate, 1451995200.0);
    ASSERT_EQ(items->layouts.size(), 1u);
    const LayoutItems& l = items->layouts[0];
    // The file lists only Notes. The second layer is Default, which the layout has without being
    // told and which holds the items that name no layer.
    ASSERT_EQ(l.layers.size(), 2u);
    EXPECT_TRUE(l.layerNamed("Default")->visible);
    EXPECT_FALSE(l.layerNamed("Notes")->visible);
    ASSERT_EQ(l.spreads.size(), 2u);
    // Pages 2 and 3 share the second spread. Page 4 is past the layout's three pages and so
    // belongs to none.
    EXPECT_EQ(l.spreadOfPage(3), &l.spreads[1]);
    EXPECT_EQ(l.spreadOfPage(4), nullptr);

    const PageItem& line = l.spreads[0].items[1];
    EXPECT_TRUE(line.isLine());
    // The item names no page, so it takes one from its spread, whose only page is 1.
    EXPECT_EQ(line.page, 1);
    const xdk::BoxRecord hairline = boxRecordOf(line);
    // A width of 0 that the file states must survive as 0 and not be replaced by a default, since
    // it is how a hairline reaches the preflight.
    EXPECT_EQ(hairline.lineWidth, 0);
    EXPECT_EQ(hairline.content, xdk::kContentNone);

    const PageItem& photo = l.spreads[0].items[3];
    const xdk::BoxRecord r = boxRecordOf(photo);
    // Scales are percentages in the file and fixed-point factors in the record: 200 becomes 2.0
    // and -150 becomes -1.5. The sign is kept.
    EXPECT_EQ(r.horizontalScale, 2 * xdk::kFixedOne);
    EXPECT_EQ(r.verticalScale, -3 * xdk::kFixedOne / 2);
    // Fields that are not all zero tell a box holding a picture from an empty picture box, whose
    // four fields are all zero as checked below.
    EXPECT_NE(r.pictureFields, (std::array<std::uint32_t, 4>{}));

    const PageItem& empty = l.spreads[1].items[0];
    EXPECT_EQ(empty.page, 3);
    const xdk::BoxRecord e = boxRecordOf(empty);
    EXPECT_EQ(e.pictureFields, (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(e.outputFlags, xdk::kBoxSuppressOutput | xdk::kBoxSuppressPicture);
    // An item without a picture still reports a scale of one, so a reader of the record does not
    // take it for a picture shrunk to nothing.
    EXPECT_EQ(e.horizontalScale, xdk::kFixedOne);

    const xdk::Handle lines = textLinesOf(l.spreads[0].items[0]);
    // Both answers come from the item's "lines" and "overflow" values: four records, with the last
    // one marked as not placed.
    EXPECT_EQ(xdk::textLineCount(lines), 4u);
    EXPECT_TRUE(xdk::lastTextLineNotPlaced(lines));
    // Every number is its own.
    std::set<std::uint32_t> ids;
    // Spreads, items and layers draw their numbers from one space, so all go into one set; a
    // number used twice would make the set smaller than 2 + 8 + 2 = 12.
    for (const Spread& s : l.spreads) {
        ids.insert(s.id);
        for (const PageItem& i : s.items) ids.insert(i.id);
    }
    for (const Layer& layer : l.layers) ids.insert(layer.id);
    EXPECT_EQ(ids.size(), 2u + 8u + 2u);
    // 0 must stay unused because the group calls treat it as no object; the spread number 0, for
    // example, has no items.
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(ProjectItems, PagesNoSpreadNamesStandAloneAndProjectsWithoutItemsHaveEmptySpreads) {
    // Only pages 2 and 3 are put in a spread. Pages 1 and 4 each get one of their own, which makes
    // three. The second layout states nothing at all and still has one page and one spread.
    const auto project = parse(nlohmann::json::parse(R"({"type": "project", "layouts": [
        {"pages": 4, "spreads": [{"pages": [2, 3]}]}, {}]})"));
    ASSERT_TRUE(project);
    const ProjectItems* items = projectItems(*project);
    ASSERT_EQ(items->layouts.size(), 2u);
    const LayoutItems& l = items->layouts[0];
    ASSERT_EQ(l.spreads.size(), 3u);
    EXPECT_EQ(l.spreadOfPage(2), l.spreadOfPage(3));
    EXPECT_NE(l.spreadOfPage(1), l.spreadOfPage(4));
    EXPECT_EQ(items->layouts[1].spreads.size(), 1u);
    EXPECT_TRUE(items->fonts.empty());
    EXPECT_FALSE(items->savedDate);
}

// A plain file without items gets its default items when they are asked for:
// the same as a file the general parser reads, each asked once.
TEST(ProjectItems, AFileWithoutItemsGetsItsDefaultItemsWhenAskedFor) {
    const std::string text = R"({"type": "project", "layouts": [{"pages": 3}, {}]})";
    auto project = parseProject(text);
    ASSERT_TRUE(project);
    // Copied before anyone has asked for the items, so the copy starts without them and has to
    // make its own later.
    const Project copy = *project;
    // Asked through a const reference, so the items must be creatable on first use even when the
    // project itself may not be changed.
    const ProjectItems* items = projectItems(std::as_const(*project));
    ASSERT_NE(items, nullptr);
    // The second request must return the same object. Making the items anew would change their
    // numbers and leave earlier pointers and references stale.
    EXPECT_EQ(projectItems(*project), items);
    ASSERT_EQ(items->layouts.size(), 2u);
    EXPECT_EQ(items->layouts[0].spreads.size(), 3u);
    EXPECT_EQ(items->layouts[1].spreads.size(), 1u);
    ASSERT_NE(items->layouts[0].layerNamed("Default"), nullptr);
    EXPECT_TRUE(items->fonts.empty());
    EXPECT_FALSE(items->savedDate);

    // Read through the general parser (a field no reader knows sends it
    // there): the same items, by other numbers.
    const auto general = parseProject(*projecttext::withUnknownField(text));
    ASSERT_TRUE(general);
    // The texts can match although the two projects number their items differently, so the text is
    // a comparison of content alone.
    EXPECT_EQ(projecttext::projectText(*general), projecttext::projectText(*project));

    // A copy makes its own, with numbers of its own; every number is unique.
    const ProjectItems* copied = projectItems(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, items);
    std::set<std::uint32_t> ids;
    for (const ProjectItems* p : {items, copied})
        for (const LayoutItems& l : p->layouts) {
            for (const Spread& s : l.spreads) ids.insert(s.id);
            for (const Layer& layer : l.layers) ids.insert(layer.id);
        }
    // Per project there are 3 + 1 spreads and one default layer for each of the two layouts, six
    // numbers in all. Twelve distinct ones show that the copy shares none with its source.
    EXPECT_EQ(ids.size(), 2u * (4u + 2u));
    EXPECT_EQ(ids.count(0), 0u);

    // Made for the pages the layout has when they are first asked for.
    auto later = parseProject(text);
    ASSERT_TRUE(later);
    // The page count changes before the first request. Items prepared while parsing would still
    // describe three pages instead of five.
    later->layouts[0].pages.resize(5);
    EXPECT_EQ(projectItems(*later)->layouts[0].spreads.size(), 5u);
}

// One row for each rule on a layout's items. A broken rule must refuse the whole project, not drop
// the item and carry on.
TEST(ProjectItems, WrongItemsRefuseTheFileWithAReason) {
    struct Case {
        const char* json;
        // A fragment of the expected message. Matching a part is enough to show that the intended
        // rule refused the file and not another one, while leaving the rest of the wording free.
        const char* reason;
    };
    const Case cases[] = {
        {R"({"pages": 2, "spreads": [{"pages": [1], "items": [{"page": 2}]}]})", "not a page of its spread"},
        {R"({"pages": 2, "spreads": [{"pages": [1]}, {"pages": [1, 2]}]})", "in two spreads"},
        {R"({"pages": 2, "spreads": [{"pages": [3]}]})", "not a page of the layout"},
        {R"({"spreads": [{"pages": []}]})", "must list its pages"},
        {R"({"spreads": [{"pages": [1], "items": [{"layer": "Art"}]}]})", "no layer \"Art\""},
        {R"({"spreads": [{"pages": [1], "items": [{"text": {"lines": 2}}]}]})", "without text content"},
        {R"({"spreads": [{"pages": [1], "items": [{"content": "picture", "picture": {}}]}]})", "either a \"file\""},
        {R"({"spreads": [{"pages": [1], "items": [{"content": "picture", "picture": {"file": "a", "pasted": true}}]}]})",
         "either a \"file\""},
        {R"({"spreads": [{"pages": [1], "items": [{"content": "picture", "picture": {"file": "a", "linkedDate": "May 5"}}]}]})",
         "not a date"},
        {R"({"spreads": [{"pages": [1], "items": [{"content": "picture", "picture": {"file": "a", "colorSpace": "Blue"}}]}]})",
         "not a colour space"},
        {R"({"spreads": [{"pages": [1], "items": [{"content": "picture", "picture": {"file": "a", "scale": "big"}}]}]})",
         "\"scale\""},
        {R"({"spreads": [{"pages": [1], "items": [{"shape": "star"}]}]})", "not a shape"},
        {R"({"spreads": [{"pages": [1], "items": [{"content": "video"}]}]})", "none, text or picture"},
        {R"({"spreads": [{"pages": [1], "items": [{"lineWidth": -1}]}]})", "out of range"},
        {R"({"layers": [{"name": "A"}, {"name": "A"}]})", "two layers"},
        {R"({"spreads": [{"pages": [1], "items": [{"attributes": ["SHD"]}]}]})", "not four characters"},
        {R"({"spreads": [{"pages": [1], "items": [{"attributes": "SHDQ"}]}]})", "\"attributes\" is not a list"},
    };
    for (const Case& c : cases) {
        // Each row holds a single layout, so it is wrapped here in the smallest project that can
        // carry it.
        nlohmann::json j{{"type", "project"}, {"layouts", nlohmann::json::array({nlohmann::json::parse(c.json)})}};
        std::string error;
        EXPECT_FALSE(parse(j, &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    // These two faults sit on the project itself and not in a layout: a font list given as a plain
    // string, and a month 13.
    EXPECT_FALSE(parse(nlohmann::json{{"type", "project"}, {"fonts", "Helvetica"}}, &error));
    EXPECT_FALSE(parse(nlohmann::json{{"type", "project"}, {"savedDate", "2016-13-01"}}, &error));
}

TEST(ProjectItems, DocumentDates) {
    // Seconds since 1970 in UTC: one day of 86400 plus one second. A date without a time means
    // midnight, as the next line shows.
    EXPECT_EQ(parseDocumentDate("1970-01-02T00:00:01Z"), 86401.0);
    EXPECT_EQ(parseDocumentDate("2016-01-05"), 1451952000.0);
    // The last day of each month, leap years by the Gregorian rule.
    EXPECT_EQ(parseDocumentDate("2016-02-29"), 1456704000.0);
    // 2000 is divisible by 400 and so has a 29 February. 1900 and 2100 are divisible by 100 only,
    // and their 29 February is among the refused dates below.
    EXPECT_EQ(parseDocumentDate("2000-02-29"), 951782400.0);
    EXPECT_EQ(parseDocumentDate("2015-12-31T23:59:59Z"), 1451606399.0);
    // 1904-01-01 is the earliest date accepted; the day before it ends the list of refused ones.
    for (const char* good : {"2016-01-31", "2016-03-31", "2016-04-30", "2016-06-30", "2016-09-30", "2016-11-30",
                             "1904-01-01", "9999-12-31T00:00:00Z"})
        EXPECT_TRUE(parseDocumentDate(good)) << good;

    // The format is strict: fixed widths, plain ASCII digits, a capital T and, when a time is
    // given, a closing Z. The full-width digit is a separate literal because the "0" after it
    // would otherwise be read as part of the hex escape.
    const char* const bad[] = {
        "", "x", "2016-01-05T10:00", "2016-01-05T25:00:00Z", "2016-01-05T10:60:00Z",
        // days the month does not have
        "2016-02-30", "2016-02-31", "2015-02-29", "1900-02-29", "2100-02-29", "2016-04-31", "2016-06-31", "2016-09-31",
        "2016-11-31", "2016-01-32", "2016-00-05", "2016-13-01", "2016-01-00",
        // fields of the wrong width or with signs, blanks or other characters
        "2016-1-05", "2016-01-5", "16-01-05", "02016-01-05", "2016-001-05", "+2016-01-05", "2016-+1-05", "2016-01-+5",
        "2016--1-05", " 2016-01-05", "2016-01-05 ", "2016-01-05\n", "\t2016-01-05", "2016-01- 5", "2016/01/05",
        "2016-01-05T1:00:00Z", "2016-01-05T10:00:00", "2016-01-05T10:00:00Zx", "2016-01-05t10:00:00Z",
        "2016-01-05T+1:00:00Z", "2016-01-05T10:00:0 Z",
        "\xEF\xBC\x92"
        "016-01-05",  // a full-width digit
        "1903-12-31"};
    for (const char* text : bad) EXPECT_FALSE(parseDocumentDate(text)) << '"' << text << '"';
    // The length is passed explicitly so that the zero byte after the ten characters belongs to
    // the string. A parser that stopped at the first zero would accept this date.
    EXPECT_FALSE(parseDocumentDate(std::string("2016-01-05\0", 11)));
}

TEST(ProjectItems, ABadDateRefusesTheDocumentNamingItsField) {
    const nlohmann::json saved{{"type", "project"}, {"savedDate", "2016-02-31"}};
    const nlohmann::json linked = nlohmann::json::parse(R"({"type": "project", "layouts": [{"spreads": [{"pages": [1],
        "items": [{"content": "picture", "picture": {"file": "a", "linkedDate": "2016-1-05"}}]}]}]})");
    // The first file has a well-formed date that the calendar lacks, the second a month of one
    // digit. In both the message must contain the field's name in quotes, so that a user can find
    // the value.
    for (const auto& [file, field] : {std::pair{saved, "\"savedDate\""}, std::pair{linked, "\"linkedDate\""}}) {
        std::string error;
        EXPECT_FALSE(parse(file, &error)) << file;
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
}

// ---- the groups ----

class ItemGroups : public testsupport::ProcessTest {
protected:
    // Writes the pictures first and then opens the project, which refers to them by paths relative
    // to its own folder. art/missing.tif is deliberately not written, because the link tests need
    // a missing file.
    void SetUp() override {
        folder_ = fs::path(home()) / "Jobs";
        hosttest::writeBytes(folder_ / "art/photo.jpg", hosttest::jpegHeader(150, 3));
        hosttest::writeText(folder_ / "art/logo.eps", hosttest::epsText({"Futura-Bold", "Helvetica-Bold", "Times"}));
        // The photo is as the project last saw it; the logo changed after
        // its recorded date.
        ASSERT_TRUE(hosttest::setFileDate(folder_ / "art/photo.jpg", 1451900000));
        // Both files carry 1451900000. The photo has no linked date and is measured against the
        // saved date, 1451995200, so it is older. The logo's linked date of 1 January is
        // 1451606400, so its file is newer.
        ASSERT_TRUE(hosttest::setFileDate(folder_ / "art/logo.eps", 1451900000));
        const fs::path project = folder_ / "Brochure.qxp";
        hosttest::writeText(project, brochure().dump());
        // Opening also makes the brochure the current document, on which the group calls that take
        // no document work.
        ASSERT_EQ(host_.documents().openFile(project.string(), xdk::kOpenFlagsNoWarnings, &doc_), xdk::kNoErr);
        box_ = group<xdk::XTBoxGroup>();
        pictures_ = group<xdk::XTPictureGroup>();
        ASSERT_NE(box_, nullptr);
        ASSERT_NE(pictures_, nullptr);
    }

    // Finds a function group by its number and returns null if the host lacks it or its table is
    // shorter than G. The size check must precede the cast, or a call could go through a pointer
    // beyond the end of the table. G has to start with the common header.
    template <class G>
    const G* group() {
        const xdk::FuncGroupHeader* h = host_.funcGroup(G::kGroupID);
        return h && h->size >= sizeof(G) ? reinterpret_cast<const G*>(h) : nullptr;
    }
    // For groups that belong to another XTension. Their number is not fixed in the type, so it is
    // first looked up by the XTension's four-character ID; the array of 5 is those four characters
    // and the terminator.
    template <class G>
    const G* otherGroup(const char (&id)[5]) {
        const auto base = host_.otherXTensions().baseGroup(xdk::fourCC(id));
        const xdk::FuncGroupHeader* h = base ? host_.funcGroup(*base) : nullptr;
        return h && h->size >= sizeof(G) ? reinterpret_cast<const G*>(h) : nullptr;
    }

    // Returns the items of the whole spread that holds the page, not just those on the page, in
    // index order. It asks about the current document, so a test that opens or creates another
    // must switch back first.
    std::vector<xdk::BoxRef> itemsOfPage(int page) {
        xdk::SpreadRef spread = 0;
        // Not an ASSERT, because those cannot be used in a function that returns a value. If the
        // call fails, the spread stays 0, which has no items, and the list comes back empty.
        EXPECT_EQ(box_->spreadOfPage(page, &spread), xdk::kNoErr);
        std::vector<xdk::BoxRef> out;
        for (std::int32_t i = 0; i < box_->itemCount(spread); ++i) {
            xdk::BoxRef b = 0;
            EXPECT_EQ(box_->itemByIndex(spread, i, &b), xdk::kNoErr);
            out.push_back(b);
        }
        return out;
    }

    static std::string text(xdk::HostStringRef s) {
        std::string t = s ? foundation::utf8FromUtf16(s->units) : "<none>";
        releaseHostString(s);
        return t;
    }

    Host host_;
    fs::path folder_;
    xdk::DocID doc_ = xdk::kNoDocument;
    // Both group pointers come from host_ and are used only while it lives; SetUp stops the test
    // if either is missing.
    const xdk::XTBoxGroup* box_ = nullptr;
    const xdk::XTPictureGroup* pictures_ = nullptr;
};

TEST_F(ItemGroups, SpreadsItemsRecordsPagesAndTextLines) {
    const auto first = itemsOfPage(1);
    const auto second = itemsOfPage(2);
    ASSERT_EQ(first.size(), 4u);
    // Pages 2 and 3 face each other in one spread, so asking by either gives the same references.
    EXPECT_EQ(second, itemsOfPage(3));
    ASSERT_EQ(second.size(), 4u);
    xdk::SpreadRef none = 0;
    EXPECT_EQ(box_->spreadOfPage(4, &none), xdk::kXTErrNotFound);
    EXPECT_EQ(box_->itemCount(0), 0);
    // Starts at a value other than "no box" so that the check below proves the failing call wrote
    // its result and did not leave it untouched.
    xdk::BoxRef past = 1;
    xdk::SpreadRef spread = 0;
    box_->spreadOfPage(1, &spread);
    // Indexes start at 0, so with four items index 4 is the first one past the end.
    EXPECT_EQ(box_->itemByIndex(spread, 4, &past), xdk::kXTErrNotFound);
    EXPECT_EQ(past, xdk::kNoBox);

    xdk::Handle record;
    ASSERT_EQ(box_->copyBoxRecord(first[1], &record), xdk::kNoErr);
    const auto line = xdk::readBoxRecord(record);
    ASSERT_TRUE(line);
    EXPECT_TRUE(xdk::isLineShape(line->shape));
    EXPECT_EQ(line->lineWidth, 0);

    // Pages are named by their section (starting at 5).
    xdk::HostStringRef name = nullptr;
    // second[0] lies on page 3 and the section numbers page 1 as 5, so its name is 5 + 2 = 7.
    // second[3], on page 2, gives 6.
    ASSERT_EQ(box_->boxPageName(second[0], &name), xdk::kNoErr);
    EXPECT_EQ(text(name), "7");
    ASSERT_EQ(box_->boxPageName(second[3], &name), xdk::kNoErr);
    EXPECT_EQ(text(name), "6");

    const auto* textBoxes = group<xdk::XTTextBoxGroup>();
    ASSERT_NE(textBoxes, nullptr);
    xdk::Handle lines;
    ASSERT_EQ(textBoxes->getTextLines(first[0], &lines), xdk::kNoErr);
    // The handle is a plain run of fixed-size records, one for each line, so its size alone gives
    // the count.
    EXPECT_EQ(lines.size(), 4 * xdk::kTextLineRecordSize);
    EXPECT_TRUE(xdk::lastTextLineNotPlaced(lines));
    EXPECT_EQ(textBoxes->getTextLines(first[1], &lines), xdk::kXTErrNotFound);
}

TEST_F(ItemGroups, PictureLinksFollowTheirFilesOnDisk) {
    const auto first = itemsOfPage(1);
    const auto second = itemsOfPage(2);
    // Names for the positions in the brochure. "empty" is a picture box with no picture; "pasted"
    // has a picture that came from no file. The calls must tell these two apart.
    const xdk::BoxRef missing = first[2], photo = first[3], empty = second[0], pasted = second[1], logo = second[3];
    std::int32_t status = -1;

    ASSERT_EQ(pictures_->linkStatus(missing, &status), xdk::kNoErr);
    // A missing file is a status, not an error: the call succeeds and reports it. Asking for the
    // file's type does fail, since there is nothing to read.
    EXPECT_EQ(status, kLinkMissing);
    EXPECT_FALSE(pictures_->fileExists(missing));
    xdk::OSType type = 0;
    EXPECT_EQ(pictures_->fileType(missing, &type), xdk::kXTErrNotFound);

    // Older than the project's saved date: up to date.
    ASSERT_EQ(pictures_->linkStatus(photo, &status), xdk::kNoErr);
    EXPECT_EQ(status, kLinkOK);
    ASSERT_TRUE(pictures_->fileExists(photo));
    xdk::HostStringRef path = nullptr;
    ASSERT_EQ(pictures_->filePath(photo, &path), xdk::kNoErr);
    EXPECT_EQ(text(path), (folder_ / "art/photo.jpg").string());
    xdk::OSType space = 0;
    xdk::Fixed dpi = 0;
    ASSERT_EQ(pictures_->fileType(photo, &type), xdk::kNoErr);
    ASSERT_EQ(pictures_->colorSpace(photo, &space), xdk::kNoErr);
    ASSERT_EQ(pictures_->resolution(photo, &dpi), xdk::kNoErr);
    EXPECT_EQ(type, filetype::kJPEG);
    EXPECT_EQ(space, colorspace::kRGB);
    // The header's 150 dpi as a fixed-point number. The project states no resolution for the
    // photo, so the file's own counts.
    EXPECT_EQ(dpi, 150 * xdk::kFixedOne);
    xdk::Handle fonts;
    // The photo is a JPEG, which has no EPS font list, so the call reports that it found nothing
    // instead of returning an empty block.
    EXPECT_EQ(pictures_->getEPSFonts(photo, &fonts), xdk::kXTErrNotFound);

    // Newer than its own recorded date: modified, until updated.
    ASSERT_EQ(pictures_->linkStatus(logo, &status), xdk::kNoErr);
    EXPECT_EQ(status, kLinkModified);
    // Updating records the file's present date as the linked one, so the same unchanged file
    // counts as up to date afterwards.
    EXPECT_EQ(pictures_->updatePicture(logo), xdk::kNoErr);
    ASSERT_EQ(pictures_->linkStatus(logo, &status), xdk::kNoErr);
    EXPECT_EQ(status, kLinkOK);
    // The project's statements override the header; the fonts are the file's.
    ASSERT_EQ(pictures_->colorSpace(logo, &space), xdk::kNoErr);
    ASSERT_EQ(pictures_->resolution(logo, &dpi), xdk::kNoErr);
    // The project says CMYK and 600 dpi for the logo, while an EPS header gives neither.
    EXPECT_EQ(space, colorspace::kCMYK);
    EXPECT_EQ(dpi, 600 * xdk::kFixedOne);
    ASSERT_EQ(pictures_->getEPSFonts(logo, &fonts), xdk::kNoErr);
    const std::string block(fonts.bytes().begin(), fonts.bytes().end());
    // Font names are packed one after another, each behind a length byte: 0x0B = 11 for
    // Futura-Bold, 0x0E = 14, 0x05 = 5. The literals are split because the F of Futura is a hex
    // digit and would otherwise join the escape.
    EXPECT_EQ(block, std::string("\x0B"
                                 "Futura-Bold"
                                 "\x0E"
                                 "Helvetica-Bold"
                                 "\x05"
                                 "Times"));
    // A file touched again is modified again.
    ASSERT_TRUE(hosttest::setFileDate(folder_ / "art/logo.eps", 1500000000));
    // The new date, 1500000000, is later than the 1451900000 recorded by the update, and the
    // status is worked out from the disk again at each request.
    pictures_->linkStatus(logo, &status);
    EXPECT_EQ(status, kLinkModified);
    // The missing picture cannot be updated.
    EXPECT_EQ(pictures_->updatePicture(missing), xdk::kXTErrNotFound);

    std::int32_t kind = 0;
    ASSERT_EQ(pictures_->sourceKind(pasted, &kind), xdk::kNoErr);
    // A pasted picture has a source but no disk file, so its kind can be asked while its path
    // cannot. The empty box below has no link to report on at all.
    EXPECT_EQ(kind, kSourceNoDiskFile);
    ASSERT_EQ(pictures_->sourceKind(photo, &kind), xdk::kNoErr);
    EXPECT_EQ(kind, kSourceDiskFile);
    EXPECT_FALSE(pictures_->fileExists(pasted));
    EXPECT_EQ(pictures_->filePath(pasted, &path), xdk::kXTErrNotFound);
    EXPECT_EQ(pictures_->linkStatus(empty, &status), xdk::kXTErrNotFound);
}

TEST_F(ItemGroups, LayersShadowsAndFonts) {
    const auto second = itemsOfPage(2);
    const auto* layers = otherGroup<xdk::XTLayersGroup>("QLYI");
    const auto* shadows = otherGroup<xdk::XTDropShadowGroup>("QFAU");
    ASSERT_NE(layers, nullptr);
    ASSERT_NE(shadows, nullptr);
    EXPECT_EQ(layers->owner, xdk::fourCC("QLYI"));
    bool visible = true, shadow = false;
    xdk::LayerRef layer = 0;
    // second[2] names the layer Notes, which the project hides. second[0] names none and so lies
    // on the visible Default layer.
    ASSERT_EQ(layers->boxLayer(second[2], &layer), xdk::kNoErr);
    ASSERT_EQ(layers->isLayerVisible(layer, &visible), xdk::kNoErr);
    EXPECT_FALSE(visible);
    ASSERT_EQ(layers->boxLayer(second[0], &layer), xdk::kNoErr);
    ASSERT_EQ(layers->isLayerVisible(layer, &visible), xdk::kNoErr);
    EXPECT_TRUE(visible);
    ASSERT_EQ(shadows->isShadowBox(second[1], &shadow), xdk::kNoErr);
    EXPECT_TRUE(shadow);
    ASSERT_EQ(shadows->isShadowBox(second[0], &shadow), xdk::kNoErr);
    EXPECT_FALSE(shadow);

    const auto* info = group<xdk::XTInfoGroup>();
    ASSERT_NE(info, nullptr);
    xdk::Handle missing;
    ASSERT_EQ(info->getMissingFonts(&missing), xdk::kNoErr);
    // Of the three fonts the project lists, only Garamond is unknown to the host; Helvetica and
    // Times-Bold are found and must not be reported.
    EXPECT_EQ(xdk::readMissingFontList(missing), std::vector<std::u16string>{u"Garamond"});
    struct Lookup {
        const char* name;
        // Decides which form of a name matches. In the table "Helvetica-Bold" is found under 259
        // but not under 3, where "Helvetica Bold" is; "Times" is found under 515 but not under
        // 259; 4 finds nothing even for Helvetica.
        std::int32_t kind;
        bool found;
    };
    for (const Lookup& l :
         {Lookup{"Helvetica Bold", 3, true}, Lookup{"Helvetica-Bold", 3, false}, Lookup{"Helvetica-Bold", 259, true},
          Lookup{"Helvetica", 515, true}, Lookup{"Times", 515, true}, Lookup{"Times", 259, false},
          Lookup{"Futura", 3, false}, Lookup{"Helvetica", 4, false}}) {
        // The call takes a Pascal string: a length byte, then the characters without a terminator.
        // "Times" is stored as 5 and five letters; 256 bytes leave room for the longest length a
        // byte can state.
        std::uint8_t pascal[256] = {static_cast<std::uint8_t>(std::strlen(l.name))};
        std::memcpy(pascal + 1, l.name, pascal[0]);
        std::int32_t font = 0;
        EXPECT_EQ(info->findFontByName(pascal, l.kind, &font) == xdk::kNoErr, l.found) << l.name << " " << l.kind;
    }
}

// A new project's automatic text box takes text and saves its story; the
// text calls refuse items that hold no text, and a kind they do not know.
TEST_F(ItemGroups, ANewProjectsTextBoxTakesTextAndSavesItsStory) {
    const auto* docs = group<xdk::XTDocGroup>();
    const auto* text = group<xdk::XTGetSetTextGroup>();
    ASSERT_NE(docs, nullptr);
    ASSERT_NE(text, nullptr);
    xdk::NewProjectRecord record;
    record.pageWidth = record.pageHeight = 72 * xdk::kFixedOne;
    // A page needs at least one column, so this first request must be refused. The same record is
    // then corrected and used again.
    record.columns = 0;
    xdk::DocID scratch = xdk::kNoDocument;
    EXPECT_EQ(docs->newProject(&record, &scratch), xdk::kXTErrBadParameter);
    record.columns = 1;
    record.automaticTextBox = true;
    ASSERT_EQ(docs->newProject(&record, &scratch), xdk::kNoErr);
    xdk::DocID current = xdk::kNoDocument;
    ASSERT_EQ(docs->currentDocument(&current), xdk::kNoErr);
    // A new project becomes the current document, which is why itemsOfPage below looks at it and
    // no longer at the brochure.
    EXPECT_EQ(current, scratch);
    // The record holds the width as a fixed-point number, the project as plain points: 72 *
    // kFixedOne comes back as 72.
    EXPECT_EQ(host_.documents().find(scratch)->project.layouts.at(0).pageWidth, 72);

    const std::vector<xdk::BoxRef> items = itemsOfPage(1);
    // The one item is the automatic text box the record asked for.
    ASSERT_EQ(items.size(), 1u);
    const xdk::BoxRef box = items[0];
    // Two separate insertions, the second with accented letters, check that text is added after
    // what is there and that it is not limited to ASCII.
    for (const char* piece : {"Print Log\r", "\xC3\xA9t\xC3\xA9\r"}) {
        xdk::HostStringRef s = makeHostString(foundation::utf16FromUtf8(piece));
        EXPECT_EQ(text->insertText(box, s), xdk::kNoErr);
        // Released right after the insertion, while the story is saved only later, so the box must
        // keep the text itself and not rely on the caller's string.
        releaseHostString(s);
    }
    EXPECT_EQ(text->finishTextChange(box), xdk::kNoErr);
    const fs::path saved = folder_ / "story.txt";
    xdk::FileSpecRef file = makeFileSpec(saved.string());
    // Kind 1 is refused before the plain kind is tried with the same file, so the content read
    // below can only come from the second call.
    EXPECT_EQ(text->saveText(box, 1, file), xdk::kXTErrNotSupported);
    EXPECT_EQ(text->saveText(box, xdk::kSaveTextPlain, file), xdk::kNoErr);
    releaseFileSpec(file);
    // Opened as binary so that the bytes are compared exactly: the saved story is UTF-8 and keeps
    // the carriage returns that end its paragraphs.
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Print Log\r\xC3\xA9t\xC3\xA9\r");

    // A line of the brochure has no text.
    ASSERT_EQ(docs->makeCurrent(doc_), xdk::kNoErr);
    xdk::HostStringRef s = makeHostString(u"x");
    EXPECT_EQ(text->insertText(itemsOfPage(1).at(1), s), xdk::kXTErrNotFound);
    EXPECT_EQ(text->insertText(xdk::kNoBox, s), xdk::kXTErrNotFound);
    releaseHostString(s);
}

TEST_F(ItemGroups, NumbersOfAClosedDocumentFindNothing) {
    const auto first = itemsOfPage(1);
    xdk::SpreadRef spread = 0;
    // The number is fetched while the document is open. After closing, the old numbers must lead
    // to an error or a zero count, never to freed items.
    box_->spreadOfPage(1, &spread);
    ASSERT_EQ(host_.documents().closeDocument(doc_), xdk::kNoErr);
    xdk::Handle record;
    EXPECT_EQ(box_->copyBoxRecord(first[0], &record), xdk::kXTErrNotFound);
    // This call returns a count and has no error code, so 0 is how it says that the spread is
    // gone.
    EXPECT_EQ(box_->itemCount(spread), 0);
    std::int32_t status = 0;
    EXPECT_EQ(pictures_->linkStatus(first[3], &status), xdk::kXTErrNotFound);
    // No document is current any more, so questions that name no item fail in the same way as
    // those with outdated numbers.
    EXPECT_EQ(box_->spreadOfPage(1, &spread), xdk::kXTErrNotFound);
    const auto* info = group<xdk::XTInfoGroup>();
    EXPECT_EQ(info->getMissingFonts(&record), xdk::kXTErrNotFound);
}

// Not part of the ItemGroups fixture, whose host is built with default options; withholding has to
// be stated when the host is made.
TEST(ItemGroupsWithheld, WithoutTheLayersXTensionItsGroupIsNotOffered) {
    // Declared before the host and so destroyed after it, which keeps the process surroundings in
    // place for as long as the host lives.
    testsupport::ProcessFixture process;
    HostOptions options;
    options.withheldXTensions = {"layers"};
    Host host(options);
    // The group number comes from the table of known XTensions, which still lists the withheld
    // one. A null here therefore means the host does not offer the group, not that the number is
    // unknown.
    EXPECT_EQ(host.funcGroup(findOtherXTension("layers")->baseGroup), nullptr);
    // Withholding one XTension must leave the others alone.
    EXPECT_NE(host.funcGroup(findOtherXTension("drop-shadow")->baseGroup), nullptr);
}

}  // namespace
