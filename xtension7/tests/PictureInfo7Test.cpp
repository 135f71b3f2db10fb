// The picture facts of picture boxes: the host's answers for pasted,
// missing, JPEG and EPS pictures, and the headers of real TIFF and EPS
// files (made with an outside tool, or written by hand where the file is
// text).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakePreflightHost7.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/PictureInfo7.h"

namespace {

using namespace xtension7;
using namespace xtension7::testing;
namespace fs = std::filesystem;

// The facts the checks read, in one line: unknown slots as "-".
struct Shown {
    // The name is the text of its slot, while the four fields below hold numbers turned to text,
    // so that a fact without a number can sit in the same place.
    std::string name;
    std::string kind;
    std::string colour;
    std::string resolution;
    std::string epsFonts;

    bool operator==(const Shown&) const = default;
};

// Lives in the namespace of Shown so that argument-dependent lookup finds it and a failed
// comparison prints the facts in readable form.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.name << ", kind " << s.kind << ", colour " << s.colour << ", dpi " << s.resolution
               << ", eps fonts " << s.epsFonts << "}";
}

// Renders the first number of a slot only; a second number, such as the file type kept with the
// kind, is not shown. A slot nobody looked up falls out of the switch and becomes the dash.
std::string value(const PictureInfo& info, std::size_t slot) {
    const PictureFact& f = info.slot(slot);
    switch (f.status) {
        case FactStatus::known: return std::to_string(f.first);
        case FactStatus::doesNotApply: return "n/a";
        case FactStatus::unreadable: return "unreadable";
        case FactStatus::notLookedUp: break;
    }
    return "-";
}

// Takes the box by value because it is moved into a fresh fake host, which lets one box be judged
// again after a file on disk has changed. The box handle has to be in info before GetPictureInfo
// is called.
Shown facts(FakeBox box) {
    FakePreflightHost7 host;
    PictureInfo info;
    info.box = host.add(std::move(box));
    GetPictureInfo(info, host);
    // The resolution and its basis must be known together or not at all. If they part, the
    // returned text matches no expected row, so the case fails.
    if (info.known(picslot::kResolution) != info.known(picslot::kResolutionBasis))
        return {"basis differs", "", "", "", ""};
    return {info.known(picslot::kFileName) ? info.slot(picslot::kFileName).text : "-", value(info, picslot::kKind),
            value(info, picslot::kColour), value(info, picslot::kResolution), value(info, picslot::kEpsFonts)};
}

// Builds a usage record whose bounds start 10 points in, so the width has to be taken as right
// minus left. For usage(240) the right edge is 250: 1000 pixels give 1000 * 72 / 240 = 300 dpi,
// while the right edge alone would give 288.
xdk::PictureUsage usage(double widthPoints, std::vector<std::string> fonts = {}, std::vector<std::string> inks = {}) {
    xdk::PictureUsage u;
    u.boundsLeft = 10 * foundation::kFixedOne;
    u.boundsRight = u.boundsLeft + static_cast<foundation::Fixed>(widthPoints * foundation::kFixedOne);
    u.fonts = std::move(fonts);
    u.inks = std::move(inks);
    return u;
}

