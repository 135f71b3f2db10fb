/*
 * Checks the typed dictionary and preference shortcuts by writing values, reading them back, and
 * then asking for keys that are missing or hold another kind. The boolean and integer dictionary
 * getters answer a fixed fallback, while the array and preference readers fill a caller's variable
 * and leave it alone when nothing fits. The tests therefore seed those variables with values that
 * a wrong write would change.
 */
#include <gtest/gtest.h>

#include <array>

#include "MyLibrariesQ8/DictionaryShortcuts.h"
#include "cf/Preferences.h"
#include "testsupport/ProcessTest.h"

namespace mylib {
namespace {

class DictionaryShortcutsTest : public testsupport::ProcessTest {};

TEST_F(DictionaryShortcutsTest, ValuesReadBackAndMissingOrWrongKindsGiveTheFallback) {
    Dictionary d;
    const std::array<std::int32_t, 3> values = {4, -5, 6};
    AddArrayToDict(d, "list", values);
    AddBooleanToDict(d, "on", true);
    AddIntegerToDict(d, "n", -12);
    d["text"] = "12";
    d["real"] = 7.9;
    d["huge"] = 1LL << 40;

    std::array<std::int32_t, 3> read = {0, 0, 0};
    GetArrayFromDict(d, "list", read);
    EXPECT_EQ(read, values);
    std::array<std::int32_t, 2> shorter = {1, 1};
    GetArrayFromDict(d, "list", shorter);  // count differs: left alone
    EXPECT_EQ(shorter, (std::array<std::int32_t, 2>{1, 1}));
    GetArrayFromDict(d, "text", read);

    EXPECT_TRUE(GetBooleanFromDict(d, "on"));
    EXPECT_FALSE(GetBooleanFromDict(d, "missing"));
    EXPECT_FALSE(GetBooleanFromDict(d, "n"));
    EXPECT_EQ(GetIntegerFromDict(d, "n"), -12);
    EXPECT_EQ(GetIntegerFromDict(d, "missing"), -1);
    // Text is not parsed, so "12" gives the fallback -1, while a real only loses its fraction: 7.9
    // becomes 7.
    EXPECT_EQ(GetIntegerFromDict(d, "text"), -1);
    EXPECT_EQ(GetIntegerFromDict(d, "real"), 7);
    // 1LL << 40 does not fit in 32 bits and is clamped to the maximum; keeping just the low 32
    // bits would have given 0.
    EXPECT_EQ(GetIntegerFromDict(d, "huge"), INT32_MAX);
}

TEST_F(DictionaryShortcutsTest, SinglePreferencesAreStoredAndAbsentOnesLeaveTheValue) {
    SaveOneIntegerPreferenceValue("copies", 3);
    SaveOneBoolPreferenceValue("sound", true);
    cf::Preferences::setAppValue("wrongKind", foundation::Value("x"), cf::Preferences::currentApplication);
    cf::Preferences::resetForTesting();  // what was saved is read back from disk

    std::int32_t n = 99;
    ReadOneIntegerPreferenceValue("copies", &n);
    EXPECT_EQ(n, 3);
    // n holds 3 from the read above; setting it to 99 again makes a wrong write visible.
    n = 99;
    ReadOneIntegerPreferenceValue("absent", &n);
    EXPECT_EQ(n, 99);
    ReadOneIntegerPreferenceValue("wrongKind", &n);
    EXPECT_EQ(n, 99);
    bool b = false;
    ReadOneBoolPreferenceValue("sound", &b);
    EXPECT_TRUE(b);
    ReadOneBoolPreferenceValue("copies", &b);  // an integer is no flag
    EXPECT_TRUE(b);
}

}  // namespace
}  // namespace mylib
