#pragma once
// What the host learns about a picture from its file's header: the file
// type, the colour space, the resolution and, for an EPS file, the fonts it
// names. Only headers are read; the pictures are never decoded. Every read is
// bounds-checked: a short, corrupt or unknown file yields what could be read
// (type 0, colour space 0, resolution 0, no fonts), never an error.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "xdk/Types.h"

namespace qxphost {

// Colour-space codes as the host's picture group answers them.
namespace colorspace {
inline constexpr xdk::OSType kRGB = xdk::fourCC("QRGB");
inline constexpr xdk::OSType kCMYK = xdk::fourCC("QCMK");
inline constexpr xdk::OSType kGray = xdk::fourCC("QGRY");
inline constexpr xdk::OSType kLab = xdk::fourCC("QLAB");
inline constexpr xdk::OSType kHSB = xdk::fourCC("QHSB");
inline constexpr xdk::OSType kXYZ = xdk::fourCC("QXYZ");
inline constexpr xdk::OSType kDeviceN = xdk::fourCC("QDVN");
inline constexpr xdk::OSType kHexachrome = xdk::fourCC("PnHx");
}  // namespace colorspace

// File types the host recognises by their first bytes.
namespace filetype {
inline constexpr xdk::OSType kJPEG = xdk::fourCC("JPEG");
inline constexpr xdk::OSType kTIFF = xdk::fourCC("TIFF");
inline constexpr xdk::OSType kPNG = xdk::fourCC("PNGf");
inline constexpr xdk::OSType kEPS = xdk::fourCC("EPSF");
inline constexpr xdk::OSType kPDF = xdk::fourCC("PDF ");
}  // namespace filetype

struct PictureFileFacts {
    xdk::OSType fileType = 0;           // 0: not a picture file the host knows
    xdk::OSType colorSpace = 0;         // 0: not known (vector files, unknown layouts)
    double resolution = 0;              // dots per inch; 0: not known
    std::vector<std::string> epsFonts;  // fonts an EPS file names, in order, once each
    bool oneBit = false;                // a TIFF of one bit per pixel
    // What the host keeps of an EPS file in its usage record (HostRecords.h).
    std::uint32_t postScriptOffset = 0;  // where a DOS EPS file's PostScript part starts
    std::uint32_t previewOffset = 0;     // a DOS EPS file's TIFF preview
    std::uint32_t previewLength = 0;
    double boundsLeft = 0, boundsRight = 0;  // "%%BoundingBox:", points
    std::vector<std::string> epsInks;        // "%%DocumentCustomColors:", in order
    bool platesAsFiles = false;              // "%%CyanPlate:": the plates are separate files
};

// The facts of a file's bytes.
PictureFileFacts probePictureBytes(std::span<const std::uint8_t> bytes);
// The facts of a file on disk; nothing when it cannot be read.
std::optional<PictureFileFacts> probePictureFile(const std::string& path);

// The colour-space code for a name used in documents ("RGB", "CMYK",
// "Grayscale", "LAB", "HSB", "XYZ", "DeviceN", "Hexachrome") or for one of
// their codes written out ("QRGB"); nothing for anything else.
std::optional<xdk::OSType> colorSpaceFromName(const std::string& name);

}  // namespace qxphost
