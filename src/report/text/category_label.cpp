/*
 * Gives a team row's key as UTF-8 text: the type name in type mode, the CP932 content converted in
 * content mode, and otherwise the colour as hex text.
 */
#include "report/text/category_label.h"

#include "data/cp932.h"
#include "report/text/rgb_color.h"
#include "report/text/type_name_text.h"

namespace tallyer {

std::string CategoryLabel(const TallyRow& row, int mode) {
  switch (mode) {
    case kModeType:
      return TypeNameText(row);
    case kModeContent:
      return Cp932ToUtf8(row.content);
    default:
      return HexText(RgbOfStoredColor(row.color));
  }
}

}  // namespace tallyer
