// Header probes for the picture formats the host imports. Each probe reads
// with foundation's checked readers, so a truncated or corrupt header stops
// the probe where the data ends and leaves the facts it could not read at
// their "unknown" values.

#include "qxphost/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "foundation/ByteOrder.h"

namespace qxphost {

namespace {

using foundation::ByteReader;
using foundation::Endian;

// Pictures larger than this are not read for their header: the headers of
// every format here sit well inside it (an EPS file's trailer aside, which
// a file this large rarely needs).
constexpr std::size_t kMaxProbeBytes = std::size_t{64} * 1024 * 1024;

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

// ---- JPEG: JFIF density, frame components, Adobe marker ----

bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void probeJPEG(std::span<const std::uint8_t> bytes, PictureFileFacts& facts) {
    facts.fileType = filetype::kJPEG;
    const ByteReader r(bytes, Endian::Big);
    std::size_t at = 2;  // past the start-of-image marker
    while (true) {
        const auto ff = r.u8(at);
        const auto marker = r.u8(at + 1);
        if (!ff || !marker || *ff != 0xFF) return;
        if (*marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (*marker == 0xD9 || *marker == 0xDA) return;  // end of image, start of scan
        const auto length = r.u16(at + 2);
        if (!length || *length < 2) return;
        const std::size_t body = at + 4;
        if (*marker == 0xE0 && *length >= 16 &&
            startsWith(bytes.subspan(std::min(body, bytes.size())), std::string_view("JFIF\0", 5))) {
            const auto units = r.u8(body + 7);
            const auto density = r.u16(body + 8);
            if (units && density && *density > 0) {
                if (*units == 1) facts.resolution = *density;
                if (*units == 2) facts.resolution = *density * 2.54;
            }
        } else if (isStartOfFrame(*marker)) {
            const auto components = r.u8(body + 5);
            if (components) {
                switch (*components) {
                    case 1: facts.colorSpace = colorspace::kGray; break;
                    case 3: facts.colorSpace = colorspace::kRGB; break;
                    case 4: facts.colorSpace = colorspace::kCMYK; break;
                    default: break;
                }
            }
            return;
        }
        at = body + *length - 2;
    }
}

// ---- PNG: colour type and physical pixel size ----

void probePNG(std::span<const std::uint8_t> bytes, PictureFileFacts& facts) {
    facts.fileType = filetype::kPNG;
    const ByteReader r(bytes, Endian::Big);
    std::size_t at = 8;
    while (r.has(at, 8)) {
        const std::uint32_t length = *r.u32(at);
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        const std::size_t data = at + 8;
        if (!r.has(data, length)) return;
        if (type == "IHDR" && length >= 13) {
            const std::uint8_t colorType = *r.u8(data + 9);
            facts.colorSpace = (colorType == 0 || colorType == 4) ? colorspace::kGray : colorspace::kRGB;
        } else if (type == "pHYs" && length >= 9) {
            // Pixels per metre; unit 0 gives only the aspect ratio.
            const std::uint32_t perMetre = *r.u32(data);
            if (*r.u8(data + 8) == 1 && perMetre > 0) facts.resolution = perMetre * 0.0254;
        } else if (type == "IDAT" || type == "IEND") {
            return;
        }
        at = data + length + 4;  // the chunk's CRC follows its data
    }
}

// ---- TIFF: photometric interpretation and X resolution of the first image ----

void probeTIFF(std::span<const std::uint8_t> bytes, PictureFileFacts& facts) {
    facts.fileType = filetype::kTIFF;
    const ByteReader r(bytes, bytes[0] == 'I' ? Endian::Little : Endian::Big);
    const auto ifd = r.u32(4);
    if (!ifd) return;
    const auto count = r.u16(*ifd);
    if (!count) return;
    std::optional<double> resolution;
    std::uint16_t unit = 2;  // inches unless the file says otherwise
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::size_t entry = *ifd + 2 + std::size_t{12} * i;
        const auto tag = r.u16(entry);
        const auto type = r.u16(entry + 2);
        if (!tag || !type) return;
        const auto shortValue = r.u16(entry + 8);
        if (*tag == 262 && shortValue) {
            switch (*shortValue) {
                case 0:
                case 1: facts.colorSpace = colorspace::kGray; break;
                case 2:
                case 3: facts.colorSpace = colorspace::kRGB; break;
                case 5: facts.colorSpace = colorspace::kCMYK; break;
                case 8:
                case 9:
                case 10: facts.colorSpace = colorspace::kLab; break;
                default: break;
            }
        } else if (*tag == 282 && *type == 5) {
            // The rational's offset is a full 32-bit value: its denominator
            // is found without wrapping past 4 GB.
            const auto offset = r.u32(entry + 8);
            const auto numerator = offset ? r.u32(*offset) : std::nullopt;
            const auto denominator = offset ? r.u32(std::size_t{*offset} + 4) : std::nullopt;
            if (numerator && denominator && *denominator != 0)
                resolution = static_cast<double>(*numerator) / *denominator;
        } else if (*tag == 296 && shortValue) {
            unit = *shortValue;
        } else if (*tag == 258) {
            // Several samples keep their sizes elsewhere; one sample of one
            // bit is a black-and-white picture.
            const auto count = r.u32(entry + 4);
            facts.oneBit = count && *count == 1 && shortValue && *shortValue == 1;
        }
    }
    if (resolution && *resolution > 0) {
        if (unit == 2) facts.resolution = *resolution;
        if (unit == 3) facts.resolution = *resolution * 2.54;
    }
}

// ---- EPS: the fonts named in the document structuring comments ----

void addFont(std::vector<std::string>& fonts, std::string name) {
    if (name.empty() || name == "(atend)") return;
    if (std::find(fonts.begin(), fonts.end(), name) == fonts.end()) fonts.push_back(std::move(name));
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool isResourceType(const std::string& word) {
    for (const char* type : {"font", "file", "procset", "pattern", "form", "encoding"})
        if (word == type) return true;
    return false;
}

// The comments "%%DocumentFonts:", "%%DocumentNeededFonts:" and
// "%%DocumentNeededResources:" (whose names follow their resource type:
// "font A B procset P 1 0"), each with its "%%+" continuation lines.
// "(atend)" defers a list to the trailer, which is read the same way.
void readEPSFonts(std::string_view text, PictureFileFacts& facts) {
    enum class Continuing { nothing, fonts, resources, inks } continuing = Continuing::nothing;
    std::string resourceType;
    auto addResources = [&](const std::vector<std::string>& ws) {
        for (const std::string& w : ws) {
            if (isResourceType(w))
                resourceType = w;
            else if (resourceType == "font")
                addFont(facts.epsFonts, w);
        }
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;

        std::string_view rest;
        if (line.starts_with(rest = "%%BoundingBox:")) {
            const auto ws = words(line.substr(rest.size()));
            char* end = nullptr;
            if (ws.size() == 4) {
                const double left = std::strtod(ws[0].c_str(), &end);
                const bool leftRead = end != ws[0].c_str();
                const double right = std::strtod(ws[2].c_str(), &end);
                if (leftRead && end != ws[2].c_str()) {
                    facts.boundsLeft = left;
                    facts.boundsRight = right;
                }
            }
            continuing = Continuing::nothing;
            continue;
        }
        if (line.starts_with(rest = "%%DocumentCustomColors:")) {
            for (const auto& w : words(line.substr(rest.size()))) facts.epsInks.push_back(w);
            continuing = Continuing::inks;
            continue;
        }
        if (line.starts_with("%%CyanPlate:")) facts.platesAsFiles = true;
        if (line.starts_with(rest = "%%DocumentFonts:") || line.starts_with(rest = "%%DocumentNeededFonts:")) {
            for (const auto& w : words(line.substr(rest.size()))) addFont(facts.epsFonts, w);
            continuing = Continuing::fonts;
        } else if (line.starts_with(rest = "%%DocumentNeededResources:")) {
            resourceType.clear();
            addResources(words(line.substr(rest.size())));
            continuing = Continuing::resources;
        } else if (line.starts_with(rest = "%%+")) {
            const auto ws = words(line.substr(rest.size()));
            if (continuing == Continuing::fonts)
                for (const auto& w : ws) addFont(facts.epsFonts, w);
            else if (continuing == Continuing::resources)
                addResources(ws);
            else if (continuing == Continuing::inks)
                for (const auto& w : ws) facts.epsInks.push_back(w);
        } else {
            continuing = Continuing::nothing;
        }
    }
}

void probeEPS(std::span<const std::uint8_t> postscript, PictureFileFacts& facts) {
    facts.fileType = filetype::kEPS;
    readEPSFonts(std::string_view(reinterpret_cast<const char*>(postscript.data()), postscript.size()), facts);
}

// A PostScript file is an EPS file when its first line says so.
bool firstLineIsEPS(std::span<const std::uint8_t> bytes) {
    if (!startsWith(bytes, "%!PS-Adobe-")) return false;
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == '\r' || b == '\n'; });
    const std::string first(bytes.begin(), end);
    return first.find("EPSF") != std::string::npos;
}

}  // namespace

