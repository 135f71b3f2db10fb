#pragma once
// Facts read from the header of a picture file, for the preflight's picture
// checks: the first directory of a TIFF file and the image comment a
// Photoshop EPS file carries. Both readers read no more of a file than they
// need (a TIFF's header, first directory and resolution; an EPS window of
// at most 2,000,000 bytes) and report file errors with the Mac file system's
// codes, so every generation can place them in its picture facts as read.
//
// Nothing here knows the host or a dialog.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace pictureheaders {

// Mac file system error codes the readers answer with.
inline constexpr int kIoError = -36;        // ioErr
inline constexpr int kEndOfFile = -39;      // eofErr: a read past the end of the file
inline constexpr int kPositionError = -40;  // posErr: a negative start offset
inline constexpr int kFileNotFound = -43;   // fnfErr (also for a folder or other non-file)
inline constexpr int kPermission = -54;     // permErr
inline constexpr int kNoMemory = -108;      // memFullErr

// ---------------------------------------------------------------- TIFF

// The first directory's facts; -1 where the entry was not found. Entry values
// are read by their stored type in the file's byte order. The 16-bit facts
// hold the bits of an unsigned number (compression 32773, PackBits, is
// -32763 here: read it as std::uint16_t); a value above 65,534 is kept at
// 65,534, so that none reads as -1. The RATIONAL's numbers are likewise the
// bits of unsigned 32-bit numbers.
struct TiffFacts {
    std::int16_t photometric = -1;
    std::int32_t yResolutionNumerator = -1;
    std::int32_t yResolutionDenominator = -1;
    std::int16_t resolutionUnit = -1;
    std::int16_t compression = -1;

    bool operator==(const TiffFacts&) const = default;
};

// Where the TIFF reader takes its bytes from. `readAt` fills all of `into`
// from `offset` and answers 0, or kEndOfFile when the bytes run out first,
// or another file error.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int readAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

// The reader itself, over any source. Answers 0 when the bytes could be read
// (also when they are not TIFF), else the first read's error; facts found
// before an error stay set.
int readTiffFacts(ByteSource& source, TiffFacts& facts);
// Over bytes already in memory (a read past their end is kEndOfFile).
int parseTiff(std::span<const std::uint8_t> file, TiffFacts& facts);
// Over a file, reading only the header, the first directory and the
// resolution's RATIONAL.
int readTiffFacts(const std::filesystem::path& file, TiffFacts& facts);

// The directory walk looks at no more than this many entries, so a TIFF
// costs at most 64 KiB of reading whatever its entry count claims.
inline constexpr std::uint32_t kMaxTiffEntries = 5000;

// ---------------------------------------------------------- Photoshop EPS

// The numbers of the "%ImageData:" comment (the first, then the third to the
// sixth word after it; -1 where the comment ended first) and the name given
// by a "%%CyanPlate:" comment before it.
struct PhotoshopEpsFacts {
    std::int32_t pixelWidth = -1, bitDepth = -1, colourMode = -1, fifth = -1, sixth = -1;
    // The last path component of the plate file's name (never "." or "..").
    std::string plateName;

    bool operator==(const PhotoshopEpsFacts&) const = default;
};

// The EPS reader's answers besides file errors.
inline constexpr int kEpsCommentFound = 0;
inline constexpr int kEpsCommentNotFound = -1;
// The scan window from the start offset.
inline constexpr std::size_t kEpsWindow = 2'000'000;
// Longest word (and plate name line) kept; a longer word is cut, and the scan
// still moves past all of it.
inline constexpr std::size_t kEpsMaxWord = 255;

// Over the bytes from the PostScript part's start on; only the first
// kEpsWindow of them are scanned.
int parsePhotoshopEps(std::span<const std::uint8_t> fromStart, PhotoshopEpsFacts& facts);
// Over a file from `startOffset`: an offset at or past the end reads nothing
// (comment not found), a negative one is kPositionError.
int readPhotoshopEps(const std::filesystem::path& file, std::int64_t startOffset, PhotoshopEpsFacts& facts);

// ---------------------------------------------------------- what they mean

// Largest resolution reported; larger results are kept at it.
inline constexpr int kMaxResolution = 32'767;

// Dots per inch from the vertical resolution: numerator over denominator,
// divided by 0.3937 when the unit is centimetres (3); any other unit, "none"
// included, is taken as inches. Unknown (nullopt) when an entry is missing
// or the denominator is 0.
std::optional<int> tiffResolutionDpi(const TiffFacts& facts);
// Dots per inch of a picture `pixelWidth` pixels across in a bounding box
// `boundingBoxWidthFixed` points wide (16.16). Unknown when the width is not
// above 0 or the pixel width was not read.
std::optional<int> epsResolutionDpi(std::int32_t pixelWidth, std::int32_t boundingBoxWidthFixed);

// Picture kind codes the readers refine.
inline constexpr int kKindTiff = 2;
inline constexpr int kKindTiffLzw = 8;
inline constexpr int kKindTiffJpeg = 9;
inline constexpr int kKindTiffOtherCompression = 10;
inline constexpr int kKindEpsJpeg = 13;

// Colour space codes of the picture facts.
enum ColourSpace : int {
    kBitmap = 0,
    kGrayscale = 1,
    kDuotone = 2,
    kLab = 3,
    kRgb = 4,
    kIndexed = 5,
    kCmyk = 6,
    kMultichannel = 7,
    kOtherColour = 8,
};

// 5 LZW, 6 JPEG; 1 uncompressed (plain TIFF kind); anything else, a missing
// entry (-1) included, other compression.
int tiffKind(std::int16_t compression);
// Unknown when the photometric entry was missing; 0 and 1 are grayscale, or
// bitmap for a picture the host marks as one-bit.
std::optional<ColourSpace> tiffColourSpace(std::int16_t photometric, bool oneBit);

// The multi-file bits of the host's usage record that override the mode.
inline constexpr std::uint8_t kEpsMultiFileCmyk = 64;
inline constexpr std::uint8_t kEpsMultiFileMultichannel = 128;
// The comment's mode, overridden by the multi-file bits; mode 1 is bitmap at
// depth 1, else grayscale without inks and duotone with them.
ColourSpace epsColourSpace(const PhotoshopEpsFacts& facts, std::uint8_t multiFileBits, int inkCount);
// JPEG-encoded image data: the fifth number 0 and the sixth 1.
bool epsIsJpegEncoded(const PhotoshopEpsFacts& facts);

}  // namespace pictureheaders
