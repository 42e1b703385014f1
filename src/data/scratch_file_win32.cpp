/*
 * Makes a scratch file in the temporary folder under a random name. It is created exclusively,
 * with share mode 0 and delete-on-close, and then wrapped through a CRT descriptor as a stdio
 * stream that reads and writes binary.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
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
    // Deleted by the system when its last handle closes, however the program ends.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      // A name that already exists retries with a fresh random number; any other failure returns
      // null at once.
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return nullptr;
    }
    // When this succeeds, the descriptor owns the handle. The handle is closed directly only when
    // this step fails.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
    if (fd < 0) {
      CloseHandle(h);
      return nullptr;
    }
    std::FILE* file = _fdopen(fd, "w+b");
    // Closing the descriptor closes its handle too, so the file is deleted.
    if (!file) _close(fd);
    return ScratchFile(file);
  }
  return nullptr;
}

}  // namespace tallyer
