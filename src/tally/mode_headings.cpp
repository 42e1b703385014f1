/*
 * Maps a tally mode to the column headings it adds. The lists are function-local statics, so the
 * returned references stay valid for the rest of the program.
 */
#include "tally/mode_headings.h"

#include "tally/tally_settings.h"

namespace tallyer {

const std::vector<std::string_view>& ModeColumnHeadings(int mode) {
  static const std::vector<std::string_view> kNone;
  static const std::vector<std::string_view> kColour = {"色"};
  static const std::vector<std::string_view> kType = {"色", "タイプ"};
  static const std::vector<std::string_view> kContent = {"内容"};
  switch (mode) {
    case kModeColor:
      return kColour;
    case kModeType:
      return kType;
    case kModeContent:
      return kContent;
    default:
      return kNone;
  }
}

std::string_view ModeCategoryHeading(int mode) {
  const std::vector<std::string_view>& headings = ModeColumnHeadings(mode);
  // The category is the last added column, so mode 3 gives タイプ rather than 色.
  return headings.empty() ? std::string_view() : headings.back();
}

}  // namespace tallyer
