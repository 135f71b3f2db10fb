/*
 * Checks which edits a whole-number formatter accepts for a given minimum and maximum, and that a
 * refusal gives an error and one beep. The table test calls the formatter directly, building the
 * proposed text and caret the way a field would, while the second test puts the formatter on a
 * text field and types into it. Both read the shared application's beep counter: the table test
 * takes the difference around one edit, but the field test expects totals and so needs the counter
 * to start at zero.
 */
#include "engine/panels/LotvaneFormatterSubclass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/User.h"
#include "cocoa/Application.h"
#include "cocoa/TextField.h"
#include "testsupport/ProcessTest.h"

namespace {

using cocoa::Range;
using engine::LotvaneFormatterSubclass;

class FormatterTest : public testsupport::ProcessTest {
protected:
    static long beeps() { return cocoa::Application::shared().beepCount(); }
};

// One edit as the field hands it to the formatter: the text before, its
// selection, and what replaces the selection ("" with an empty selection
// before the insertion point deletes one character).
struct EditCase {
    const char* what;
    long long minimum, maximum;
    const char* original;
    Range selection;
    const char* replacement;
    bool deleteBackward;
    const char* error;  // nullptr: accepted
};

TEST_F(FormatterTest, ChecksEveryEdit) {
    // 310 sevens make about 7.8e309, beyond the largest double of about 1.8e308, so a range check
    // that goes through a double sees infinity here.
    const std::string pastTheLargestReal(310, '7');
    const EditCase cases[] = {
        {"digit typed", 0, 9999, "12", {2, 0}, "3", false, nullptr},
        {"letter typed", 0, 9999, "12", {2, 0}, "a", false, engine::kInputNotAnInteger},
        {"minus sign typed", 0, 9999, "", {0, 0}, "-", false, engine::kInputNotAnInteger},
        {"fifth digit into 9999", 0, 9999, "9999", {4, 0}, "9", false, engine::kInputOutOfRange},
        {"last digit deleted, 1..9999", 1, 9999, "5", {1, 0}, "", true, engine::kInputOutOfRange},
        {"last digit deleted, 0..9999", 0, 9999, "5", {1, 0}, "", true, nullptr},
        {"12 pasted into an empty field", 0, 9999, "", {0, 0}, "12", false, nullptr},
        {"1a pasted", 0, 9999, "", {0, 0}, "1a", false, engine::kInputNotAnInteger},
        {"selection replaced", 0, 9999, "1234", {0, 2}, "3", false, nullptr},
        {"deleting never asks for digits", 0, 9999, "12a", {3, 0}, "", true, nullptr},
        {"long number pasted", 0, 9999, "", {0, 0}, "99999999999999999999999", false, engine::kInputOutOfRange},
        {"2^64 pasted (wraps to 0 in 64 bits)",
         0,
         9999,
         "",
         {0, 0},
         "18446744073709551616",
         false,
         engine::kInputOutOfRange},
        {"2^32 pasted (wraps to 0 in 32 bits)", 0, 9999, "", {0, 0}, "4294967296", false, engine::kInputOutOfRange},
        {"digits past the largest real pasted, 0..0",
         0,
         0,
         "",
         {0, 0},
         pastTheLargestReal.c_str(),
         false,
         engine::kInputOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LotvaneFormatterSubclass formatter(c.minimum, c.maximum);
        Range removed = c.selection;
        // With "5" and the caret at 1, the removed range becomes {0, 1} and the proposed text is
        // empty. A delete case without a selection needs a caret of at least 1, or the location
        // would drop below zero.
        if (c.deleteBackward && removed.length == 0) removed = Range{removed.location - 1, 1};
        std::string proposed = std::string(c.original).substr(0, removed.location) + c.replacement +
                               std::string(c.original).substr(removed.end());
        Range proposedSelection{removed.location + std::char_traits<char>::length(c.replacement), 0};

        // The counter keeps running from case to case, so the difference is what belongs to this
        // edit.
        const long beepsBefore = beeps();
        std::string error;
        const bool accepted =
            formatter.isPartialStringValid(proposed, proposedSelection, c.original, c.selection, &error);
        EXPECT_EQ(accepted, c.error == nullptr);
        EXPECT_EQ(error, c.error ? c.error : "");
        EXPECT_EQ(beeps() - beepsBefore, c.error ? 1 : 0);
    }
}

TEST_F(FormatterTest, RefusedKeystrokeLeavesTheFieldAndBeepsOnce) {
    cocoa::TextField field("9999");
    field.setFormatter(std::make_shared<LotvaneFormatterSubclass>(0, 9999));
    field.beginEditing();
    EXPECT_FALSE(field.insertText("5"));
    EXPECT_FALSE(field.insertText("x"));
    EXPECT_EQ(field.stringValue(), "9999");
    EXPECT_EQ(beeps(), 2);
    // Deleting leaves "999", which is in range, so the 0 typed next fits and the total stays at
    // the two earlier beeps.
    EXPECT_TRUE(field.deleteBackward());
    EXPECT_TRUE(field.insertText("0"));
    EXPECT_EQ(field.stringValue(), "9990");
    EXPECT_EQ(beeps(), 2);
}

}  // namespace
