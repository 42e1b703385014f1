#pragma once

#include <string_view>
#include <vector>

namespace tallyer {

// The headings (UTF-8) of the columns a mode adds between メンバー and
// 件数 in every table of a result: 色 (mode 2), 色 and タイプ (mode 3),
// 内容 (mode 4); none in mode 1 or another mode.
const std::vector<std::string_view>& ModeColumnHeadings(int mode);

// The heading of the column that names a row's category in a one-column
// table (the summary page): the last of ModeColumnHeadings; empty in mode 1.
std::string_view ModeCategoryHeading(int mode);

}  // namespace tallyer
