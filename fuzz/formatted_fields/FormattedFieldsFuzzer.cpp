// Text typed into formatted fields. The first byte picks a formatter's
// settings (bounds, whether reals are allowed, the number style); the rest is
// read twice:
//  - whole, as the text of a number formatter's field when editing ends;
//  - as edits of a field with the panels' integer formatter: a byte 0x01
//    deletes backwards, 0x02 selects all, 0x03 moves the insertion point to
//    the start, and every other run of bytes is typed (or pasted) at once.
//
// Properties: a text the number formatter accepts gives a number within its
// minimum and maximum that is the number written (not a saturated or
// rounded neighbour), and formatting that number and reading the result
// again gives the same number; the integer field only ever holds digits
// whose number lies within its bounds; leading zeros pad to the width asked
// and never cut a longer text.

#include "FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "cocoa/Application.h"
#include "cocoa/TextField.h"
#include "engine/core/LotvaneCommonMethods.h"
#include "engine/panels/LotvaneFormatterSubclass.h"
#include "foundation/ProcessReset.h"
#include "foundation/Strings.h"

namespace {

struct Bounds {
    foundation::Value minimum;
    foundation::Value maximum;
};

// The bounds the product's fields and interface files use, and a few odd ones.
const Bounds kBounds[] = {
    {{}, {}},
    {foundation::Value(1), foundation::Value(9999)},
    {foundation::Value(0), foundation::Value(9999)},
    {foundation::Value(-5), foundation::Value(5)},
    {foundation::Value(0.5), foundation::Value(99.25)},
    {foundation::Value(-1e300), foundation::Value(1e300)},
    {foundation::Value(static_cast<long long>(-9223372036854775807LL - 1)),
     foundation::Value(static_cast<long long>(9223372036854775807LL))},
    {foundation::Value(10), foundation::Value(1)},
};

bool within(const foundation::Value& number, const foundation::Value& minimum, const foundation::Value& maximum) {
    const double d = number.doubleValue();
    return (!minimum.isNumber() || d >= minimum.doubleValue()) && (!maximum.isNumber() || d <= maximum.doubleValue());
}

// The number the text says, read independently of the formatter: blanks
// around it dropped, grouping commas dropped in decimal style.
double writtenNumber(const std::string& text, bool grouped) {
    std::string t;
    for (const char c : text)
        if (!(grouped && c == ',')) t += c;
    return std::strtod(t.c_str(), nullptr);
}

bool sameNumber(double a, double b) { return a == b || std::fabs(a - b) <= std::fabs(b) * 1e-15; }

void checkNumberFormatter(unsigned char config, const std::string& text) {
    cocoa::NumberFormatter formatter;
    const Bounds& bounds = kBounds[config % std::size(kBounds)];
    formatter.setMinimum(bounds.minimum);
    formatter.setMaximum(bounds.maximum);
    formatter.setAllowsFloats((config & 0x10) == 0);
    const bool grouped = (config & 0x20) != 0;
    formatter.setNumberStyle(grouped ? cocoa::NumberStyle::decimal : cocoa::NumberStyle::none);

    foundation::Value number;
    std::string error;
    if (!formatter.getObjectValue(number, text, &error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(number.isInteger() || (number.isReal() && formatter.allowsFloats()));
    FUZZ_CHECK(within(number, bounds.minimum, bounds.maximum));
    FUZZ_CHECK(sameNumber(number.doubleValue(), writtenNumber(text, grouped)));

    const std::string shown = formatter.stringForObjectValue(number);
    foundation::Value again;
    FUZZ_CHECK(formatter.getObjectValue(again, shown, &error));
    FUZZ_CHECK(again.doubleValue() == number.doubleValue());
}

void checkIntegerField(unsigned char config, const std::string& edits) {
    static const long long kLimits[][2] = {{1, 9999}, {0, 9999}, {1, 1}, {0, 0}};
    const auto& limits = kLimits[(config >> 6) & 3];
    auto field = std::make_shared<cocoa::TextField>();
    field->setFormatter(std::make_shared<engine::LotvaneFormatterSubclass>(limits[0], limits[1]));
    field->setStringValue(std::to_string(limits[0]));

    std::size_t i = 0;
    while (i < edits.size()) {
        const char op = edits[i];
        if (op == '\x01') {
            field->deleteBackward();
            ++i;
        } else if (op == '\x02') {
            field->selectAll();
            ++i;
        } else if (op == '\x03') {
            field->beginEditing();
            field->setSelectedRange({0, 0});
            ++i;
        } else {
            std::size_t end = i;
            while (end < edits.size() && edits[end] != '\x01' && edits[end] != '\x02' && edits[end] != '\x03') ++end;
            field->insertText(edits.substr(i, end - i));
            i = end;
        }
        const std::string text = field->stringValue();
        for (const char c : text) FUZZ_CHECK(c >= '0' && c <= '9');
        const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
        FUZZ_CHECK(value >= static_cast<double>(limits[0]) && value <= static_cast<double>(limits[1]));
    }
    field->endEditing();
}

void checkLeadingZeros(const std::string& text, unsigned char config) {
    const long width = static_cast<long>(config % 12) - 2;
    const std::string padded = engine::LotvaneCommonMethods::stringAddingLeadingZeros(text, width);
    const std::size_t length = foundation::utf16Length(text);
    FUZZ_CHECK(padded.size() >= text.size() && padded.compare(padded.size() - text.size(), text.size(), text) == 0);
    FUZZ_CHECK(padded.find_first_not_of('0') == std::string::npos ||
               padded.find_first_not_of('0') >= padded.size() - text.size());
    if (width > 0 && length < static_cast<std::size_t>(width))
        FUZZ_CHECK(foundation::utf16Length(padded) == static_cast<std::size_t>(width));
    else
        FUZZ_CHECK(padded == text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratchHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned char config = data[0];
    const std::string text = fuzz::text(data + 1, size - 1);
    checkNumberFormatter(config, text);
    checkIntegerField(config, text);
    checkLeadingZeros(text, config);
    foundation::resetProcess();
    return 0;
}
