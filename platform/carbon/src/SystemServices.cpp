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

std::string NumberFormatter::format(double value) const {
    if (!std::isfinite(value)) return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(foundation::kDefaultDateLocale).c_str());
    std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status) || !formatter) return {};
    formatter->setGroupingUsed(static_cast<UBool>(style_ == Style::decimal));
    formatter->setMinimumFractionDigits(0);
    formatter->setMaximumFractionDigits(style_ == Style::decimal ? maximumFractionDigits_ : 0);
    formatter->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
    icu::UnicodeString text;
    formatter->format(value, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

int compareLocalized(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(foundation::kDefaultDateLocale).c_str());
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    const auto unicode = [](std::string_view text) {
        return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    };
    const auto r = collator->compare(unicode(a), unicode(b), status);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

}  // namespace carbon
