/*
 * Each message becomes one prefixed UTF-8 line on the error stream, flushed at once; the message
 * kind changes nothing.
 */
#include "cli/terminal_host.h"

#include <ostream>

#include "data/cp932.h"

namespace tallyer::cli {

void TerminalHost::ShowMessage(const std::string& text, MessageKind) {
  err_ << "tallyer-cli: " << Cp932ToUtf8(text) << "\n";
  err_.flush();
}

void TerminalHost::ShowDebugMessage(const std::string& text) {
  err_ << "tallyer-cli: Debug: " << Cp932ToUtf8(text) << "\n";
  err_.flush();
}

}  // namespace tallyer::cli
