/*
 * Checks that Value keeps integers and reals apart, converts between them on request, and answers
 * a request for the wrong kind with zero, false, an empty string or a null pointer.
 */
#include "foundation/Value.h"

#include <gtest/gtest.h>

using foundation::Value;

TEST(Value, IntegerAndRealStayDistinct) {
    Value i(1025), r(1025.0);
    EXPECT_TRUE(i.isInteger());
    EXPECT_TRUE(r.isReal());
    EXPECT_NE(i, r);
    EXPECT_EQ(i.integerValue(), r.integerValue());
    // The fraction is dropped, not rounded: 819.9 would otherwise give 820.
    EXPECT_EQ(Value(819.9).integerValue(), 819);
}

TEST(Value, OtherKindsReadAsEmpty) {
    Value s("x");
    EXPECT_EQ(s.integerValue(), 0);
    EXPECT_FALSE(s.boolValue());
    EXPECT_TRUE(Value(3).stringValue().empty());
    EXPECT_EQ(Value(3).find("k"), nullptr);
}

TEST(Value, NestedContainers) {
    foundation::Dictionary entry{{"filePath", "/a b/c.qxp"}, {"rowSelected", false}};
    Value list(foundation::Array{Value(entry)});
    ASSERT_TRUE(list.isArray());
    const Value* p = list.arrayValue()[0].find("filePath");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->stringValue(), "/a b/c.qxp");
    EXPECT_EQ(list.describe(), "[{filePath: \"/a b/c.qxp\", rowSelected: false}]");
}
