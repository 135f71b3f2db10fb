// The builders of output names, job names and date texts, over arbitrary
// document, layout, custom and page names.
//
// Input: eight parameter bytes (missing ones are 0), then NUL-separated
// texts: project file name, layout name, custom text, range text, page names
// (one per line), format text, date pattern, destination folder.
// Parameters: page selection, from page, to page, leading zeros, the four
// name components (Table of the naming panels: 0 none, 2 project, 3 layout,
// 4 project and layout, 6 file sequence, 7 page range, 8 serial number,
// 10 user, 12 extension, 14 custom text), then the job-name capacity and the
// date locale and pop-up index share the remaining bytes.
//
// Properties:
// - a file name only ever loses "/", ":" and NUL, each becoming "_", one byte
//   for one byte; a path is built exactly when the folder is absolute and the
//   name is not "", "." or "..", and then its last component is that name,
//   never "", "." or "..", and holds no "/", ":" or NUL, inside the folder;
// - padding puts zeros only in front and reaches the width in UTF-16 units;
// - the engine's name composer, filled with the naming panels' numbering,
//   gives the name of the components written out here;
// - a job name is a prefix of the name's UTF-16 form that fits the record
//   and never ends on half a surrogate pair; the slug's host text likewise;
// - a format text without "%" comes back unchanged;
// - a date pattern gives valid UTF-8 or nothing.

#include "FuzzSupport.h"

#include "engine/core/CustomSlug.h"
#include "engine/core/JobName.h"
#include "engine/core/LotvaneCommonMethods.h"
#include "engine/core/NameComposer.h"
#include "engine/core/OutputFileName.h"
#include "engine/core/PageRange.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"
#include "foundation/TextFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kParameterBytes = 8;

std::vector<std::string> fieldsOf(std::string_view rest, std::size_t count) {
    std::vector<std::string> fields;
    while (fields.size() + 1 < count) {
        const std::size_t nul = rest.find('\0');
        if (nul == std::string_view::npos) break;
        fields.emplace_back(rest.substr(0, nul));
        rest.remove_prefix(nul + 1);
    }
    fields.emplace_back(rest);
    fields.resize(count);
    return fields;
}