TEST(PictureInfo7, FactsFromTheHostAndFromTheFiles) {
    FakeBox pasted = pictureBox("", "PICT");
    pasted.pasted = true;
    FakeBox missing = pictureBox("/gone/away.tif", "TIFF");
    missing.link = kPictureMissing;
    missing.exists = false;
    FakeBox jpeg = pictureBox(fixture("rgb-72dpi.jpg"), "JPEG");
    jpeg.colourCode = foundation::fourCC("QRGB");
    // The fraction shows that the value is truncated: 72 is expected, where rounding would give
    // 73. The gray and Lab copies below inherit it.
    jpeg.resolution = 72.9;
    FakeBox grayJpeg = jpeg;
    grayJpeg.colourCode = foundation::fourCC("QGRY");
    FakeBox labJpeg = jpeg;
    labJpeg.colourCode = foundation::fourCC("QLAB");
    FakeBox oneBit = pictureBox(fixture("gray-150dpi.tif"), "TIFF");
    // The flag outranks the file's header: the same TIFF gives colour 1 without it and 0 with it.
    oneBit.record.oneBitPicture = true;
    FakeBox photoshop = pictureBox(fixture("photo-jpeg.eps"), "EPSF");
    // A font is listed, yet the font fact is expected not to apply, because image data was found
    // in the EPS.
    photoshop.usage = usage(240, {"Helvetica"});
    FakeBox noWidth = photoshop;
    // With no width there is nothing to divide the pixels by, so the resolution stays unknown
    // while kind and colour are still read.
    noWidth.usage = usage(0);
    FakeBox logo = pictureBox(fixture("logo.eps"), "EPSP");
    // The font fact is the number of fonts in the usage record, here 2, whether or not the host
    // has them.
    logo.usage = usage(100, {"Helvetica", "Zapf-Nowhere"});
    FakeBox noUsage = pictureBox(fixture("logo.eps"), "EPSF");
    // The file is really a JPEG, but the type given by the host decides: the kind is 14, not the 3
    // of a JPEG.
    FakeBox png = pictureBox(fixture("rgb-72dpi.jpg"), "PNGf");
    FakeBox untyped = pictureBox(fixture("rgb-72dpi.jpg"), "PNGf");
    untyped.fileType.reset();

    const struct {
        const char* what;
        FakeBox box;
        Shown expected;
    } cases[] = {
        {"pasted: what the host shows for it", pasted, {"No Disk File", "0", "4", "72", "n/a"}},
        {"missing: named, nothing read", missing, {"away.tif", "2", "unreadable", "unreadable", "unreadable"}},
        {"JPEG: the host's colour and resolution, truncated", jpeg, {"rgb-72dpi.jpg", "3", "4", "72", "n/a"}},
        {"JPEG in gray", grayJpeg, {"rgb-72dpi.jpg", "3", "1", "72", "n/a"}},
        {"JPEG of another colour code", labJpeg, {"rgb-72dpi.jpg", "3", "0", "72", "n/a"}},
        {"RGB TIFF with LZW",
         pictureBox(fixture("rgb-72dpi-lzw.tif"), "TIFF"),
         {"rgb-72dpi-lzw.tif", "8", "4", "72", "n/a"}},
        {"uncompressed gray TIFF",
         pictureBox(fixture("gray-150dpi.tif"), "TIFF"),
         {"gray-150dpi.tif", "2", "1", "150", "n/a"}},
        {"one-bit TIFF", oneBit, {"gray-150dpi.tif", "2", "0", "150", "n/a"}},
        {"Photoshop EPS, JPEG encoded: 1000 pixels over 240 pt",
         photoshop,
         {"photo-jpeg.eps", "13", "4", "300", "n/a"}},
        {"Photoshop EPS with a bounding box of no width", noWidth, {"photo-jpeg.eps", "13", "4", "-", "n/a"}},
        {"other EPS: its fonts apply", logo, {"logo.eps", "1", "n/a", "n/a", "2"}},
        {"EPS without a usage record", noUsage, {"logo.eps", "1", "-", "-", "n/a"}},
        {"a type the preflight does not read", png, {"rgb-72dpi.jpg", "14", "n/a", "n/a", "n/a"}},
        {"no type", untyped, {"rgb-72dpi.jpg", "15", "n/a", "n/a", "n/a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(facts(c.box), c.expected) << c.what;
}

// A picture of a kind the preflight does not read keeps its file type: the
// host's, or, when the host gives none, the file system's.
TEST(PictureInfo7, AnUnreadKindKeepsItsFileTypeTheHostsOrTheFileSystems) {
    // Returns the kind with the second number of its slot, which holds the four-character file
    // type.
    const auto typeOf = [](FakeBox box) {
        FakePreflightHost7 host;
        PictureInfo info;
        info.box = host.add(std::move(box));
        GetPictureInfo(info, host);
        const PictureFact& kind = info.slot(picslot::kKind);
        return std::make_pair(kind.first, foundation::fourCCToString(static_cast<std::uint32_t>(kind.second)));
    };
    FakeBox untyped = pictureBox(fixture("rgb-72dpi.jpg"), "PNGf");
    untyped.fileType.reset();
    // The type found from the file is only recorded. It does not turn the picture into a JPEG
    // kind, and the kind stays kOther.
    EXPECT_EQ(typeOf(untyped), std::make_pair(pickind::kOther, std::string("JPEG")));
    FakeBox noExtension = untyped;
    noExtension.path = fixture("report.golden");
    // Nothing can be told from this file name, so the recorded type is 0.
    EXPECT_EQ(typeOf(noExtension).second, foundation::fourCCToString(0));
    // The host's own type wins over the .jpg extension of the path.
    EXPECT_EQ(typeOf(pictureBox(fixture("rgb-72dpi.jpg"), "BMPf")),
              std::make_pair(pickind::kOther, std::string("BMPf")));
}

class PictureInfo7Files : public testsupport::ProcessTest {
protected:
    // Binary mode keeps the carriage returns and high bytes as given, and the temporary stream is
    // closed before the path is returned, so the file is complete for its reader.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = home() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(PictureInfo7Files, PlatesInFilesOfTheirOwnAreReadFromThePicturesFolder) {
    // The composite names its plates; the image comment is in the first
    // plate's file. The plate flag makes the picture CMYK whatever the
    // comment says.
    const std::string composite = write("dcs.eps", "%!PS-Adobe-3.0 EPSF-3.0\r%%CyanPlate: dcs.eps.1\r");
    // The composite gives the plate's bare name, so the plate must sit in the same folder. Its 600
    // pixels over 144 points make 600 * 72 / 144 = 300 dpi.
    write("dcs.eps.1", "%!PS-Adobe-3.0 EPSF-3.0\r%ImageData: 600 600 8 3 1 1 1 \"beginimage\"\r");
    FakeBox box = pictureBox(composite, "EPSF");
    box.usage = usage(144);
    box.usage->plateFlags = xdk::kUsagePlatesAsFiles;
    EXPECT_EQ(facts(box), (Shown{"dcs.eps", "11", "6", "300", "n/a"}));

    // Without its plates it is an EPS whose fonts are checked.
    fs::remove(home() + "/dcs.eps.1");
    // The kind is still 11, but with no image comment to read, colour and resolution no longer
    // apply and the fonts do; the usage record lists none, hence 0.
    EXPECT_EQ(facts(box), (Shown{"dcs.eps", "11", "n/a", "n/a", "0"}));
}

TEST_F(PictureInfo7Files, ACommentPastTheStartOffsetIsReadFromThere) {
    // Whatever lies before the PostScript part (a binary header) is not
    // read; a start offset past the end reads nothing.
    const std::string path =
        write("offset.eps", std::string(63, '\xC5') + "\r%ImageData: 480 480 1 1 0 1 1 \"beginimage\"\r");
    FakeBox box = pictureBox(path, "EPSF");
    // The 63 filler bytes and the carriage return make 64, so the offset below lands exactly on
    // the percent sign of the comment. 480 pixels over 115.2 points are 300 dpi.
    box.usage = usage(115.2);
    box.usage->postScriptOffset = 64;
    EXPECT_EQ(facts(box), (Shown{"offset.eps", "13", "0", "300", "n/a"}));
    // With nothing read, the kind drops from 13 to 1, that of an EPS without image data, and its
    // fonts are counted instead.
    box.usage->postScriptOffset = 100000;
    EXPECT_EQ(facts(box), (Shown{"offset.eps", "1", "n/a", "n/a", "0"}));
}

}  // namespace
