/*
 * Checks that WriteReport works with both kinds of formatter, writing to a path or to a stream.
 * NameFormatter writes straight to a stream, and NamedFileNameFormatter writes a file at the path
 * it is given and can report failure. The tests show that a failed named-file write leaves the
 * file already at the target unchanged and leaves a stream empty.
 */
#include "report/formats/formatter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "scheduler_files/temp_dir.h"

namespace tallyer {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Writes the group name to a stream.
class NameFormatter : public Formatter {
 public:
  // Streams the group name with nothing added, so the stream and file outputs can be compared byte
  // for byte.
  void Write(const TallyResult& result, std::ostream& out) const override {
    out << result.groupName;
  }
};

// Writes the group name as a named file.
class NamedFileNameFormatter : public NamedFileFormatter {
 public:
  // A group name of "fail" makes the write report failure before anything is written. Any other
  // name writes "file:" followed by the name, so its output differs from NameFormatter's.
  bool WriteNamedFile(const TallyResult& result, const fs::path& path) const override {
    if (result.groupName == "fail") return false;
    WriteBytes(path, "file:" + result.groupName);
    return true;
  }
};

TallyResult Named(const char* name) {
  TallyResult result;
  result.groupName = name;
  return result;
}

TEST(WriteReport, BothKindsOfFormatterReachAFileAndAStream) {
  TempDir dir;
  const NameFormatter byStream;
  const NamedFileNameFormatter byName;
  for (const bool namedFile : {false, true}) {
    // The cast gives both branches of the conditional the same type, so either formatter can be
    // bound to one reference.
    const Formatter& formatter = namedFile ? static_cast<const Formatter&>(byName) : byStream;
    const std::string expected = namedFile ? "file:g" : "g";
    // For a path, WriteReport returns std::nullopt when the write succeeds and a Problem when it
    // fails.
    EXPECT_EQ(WriteReport(formatter, Named("g"), dir / "out"), std::nullopt);
    EXPECT_EQ(ReadBytes(dir / "out"), expected);
    std::ostringstream out;
    EXPECT_TRUE(WriteReport(formatter, Named("g"), out));
    EXPECT_EQ(out.str(), expected);
  }
}

// The target file already holds "old". A failed write must report a Problem naming that path and
// leave "old" in place.
TEST(WriteReport, AFailingNamedFileFormatterKeepsTheOldFileAndFailsTheStream) {
  TempDir dir;
  WriteBytes(dir / "out", "old");
  const NamedFileNameFormatter formatter;
  const auto problem = WriteReport(formatter, Named("fail"), dir / "out");
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->file, dir / "out");
  EXPECT_EQ(ReadBytes(dir / "out"), "old");
  std::ostringstream out;
  // For a stream, failure is reported as false, and none of the formatter's output reaches the
  // stream.
  EXPECT_FALSE(WriteReport(formatter, Named("fail"), out));
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tallyer
