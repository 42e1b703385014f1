/*
 * Checks every entry in OutputKinds(): its option is non-empty and unique, its file filter matches
 * its extension, and its menu name is unique when it has menu text. It also checks that its
 * formatter writes a non-empty report for a minimal one-month result. The terminal table kind and
 * the lookup by option are checked after the loop.
 */
#include "report/formats/output_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace tallyer {
namespace {

// Every kind the programs offer writes something: a kind whose formatter
// wrote nothing would report success over an empty file.
TEST(OutputKinds, EveryKindWritesAndTheProgramsTellThemApart) {
  TallyResult result;
  result.groupName = "g";
  result.settings.firstDate = DateTime::FromParts(2025, 1, 1);
  result.settings.lastDate = DateTime::FromParts(2025, 1, 31);
  std::set<std::string_view> options, menuNames;
  for (const OutputKind& kind : OutputKinds()) {
    EXPECT_FALSE(kind.option.empty());
    // set::insert returns false as its second value when the option is already present, which
    // catches two kinds sharing an option.
    EXPECT_TRUE(options.insert(kind.option).second) << kind.option;
    EXPECT_FALSE(kind.extension.empty()) << kind.option;
    // The filter must contain "*." followed by the extension, so a kind with extension "csv" needs
    // "*.csv" in its filter.
    EXPECT_NE(kind.filter.find("*." + std::string(kind.extension)), std::string::npos)
        << kind.option;
    // Only kinds that show menu text need a unique menu name.
    if (!kind.menuText.empty()) {
      EXPECT_TRUE(menuNames.insert(kind.menuName).second);
    }
    std::ostringstream bytes;
    EXPECT_TRUE(WriteReport(kind.formatter, result, bytes)) << kind.option;
    EXPECT_FALSE(bytes.str().empty()) << kind.option;
  }
  std::ostringstream table;
  // The terminal table kind is checked on its own, outside the OutputKinds() loop.
  EXPECT_TRUE(WriteReport(TerminalTableKind().formatter, result, table));
  EXPECT_FALSE(table.str().empty());
  // FindOutputKind returns a pointer to the same kind object that ClassicCsvKind() returns, and
  // nullptr for an option it does not know.
  EXPECT_EQ(&ClassicCsvKind(), FindOutputKind("csv"));
  EXPECT_EQ(FindOutputKind("none"), nullptr);
}

}  // namespace
}  // namespace tallyer
