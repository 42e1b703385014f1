#pragma once

#include <concepts>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "scheduler_files/file_bytes.h"  // WriteBytes(path, bytes), ReadBytes(path)

namespace tallyer::testing {

// A fresh directory under the system's temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
      path_ = base / ("tallyer-test-" + std::to_string(rd()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // `name` is UTF-8, whatever the platform's narrow encoding.
  std::filesystem::path operator/(const std::string& name) const {
    return path_ / std::filesystem::u8path(name);
  }
  // A path as it is (on Windows a path is no std::string).
  template <typename Path>
  requires std::same_as<Path, std::filesystem::path> std::filesystem::path operator/(
      const Path& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tallyer::testing
