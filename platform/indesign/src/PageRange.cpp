/*
 * Turns a page-range text into page indexes counted from 0. The text is split at commas, and each
 * trimmed item is tried as one page and then as a range of two. Pages gather in one list across
 * the items; the first bad item makes the whole result nothing, so pages already gathered are
 * never returned alone.
 */
#include "PageRange.h"

#include <algorithm>
#include <charconv>

namespace indesign::detail {

namespace {

// A short text can name a great many pages ("1-9999,1-9999,..."): more than
// ten times the longest document is refused rather than rendered.
constexpr std::size_t kMaxSelectedPages = 99990;

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The 0-based index of a page by name or "+n"; -1 when there is none.
int pageIndex(const std::string& item, const std::vector<std::string>& names) {
    // When "+n" is no number within the document, the lookup goes on to the names, so a page
    // really named "+12" is still found.
    if (item.size() > 1 && item[0] == '+') {
        int n = 0;
        const auto [end, ec] = std::from_chars(item.data() + 1, item.data() + item.size(), n);
        if (ec == std::errc() && end == item.data() + item.size() && n >= 1 &&
            static_cast<std::size_t>(n) <= names.size())
            return n - 1;
    }
    const auto it = std::find(names.begin(), names.end(), item);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

bool addItem(const std::string& item, const std::vector<std::string>& names, std::vector<int>& out) {
    if (const int single = pageIndex(item, names); single >= 0) {
        out.push_back(single);
        return true;
    }
    // With pages "A-1", "A-2" and "A-3", the item "A-1-A-3" first splits into "A" and "1-A-3",
    // which name nothing, then into "A-1" and "A-3", which adds 0, 1 and 2.
    for (std::size_t dash = item.find('-'); dash != std::string::npos; dash = item.find('-', dash + 1)) {
        const int first = pageIndex(trimmed(item.substr(0, dash)), names);
        const int last = pageIndex(trimmed(item.substr(dash + 1)), names);
        if (first < 0 || last < 0) continue;
        if (last < first) return false;
        for (int k = first; k <= last; ++k) out.push_back(k);
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<int>> selectPages(const std::string& range, const std::vector<std::string>& pageNames) {
    std::vector<int> pages;
    const std::string all = trimmed(range);
    if (all.empty() || all == "All") {
        for (std::size_t k = 0; k < pageNames.size(); ++k) pages.push_back(static_cast<int>(k));
        return pages;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = all.find(',', start);
        const std::string item =
            trimmed(all.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // The limit is tested after each item, so the list can pass it by at most one item's pages
        // before it is refused.
        if (item.empty() || !addItem(item, pageNames, pages) || pages.size() > kMaxSelectedPages) return std::nullopt;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pages;
}

}  // namespace indesign::detail
