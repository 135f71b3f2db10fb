/*
 * Tests how a text field, its formatter and its delegate act together when simulated input arrives
 * by identifier. Typing, deleting and pasting each propose a new text, which the formatter accepts
 * or refuses; accepted text lands in the field and is recorded by the delegate, while refused text
 * leaves the field as it was and beeps. The fixture builds one field in a key window with limits 0
 * to 9999, and tests tighten those limits or change the field's state before acting. The last two
 * tests exercise the stock number formatter directly, on parsing, limits and exact round trips.
 */
#include <optional>
#include <string>

#include "CocoaFixture.h"
#include "foundation/Strings.h"

using namespace cocoa;

namespace {

// The integer formatter the panels use: digits only, value within range.
class DigitsFormatter : public NumberFormatter {
public:
    // When set, refuse() beeps itself, which lets a test check that the total is still one beep
    // per refusal.
    bool beepItself = false;
    std::string lastError;
    bool isPartialStringValid(std::string& proposed, Range& proposedSelection, const std::string&,
                              Range originalSelection, std::string* error) override {
        // The selection ranges index UTF-16 units, so the text is converted before its characters
        // are looked up by location.
        std::u16string p = foundation::utf16FromUtf8(proposed);
        // Only text inserted between the old and new caret is checked. Pasting "1a" at 0 moves the
        // caret to 2, so both characters are examined; a deletion does not advance the caret and
        // skips straight to the range check.
        if (proposedSelection.location > originalSelection.location) {
            for (std::size_t i = originalSelection.location; i < proposedSelection.location; ++i)
                if (p[i] < u'0' || p[i] > u'9') return refuse("Input is not an integer", error);
        }
        auto n = numberFromString(proposed);
        // Text that is no number counts as 0, so an empty field passes with a minimum of 0 but is
        // refused with a minimum of 1.
        long long v = n ? n->integerValue() : 0;
        if (v < minimum().integerValue() || v > maximum().integerValue()) return refuse("Input is out of range", error);
        return true;
    }

private:
    // Returns false so that callers can record the reason and refuse in one statement; the error
    // pointer may be null.
    bool refuse(const char* text, std::string* error) {
        lastError = text;
        if (error) *error = text;
        if (beepItself) beep();
        return false;
    }
};

class Changes : public TextFieldDelegate {
public:
    // The field's text after each accepted change, in order; refused input adds no entry.
    std::vector<std::string> texts;
    void controlTextDidChange(const Notification& n) override {
        texts.push_back(static_cast<TextField*>(n.object)->stringValue());
    }
};

class TextFieldTest : public CocoaTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before any window or field is created.
        CocoaTest::SetUp();
        window = std::make_shared<Window>(Rect(0, 0, 300, 200), "Pages");
        field = std::make_shared<TextField>("");
        field->setIdentifier("copies");
        formatter = std::make_shared<DigitsFormatter>();
        // The limits are inclusive: 0 and 9999 themselves are accepted.
        formatter->setMinimum(0);
        formatter->setMaximum(9999);
        field->setFormatter(formatter);
        field->setDelegate(&changes);
        window->contentView().addSubview(field);
        window->makeKeyAndOrderFront();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> field;
    std::shared_ptr<DigitsFormatter> formatter;
    Changes changes;
};

TEST_F(TextFieldTest, RefusedCharactersBeepOnceAndLeaveTheText) {
    user.typeText("copies", "12a-3");
    EXPECT_EQ(field->stringValue(), "123");
    // One beep for "a" and one for "-"; the three digits pass.
    EXPECT_EQ(user.beepCount(), 2);
    EXPECT_EQ(changes.texts, (std::vector<std::string>{"1", "12", "123"}));
    EXPECT_EQ(formatter->lastError, "Input is not an integer");

    // A formatter that beeps itself is not doubled by the platform.
    formatter->beepItself = true;
    user.replaceText("copies", "99999");
    // The replacement arrives one character at a time: 9, 99, 999 and 9999 fit, and only the fifth
    // 9 exceeds the maximum.
    EXPECT_EQ(field->stringValue(), "9999");
    // The count is cumulative: two earlier beeps plus one for this refusal.
    EXPECT_EQ(user.beepCount(), 3);
    EXPECT_EQ(formatter->lastError, "Input is out of range");
}

TEST_F(TextFieldTest, DeletingAndPastingGoThroughTheSameCheck) {
    formatter->setMinimum(1);
    field->setStringValue("7");
    user.deleteBackward("copies");  // would leave "", which reads as 0
    EXPECT_EQ(field->stringValue(), "7");
    EXPECT_EQ(user.beepCount(), 1);
    field->endEditing();

    user.pasteText("copies", "1a");
    EXPECT_EQ(field->stringValue(), "7");
    EXPECT_EQ(field->selectedRange(), (Range{0, 1}));  // the refused paste kept the selection
    user.pasteText("copies", "12");
    EXPECT_EQ(field->stringValue(), "12");
    // The text went through the general pasteboard, as the Paste command takes it.
    EXPECT_EQ(Pasteboard::general().stringForType(StringPboardType), "12");
    field->setSelectedRange(Range{0, 1});
    // The typed "4" replaces the selected "1" of "12", giving "42" with the caret after the new
    // digit.
    user.typeText("copies", "4");
    EXPECT_EQ(field->stringValue(), "42");
    EXPECT_EQ(field->selectedRange(), (Range{1, 0}));
}

