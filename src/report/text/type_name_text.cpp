/*
 * Names a row's colour in UTF-8: its type name converted from CP932, or a fallback with the
 * colour's hex text.
 */
#include "report/text/type_name_text.h"

#include "data/cp932.h"
#include "report/text/rgb_color.h"

namespace tallyer {

std::string TypeNameText(const TallyRow& row) {
  if (!row.typeName.empty()) return Cp932ToUtf8(row.typeName);
  return "名前のない色 " + HexText(RgbOfStoredColor(row.color));
}

}  // namespace tallyer
