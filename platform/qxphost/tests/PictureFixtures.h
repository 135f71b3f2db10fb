#pragma once
// Small picture files for tests: just the headers the host reads (the
// pictures are never decoded), built byte by byte.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hosttest {

using Bytes = std::vector<std::uint8_t>;

inline void put16be(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
inline void put32be(Bytes& b, std::uint32_t v) {
    put16be(b, v >> 16);
    put16be(b, v & 0xFFFF);
}
inline void put16le(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32le(Bytes& b, std::uint32_t v) {
    put16le(b, v & 0xFFFF);
    put16le(b, v >> 16);
}

// A JPEG header: JFIF density (units 1 dots per inch, 2 per centimetre; 0
// leaves the JFIF segment out) and a baseline frame of `components`.
inline Bytes jpegHeader(unsigned dpi, unsigned components, unsigned units = 1) {
    Bytes b{0xFF, 0xD8};
    if (units != 0) {
        b.insert(b.end(), {0xFF, 0xE0});
        put16be(b, 16);
        b.insert(b.end(), {'J', 'F', 'I', 'F', 0, 1, 2, static_cast<std::uint8_t>(units)});
        put16be(b, dpi);
        put16be(b, dpi);
        b.insert(b.end(), {0, 0});
    }
    b.insert(b.end(), {0xFF, 0xC0});
    put16be(b, 8 + 3 * components);
    b.push_back(8);
    put16be(b, 10);  // height
    put16be(b, 10);  // width
    b.push_back(static_cast<std::uint8_t>(components));
    for (unsigned c = 0; c < components; ++c) b.insert(b.end(), {static_cast<std::uint8_t>(c + 1), 0x11, 0});
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// A PNG header: IHDR of `colorType`, pHYs in pixels per metre (0: none).
inline Bytes pngHeader(std::uint8_t colorType, std::uint32_t pixelsPerMetre) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put32be(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    put32be(b, 10);
    put32be(b, 10);
    b.insert(b.end(), {8, colorType, 0, 0, 0});
    put32be(b, 0);  // CRC, not checked
    if (pixelsPerMetre) {
        put32be(b, 9);
        b.insert(b.end(), {'p', 'H', 'Y', 's'});
        put32be(b, pixelsPerMetre);
        put32be(b, pixelsPerMetre);
        b.push_back(1);
        put32be(b, 0);
    }
    put32be(b, 0);
    b.insert(b.end(), {'I', 'E', 'N', 'D'});
    put32be(b, 0);
    return b;
}

// A little-endian TIFF header: photometric interpretation and X resolution
// (a rational) in dots per inch.
inline Bytes tiffHeader(unsigned photometric, std::uint32_t dpi) {
    Bytes b{'I', 'I', 42, 0};
    put32le(b, 8);
    put16le(b, 3);
    const std::uint32_t rational = 8 + 2 + 3 * 12 + 4;
    // photometric
    put16le(b, 262); put16le(b, 3); put32le(b, 1); put16le(b, photometric); put16le(b, 0);
    // X resolution
    put16le(b, 282); put16le(b, 5); put32le(b, 1); put32le(b, rational);
    // resolution unit: inches
    put16le(b, 296); put16le(b, 3); put32le(b, 1); put16le(b, 2); put16le(b, 0);
    put32le(b, 0);  // no next directory
    put32le(b, dpi);
    put32le(b, 1);
    return b;
}

// An EPS file naming fonts in its structuring comments.
inline std::string epsText(const std::vector<std::string>& fonts) {
    std::string t = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n";
    for (std::size_t i = 0; i < fonts.size(); ++i)
        t += (i == 0 ? "%%DocumentNeededResources: font " : "%%+ font ") + fonts[i] + "\n";
    t += "%%EndComments\n/" + (fonts.empty() ? std::string("Helvetica") : fonts[0]) +
         " findfont 12 scalefont setfont\n%%EOF\n";
    return t;
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Sets a file's modification date (seconds since 1970, UTC).
inline bool setFileDate(const std::filesystem::path& path, double seconds) {
    const timespec t{static_cast<time_t>(seconds), 0};
    const timespec times[2] = {t, t};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace hosttest
