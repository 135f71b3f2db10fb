// The preflight's shared rules: colour-space names, effective resolution,
// the file name shown for a picture, the EPS font block and the saved
// preflight log's text.

#include "engine/Preflight.h"

#include <algorithm>
#include <cmath>

#include "engine/TextFormat.h"
#include "foundation/Path.h"

namespace engine {

std::int32_t G_PREFLIGHTERRORCOUNTER = 0;
bool G_ISNEWDOCUMENT = false;

namespace {

const char* const kDateLine = "Date: %@\r\r===============================================\r";

}  // namespace

std::string colorSpaceName(foundation::FourCharCode code) {
    using foundation::fourCC;
    struct Entry {
        foundation::FourCharCode code;
        const char* name;
    };
    static constexpr Entry kNames[] = {
        {fourCC("QLAB"), "CIELAB D50"}, {fourCC("QRGB"), "RGB"},       {fourCC("QHSB"), "HSB"},
        {fourCC("QCMK"), "CMYK"},       {fourCC("QDVN"), "DeviceN"},   {fourCC("QGRY"), "Grayscale"},
        {fourCC("QXYZ"), "CIE XYZ"},    {fourCC("PnHx"), "Hexachrome"},
    };
    for (const Entry& e : kNames)
        if (e.code == code) return e.name;
    return {};
}

double effectiveResolution(double resolution, double horizontalScale, double verticalScale) {
    // A flipped picture has a negative scale; its size is what matters, and
    // a picture scaled to nothing must not divide by zero.
    const double scale = std::max(std::fabs(horizontalScale), std::fabs(verticalScale));
    if (!(scale > 0)) return 0;
    return resolution / (scale / 100.0);
}

std::string pictureFileName(const std::string& path) {
    if (path.empty()) return {};
    if (path[0] == '/' || path.compare(1, 2, ":/") == 0) return foundation::lastPathComponent(path);
    // A name without any separator ("No Disk File", "Path Error") is already
    // the name to show.
    if (path.find(':') == std::string::npos) return path;
    return foundation::lastPathComponent(foundation::posixPathFromHfsPath(path).value_or(""));
}

std::vector<foundation::Str255> readEPSFontList(const xdk::Handle& block) {
    std::vector<foundation::Str255> names;
    const foundation::ByteReader reader = block.reader();
    std::size_t at = 0;
    while (at < block.size()) {
        const std::size_t length = *reader.u8(at);
        if (!reader.has(at + 1, length)) break;
        if (length > 0) names.push_back(foundation::Str255::fromStorage(std::span(block.bytes()).subspan(at, length + 1)));
        at += 1 + length;
    }
    return names;
}

std::string preflightLogText(const foundation::Array& rows, const std::string& header, const std::string& date) {
    std::string text = header + formatText(kDateLine, {date});
    for (const foundation::Value& row : rows) {
        const foundation::Value* empty = row.find("isEmptyLine");
        if (empty && empty->boolValue()) continue;
        const foundation::Value* message = row.find("errorMessage");
        const std::string shown = message ? message->stringValue() : std::string();
        const foundation::Value* document = row.find("isDocumentLine");
        text += formatText(document && document->boolValue() ? "\r\r**%@\r\r" : "%@\r", {shown});
    }
    return text;
}

}  // namespace engine
