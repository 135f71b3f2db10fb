#include "cf/PropertyList.h"

#include "BinaryListCheck.h"
#include "ErrorText.h"
#include "WatchedWrite.h"
#include "foundation/FileIO.h"

#include <plist/plist.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace cf {

using foundation::Value;

namespace {

// Deeper nesting than this is refused: no real property list comes close,
// and a crafted file must not exhaust the stack.
constexpr int kMaxDepth = 512;
// libplist takes 32-bit lengths; preference and Info.plist files are small.
constexpr std::size_t kMaxFileSize = std::size_t{256} * 1024 * 1024;

struct PlistFree {
    void operator()(void* node) const {
        if (node) plist_free(static_cast<plist_t>(node));
    }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Whether none of the eight bytes is NUL or outside ASCII.
bool plainAsciiWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    return ((word | ((word - kOnes) & ~word)) & kHigh) == 0;
}

// The length of the UTF-8 sequence that starts with the non-ASCII byte at
// `at`; 0 when it is no valid sequence (cut short, overlong, a surrogate or
// past Unicode).
std::size_t utf8SequenceLength(const char* at, const char* end) {
    const auto c = static_cast<unsigned char>(*at);
    std::size_t extra;
    std::uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - at) <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(at[k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

bool isValidUtf8(const std::string& s) {
    const char* at = s.data();
    const char* const end = at + s.size();
    while (at != end) {
        // Paths and keys are mostly ASCII: eight bytes at a time.
        while (end - at >= 8 && plainAsciiWord(at)) at += 8;
        if (at == end) break;
        const auto c = static_cast<unsigned char>(*at);
        if (c == 0) return false;
        if (c < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8SequenceLength(at, end);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::optional<Value> fromPlist(plist_t node, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        detail::setError(error, "property list is nested too deeply");
        return std::nullopt;
    }
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT:
        case PLIST_UID: {
            std::uint64_t u = 0;
            if (plist_get_node_type(node) == PLIST_UID)
                plist_get_uid_val(node, &u);
            else
                plist_get_uint_val(node, &u);
            // Stored as 64-bit two's complement; negative integers come back as such.
            return Value(static_cast<long long>(static_cast<std::int64_t>(u)));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return Value(static_cast<double>(sec) + static_cast<double>(usec) / 1e6);
        }
        case PLIST_STRING: {
            std::uint64_t length = 0;
            const char* s = plist_get_string_ptr(node, &length);
            return Value(s ? std::string(s, static_cast<std::size_t>(length)) : std::string());
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const char* p = plist_get_data_ptr(node, &length);
            foundation::Data data;
            if (p && length) data.assign(p, p + length);
            return Value(std::move(data));
        }
        case PLIST_ARRAY: {
            foundation::Array array;
            std::uint32_t count = plist_array_get_size(node);
            array.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                plist_t item = plist_array_get_item(node, i);
                if (!item) {
                    detail::setError(error, "property list array is damaged");
                    return std::nullopt;
                }
                auto value = fromPlist(item, depth + 1, error);
                if (!value) return std::nullopt;
                array.push_back(std::move(*value));
            }
            return Value(std::move(array));
        }
        case PLIST_DICT: {
            foundation::Dictionary dictionary;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            std::unique_ptr<void, decltype(&std::free)> iterGuard(it, &std::free);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                std::unique_ptr<char, decltype(&std::free)> keyGuard(key, &std::free);
                if (!item) break;
                if (!key) {
                    detail::setError(error, "property list dictionary has an entry without a key");
                    return std::nullopt;
                }
                auto value = fromPlist(item, depth + 1, error);
                if (!value) return std::nullopt;
                dictionary[key] = std::move(*value);
            }
            return Value(std::move(dictionary));
        }
        default: detail::setError(error, "property list holds an element of an unknown kind"); return std::nullopt;
    }
}

PlistPtr dictionaryToPlist(const foundation::Dictionary& values, int depth, std::string* error);

PlistPtr toPlist(const Value& value, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        detail::setError(error, "value is nested too deeply for a property list");
        return nullptr;
    }
    switch (value.type()) {
        case Value::Type::Null: detail::setError(error, "a null value has no property-list form"); return nullptr;
        case Value::Type::Bool: return PlistPtr(plist_new_bool(value.boolValue() ? 1 : 0));
        case Value::Type::Integer: return PlistPtr(plist_new_uint(static_cast<std::uint64_t>(value.integerValue())));
        case Value::Type::Real: return PlistPtr(plist_new_real(value.doubleValue()));
        case Value::Type::String:
            if (!isValidUtf8(value.stringValue())) {
                detail::setError(error, "string is not valid UTF-8 or holds a NUL character");
                return nullptr;
            }
            return PlistPtr(plist_new_string(value.stringValue().c_str()));
        case Value::Type::Data: {
            const auto& data = value.dataValue();
            return PlistPtr(plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
        }
        case Value::Type::Array: {
            PlistPtr array(plist_new_array());
            for (const Value& item : value.arrayValue()) {
                PlistPtr node = toPlist(item, depth + 1, error);
                if (!node) return nullptr;
                plist_array_append_item(array.get(), node.release());
            }
            return array;
        }
        case Value::Type::Dictionary: return dictionaryToPlist(value.dictionaryValue(), depth, error);
    }
    return nullptr;
}

PlistPtr dictionaryToPlist(const foundation::Dictionary& values, int depth, std::string* error) {
    PlistPtr dictionary(plist_new_dict());
    for (const auto& [key, item] : values) {
        if (!isValidUtf8(key)) {
            detail::setError(error, "dictionary key is not valid UTF-8 or holds a NUL character");
            return nullptr;
        }
        PlistPtr node = toPlist(item, depth + 1, error);
        if (!node) return nullptr;
        plist_dict_set_item(dictionary.get(), key.c_str(), node.release());
    }
    return dictionary;
}

// Whether the value has a property-list form: the checks the conversion
// makes, in the same order, so that a value is refused with the same reason
// before its file is touched. The reader makes the same checks of what it
// read: a list it could not write back is refused as damaged, because a
// preference domain holding such a value could never be saved again.
bool checkWritable(const Value& value, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        detail::setError(error, "value is nested too deeply for a property list");
        return false;
    }
    switch (value.type()) {
        case Value::Type::Null: detail::setError(error, "a null value has no property-list form"); return false;
        case Value::Type::String:
            if (isValidUtf8(value.stringValue())) return true;
            detail::setError(error, "string is not valid UTF-8 or holds a NUL character");
            return false;
        case Value::Type::Array:
            for (const Value& item : value.arrayValue())
                if (!checkWritable(item, depth + 1, error)) return false;
            return true;
        case Value::Type::Dictionary:
            for (const auto& [key, item] : value.dictionaryValue()) {
                if (!isValidUtf8(key)) {
                    detail::setError(error, "dictionary key is not valid UTF-8 or holds a NUL character");
                    return false;
                }
                if (!checkWritable(item, depth + 1, error)) return false;
            }
            return true;
        default: return true;
    }
}

// Serialises a converted list and hands the text to `use` straight from
// libplist's buffer, so a large list is not held twice.
template <typename Use>
bool serialise(const PlistPtr& root, PlistFormat format, std::string* error, Use&& use) {
    char* buffer = nullptr;
    std::uint32_t length = 0;
    if (format == PlistFormat::Xml)
        plist_to_xml(root.get(), &buffer, &length);
    else
        plist_to_bin(root.get(), &buffer, &length);
    std::unique_ptr<char, void (*)(char*)> guard(buffer,
                                                 format == PlistFormat::Xml ? &plist_to_xml_free : &plist_to_bin_free);
    if (!buffer || length == 0) {
        detail::setError(error, "the value could not be serialised as a property list");
        return false;
    }
    return use(std::string_view(buffer, length));
}

}  // namespace

