#pragma once
// The records the host passes in handles. This is their one definition: the
// host builds them with the make* functions and an XTension reads them with
// the read* functions (or the Handle's checked readers at the offsets below).
// All fields are little-endian; layouts are given byte by byte.
//
//   Page list entry (8 bytes; a page list is n entries back to back)
//     0  u32  layout reference
//     4  u16  page sequence number in the layout (1 = first page)
//     6  u16  0
//
//   Page-number record (8 bytes)
//     0  u32  section start number of the page
//     4  u16  first page index
//     6  u16  second page index (above 2000: the page is outside the
//             section numbering and is named by the first index)
//
//   Text line record (76 bytes; a line list is n records back to back)
//     0  i32  first character offset       4  i32  character count
//     8  i32  box-relative top (Fixed)     12 i32  baseline (Fixed)
//     16 i32  left (Fixed)                 20 i32  width (Fixed)
//     24 .. 47  reserved (0)
//     48 u32  placement: kTextNotPlaced when the line did not fit the box
//     52 .. 75  reserved (0)
//
//   Missing-font list
//     0  u16  font count, then per font, directly after each other:
//        12 bytes  font record (not for XTensions to read)
//        u32       name length in UTF-16 code units
//        u16 x n   name
//        u8 + n    length-prefixed Mac Roman name (skipped by readers)
//
//   Box record (48 bytes; a copy of one item of a spread)
//     0  i16  shape code (1, 2, 4: a line; for a text item a text path)
//     2  i16  content type (0 none, 3 text, 4 picture)
//     4  u32  output flags: bit 0 suppress output, bit 1 suppress picture output
//     8  i32  line width (Fixed)
//     12 u32  line style flags (bit 0: the first style flag)
//     16 u32 x 4  picture fields (all 0: no picture in the box)
//     32 i32  picture horizontal scale (Fixed, 1.0 = 100 %)
//     36 i32  picture vertical scale (Fixed)
//     40 u8   1 when the picture has one bit per pixel (black and white)
//     41 .. 47  reserved (0)
//
//   Picture usage record (908 bytes, then its two lists; an EPS picture's
//   facts as the host read them when it imported the picture)
//     0   u8   plate flags: 64 or 128 when the plates are separate files
//     12  u32  offset of the PostScript part in the file (0: the whole file)
//     540 i32  bounding box left (Fixed points)
//     548 i32  bounding box right (Fixed points)
//     572 u32  offset of the file's preview (0: none)
//     576 u32  length of the file's preview
//     900 u32  length in bytes of the font block that follows the record:
//              length-prefixed Mac Roman font names back to back
//     904 u32  number of ink names that follow the font block, each
//              length-prefixed Mac Roman

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xdk/Handle.h"

namespace xdk {

using LayoutRef = std::uint32_t;

struct PageListEntry {
    LayoutRef layout = 0;
    std::uint16_t pageSequence = 0;

    bool operator==(const PageListEntry&) const = default;
};
inline constexpr std::size_t kPageListEntrySize = 8;

Handle makePageList(const std::vector<PageListEntry>& entries);
// Whole entries only; a trailing partial entry is ignored.
std::vector<PageListEntry> readPageList(const Handle& list);

struct PageNumberRecord {
    std::uint32_t sectionStart = 0;
    std::uint16_t firstIndex = 0;
    std::uint16_t secondIndex = 0;
};
inline constexpr std::size_t kPageNumberRecordSize = 8;
inline constexpr std::uint16_t kPageOutsideSection = 2000;

Handle makePageNumberRecord(const PageNumberRecord& record);
std::optional<PageNumberRecord> readPageNumberRecord(const Handle& record);

inline constexpr std::size_t kTextLineRecordSize = 76;
inline constexpr std::size_t kTextLinePlacementOffset = 48;
inline constexpr std::uint32_t kTextNotPlaced = 0x7CCCCCCC;

struct TextLine {
    std::int32_t firstCharacter = 0;
    std::int32_t characterCount = 0;
    bool placed = true;
};
Handle makeTextLineList(const std::vector<TextLine>& lines);
// Whole records only.
std::size_t textLineCount(const Handle& lines);
// True when the last line of the list was not placed (text overflow); an
// empty list is no overflow.
bool lastTextLineNotPlaced(const Handle& lines);

inline constexpr std::size_t kMissingFontRecordSize = 12;

Handle makeMissingFontList(const std::vector<std::u16string>& names);
// The names in order. A list cut short yields the fonts read completely; a
// count beyond the data is bounded by it.
std::vector<std::u16string> readMissingFontList(const Handle& list);

inline constexpr std::size_t kBoxRecordSize = 48;
inline constexpr std::int16_t kContentNone = 0;
inline constexpr std::int16_t kContentText = 3;
inline constexpr std::int16_t kContentPicture = 4;
inline constexpr std::uint32_t kBoxSuppressOutput = 1u << 0;
inline constexpr std::uint32_t kBoxSuppressPicture = 1u << 1;
inline constexpr std::uint32_t kLineStyleFirstFlag = 1u << 0;

struct BoxRecord {
    std::int16_t shape = 0;
    std::int16_t content = kContentNone;
    std::uint32_t outputFlags = 0;
    foundation::Fixed lineWidth = 0;
    std::uint32_t styleFlags = 0;
    std::array<std::uint32_t, 4> pictureFields{};
    foundation::Fixed horizontalScale = foundation::kFixedOne;
    foundation::Fixed verticalScale = foundation::kFixedOne;
    bool oneBitPicture = false;

    bool operator==(const BoxRecord&) const = default;
};

// Shape codes 1, 2 and 4 are lines (text paths when they hold text).
bool isLineShape(std::int16_t shape);
Handle makeBoxRecord(const BoxRecord& record);
// Nothing for a record shorter than kBoxRecordSize.
std::optional<BoxRecord> readBoxRecord(const Handle& record);

inline constexpr std::size_t kPictureUsageRecordSize = 908;
// Plate flags of the usage record's first byte.
inline constexpr std::uint8_t kUsagePlatesAsFiles = 64;
inline constexpr std::uint8_t kUsagePlatesAsFilesAlt = 128;

struct PictureUsage {
    std::uint8_t plateFlags = 0;
    std::uint32_t postScriptOffset = 0;
    foundation::Fixed boundsLeft = 0;
    foundation::Fixed boundsRight = 0;
    std::uint32_t previewOffset = 0;
    std::uint32_t previewLength = 0;
    // Mac Roman names, at most 255 bytes each.
    std::vector<std::string> fonts;
    std::vector<std::string> inks;

    bool operator==(const PictureUsage&) const = default;
};

Handle makePictureUsage(const PictureUsage& usage);
// Nothing for a record shorter than kPictureUsageRecordSize. The lists are
// read as far as the handle holds them: a block or a name cut short by the
// handle's end ends its list, whatever the stored lengths say.
std::optional<PictureUsage> readPictureUsage(const Handle& record);

}  // namespace xdk
