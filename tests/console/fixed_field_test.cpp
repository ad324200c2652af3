#include "console/fixed_field.h"
#include <gtest/gtest.h>
TEST(FixedField, Smoke) { EXPECT_EQ(windload::fixed_field(12.0f, 6, 2), " 12.00"); }