PictureFileFacts probePictureBytes(std::span<const std::uint8_t> bytes) {
    PictureFileFacts facts;
    if (startsWith(bytes, "\xFF\xD8\xFF")) {
        probeJPEG(bytes, facts);
    } else if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) {
        probePNG(bytes, facts);
    } else if (startsWith(bytes, std::string_view("II*\0", 4)) || startsWith(bytes, std::string_view("MM\0*", 4))) {
        probeTIFF(bytes, facts);
    } else if (firstLineIsEPS(bytes)) {
        probeEPS(bytes, facts);
    } else if (startsWith(bytes, "\xC5\xD0\xD3\xC6")) {
        // A DOS EPS file: a binary header locating the PostScript section.
        const ByteReader r(bytes, Endian::Little);
        const auto offset = r.u32(4);
        const auto length = r.u32(8);
        if (offset && length && r.has(*offset, *length))
            probeEPS(bytes.subspan(*offset, *length), facts);
        else
            facts.fileType = filetype::kEPS;
        facts.postScriptOffset = offset.value_or(0);
        facts.previewOffset = r.u32(20).value_or(0);
        facts.previewLength = r.u32(24).value_or(0);
    } else if (startsWith(bytes, "%PDF-")) {
        facts.fileType = filetype::kPDF;
    }
    return facts;
}

std::optional<PictureFileFacts> probePictureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char buffer[65536];
    while (bytes.size() < kMaxProbeBytes && in.read(buffer, sizeof buffer).gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.bad()) return std::nullopt;
    if (bytes.size() > kMaxProbeBytes) bytes.resize(kMaxProbeBytes);
    return probePictureBytes(bytes);
}

std::optional<xdk::OSType> colorSpaceFromName(const std::string& name) {
    static const std::pair<const char*, xdk::OSType> kNames[] = {
        {"RGB", colorspace::kRGB},         {"CMYK", colorspace::kCMYK},
        {"Grayscale", colorspace::kGray},  {"LAB", colorspace::kLab},
        {"HSB", colorspace::kHSB},         {"XYZ", colorspace::kXYZ},
        {"DeviceN", colorspace::kDeviceN}, {"Hexachrome", colorspace::kHexachrome},
    };
    for (const auto& [n, code] : kNames)
        if (name == n || foundation::fourCCFromString(name) == code) return code;
    return std::nullopt;
}

}  // namespace qxphost
