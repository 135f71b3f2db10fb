/*
 * Checks how the stored shortcut settings become a key and a modifier mask, first through the pure
 * mapping function and then through the settings store. The second path merges a stored dictionary
 * with the profile, installs the result as the process-wide preferences and reads the shortcut
 * back from there. Missing, mistyped or out-of-range settings must give the default F15 without
 * modifiers being invented or lost.
 */
#include <gtest/gtest.h>

#include "engine/core/LotvaneGlobals.h"
#include "foundation/Value.h"
#include "testsupport/ProcessTest.h"
#include "xtension9/MenuKeystroke.h"

namespace {

using namespace xtension9;

TEST(MenuKeystroke, TypesMapToFunctionKeysAndModifiersAdd) {
    struct Row {
        std::int64_t type;
        bool shift, option, control;
        char16_t key;
        unsigned long mask;
    };
    // Types 0 to 14 count up from F1 at 0xF704, so type 7 gives 0xF70B. The masks add up: Shift
    // 0x20000, Control 0x40000 and Option 0x80000 make 0xE0000. A type out of range changes the
    // key alone, so type 15 with Shift still has 0x20000.
    const Row rows[] = {
        {14, false, false, false, 0xF712, 0},      // the default: F15
        {0, true, false, true, 0xF704, 0x60000},   // Shift-Control-F1
        {7, false, true, false, 0xF70B, 0x80000},  // Option-F8
        {3, true, true, true, 0xF707, 0xE0000},
        {-1, false, false, false, 0xF712, 0},  // outside the pop-up's range: F15
        {15, true, false, false, 0xF712, 0x20000},
        {1000, false, false, false, 0xF712, 0},
    };
    for (const Row& r : rows) {
        const MenuKeystroke k = menuKeystrokeFor(r.type, r.shift, r.option, r.control);
        EXPECT_EQ(k.key, r.key) << r.type;
        EXPECT_EQ(k.modifierMask, r.mask) << r.type;
    }
}

// The shortcut as the settings store holds it after loading what was stored.
MenuKeystroke fromStored(const foundation::Dictionary& stored) {
    // Named because the merge takes its address; it must live until that call returns.
    const foundation::Value value(stored);
    engine::LotvaneGlobals::setPreferencesValue(
        engine::mergeStoredPreferences(engine::LotvaneGlobals::profile(), &value));
    return menuKeystrokeFromSettings();
}

class MenuKeystrokeSettings : public testsupport::ProcessTest {};

TEST_F(MenuKeystrokeSettings, SettingsOfTheWrongKindAreDefaults) {
    EXPECT_EQ(fromStored({}).key, 0xF712);
    // The string "3" isn't converted to type 3, which would be 0xF707, and "yes" doesn't count as
    // true.
    const foundation::Dictionary wrong{{"menuKeystrokeType", "3"}, {"menuKeystrokeUseShift", "yes"}};
    EXPECT_EQ(fromStored(wrong).key, 0xF712);
    EXPECT_EQ(fromStored(wrong).modifierMask, 0u);
    // Type 2 is 0xF704 + 2 = 0xF706. The number 0 for Option leaves it off, so only Control's
    // 0x40000 remains.
    const foundation::Dictionary stored{
        {"menuKeystrokeType", 2}, {"menuKeystrokeUseControl", true}, {"menuKeystrokeUseOption", 0}};
    EXPECT_EQ(fromStored(stored).key, 0xF706);
    EXPECT_EQ(fromStored(stored).modifierMask, 0x40000u);
}

}  // namespace
