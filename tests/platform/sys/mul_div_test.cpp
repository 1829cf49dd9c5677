/*
 * Checks MulDiv against a table of a*b/c cases. Results round half away from zero whatever the
 * signs are. A division by zero gives -1, and so does a result that does not fit in 32 bits.
 */
#include "platform/sys/mul_div.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(MulDivTest, RoundsHalfAwayFromZeroAndRefusesWithMinusOne) {
  struct Case {
    std::int32_t a, b, c, expected;
  };
  // {65536,65536,2} gives 2^31, one past INT32_MAX, so -1. {2000000000,3,3} still gives
  // 2000000000, because the product is held wider than 32 bits.
  const Case cases[] = {
      {5, 1, 2, 3},          {-5, 1, 2, -3},        {5, -1, 2, -3},       {5, 1, -2, -3},
      {-5, -1, -2, -3},      {4, 1, 3, 1},          {5, 1, 3, 2},         {7, 1, 2, 4},
      {0, 100, 7, 0},        {1, 1, 0, -1},         {0, 0, 0, -1},        {65536, 65536, 2, -1},
      {2147483647, 2, 2, 2147483647},               {-2147483647, 1, 1, -2147483647},
      {46341, 46341, 1, -1}, {1000000, 1000000, 1000, 1000000000},
      // coordinates as the drawing code scales them
      {10, 1030, 1000, 10},  {500, 1030, 1000, 515}, {12, 300, 1000, 4},
      {2000000000, 2, 1, -1}, {2000000000, 3, 3, 2000000000},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

}  // namespace
