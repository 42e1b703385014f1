/*
 * Checks that TerminalHost writes each shown message, of any kind, to its stream as one UTF-8 line
 * after the program name, even when handed CP932 text. Debug messages get a tag, progress writes
 * nothing, and opening a document writes nothing yet still reports success.
 */
#include "cli/terminal_host.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/cp932.h"

namespace tallyer::cli {
namespace {

TEST(TerminalHostTest, WritesEachMessageAsOneUtf8Line) {
  std::ostringstream err;
  TerminalHost host(err);
  host.ShowMessage(Utf8ToCp932("日付範囲が不正です。"), MessageKind::kExclamation);
  host.ShowMessage(Utf8ToCp932("出力しました。"), MessageKind::kInformation);
  host.ShowMessage(Utf8ToCp932("ﾌｧｲﾙ"), MessageKind::kError);
  host.ShowDebugMessage("CGroup");
  host.SetProgress(50);
  EXPECT_TRUE(host.OpenDocument("page.html"));
  EXPECT_EQ(err.str(),
            "tallyer-cli: 日付範囲が不正です。\n"
            "tallyer-cli: 出力しました。\n"
            "tallyer-cli: ﾌｧｲﾙ\n"
            "tallyer-cli: Debug: CGroup\n");
}

}  // namespace
}  // namespace tallyer::cli
