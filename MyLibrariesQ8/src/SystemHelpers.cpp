/*
 * Small helpers around system services: testing a key, showing a note alert, reading the user
 * name, and turning file sizes and measured values into text. The value formatter picks its digits
 * and suffix from small style tables keyed by unit.
 */
#include "MyLibrariesQ8/SystemHelpers.h"

#include <cstdio>

#include "carbon/Alerts.h"
#include "carbon/Events.h"
#include "carbon/SystemServices.h"

namespace mylib {
namespace {

struct UnitStyle {
    std::int16_t unit;
    int fractionDigits;
    const char* suffix;
};

// Units without a row take three fraction digits and no suffix.
constexpr UnitStyle kUnitStyles[] = {
    {0, 3, " in"}, {1, 3, " mm"}, {3, 3, "p"}, {4, 3, " pt"}, {7, 3, " cm"}, {100, 0, ""}, {101, 2, "%"}, {105, 1, " "},
};

// Mac Roman 0xD3 and 0xBC.
constexpr UnitStyle kMarkStyles[] = {{0, 3, "\xD3"}, {105, 1, "\xBC"}};

UnitStyle unitStyle(std::int16_t unit, UnitSuffixes suffixes) {
    // Units without a mark fall through to the ordinary table, so asking for marks changes only
    // units 0 and 105.
    if (suffixes == UnitSuffixes::marks)
        for (const auto& s : kMarkStyles)
            if (s.unit == unit) return s;
    for (const auto& s : kUnitStyles)
        if (s.unit == unit) return s;
    return {unit, 3, ""};
}

std::string formatted(const char* format, double value) {
    char buffer[64];
    // snprintf cuts the text to the buffer and terminates it.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

bool IsThisKeyPhysicallyPressed(unsigned keyCode) {
    if (keyCode >= 128) return false;
    carbon::KeyMap keys;
    carbon::GetKeys(keys);
    // One bit per key: code 49 is bit 1 of byte 6. The limit of 128 keeps the byte index at 15 or
    // below.
    return (keys[keyCode / 8] >> (keyCode % 8)) & 1;
}

void DisplayHelpAlert(const Str255& message, const Str255& explanation) {
    carbon::AlertStdAlertParamRec param;
    param.movable = true;
    std::int16_t item = 0;
    carbon::StandardAlert(carbon::AlertType::note, message, explanation, &param, &item);
}

void ShowValue(long value) { DisplayHelpAlert(Str255::fromMacRoman(std::to_string(value)), Str255{}); }

void GetUserNameShortString(Str255& name) { name = Str255::fromUtf8(carbon::CSCopyUserName(false)); }

std::string GetStringFromFileSize(std::int64_t size) {
    // The steps lie just below 1024 so that rounding does not show "1024.0". 1022 gives "1022
    // bytes", 1023 gives "1.0 KB", 1536 gives "1.5 KB" and 1048576 gives "1.0 MB".
    if (size <= 1022) return std::to_string(size) + " bytes";
    const float kilobytes = static_cast<float>(size) / 1024.0f;
    if (kilobytes < 1023.0f) return formatted("%1.1f KB", kilobytes);
    const float megabytes = kilobytes / 1024.0f;
    if (megabytes < 1023.0f) return formatted("%1.1f MB", megabytes);
    return formatted("%1.1f GB", megabytes / 1024.0f);
}

void val2strbufEX(std::int16_t unit, float value, Str255& out, UnitSuffixes suffixes) {
    const UnitStyle style = unitStyle(unit, suffixes);
    carbon::NumberFormatter formatter;
    formatter.setMaximumFractionDigits(style.fractionDigits);
    out = Str255::fromUtf8(formatter.format(value));
    const std::string suffix = style.suffix;
    // The suffix is joined as Mac Roman because the mark bytes are not UTF-8. If it does not fit
    // whole, the number stands alone.
    if (out.length() + suffix.size() <= Str255::capacity) out = Str255::fromMacRoman(out.macRoman() + suffix);
}

}  // namespace mylib
