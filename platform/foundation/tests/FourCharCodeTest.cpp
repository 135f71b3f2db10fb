/*
 * Checks that a four-character code keeps its first character in the highest byte, at compile time
 * and at run time, and that text of another length is refused.
 */
#include "foundation/FourCharCode.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

static_assert(fourCC("XPDF") == 0x58504446);
static_assert(fourCC("\x80\x00\x01\xFF") == 0x800001FF);  // high bytes do not sign-extend

TEST(FourCharCode, PacksAndUnpacksBigEndian) {
    EXPECT_EQ(fourCCToString(fourCC("TEXT")), "TEXT");
    EXPECT_EQ(fourCCToString(0x58504446), "XPDF");
    EXPECT_EQ(fourCCFromString("XPDF"), 0x58504446u);
    // The explicit length keeps the embedded NUL, which would otherwise end the text after one
    // byte.
    EXPECT_EQ(fourCCFromString(std::string("\x80\0\x01\xFF", 4)), 0x800001FFu);
    EXPECT_EQ(fourCCFromString("ABC"), std::nullopt);
    EXPECT_EQ(fourCCFromString("ABCDE"), std::nullopt);
}

TEST(FourCharCode, DescribesUnprintableCodesInHex) {
    EXPECT_EQ(describeFourCC(fourCC("XLIB")), "'XLIB'");
    EXPECT_EQ(describeFourCC(42), "0x0000002A");
}

}  // namespace
}  // namespace foundation
