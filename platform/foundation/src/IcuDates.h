#pragma once
// The dates only ICU writes: other locales, zones, eras and the styles'
// patterns. Its date formatter lives in ICU's i18n library, the largest a
// process here would otherwise load at start, and most processes never need
// it (the default locale's plain patterns are written without it). So this
// part is a module of its own, "libfoundation_icudates.so" beside
// foundation's library, loaded the first time a date needs ICU and kept.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/DateFormat.h"

namespace foundation::icudates {

struct Functions {
    // `when` in milliseconds since 1970; `local` is the C library's local
    // time of it, whose offset the zone ICU writes in has.
    std::optional<std::string> (*format)(std::string_view pattern, double when, const std::tm& local,
                                         std::string_view localeId);
    // Never both styles None.
    std::string (*patternForStyles)(DateFormatter::Style dateStyle, DateFormatter::Style timeStyle,
                                    std::string_view localeId);
};

inline constexpr const char* kModuleFileName = "libfoundation_icudates.so";
inline constexpr const char* kEntryPointName = "lotvaneIcuDateFunctions";

// The module's functions, loaded at the first call; throws
// std::runtime_error naming the module when it cannot be loaded.
const Functions& functions();

}  // namespace foundation::icudates

// The module's one entry point.
extern "C" const foundation::icudates::Functions* lotvaneIcuDateFunctions();
