#include <gtest/gtest.h>
TEST(UserTest, Placeholder) {}
