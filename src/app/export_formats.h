#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "report/formats/output_kinds.h"

namespace tallyer {

// The items of ファイル > 書き出し, in menu order: the kinds of the list of
// outputs that name a menu item, the newest first, so the classic CSV (whose
// item is CSV書き出し) comes last.
std::vector<const OutputKind*> ExportKinds();

// A text of the list (UTF-8) for a widget.
QString KindText(std::string_view utf8);

}  // namespace tallyer
