// The title record that both calculators' results begin with.
#pragma once

#include <string_view>

#include "format/layout.h"
#include "text/cp932_text.h"

namespace windload {

inline constexpr LayoutItem kResultTitleRecord[] = {Text("0"), Blanks(6), Text("**** 計算結果 ****"_sj)};
static_assert(records_are_wide(kResultTitleRecord, 1 + 6 + 18));

}  // namespace windload