std::optional<Value> readPropertyListData(const foundation::Data& data, std::string* error) {
    if (data.empty()) {
        detail::setError(error, "property list is empty");
        return std::nullopt;
    }
    if (data.size() > kMaxFileSize) {
        detail::setError(error, "property list is too large");
        return std::nullopt;
    }
    if (const char* defect = detail::binaryPlistDefect(data.data(), data.size())) {
        detail::setError(error, std::string("damaged property list: ") + defect);
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &root);
    PlistPtr guard(root);
    if (!root) {
        detail::setError(error, "not a property list, or a damaged one");
        return std::nullopt;
    }
    auto value = fromPlist(root, 0, error);
    if (!value) return std::nullopt;
    std::string reason;
    if (!checkWritable(*value, 0, &reason)) {
        detail::setError(error, "damaged property list: " + reason);
        return std::nullopt;
    }
    return value;
}

std::optional<Value> readPropertyListFile(const std::string& path, std::string* error) {
    auto data = foundation::readWholeFile(path, kMaxFileSize, error);
    if (!data) return std::nullopt;
    std::string reason;
    auto value = readPropertyListData(*data, &reason);
    if (!value) detail::setError(error, "\"" + path + "\": " + reason);
    return value;
}

std::optional<foundation::Data> propertyListData(const Value& value, PlistFormat format, std::string* error) {
    PlistPtr root = toPlist(value, 0, error);
    if (!root) return std::nullopt;
    foundation::Data out;
    if (!serialise(root, format, error, [&](std::string_view text) {
            out.assign(text.begin(), text.end());
            return true;
        }))
        return std::nullopt;
    return out;
}

