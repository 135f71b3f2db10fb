#include "engine/core/PageRange.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <climits>
#include <cstdint>
#include <string_view>

namespace engine {

namespace {

const char* const kInvalidRange = "Printing all pages. Invalid page range: '";
const char* const kInvalidPage = "Printing all pages. Invalid page in page range: '";

std::string trimSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

bool isSymbol(UChar32 c) {
    switch (u_charType(c)) {
        case U_MATH_SYMBOL:
        case U_CURRENCY_SYMBOL:
        case U_MODIFIER_SYMBOL:
        case U_OTHER_SYMBOL: return true;
        default: return false;
    }
}

// Removes symbol characters (the plus sign is one) from both ends. Malformed
// bytes are not symbols, so trimming stops at them.
std::string trimSymbols(const std::string& text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(s, next, length, c);
        if (c < 0 || !isSymbol(c)) break;
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(s, start, previous, c);
        if (c < 0 || !isSymbol(c)) break;
        end = previous;
    }
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// The integer the text begins with, read as the platform's string-to-int
// does: leading white space, an optional sign, digits; 0 without digits;
// values beyond the int range saturate.
long long leadingInteger(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\n\r");
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) {
            value = static_cast<long long>(INT_MAX) + 1;
            break;
        }
    }
    value = negative ? -value : value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return value;
}

// A "+" number is a position in the layout; one outside 1..page count names
// no page (0), so the host is never handed a page the layout does not have.
int pagePosition(const std::string& numberText, const LayoutPageNames& pageNames) {
    const long long n = leadingInteger(numberText);
    if (n < 1 || n > static_cast<long long>(pageNames.size())) return 0;
    return static_cast<int>(n);
}

// A part of a span: a "+" position or a page name.
int pageReference(const std::string& part, const LayoutPageNames& pageNames) {
    if (!part.empty() && part[0] == '+') return pagePosition(trimSymbols(part), pageNames);
    return GetPageSequenceForPageSectionName(part, pageNames);
}

PageRangeResult failure(const char* prefix, const std::string& item) {
    PageRangeResult result;
    result.error = true;
    result.message = std::string(prefix) + item + "'";
    return result;
}

}  // namespace

int GetPageSequenceForPageSectionName(const std::string& name, const LayoutPageNames& pageNames) {
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < pageNames.size(); ++i)
        if (pageNames[i] == name) return static_cast<int>(i + 1);
    return 0;
}

std::string formattedPageRangeString(long pageType, bool isExample, long fromPage, long toPage,
                                     const std::string& rangeText, const LayoutPageNames& pageNames) {
    if (pageType == 2) return rangeText;
    if (pageType != 0 && pageType != 1) return {};

    std::string first;
    std::string last;
    if (isExample) {
        first = pageType == 0 ? "1" : std::to_string(fromPage);
        last = pageType == 0 ? "X" : std::to_string(toPage);
    } else {
        const long pages = static_cast<long>(pageNames.size());
        if (pages < 1) return {};
        long from = 1;
        long to = pages;
        // Pages outside the document name the whole document instead.
        if (pageType == 1 && fromPage >= 1 && toPage >= 1 && fromPage <= pages && toPage <= pages) {
            from = fromPage;
            to = toPage;
        }
        first = pageNames[static_cast<std::size_t>(from - 1)];
        last = pageNames[static_cast<std::size_t>(to - 1)];
    }
    return first == last ? first : first + "-" + last;
}

PageRangeResult pageRangePageIndexes(const std::string& text, const LayoutPageNames& pageNames) {
    PageRangeResult result;
    size_t itemStart = 0;
    while (true) {
        const size_t comma = text.find(',', itemStart);
        std::string item = trimSpacesAndTabs(std::string_view(text).substr(
            itemStart, comma == std::string::npos ? std::string::npos : comma - itemStart));

        int start = 0;
        int end = 0;
        if (item.find('-') != std::string::npos) {
            const size_t hyphen = item.find('-');
            if (item.find('-', hyphen + 1) != std::string::npos) return failure(kInvalidRange, item);
            start = pageReference(trimSpacesAndTabs(std::string_view(item).substr(0, hyphen)), pageNames);
            end = pageReference(trimSpacesAndTabs(std::string_view(item).substr(hyphen + 1)), pageNames);
        } else if (!item.empty() && item[0] == '+') {
            item = trimSymbols(item);
            start = end = pagePosition(item, pageNames);
        } else {
            start = end = GetPageSequenceForPageSectionName(item, pageNames);
        }

        if (start == 0 || end == 0) return failure(kInvalidPage, item);
        for (int page = start; page <= end; ++page) result.pages.push_back(page);
        // A reversed span adds nothing; as the first item it leaves the list
        // empty, which names no page at all.
        if (result.pages.empty()) return failure(kInvalidPage, item);

        if (comma == std::string::npos) break;
        itemStart = comma + 1;
    }
    return result;
}

}  // namespace engine
