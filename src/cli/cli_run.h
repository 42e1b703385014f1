#pragma once

#include <iosfwd>

namespace tallyer::cli {

// Where tallyer-cli's text goes.
struct CliStreams {
  std::ostream& out;     // the terminal table and the help
  std::ostream& report;  // a report sent to "-": its raw bytes
  std::ostream& err;     // messages, UTF-8
};

constexpr int kExitDone = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

// The whole of tallyer-cli over the UTF-8 arguments `argv` (argv[0] the
// program): parses them, checks in the order the README gives, runs the
// tally once and writes every requested output; the exit status.
int RunCommandLine(int argc, const char* const* argv, const CliStreams& streams);

}  // namespace tallyer::cli
