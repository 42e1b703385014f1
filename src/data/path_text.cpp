/*
 * Turns a path into its UTF-8 bytes, held in a plain std::string.
 */
#include "data/path_text.h"

namespace tallyer {

std::string PathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

}  // namespace tallyer
