#pragma once

#include <filesystem>
#include <string>

namespace tallyer {

// A path as UTF-8 text, for messages and outputs that name a file (Utf8ToCp932
// makes the CP932 of a message). Bytes a POSIX path holds that are not UTF-8
// pass through unchanged.
std::string PathText(const std::filesystem::path& path);

}  // namespace tallyer
