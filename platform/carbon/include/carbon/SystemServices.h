#pragma once
// The user's names, the locale's number formatter and the localised string
// comparison, as Carbon programs reach them.

#include <string>
#include <string_view>

namespace carbon {

// The user's full name (with `useShortName` the login name); "" when the
// system has none.
std::string CSCopyUserName(bool useShortName);

// A number formatter of the platform's locale (en_US): the decimal style
// groups thousands ("1,234.5"); the fraction is rounded half-even to at most
// the maximum digits and trailing zeros are dropped.
class NumberFormatter {
public:
    enum class Style { none, decimal };
    explicit NumberFormatter(Style style = Style::decimal) : style_(style) {}
    void setMaximumFractionDigits(int digits) { maximumFractionDigits_ = digits < 0 ? 0 : digits; }
    int maximumFractionDigits() const { return maximumFractionDigits_; }
    // "" when the value cannot be written (not finite).
    std::string format(double value) const;

private:
    Style style_;
    int maximumFractionDigits_ = 3;
};

// The localised comparison of two UTF-8 texts in the default sort order:
// negative, 0 or positive. Case counts only when the texts are otherwise
// equal, so "a" sorts beside "A" but the two are not equal.
int compareLocalized(std::string_view a, std::string_view b);
// The key a text sorts by in that same order: two texts' keys compare
// (byte by byte) as compareLocalized compares the texts, so a long list is
// sorted by making each key once.
std::string localizedSortKey(std::string_view text);

}  // namespace carbon
