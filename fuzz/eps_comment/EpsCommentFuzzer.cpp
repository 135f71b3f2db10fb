// Any bytes as an EPS file, scanned for a Photoshop image comment from a
// start offset given by the input's first byte.
//
// Properties: the answer and the facts are those of a reference scan written
// out plainly from the format's rules (the window cut into words at every
// space, CR and LF; the first, third, fourth, fifth and sixth word after
// "%ImageData:" as numbers; the line after "%%CyanPlate:" as the plate
// file's name); the facts read from memory (the bytes from the offset on)
// equal those read from the same bytes on disk from that offset, with the
// same answer; a plate name is one path component of at most 254 bytes with
// no line end, never "." or ".."; the resolution and colour space are
// defined for any facts.

#include "FuzzSupport.h"

#include "pictureheaders/PictureHeaders.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <vector>

using namespace pictureheaders;

namespace {

struct Word {
    std::string_view text;  // cut to the longest word kept
    std::size_t end = 0;    // where its separator is (or the window's end)
};

// The window split at every separator. Splitting gives one part more than
// there are separators; the last is no word when it is empty (the window
// ended with a separator, or was empty).
std::vector<Word> wordsOf(std::string_view window) {
    std::vector<Word> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= window.size(); ++i) {
        const bool separator = i < window.size() && (window[i] == ' ' || window[i] == '\r' || window[i] == '\n');
        if (!separator && i < window.size()) continue;
        if (i == window.size() && start == window.size()) break;
        words.push_back({window.substr(start, std::min<std::size_t>(i - start, 255)), i});
        start = i + 1;
    }
    return words;
}

// A sign and the digits that follow it; beyond 32 bits the number stays at
// the largest (or smallest) it can be.
std::int32_t numberOf(std::string_view word) {
    std::size_t i = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) i = 1;
    long long magnitude = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (word[i] - '0'), 1LL << 32);
    if (negative) return static_cast<std::int32_t>(std::max(-magnitude, -(1LL << 31)));
    return static_cast<std::int32_t>(std::min(magnitude, (1LL << 31) - 1));
}

// The rest of the comment's line after one separator, at most 254 bytes,
// of it the part after the last "/" or ":"; nothing when the comment ended
// its line, and nothing for "." or "..".
std::string plateOf(std::string_view window, const Word& comment) {
    if (comment.end >= window.size() || window[comment.end] == '\r' || window[comment.end] == '\n') return {};
    std::string_view line = window.substr(comment.end + 1, 254);
    line = line.substr(0, line.find_first_of("\r\n"));
    if (const std::size_t cut = line.find_last_of("/:"); cut != std::string_view::npos) line.remove_prefix(cut + 1);
    if (line == "." || line == "..") return {};
    return std::string(line);
}

int referenceScan(std::string_view window, PhotoshopEpsFacts& facts) {
    facts = PhotoshopEpsFacts{};
    window = window.substr(0, kEpsWindow);
    const std::vector<Word> words = wordsOf(window);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].text == "%%CyanPlate:") facts.plateName = plateOf(window, words[i]);
        if (words[i].text != "%ImageData:") continue;
        const auto after = [&](std::size_t n, std::int32_t& out) {
            if (i + n < words.size()) out = numberOf(words[i + n].text);
        };
        after(1, facts.pixelWidth);
        after(3, facts.bitDepth);
        after(4, facts.colourMode);
        after(5, facts.fifth);
        after(6, facts.sixth);
        return kEpsCommentFound;
    }
    return kEpsCommentNotFound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::int64_t start = data[0];
    const std::vector<std::uint8_t> bytes(data + 1, data + size);

    PhotoshopEpsFacts fromMemory;
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(start), bytes.size());
    // A copy of exactly this size, so that a read past it is not hidden by the input beyond.
    const std::vector<std::uint8_t> window(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    const int memoryResult = parsePhotoshopEps(window, fromMemory);
    PhotoshopEpsFacts expected;
    const int expectedResult =
        referenceScan(std::string_view(reinterpret_cast<const char*>(window.data()), window.size()), expected);
    FUZZ_CHECK(memoryResult == expectedResult);
    FUZZ_CHECK(fromMemory == expected);

    static const std::string path = fuzz::scratchHome() + "/input.eps";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    PhotoshopEpsFacts fromDisk;
    FUZZ_CHECK(readPhotoshopEps(std::filesystem::path(path), start, fromDisk) == memoryResult);
    FUZZ_CHECK(fromDisk == fromMemory);

    const std::string& plate = fromMemory.plateName;
    FUZZ_CHECK(plate.size() <= 254);
    FUZZ_CHECK(plate.find_first_of("/:\r\n") == std::string::npos);
    FUZZ_CHECK(plate != "." && plate != "..");

    if (const auto dpi = epsResolutionDpi(fromMemory.pixelWidth, static_cast<std::int32_t>(size) << 8))
        FUZZ_CHECK(*dpi >= 0 && *dpi <= kMaxResolution);
    const ColourSpace colour = epsColourSpace(fromMemory, data[0], static_cast<int>(size % 3));
    FUZZ_CHECK(colour >= kBitmap && colour <= kOtherColour);
    return 0;
}
