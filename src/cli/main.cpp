// tallyer-cli's entry point: the platform's arguments and streams handed to
// RunCommandLine.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#ifdef _WIN32
#include "cli/windows_console.h"
#endif

int main(int argc, char** argv) {
  using namespace tallyer::cli;
#ifdef _WIN32
  // Windows hands narrow arguments over in the ANSI code page, which loses
  // what it cannot hold; the UTF-16 command line has everything.
  std::vector<std::string> arguments = Utf8Arguments();
  std::vector<char*> utf8Argv;
  for (std::string& a : arguments) utf8Argv.push_back(a.data());
  utf8Argv.push_back(nullptr);
  argc = static_cast<int>(arguments.size());
  argv = utf8Argv.data();
  SetUpStandardStreams();
  // A report's raw bytes never pass through the console's conversion.
  return RunCommandLine(argc, argv, {std::cout, RawStandardOutput(), std::cerr});
#else
  return RunCommandLine(argc, argv, {std::cout, std::cout, std::cerr});
#endif
}
