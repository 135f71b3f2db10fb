#pragma once
// The preflight of a layout: the state it keeps while checking one layout,
// what it learns about a picture, and the small rules the checks share. The
// checks themselves are methods of LotvanePrint.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/PreflightHost.h"
#include "foundation/FourCharCode.h"
#include "foundation/MacRoman.h"
#include "foundation/Value.h"
#include "xdk/Handle.h"

namespace engine {

// Problems found in the layout being checked.
extern std::int32_t G_PREFLIGHTERRORCOUNTER;
// No heading row has been written for the layout being checked yet.
extern bool G_ISNEWDOCUMENT;

// Preflight actions (preflightWhatToDoType); 2 is the pop-up's separator
// and does nothing.
inline constexpr long kPreflightSkipDocument = 0;
inline constexpr long kPreflightStopPrinting = 1;
inline constexpr long kPreflightNothing = 2;
inline constexpr long kPreflightContinueAnyway = 3;
inline constexpr long kPreflightAsk = 4;

// What the checks know of the picture in a picture box.
struct PictureInfo {
    BoxRef box = 0;
    // The host's link state; kPictureLinkNoDiskFile for a pasted picture.
    std::int32_t linkStatus = 0;
    // The picture file's path, "No Disk File" or "Path Error"; empty when
    // the file was not found.
    std::string path;
    // "RGB", "CMYK", ...; empty when the host's code is not recognised.
    std::string colorSpace;
    // Dots per inch; 0 unless above 0 with a recognised colour space.
    double resolution = 0;
    // Percent.
    double horizontalScale = 100;
    double verticalScale = 100;
    bool isEPS = false;
    bool suppressPicture = false;
};

// The colour space's name for the host's code; "" when unrecognised.
std::string colorSpaceName(foundation::FourCharCode code);

// The resolution the picture prints at: resolution ÷ (larger scale ÷ 100).
// Scales count by magnitude, so a flipped picture is judged by its size;
// with no scale at all the answer is 0.
double effectiveResolution(double resolution, double horizontalScale, double verticalScale);

// The file name shown for a picture path: the last component of a POSIX
// path (one starting with "/", or with ":/" at its second character), else
// of the colon-separated path read as HFS; a bare name is its own file
// name; an HFS path that cannot be read gives "".
std::string pictureFileName(const std::string& path);

// The font names of an EPS picture's font block: length-prefixed names back
// to back. A name cut short by the end of the block ends the list; empty
// names (padding) are passed over.
std::vector<foundation::Str255> readEPSFontList(const xdk::Handle& block);

// The saved preflight log: header, date line, then the rows (empty-line
// rows left out).
std::string preflightLogText(const foundation::Array& rows, const std::string& header, const std::string& date);

}  // namespace engine
