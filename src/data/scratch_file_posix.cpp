/*
 * Makes a scratch file in the temporary folder. It opens a random name with O_EXCL, so no existing
 * file is reused, then unlinks that name so only the descriptor reaches the file.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "data/scratch_file.h"

namespace tallyer {

ScratchFile OpenScratchFile() {
  std::error_code ec;
  const auto folder = std::filesystem::temp_directory_path(ec);
  if (ec) return nullptr;
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto path = folder / ("tallyer-scratch-" + std::to_string(random()));
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      // Another file already has this name, so it tries a fresh random name, up to 100 times
      // before giving up.
      if (errno == EEXIST) continue;
      return nullptr;
    }
    // Unlinked at once: the open file lives on until it is closed.
    ::unlink(path.c_str());
    std::FILE* file = ::fdopen(fd, "w+b");
    // When fdopen fails, the descriptor is closed here, and the null FILE gives an empty
    // ScratchFile.
    if (!file) ::close(fd);
    return ScratchFile(file);
  }
  return nullptr;
}

}  // namespace tallyer
