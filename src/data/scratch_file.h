#pragma once

#include <cstdio>
#include <memory>

namespace tallyer {

struct ScratchFileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};

// A file open for reading and writing that no other file name leads to once
// it is open, and that is gone when it is closed, also when the program ends
// without closing it. For data too large to keep in memory.
using ScratchFile = std::unique_ptr<std::FILE, ScratchFileCloser>;

// A new scratch file in the system's temporary folder; null when none could
// be made.
ScratchFile OpenScratchFile();

}  // namespace tallyer