engine::LayoutPageNames linesOf(const std::string& text) {
    engine::LayoutPageNames names;
    std::size_t start = 0;
    while (start <= text.size() && names.size() < 1024) {
        const std::size_t end = text.find('\n', start);
        names.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

std::string padded(const std::string& text, long width) {
    const std::string out = engine::LotvaneCommonMethods::stringAddingLeadingZeros(text, width);
    FUZZ_CHECK(out.size() >= text.size() && out.compare(out.size() - text.size(), text.size(), text) == 0);
    const std::size_t added = out.size() - text.size();
    FUZZ_CHECK(out.substr(0, added) == std::string(added, '0'));
    const auto length = static_cast<long>(foundation::utf16Length(text));
    if (width > length)
        FUZZ_CHECK(static_cast<long>(foundation::utf16Length(out)) == width);
    else
        FUZZ_CHECK(out == text);
    return out;
}

// One component of a name, as the naming panels build it for output.
std::string component(int type, const std::vector<std::string>& f, const std::string& pageRange, long width) {
    const std::string project = foundation::withoutPathExtension(f[0]);
    switch (type) {
        case 2: return project;
        case 3: return f[1];
        case 4: return foundation::formatText("%@_%@", {project, f[1]});
        case 6: return padded(foundation::formatText("%i", {"7"}), width);
        case 7: return padded(pageRange, width);
        case 8: return padded("12345", width);
        case 10: return "user";
        case 12: return ".pdf";
        case 14: return f[2];
        default: return {};
    }
}

// The naming panels' numbering of the components above.
const engine::NamingComponentTable& panelsTable() {
    static const engine::NamingComponentTable table = [] {
        using K = engine::NamingComponentKind;
        engine::NamingComponentTable t;
        t.items = {{2, K::projectName},  {3, K::layoutName}, {4, K::projectAndLayout},
                   {6, K::fileSequence}, {7, K::pageRange},  {8, K::serialNumber},
                   {10, K::userName},    {12, K::extension}, {14, K::customText}};
        return t;
    }();
    return table;
}

std::string composedName(const std::array<std::uint8_t, kParameterBytes>& p, const std::vector<std::string>& f,
                         const std::string& pageRange, long width) {
    engine::NameComponentSettings settings;
    for (std::size_t i = 0; i < 4; ++i) {
        settings.components[i] = p[4 + i] % 16;
        settings.customTexts[i] = f[2];
    }
    settings.numberWidth = width;
    engine::NameFacts facts;
    facts.documentName = foundation::withoutPathExtension(f[0]);
    facts.layoutName = f[1];
    facts.fileSequence = 7;
    facts.pageRange = [&pageRange] { return pageRange; };
    facts.serialNumbers.fill(12345);
    facts.userName = "user";
    facts.extension = ".pdf";
    return engine::composeName(panelsTable(), settings, facts);
}

void checkFileName(const std::string& name, const std::string& folder) {
    const std::string safe = engine::sanitizeOutputName(name);
    FUZZ_CHECK(safe.size() == name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool replaced = name[i] == '/' || name[i] == ':' || name[i] == '\0';
        FUZZ_CHECK(safe[i] == (replaced ? '_' : name[i]));
    }
    const auto path = engine::outputPathInFolder(folder, name);
    const bool acceptable = !folder.empty() && folder[0] == '/' && !safe.empty() && safe != "." && safe != "..";
    FUZZ_CHECK(path.has_value() == acceptable);
    if (!path) return;
    const std::size_t slash = path->rfind('/');
    FUZZ_CHECK(slash != std::string::npos);
    const std::string file = path->substr(slash + 1);
    FUZZ_CHECK(file == safe);
    FUZZ_CHECK(!file.empty() && file != "." && file != "..");
    FUZZ_CHECK(file.find_first_of(std::string("/:\0", 3)) == std::string::npos);
    // The parent is the folder itself, without its trailing slashes.
    std::string parent = folder;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    FUZZ_CHECK(path->substr(0, slash) == (parent == "/" ? "" : parent));
}

void checkJobName(const std::string& name, std::size_t capacity) {
    std::vector<char16_t> record(capacity, u'\xFFFF');
    std::uint16_t length = 0xFFFF;
    engine::writeJobName(name, record, length);
    const std::u16string whole = foundation::utf16FromUtf8(name);
    FUZZ_CHECK(length <= capacity && length <= whole.size());
    FUZZ_CHECK(std::u16string_view(record.data(), length) == std::u16string_view(whole).substr(0, length));
    if (length > 0) FUZZ_CHECK(!isHighSurrogate(record[length - 1]));
    // Cut only as far as the record or a pair demands.
    FUZZ_CHECK(length + 1 >= std::min(whole.size(), capacity));
}

void checkSlugText(const std::string& text) {
    const std::u16string host = engine::slugHostText(text);
    const std::u16string whole = foundation::utf16FromUtf8(text);
    FUZZ_CHECK(host.size() <= engine::kSlugBufferUnits);
    FUZZ_CHECK(std::u16string_view(whole).substr(0, host.size()) == host);
    if (!host.empty()) FUZZ_CHECK(!isHighSurrogate(host.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool home = !fuzz::scratchHome().empty();
    (void)home;
    std::array<uint8_t, kParameterBytes> p{};
    for (std::size_t i = 0; i < kParameterBytes && i < size; ++i) p[i] = data[i];
    const std::size_t used = std::min(size, kParameterBytes);
    const std::string_view rest(reinterpret_cast<const char*>(data) + used, size - used);
    const std::vector<std::string> f = fieldsOf(rest, 8);

    const long pageType = p[0] % 4;
    const long fromPage = static_cast<int8_t>(p[1]);
    const long toPage = static_cast<int8_t>(p[2]);
    const long width = static_cast<int8_t>(p[3]) % 40;
    const engine::LayoutPageNames pages = linesOf(f[4]);
    const std::string pageRange = engine::formattedPageRangeString(pageType, false, fromPage, toPage, f[3], pages);
    if (pageType == 0 && !pages.empty()) FUZZ_CHECK(pageRange.starts_with(pages.front()));

    std::string name;
    for (int i = 0; i < 4; ++i) name += component(p[4 + i] % 16, f, pageRange, width);
    FUZZ_CHECK(composedName(p, f, pageRange, width) == name);
    checkFileName(name, f[7]);
    checkFileName(f[2], f[7]);
    checkJobName(name, p[0] % 64 * 5u);
    checkSlugText(name + f[2]);

    if (f[5].find('%') == std::string::npos)
        FUZZ_CHECK(foundation::formatText(f[5], {f[0], f[1]}) == f[5]);
    else
        (void)foundation::formatText(f[5], {f[0], f[1], f[2]});

    static const char* const kLocales[] = {"en_US", "de_DE", "fr_FR", "ja_JP", "ar_EG", "zz_ZZ"};
    const char* locale = kLocales[p[1] % (sizeof kLocales / sizeof kLocales[0])];
    const foundation::TimePoint when = foundation::timePointFromUtc(2016, 1, 5, 15, 4, 5);
    if (const auto text = foundation::formatDatePattern(f[6], when, locale)) FUZZ_CHECK(foundation::isValidUtf8(*text));
    // The default locale's plain patterns are written without ICU, exactly as ICU writes them.
    const foundation::TimePoint other =
        foundation::timePointFromUtc(1590 + p[2] * 37, 1 + p[3] % 12, 1 + p[4] % 28, p[5] % 24, p[6] % 60, p[7] % 60);
    for (const foundation::TimePoint t : {when, other})
        FUZZ_CHECK(foundation::formatDatePattern(f[6], t) == foundation::detail::formatDatePatternWithIcu(f[6], t));
    foundation::DateFormatter formatter(locale);
    formatter.setDateFormat(f[6]);
    FUZZ_CHECK(foundation::isValidUtf8(formatter.stringFromDate(when)));
    if (const auto pattern = engine::slugDatePattern(p[2] % 16))
        FUZZ_CHECK(foundation::formatDatePattern(*pattern, when, locale).has_value());
    if (const auto pattern = engine::slugTimePattern(p[2] % 8))
        FUZZ_CHECK(foundation::formatDatePattern(*pattern, when, locale).has_value());
    return 0;
}