TEST_F(TextFieldTest, FieldsOutOfReachCannotBeTyped) {
    field->setEnabled(false);
    EXPECT_THROW(user.typeText("copies", "1"), automation::Error);
    // Each obstacle is lifted before the next is set, so every throw has a single cause.
    field->setEnabled(true);
    field->setEditable(false);
    EXPECT_THROW(user.typeText("copies", "1"), automation::Error);
    field->setEditable(true);
    field->setHidden(true);
    EXPECT_THROW(user.typeText("copies", "1"), automation::Error);
    EXPECT_THROW(user.typeText("nothing", "1"), automation::Error);
    EXPECT_TRUE(changes.texts.empty());
}

TEST_F(TextFieldTest, NumberFormatterReadsWholeNumbersOnly) {
    NumberFormatter f;
    struct Case {
        const char* text;
        bool ok;
        long long value;
    };
    // Surrounding spaces and a leading sign are accepted, while empty text and trailing letters
    // give no number at all rather than 0.
    const Case cases[] = {{"12", true, 12}, {" -5 ", true, -5}, {"", false, 0}, {"1a", false, 0}, {"+7", true, 7}};
    for (const Case& c : cases) {
        auto n = f.numberFromString(c.text);
        EXPECT_EQ(n.has_value(), c.ok) << c.text;
        if (n) {
            EXPECT_EQ(n->integerValue(), c.value) << c.text;
        }
    }
    f.setNumberStyle(NumberStyle::decimal);
    EXPECT_EQ(f.stringFromNumber(1234567), "1,234,567");
    EXPECT_EQ(f.numberFromString("1,234")->integerValue(), 1234);
    f.setMaximum(100);
    foundation::Value v;
    std::string error;
    // 101 is a well-formed number, so it is the maximum of 100 that refuses it, and a reason must
    // be supplied.
    EXPECT_FALSE(f.getObjectValue(v, "101", &error));
    EXPECT_FALSE(error.empty());
    field->setIntegerValue(42);
    EXPECT_EQ(field->stringValue(), "42");
}

TEST_F(TextFieldTest, NumberFormatterReadsBackWhatItWritesAndNeverANeighbour) {
    // 310 nines are close to 1e310, above the largest double of about 1.8e308. The table below
    // keeps pointers into these two strings, so they must outlive it.
    const std::string pastTheLargestReal = std::string(310, '9');
    const std::string pastTheLargestRealNegative = "-" + pastTheLargestReal + ".5";
    // Texts whose number is written again as shown and read back the same.
    const struct {
        const char* text;
        bool floats;
        std::optional<double> number;  // nothing: refused
        // Left empty for refused texts, where the loop moves on before comparing it.
        const char* shown;
    } cases[] = {
        {"9223372036854775807", false, 9223372036854775807.0, "9223372036854775807"},
        {"-9223372036854775808", false, -9223372036854775808.0, "-9223372036854775808"},
        // One past long long's range is no integer, and no neighbour of it.
        {"9223372755483605807", false, std::nullopt, ""},
        {"-00009223372036854775809", false, std::nullopt, ""},
        {"9223372755483605807", true, 9223372755483605807.0, "9223372755483604992"},
        // Reals too small or too precise for fifteen digits, or beyond them.
        {"0.1234567890123456", true, 0.1234567890123456, "0.1234567890123456"},
        {"0.0000000000000000001", true, 1e-19, "0.0000000000000000001"},
        {"10000000000000000.5", true, 1e16, "10000000000000000"},
        {"0.25", true, 0.25, "0.25"},
        // Past the largest real: refused, never infinity.
        {pastTheLargestReal.c_str(), true, std::nullopt, ""},
        {pastTheLargestRealNegative.c_str(), true, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // A fresh formatter for each case keeps settings from carrying over.
        NumberFormatter f;
        f.setAllowsFloats(c.floats);
        foundation::Value number;
        std::string error;
        ASSERT_EQ(f.getObjectValue(number, c.text, &error), c.number.has_value()) << c.text;
        if (!c.number) continue;
        EXPECT_EQ(number.doubleValue(), *c.number) << c.text;
        const std::string shown = f.stringForObjectValue(number);
        // Comparing the text catches what doubles cannot: 9223372036854775807 and its successor
        // are the same double. Above that, doubles lie 2048 apart, which is why
        // 9223372755483605807 read as a real is shown ending in 4992.
        EXPECT_EQ(shown, c.shown) << c.text;
        foundation::Value again;
        ASSERT_TRUE(f.getObjectValue(again, shown, &error)) << shown;
        EXPECT_EQ(again.doubleValue(), number.doubleValue()) << shown;
    }
}

}  // namespace