namespace {

// A preference domain is written as XML by the code below, which writes the
// text libplist writes, into pieces of a bounded size: libplist would first
// build a node for every value, then one buffer of the whole text, and a
// domain with a list of thousands of documents would exist twice more while
// it is saved. The few kinds whose text libplist shapes in ways of its own
// (reals, data, strings with control characters) are still written by
// libplist, one value at a time.

constexpr std::string_view kXmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kXmlTail = "</plist>\n";
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

// The text between a non-empty container's own opening and closing lines
// when it sits `depth` levels inside the list: libplist writes it wrapped in
// that many one-item arrays, and the wrapping lines are cut off again. A
// string may span lines, so lines are counted from both ends.
bool innerText(PlistPtr container, int depth, std::string& out, std::string* error) {
    plist_t top = container.release();
    for (int i = 0; i < depth; ++i) {
        plist_t wrapper = plist_new_array();
        plist_array_append_item(wrapper, top);
        top = wrapper;
    }
    const PlistPtr root(top);
    return serialise(root, PlistFormat::Xml, error, [&](std::string_view text) {
        std::size_t begin = 0;
        for (int line = 0; line < 3 + depth + 1; ++line) begin = text.find('\n', begin) + 1;
        std::size_t end = text.size() - 1;  // the last newline
        for (int line = 0; line < depth + 2; ++line) end = text.rfind('\n', end - 1);
        if (begin == 0 || end == std::string_view::npos || end + 1 < begin) {
            detail::setError(error, "the value could not be serialised as a property list");
            return false;
        }
        out.append(text.substr(begin, end + 1 - begin));
        return true;
    });
}

// How libplist writes each byte of a text: as it is, escaped (the three
// characters XML reserves), or in a shape of its own (control characters),
// which leaves the whole text to libplist. A byte past ASCII begins a
// sequence that is copied once it is found to be valid UTF-8.
enum class TextByte : std::uint8_t { copied, escaped, libplist, wide };

constexpr std::array<TextByte, 256> kTextBytes = [] {
    std::array<TextByte, 256> bytes{};
    for (int c = 0; c < 0x20; ++c) bytes[static_cast<std::size_t>(c)] = TextByte::libplist;
    for (int c = 0x80; c < 0x100; ++c) bytes[static_cast<std::size_t>(c)] = TextByte::wide;
    bytes['\n'] = TextByte::copied;
    bytes[0x7F] = TextByte::libplist;
    bytes['&'] = bytes['<'] = bytes['>'] = TextByte::escaped;
    return bytes;
}();

TextByte textByte(char c) { return kTextBytes[static_cast<unsigned char>(c)]; }

// Whether each of the eight bytes is copied as it is: none is a control
// character, DEL, one of the escaped three or past ASCII. (A newline,
// copied too, is left to the byte-wise path.)
bool copiedWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    // A byte below 0x20; for the others, a byte equal to c.
    const std::uint64_t control = (word - kOnes * 0x20) & ~word;
    auto equal = [word](std::uint64_t c) {
        const std::uint64_t x = word ^ (kOnes * c);
        return (x - kOnes) & ~x;
    };
    return ((word | control | equal('&') | equal('<') | equal('>') | equal(0x7F)) & kHigh) == 0;
}

