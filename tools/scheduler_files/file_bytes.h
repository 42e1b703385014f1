/*
 * Whole-file byte helpers. WriteBytes truncates the file and writes the string's bytes as they
 * are, and ReadBytes returns all of a file's bytes. Binary mode keeps line endings unchanged.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tallyer::scheduler_files {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tallyer::scheduler_files

namespace tallyer::testing {
using scheduler_files::ReadBytes;
using scheduler_files::WriteBytes;
}  // namespace tallyer::testing
