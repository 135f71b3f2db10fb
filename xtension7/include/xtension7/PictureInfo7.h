#pragma once
// The picture facts of one picture box as this generation's preflight reads
// them (GetPictureInfo): part from the host (link status, scales, file type,
// colour-space code, resolution, the usage record of an EPS picture), part
// from the picture file itself (the first TIFF directory, the image comment
// of a Photoshop EPS file). The facts live in numbered slots with a status
// each, so a check can tell "known" from "does not apply" and "unreadable".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pictureheaders/PictureHeaders.h"
#include "xtshared/PreflightHostQueries.h"

namespace xtension7 {

enum class FactStatus : std::int16_t { known = 0, doesNotApply = 1, unreadable = 2, notLookedUp = 3 };

struct PictureFact {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::string text;
    FactStatus status = FactStatus::notLookedUp;
};

// The slots the checks read.
namespace picslot {
inline constexpr std::size_t kResolutionBasis = 1;  // known when the resolution is
inline constexpr std::size_t kInks = 2;             // first: ink names of an EPS picture
inline constexpr std::size_t kKind = 5;             // first: picture kind; second: file type of kind 15
inline constexpr std::size_t kFileName = 7;         // text
inline constexpr std::size_t kColour = 8;           // first: colour code
inline constexpr std::size_t kResolution = 11;      // first: dots per inch
inline constexpr std::size_t kScale = 12;           // first, second: 16.16 scales
inline constexpr std::size_t kLinkStatus = 14;      // first: 1 missing, 2 modified, 3 no disk file
inline constexpr std::size_t kEpsFonts = 16;        // first: fonts an EPS picture names
inline constexpr std::size_t kCount = 19;
}  // namespace picslot

// Picture kinds (slot 5).
namespace pickind {
inline constexpr std::int32_t kPICT = 0;
inline constexpr std::int32_t kEPS = 1;
inline constexpr std::int32_t kTIFF = 2;
inline constexpr std::int32_t kJPEG = 3;
inline constexpr std::int32_t kScitex = 4;
inline constexpr std::int32_t kPhotoCD = 5;
inline constexpr std::int32_t kGIF = 6;
inline constexpr std::int32_t kPhotoshop = 7;
inline constexpr std::int32_t kTiffLzw = 8;
inline constexpr std::int32_t kTiffJpeg = 9;
inline constexpr std::int32_t kTiffCompressed = 10;
inline constexpr std::int32_t kEpsPlateFiles = 11;
inline constexpr std::int32_t kEpsWithPreview = 12;
inline constexpr std::int32_t kEpsJpeg = 13;
inline constexpr std::int32_t kPNG = 14;
inline constexpr std::int32_t kOther = 15;
}  // namespace pickind

// Colour codes (slot 8), as the picture-header readers classify them.
namespace piccolour {
inline constexpr std::int32_t kBitmap = pictureheaders::kBitmap;
inline constexpr std::int32_t kGrayscale = pictureheaders::kGrayscale;
inline constexpr std::int32_t kDuotone = pictureheaders::kDuotone;
inline constexpr std::int32_t kLab = pictureheaders::kLab;
inline constexpr std::int32_t kRGB = pictureheaders::kRgb;
inline constexpr std::int32_t kIndexed = pictureheaders::kIndexed;
inline constexpr std::int32_t kCMYK = pictureheaders::kCmyk;
inline constexpr std::int32_t kMultichannel = pictureheaders::kMultichannel;
inline constexpr std::int32_t kOther = pictureheaders::kOtherColour;
}  // namespace piccolour

// Link statuses (slot 14).
inline constexpr std::int32_t kPictureMissing = 1;
inline constexpr std::int32_t kPictureModified = 2;
inline constexpr std::int32_t kPictureNoDiskFile = 3;

struct PictureInfo {
    xtshared::HostItemRef box = 0;
    std::array<PictureFact, picslot::kCount> slots{};
    // The picture file's full path, as the host gives it.
    std::string path;
    FactStatus pathStatus = FactStatus::notLookedUp;

    PictureInfo();
    const PictureFact& slot(std::size_t i) const { return slots[i]; }
    PictureFact& slot(std::size_t i) { return slots[i]; }
    bool known(std::size_t i) const { return slots[i].status == FactStatus::known; }
};

// Fills `info` for the box it names (info.box set by the caller).
void GetPictureInfo(PictureInfo& info, xtshared::PreflightHostQueries& host);

// ---- the pieces, over plain facts ----

// The kind of a four-character file type ('TIFF' 2, 'EPSF' 1, ...; 15 for
// any other).
std::int32_t pictureKindOfFileType(std::uint32_t fileType);
// The colour code of the host's colour-space code of a JPEG or Photoshop
// picture: gray 1, RGB 4, CMYK 6, any other 0.
std::int32_t colourOfHostCode(std::uint32_t code);
}  // namespace xtension7
