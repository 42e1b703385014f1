// tallyer-cli under an address-space limit too small for its breakdown: the
// failed allocation ends the run with a message and exit 1, never an abort,
// and leaves no partial file; a target that existed keeps its old bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"

namespace tallyer::testing {
namespace {

namespace fs = std::filesystem;

// ulimit is POSIX; the sanitizers need more address space than any limit.
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Kilobytes of address space: enough to start and read the group, too few
// for the largest breakdown the limits let through.
constexpr const char* kAddressSpaceKb = "60000";

std::vector<std::string> LeftBehind(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutOfMemoryTest, ABreakdownTooLargeForTheMemoryEndsWithAMessage) {
  TempDir root;
  fs::create_directory(root / "tmp");
  GroupFileBuilder group;
  for (int i = 0; i < 244; ++i) {
    std::string key(1, 'k');
    key += std::to_string(i);
    group.Add(key, key);
  }
  WriteBytes(root / "g.group", group.Build());
  WriteBytes(root / "old.json", "old bytes");
  const CliProcessResult r =
      RunProgram("/bin/sh",
                 {"-c", "ulimit -v " + std::string(kAddressSpaceKb) + " && exec \"$0\" \"$@\"",
                  TALLYER_CLI_PROGRAM, "--from", "1980-01-01", "--to", "2024-11-06", "--by", "day",
                  "--json", "old.json", "--xlsx", "new.xlsx", "g.group"},
                 root.Path(), root / "tmp", root / "tmp");
  EXPECT_EQ(r.exitStatus, 1) << r.err;
  EXPECT_NE(r.err.find("(out of memory: the run was stopped)\n"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(root / "old.json"), "old bytes");
  EXPECT_EQ(LeftBehind(root.Path()), (std::vector<std::string>{"g.group", "old.json", "tmp"}));
}
#endif

}  // namespace
}  // namespace tallyer::testing
