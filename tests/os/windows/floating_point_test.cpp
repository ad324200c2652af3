// The x87 unit as the program computes with it on Windows: the C runtime's
// start sets it to a 64-bit significand, where Windows' own default rounds
// every result to 53 bits.
#include <gtest/gtest.h>

#include "arithmetic/extended.h"

namespace windload {
namespace {

TEST(FloatingPoint, ExtendedResultsKeepA64BitSignificand) {
  volatile Extended one = 1;
  volatile Extended smallest_step = 0x1p-63L;
  const Extended sum = one + smallest_step;
  EXPECT_EQ(sum - one, 0x1p-63L);
  volatile Extended three = 3;
  EXPECT_NE(static_cast<double>(one / three), one / three);
}

}  // namespace
}  // namespace windload
