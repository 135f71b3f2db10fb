// Any bytes as a picture file, probed for the facts of its header, whole
// and cut short.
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
    constexpr xdk::OSType kTypes[] = {0, filetype::kJPEG, filetype::kTIFF, filetype::kPNG, filetype::kEPS,
                                      filetype::kPDF};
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
