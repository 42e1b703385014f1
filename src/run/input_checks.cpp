#include "run/input_checks.h"

#include <fstream>
#include <system_error>

#include "data/cp932.h"
#include "data/path_text.h"

namespace tallyer {

bool TypeFileUsed(const TallySettings& settings) {
  return settings.mode == kModeType || HasTypeOptions(settings);
}

bool TypeFileReadable(const TallySettings& settings) {
  // The type file is otherwise read without a word when it cannot be: a
  // mistyped path would give a report without types that looks complete.
  // Entries name the types of their colours in any mode.
  const bool read = TypeFileUsed(settings) || settings.entries;
  if (!read || HasNoDirectorySeparator(settings.typeFilePath)) return true;
  std::error_code ec;
  if (std::filesystem::is_directory(settings.typeFilePath, ec)) return false;
  return std::ifstream(settings.typeFilePath, std::ios::binary).is_open();
}

std::string UnreadableTypeFileMessage(const std::filesystem::path& path) {
  return Utf8ToCp932("タイプ別色情報ファイル " + PathText(path) + " を読めません。");
}

}  // namespace tallyer
