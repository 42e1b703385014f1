#pragma once

#include <filesystem>
#include <string>

#include "scheduler_files/file_bytes.h"

namespace tallyer::testing {

// The folder of the golden files (tests/golden).
inline std::filesystem::path GoldenDir() { return TALLYER_GOLDEN_DIR; }

// The head every classic HTML page starts with, up to "<body>" and its line
// end, in CP932: kept once, as a golden file.
inline std::string ClassicPageHead() {
  return scheduler_files::ReadBytes(GoldenDir() / "classic_page_head.html");
}

}  // namespace tallyer::testing
