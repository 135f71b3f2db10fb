// Any bytes as a picture file, probed for the facts of its header, whole
// and cut short. An input that starts with byte 0xFE instead describes a
// header (see `described`): a PNG with its colour type and physical pixel
// size, or a JPEG with its JFIF density and frame components, made here, and
// the facts must be the values written into it.
//
// Properties: the bytes are exactly the input's (a read past them is
// caught by the sanitizer); the facts are those the reader promises: a
// known file type or 0 with nothing else known, a known colour space or 0,
// a finite resolution not below 0, EPS fonts only for EPS files, each a
// name once; a file cut before its signature is no picture; reading the
// same bytes from disk gives the same facts.

#include "FuzzSupport.h"

#include "qxphost/PictureFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

using namespace qxphost;

// The shortest prefix by which each format is known.
constexpr std::size_t kShortestSignature = 3;

void checkFacts(const PictureFileFacts& facts) {
    constexpr xdk::OSType kTypes[] = {
        0, filetype::kJPEG, filetype::kTIFF, filetype::kPNG, filetype::kEPS, filetype::kPDF};
    constexpr xdk::OSType kSpaces[] = {0, colorspace::kRGB, colorspace::kCMYK, colorspace::kGray, colorspace::kLab};
    FUZZ_CHECK(std::find(std::begin(kTypes), std::end(kTypes), facts.fileType) != std::end(kTypes));
    FUZZ_CHECK(std::find(std::begin(kSpaces), std::end(kSpaces), facts.colorSpace) != std::end(kSpaces));
    FUZZ_CHECK(std::isfinite(facts.resolution) && facts.resolution >= 0);
    if (facts.fileType == 0 || facts.fileType == filetype::kPDF || facts.fileType == filetype::kEPS)
        FUZZ_CHECK(facts.colorSpace == 0 && facts.resolution == 0);
    if (facts.fileType != filetype::kEPS) FUZZ_CHECK(facts.epsFonts.empty());
    for (std::size_t i = 0; i < facts.epsFonts.size(); ++i) {
        const std::string& font = facts.epsFonts[i];
        FUZZ_CHECK(!font.empty() && font != "(atend)");
        FUZZ_CHECK(font.find_first_of(" \t\r\n") == std::string::npos);
        FUZZ_CHECK(std::count(facts.epsFonts.begin(), facts.epsFonts.end(), font) == 1);
    }
}

PictureFileFacts probe(const uint8_t* data, std::size_t size) {
    // A copy of exactly this size, so that a read past it is not hidden by the input beyond.
    const std::vector<std::uint8_t> bytes(data, data + size);
    PictureFileFacts facts = probePictureBytes(bytes);
    checkFacts(facts);
    if (size < kShortestSignature) FUZZ_CHECK(facts.fileType == 0);
    return facts;
}

bool sameFacts(const PictureFileFacts& a, const PictureFileFacts& b) {
    return a.fileType == b.fileType && a.colorSpace == b.colorSpace && a.resolution == b.resolution &&
           a.epsFonts == b.epsFonts;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void pngChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, 0);  // the CRC is not checked
}

// A header made from its values, and the facts those values are.
void described(const uint8_t* data, std::size_t size) {
    std::uint8_t v[12] = {};
    std::copy_n(data, std::min<std::size_t>(size, sizeof v), v);
    std::vector<std::uint8_t> file;
    PictureFileFacts wanted;
    if ((v[0] & 1) == 0) {
        // PNG: IHDR (width, height, depth, colour type, ...), then pHYs.
        const std::uint8_t colorType = v[1] % 7;
        const std::uint32_t perMetre = static_cast<std::uint32_t>(v[2]) << 16 | v[3] << 8 | v[4];
        const std::uint8_t unit = v[5] % 3;
        file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        pngChunk(file, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, colorType, 0, 0, 0});
        if (v[0] & 2) {
            std::vector<std::uint8_t> phys;
            put32(phys, perMetre);
            put32(phys, perMetre);
            phys.push_back(unit);
            pngChunk(file, "pHYs", phys);
        }
        pngChunk(file, "IDAT", {});
        wanted.fileType = filetype::kPNG;
        wanted.colorSpace = colorType == 0 || colorType == 4 ? colorspace::kGray : colorspace::kRGB;
        if ((v[0] & 2) && unit == 1 && perMetre > 0) wanted.resolution = perMetre * 0.0254;
    } else {
        // JPEG: start of image, a JFIF segment (units, density), a frame.
        const std::uint8_t units = v[1] % 4;
        const std::uint16_t density = static_cast<std::uint16_t>(v[2] << 8 | v[3]);
        const std::uint8_t components = v[4] % 6;
        const std::uint8_t frame = 0xC0 + v[5] % 3;
        file = {0xFF, 0xD8, 0xFF, 0xE0};
        put16(file, 16);
        file.insert(file.end(), {'J', 'F', 'I', 'F', 0, 1, 2, units});
        put16(file, density);
        put16(file, density);
        file.insert(file.end(), {0, 0});
        file.insert(file.end(), {0xFF, frame});
        put16(file, 8 + 3 * components);
        file.insert(file.end(), {8, 0, 1, 0, 1, components});
        for (std::uint8_t c = 0; c < components; ++c)
            file.insert(file.end(), {static_cast<std::uint8_t>(c + 1), 0x11, 0});
        file.insert(file.end(), {0xFF, 0xD9});
        wanted.fileType = filetype::kJPEG;
        if (density > 0 && units == 1) wanted.resolution = density;
        if (density > 0 && units == 2) wanted.resolution = density * 2.54;
        wanted.colorSpace = components == 1   ? colorspace::kGray
                            : components == 3 ? colorspace::kRGB
                            : components == 4 ? colorspace::kCMYK
                                              : 0;
    }
    const PictureFileFacts facts = probePictureBytes(file);
    FUZZ_CHECK(facts.fileType == wanted.fileType);
    FUZZ_CHECK(facts.colorSpace == wanted.colorSpace);
    FUZZ_CHECK(facts.resolution == wanted.resolution);
    FUZZ_CHECK(facts.epsFonts.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] == 0xFE) {
        described(data + 1, size - 1);
        return 0;
    }
    const PictureFileFacts whole = probe(data, size);
    if (size > 0) {
        (void)probe(data, size - 1);
        (void)probe(data, size / 2);
        (void)probe(data, std::min<std::size_t>(size, data[size / 2] % 64));
    }

    const std::string path = fuzz::scratchHome() + "/picture";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto fromDisk = probePictureFile(path);
    FUZZ_CHECK(fromDisk.has_value() && sameFacts(*fromDisk, whole));
    return 0;
}
