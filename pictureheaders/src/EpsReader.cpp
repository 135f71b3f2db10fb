// The Photoshop EPS reader: a scan of the words of one window of the file
// for the image comment, noting the plate file a multi-file EPS names.

#include "FileSource.h"
#include "pictureheaders/PictureHeaders.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

namespace pictureheaders {

namespace {

constexpr std::string_view kImageData = "%ImageData:";
constexpr std::string_view kCyanPlate = "%%CyanPlate:";
// Longest plate name line kept.
constexpr std::size_t kMaxPlateLine = 254;

bool endsWord(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Walks the words of the window: each ends at a space, CR, LF or the end, and
// the scan steps one character past it, so two separators in a row give an
// empty word.
class WordScanner {
public:
    explicit WordScanner(std::string_view window) : window_(window) {}

    bool atEnd() const { return position_ >= window_.size(); }
    std::size_t position() const { return position_; }

    // The next word, cut to kEpsMaxWord bytes.
    std::string_view next() {
        const std::size_t start = position_;
        std::size_t end = start;
        while (end < window_.size() && !endsWord(window_[end])) ++end;
        position_ = end + 1;
        return window_.substr(start, std::min(end - start, kEpsMaxWord));
    }

private:
    std::string_view window_;
    std::size_t position_ = 0;
};

// Decimal text as a number: a sign, then digits up to the first other
// character; kept within 32 bits.
std::int32_t number(std::string_view word) {
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
    std::int64_t value = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
        value = value * 10 + (word[i] - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            value = std::numeric_limits<std::int32_t>::max() + std::int64_t{negative};
            break;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The plate file's name: the rest of the line after one separator, up to CR
// or LF, and of it the last path component only, so a name in the file can
// never lead out of the picture's folder.
std::string plateName(std::string_view window, std::size_t afterComment) {
    const std::size_t start = std::min(afterComment, window.size());
    // The comment ended its line: it names no plate.
    if (start > 0 && (window[start - 1] == '\r' || window[start - 1] == '\n')) return {};
    std::size_t end = start;
    while (end < window.size() && end - start < kMaxPlateLine && window[end] != '\r' && window[end] != '\n') ++end;
    std::string_view line = window.substr(start, end - start);
    if (const std::size_t slash = line.find_last_of("/:"); slash != std::string_view::npos)
        line.remove_prefix(slash + 1);
    if (line == "." || line == "..") return {};
    return std::string(line);
}

int scan(std::string_view window, PhotoshopEpsFacts& facts) {
    WordScanner words(window);
    while (!words.atEnd()) {
        const std::string_view word = words.next();
        if (word == kImageData) {
            std::int32_t* const outputs[] = {&facts.pixelWidth, nullptr,      &facts.bitDepth,
                                             &facts.colourMode, &facts.fifth, &facts.sixth};
            for (std::int32_t* output : outputs) {
                if (words.atEnd()) break;
                const std::string_view value = words.next();
                if (output != nullptr) *output = number(value);
            }
            return kEpsCommentFound;
        }
        if (word == kCyanPlate) facts.plateName = plateName(window, words.position());
    }
    return kEpsCommentNotFound;
}

}  // namespace

int parsePhotoshopEps(std::span<const std::uint8_t> fromStart, PhotoshopEpsFacts& facts) {
    facts = PhotoshopEpsFacts{};
    const std::size_t length = std::min(fromStart.size(), kEpsWindow);
    return scan(std::string_view(reinterpret_cast<const char*>(fromStart.data()), length), facts);
}

int readPhotoshopEps(const std::filesystem::path& file, std::int64_t startOffset, PhotoshopEpsFacts& facts) {
    facts = PhotoshopEpsFacts{};
    detail::FileSource source(file, true);
    if (source.openError() != 0) return source.openError();
    if (startOffset < 0) return kPositionError;
    const auto start = static_cast<std::uint64_t>(startOffset);
    const std::uint64_t available = start < source.size() ? source.size() - start : 0;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(available, kEpsWindow));
    std::vector<std::uint8_t> window;
    try {
        window.resize(length);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    if (const int error = source.readAt(start, window); error != 0) return error;
    return parsePhotoshopEps(window, facts);
}

}  // namespace pictureheaders
