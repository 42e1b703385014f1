#pragma once

#include <string>
#include <vector>

#include "tally/tally_result.h"

namespace tallyer {

// A run's options as Japanese lines (CP932), one per option, for the outputs
// and views that describe a run in words:
//   集計モード：3. タイプ別合計時間
//   対象メンバー：全員  (or the listed members' names, joined by "、")
//   時間帯：9:00 ～ 18:00                         (only when on)
//   内容：「会議」を含む / 内容：「会議」と完全一致   (only when on), followed by
//     （大文字・小文字・全角・半角を区別しない） when case and width are ignored;
//     several texts: 内容：「会議」、「打合せ」のいずれかを含む
//   除く内容：「休暇」を含むものを除く               (the same, for texts to drop)
//   色：#ff0000 / 除く色：#563412                  (the colours given)
//   タイプ：「会議」 / 除くタイプ：「外出」           (the type names given)
//   重複：重複して集計しない                       (mode 1 only, when on)
//   仮登録：集計しない                             (when on)
//   稼働時間：1日 8:00（20日）                     (with capacity: the working days)
//   会社カレンダー：calendar.txt                   (with capacity and a calendar)
//   表示形式：hh時間mm分
// A mode or duration form outside the lists gives no line.
std::vector<std::string> OptionsInWords(const TallyResult& result);

// The content, colour and type filters in one line (CP932), for the
// window's 内容の一致 box:
//   含む：「会議」、「打合せ」　除く：「休暇」　色・タイプ：含める 1、除く 2
// 「絞り込みなし」 when none is set.
std::string FilterSummary(const TallySettings& settings);

}  // namespace tallyer
