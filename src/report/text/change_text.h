#pragma once

#include <string>

namespace tallyer {

// The columns a comparison with a second period adds after 時間.
inline constexpr const char* kComparedHeading = "比較期間";
inline constexpr const char* kDifferenceHeading = "差";
inline constexpr const char* kChangeRateHeading = "増減率";

// 差: the current minutes less the compared ones in the duration form, signed
// with an ASCII '+' or '-' ("+3:30", "-1:00"); zero has no sign. CP932. Never
// ▲ or ▼: in Japanese business documents ▲ marks a negative number.
std::string DifferenceText(long long current, long long compared, int durationFormat);

// 増減率: the difference over the compared minutes as a signed percentage,
// rounded half away from zero to one decimal ("+12.5%", "-100.0%", "0.0%"),
// signed as the difference is; empty when the compared minutes are 0.
std::string ChangeRateText(long long current, long long compared);

}  // namespace tallyer
