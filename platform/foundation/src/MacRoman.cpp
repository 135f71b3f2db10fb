#include "foundation/MacRoman.h"

#include <iconv.h>

#include <optional>
#include <stdexcept>

#include "foundation/Strings.h"

namespace foundation {

namespace {

// One conversion descriptor per call: iconv descriptors carry shift state and
// must not be shared between threads.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("no iconv conversion from ") + from + " to " + to);
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // The bytes of one complete character; nothing when the target has no
    // form for it. What the table writes is answered as it is: it may be
    // nothing at all.
    std::optional<std::string> convert(std::string_view in) {
        char buf[16];
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outPtr = buf;
        std::size_t outLeft = sizeof buf;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        const std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
        return std::string(buf, static_cast<std::size_t>(outPtr - buf));
    }

private:
    iconv_t cd_;
};

// The system table puts byte 0xF0 (a logo glyph) at U+E01E; the platform
// itself uses U+F8FF, so that is what texts carry. Both convert to 0xF0.
constexpr char16_t kLogoCharacter = 0xF8FF;
constexpr unsigned char kLogoByte = 0xF0;

// ASCII is the same in both encodings, and most texts are nothing else: they
// are answered without opening a conversion descriptor, which costs far more
// than the text.
bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string macRomanFromUtf8(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    // Going through UTF-16 splits the text into whole characters and turns
    // malformed input into U+FFFD, which has no Mac Roman form and so ends up
    // as "?" like any other unmappable character.
    const std::u16string units = utf16FromUtf8(utf8);
    Iconv cd("MACINTOSH", "UTF-8");
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] < 0x80) {  // ASCII maps to itself
            out += static_cast<char>(units[i]);
            continue;
        }
        if (units[i] == kLogoCharacter) {
            out += static_cast<char>(kLogoByte);
            continue;
        }
        const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size();
        const std::string ch = utf8FromUtf16(std::u16string_view(units).substr(i, pair ? 2 : 1));
        if (pair) ++i;
        // One byte per character: the system table answers success for the
        // tag characters U+E0000..U+E007F but writes nothing for them.
        const auto bytes = cd.convert(ch);
        out += bytes && bytes->size() == 1 ? bytes->front() : '?';
    }
    return out;
}

bool hasMacRomanForm(std::string_view utf8) {
    return isAscii(utf8) || utf8FromMacRoman(macRomanFromUtf8(utf8)) == utf8;
}

std::string utf8FromMacRoman(std::string_view macRoman) {
    if (isAscii(macRoman)) return std::string(macRoman);
    Iconv cd("UTF-8", "MACINTOSH");
    std::string out;
    out.reserve(macRoman.size() * 2);
    for (std::size_t i = 0; i < macRoman.size(); ++i) {
        const auto b = static_cast<unsigned char>(macRoman[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if (b == kLogoByte) {
            out += "\xEF\xA3\xBF";  // U+F8FF
        } else if (const auto character = cd.convert(macRoman.substr(i, 1)); character && !character->empty()) {
            out += *character;
        } else {
            out += '?';  // every byte has a form in the table; kept for safety
        }
    }
    return out;
}

}  // namespace foundation
