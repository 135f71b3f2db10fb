/*
 * Supplies user names, number formatting and language-aware text ordering as plain UTF-8 strings,
 * with ICU doing the formatting and ordering. Numbers and collation take the same default locale
 * constant. Text can be compared directly or through a byte key; both use the same kind of
 * collator and fall back to the raw bytes when ICU cannot make one.
 */
#include "carbon/SystemServices.h"

#include <cmath>
#include <memory>

#include <unicode/coll.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "foundation/DateFormat.h"
#include "foundation/SystemNames.h"

namespace carbon {

std::string CSCopyUserName(bool useShortName) {
    return useShortName ? foundation::userName() : foundation::fullUserName();
}

// Infinities and NaN give an empty string, as does a failure to create the formatter.
std::string NumberFormatter::format(double value) const {
    if (!std::isfinite(value)) return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(foundation::kDefaultDateLocale).c_str());
    std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status) || !formatter) return {};
    formatter->setGroupingUsed(static_cast<UBool>(style_ == Style::decimal));
    formatter->setMinimumFractionDigits(0);
    formatter->setMaximumFractionDigits(style_ == Style::decimal ? maximumFractionDigits_ : 0);
    // Ties go to the even neighbour: with no fraction digits, 2.5 gives 2 and 3.5 gives 4.
    formatter->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
    icu::UnicodeString text;
    formatter->format(value, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

namespace {

// Null tells the callers to order by bytes instead.
std::unique_ptr<icu::Collator> defaultCollator() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(foundation::kDefaultDateLocale).c_str());
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) return nullptr;
    return collator;
}

// The length is passed on, so the view need not end in a zero byte.
icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

}  // namespace

int compareLocalized(std::string_view a, std::string_view b) {
    const std::unique_ptr<icu::Collator> collator = defaultCollator();
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const auto r = collator->compare(unicode(a), unicode(b), status);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

std::string localizedSortKey(std::string_view text) {
    // Made once per thread: a sort asks for a key per entry.
    thread_local const std::unique_ptr<icu::Collator> collator = defaultCollator();
    if (!collator) return std::string(text);
    const icu::UnicodeString u = unicode(text);
    // The first call has no buffer and only returns the length needed, including the closing zero
    // byte; the second fills the key. Both must use the same text, or the size would not fit.
    std::string key(static_cast<std::size_t>(collator->getSortKey(u, nullptr, 0)), '\0');
    collator->getSortKey(u, reinterpret_cast<std::uint8_t*>(key.data()), static_cast<std::int32_t>(key.size()));
    // The key ends in a zero byte, which adds nothing to a comparison.
    while (!key.empty() && key.back() == '\0') key.pop_back();
    return key;
}

}  // namespace carbon