// Whether each of the sixteen bytes is copied as it is (as copiedWord).
bool copiedBlock(const char* bytes) {
    using Block = unsigned char __attribute__((vector_size(16)));
    Block block;
    std::memcpy(&block, bytes, sizeof block);
    const auto other = (block < 0x20) | (block >= 0x7F) | (block == '&') | (block == '<') | (block == '>');
    std::uint64_t halves[2];
    std::memcpy(halves, &other, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

// The text of one piece, written in place: a list's lines are made of many
// small parts (tabs, tags, short texts), each too small to be worth a
// string append's own checks.
class PieceText {
public:
    // Room for `n` more bytes, at the end of what is held, and for a
    // further kSlack that a writer may fill with bytes it does not commit
    // (whole blocks of tabs or text, cheaper than exact lengths).
    static constexpr std::size_t kSlack = 16;
    char* room(std::size_t n) {
        if (used_ + n + kSlack > capacity_) grow(n);
        return bytes_.get() + used_;
    }
    // Takes the bytes written from `begin` (given by room()) to `end`.
    void commit(const char* begin, const char* end) { used_ += static_cast<std::size_t>(end - begin); }
    void put(std::string_view text) {
        char* at = room(text.size());
        std::memcpy(at, text.data(), text.size());
        used_ += text.size();
    }
    std::size_t size() const { return used_; }
    std::string_view text() const { return {bytes_.get(), used_}; }
    void clear() { used_ = 0; }

private:
    [[gnu::noinline]] void grow(std::size_t n) {
        const std::size_t capacity = std::max(capacity_ * 2, used_ + n + kSlack);
        // Not zeroed: only what is written is read.
        std::unique_ptr<char[]> bytes(new char[capacity]);
        std::memcpy(bytes.get(), bytes_.get(), used_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::size_t capacity_ = kPieceSize + 1024;
    std::unique_ptr<char[]> bytes_{new char[capacity_]};
    std::size_t used_ = 0;
};

// Writes `depth` tabs at `at` (in the room's slack when fewer than a block);
// returns the end.
[[gnu::always_inline]] inline char* tabs(char* at, int depth) {
    constexpr std::size_t kBlock = PieceText::kSlack;
    static constexpr char kTabs[kBlock + 1] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    const auto count = static_cast<std::size_t>(depth);
    if (count <= kBlock)
        std::memcpy(at, kTabs, kBlock);
    else
        std::memset(at, '\t', count);
    return at + count;
}

// Writes `depth` tabs and "<tag>" at `at`; returns the end.
[[gnu::always_inline]] inline char* openTag(char* at, int depth, std::string_view tag) {
    at = tabs(at, depth);
    *at++ = '<';
    std::memcpy(at, tag.data(), tag.size());
    at += tag.size();
    *at++ = '>';
    return at;
}

// Writes "</tag>" and a newline at `at`; returns the end.
[[gnu::always_inline]] inline char* closeTag(char* at, std::string_view tag) {
    *at++ = '<';
    *at++ = '/';
    std::memcpy(at, tag.data(), tag.size());
    at += tag.size();
    *at++ = '>';
    *at++ = '\n';
    return at;
}

// Writes a value, handing the text to the sink a piece at a time. It makes
// the checks checkWritable() makes as it goes, in the same order and with
// the same reasons: a value without a property-list form fails the write
// before anything is committed, without a pass of its own over the value.
class XmlWriter {
public:
    XmlWriter(const foundation::ContentSink& sink, std::string* error) : sink_(sink), error_(error) {}

    bool dictionary(const foundation::Dictionary& values, int depth) {
        if (values.empty()) return line(depth, "<dict/>");
        if (!line(depth, "<dict>")) return false;
        for (const auto& [key, item] : values) {
            const Tagged tagged = plainTagged(depth + 1, "key", key);
            if (tagged == Tagged::written) {
                if (!spill()) return false;
            } else if (tagged == Tagged::invalid || !isValidUtf8(key)) {
                detail::setError(error_, "dictionary key is not valid UTF-8 or holds a NUL character");
                return false;
            } else {
                // libplist writes the key beside a stand-in value, whose line
                // is dropped.
                PlistPtr single(plist_new_dict());
                plist_dict_set_item(single.get(), key.c_str(), plist_new_bool(1));
                std::string lines;
                if (!innerText(std::move(single), depth, lines, error_)) return false;
                lines.erase(lines.rfind('\n', lines.size() - 2) + 1);
                current_.put(lines);
            }
            if (!value(item, depth + 1)) return false;
        }
        return line(depth, "</dict>");
    }

    bool value(const Value& item, int depth) {
        if (depth > kMaxDepth) {
            detail::setError(error_, "value is nested too deeply for a property list");
            return false;
        }
        switch (item.type()) {
            case Value::Type::Null: detail::setError(error_, "a null value has no property-list form"); return false;
            case Value::Type::Bool: return line(depth, item.boolValue() ? "<true/>" : "<false/>");
            case Value::Type::Integer: return integer(depth, item.integerValue());
            case Value::Type::String:
                switch (plainTagged(depth, "string", item.stringValue())) {
                    case Tagged::written: return spill();
                    case Tagged::libplist: return byLibplist(item, depth);  // checks the text itself
                    case Tagged::invalid: break;
                }
                detail::setError(error_, "string is not valid UTF-8 or holds a NUL character");
                return false;
            case Value::Type::Real:
            case Value::Type::Data: return byLibplist(item, depth);
            case Value::Type::Array: {
                const auto& items = item.arrayValue();
                if (items.empty()) return line(depth, "<array/>");
                if (!line(depth, "<array>")) return false;
                for (const Value& child : items)
                    if (!value(child, depth + 1)) return false;
                return line(depth, "</array>");
            }
            case Value::Type::Dictionary: return dictionary(item.dictionaryValue(), depth);
        }
        return false;
    }

    // Hands over what is still held.
    bool finish() {
        const bool written = sink_(current_.text());
        current_.clear();
        return written;
    }

private:
    bool line(int depth, std::string_view text) {
        char* const begin = current_.room(static_cast<std::size_t>(depth) + text.size() + 1);
        char* at = tabs(begin, depth);
        std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at++ = '\n';
        current_.commit(begin, at);
        return spill();
    }

    enum class Tagged { written, libplist, invalid };

    // The text between its tags as libplist writes it. Nothing is added for
    // a text libplist writes in a shape of its own, nor for one that is not
    // valid UTF-8 (found before any such shape).
    [[gnu::always_inline]] Tagged plainTagged(int depth, std::string_view tag, const std::string& text) {
        // Every byte escaped at most as "&amp;".
        char* const begin = current_.room(static_cast<std::size_t>(depth) + 2 * tag.size() + 5 + 5 * text.size());
        char* out = openTag(begin, depth, tag);
        const char* at = text.data();
        const char* const end = at + text.size();
        while (at != end) {
            // Copied as checked: whole blocks, then words, then bytes.
            for (; end - at >= 16 && copiedBlock(at); at += 16, out += 16) std::memcpy(out, at, 16);
            for (; end - at >= 8 && copiedWord(at); at += 8, out += 8) std::memcpy(out, at, 8);
            while (at != end && textByte(*at) == TextByte::copied) *out++ = *at++;
            if (at == end) break;
            if (textByte(*at) == TextByte::wide) {
                const std::size_t length = utf8SequenceLength(at, end);
                if (length == 0) return Tagged::invalid;  // nothing committed
                std::memcpy(out, at, length);
                out += length;
                at += length;
                continue;
            }
            std::string_view escaped;
            switch (*at) {
                case '&': escaped = "&amp;"; break;
                case '<': escaped = "&lt;"; break;
                case '>': escaped = "&gt;"; break;
                default: return Tagged::libplist;  // nothing committed
            }
            std::memcpy(out, escaped.data(), escaped.size());
            out += escaped.size();
            ++at;
        }
        current_.commit(begin, closeTag(out, tag));
        return Tagged::written;
    }

    bool integer(int depth, std::int64_t number) {
        constexpr std::string_view kTag = "integer";
        constexpr std::size_t kDigits = 20;  // and a sign
        char* const begin = current_.room(static_cast<std::size_t>(depth) + 2 * kTag.size() + 5 + kDigits + 1);
        char* out = openTag(begin, depth, kTag);
        out = std::to_chars(out, out + kDigits + 1, number).ptr;
        current_.commit(begin, closeTag(out, kTag));
        return spill();
    }

    // One value written by libplist at its place in the list.
    bool byLibplist(const Value& item, int depth) {
        PlistPtr node = toPlist(item, depth, error_);
        if (!node) return false;
        PlistPtr holder(plist_new_array());
        plist_array_append_item(holder.get(), node.release());
        std::string lines;
        if (!innerText(std::move(holder), depth - 1, lines, error_)) return false;
        current_.put(lines);
        return spill();
    }

    bool spill() { return current_.size() < kPieceSize || finish(); }

    const foundation::ContentSink& sink_;
    std::string* error_;
    PieceText current_;
};

bool writeConverted(const std::string& path, const PlistPtr& root, PlistFormat format, std::string* error,
                    const detail::WrittenText* written = nullptr) {
    if (!root) return false;
    return serialise(root, format, error, [&](std::string_view text) {
        if (written) (*written)(text);
        return foundation::writeFileAtomically(path, text, error);
    });
}

bool writeDictionary(const std::string& path, const foundation::Dictionary& values, PlistFormat format,
                     std::string* error, const detail::WrittenText* written) {
    if (format != PlistFormat::Xml || values.empty())
        return writeConverted(path, dictionaryToPlist(values, 0, error), format, error, written);
    // A value the writer refuses leaves the temporary file unused: the
    // target is not touched.
    return foundation::writeFileAtomically(
        path,
        [&](const foundation::ContentSink& write) {
            const foundation::ContentSink watched = [&](std::string_view text) {
                (*written)(text);
                return write(text);
            };
            const foundation::ContentSink& sink = written ? watched : write;
            XmlWriter xml(sink, error);
            return sink(kXmlHead) && xml.dictionary(values, 0) && xml.finish() && sink(kXmlTail);
        },
        error);
}

}  // namespace

bool writePropertyListFile(const std::string& path, const Value& value, PlistFormat format, std::string* error) {
    if (value.isDictionary()) return writePropertyListFile(path, value.dictionaryValue(), format, error);
    return writeConverted(path, toPlist(value, 0, error), format, error);
}

bool writePropertyListFile(const std::string& path, const foundation::Dictionary& values, PlistFormat format,
                           std::string* error) {
    return writeDictionary(path, values, format, error, nullptr);
}

bool detail::writePropertyListFile(const std::string& path, const foundation::Dictionary& values, PlistFormat format,
                                   std::string* error, const WrittenText& written) {
    return writeDictionary(path, values, format, error, &written);
}

}  // namespace cf
