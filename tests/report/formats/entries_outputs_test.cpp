// The limits of the outputs that list entries: sheet 明細 holds 1,048,575
// entries below its heading row, and entries that could not be kept whole
// are written by no output.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "data/cp932.h"
#include "report/formats/entries_csv.h"
#include "report/formats/json_report.h"
#include "report/formats/workbook_formatter.h"

namespace tallyer {
namespace {

TEST(EntriesOutputs, TheWorkbookTakesAsManyEntriesAsItsSheetHasRowsBelowTheHeading) {
  TallyResult result;
  result.settings.entries = true;
  auto spool = std::make_shared<EntrySpool>();
  CountedEntry entry;
  entry.start = DateTime::FromParts(2025, 1, 6, 9);
  entry.end = DateTime::FromParts(2025, 1, 6, 10);
  for (int i = 0; i < 1048575; ++i) spool->Add(entry);
  result.entries = spool;
  const WorkbookFormatter workbook;
  EXPECT_EQ(workbook.Refusal(result, "book.xlsx"), std::nullopt);
  spool->Add(entry);
  const auto refusal = workbook.Refusal(result, "book.xlsx");
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(Cp932ToUtf8(*refusal),
            "book.xlsx に書き出せません。明細が 1048576 件あり、ワークシートの 1,048,575 "
            "行に収まりません。");
  // The other outputs that list entries have no such limit.
  EXPECT_EQ(JsonFormatter().Refusal(result, "run.json"), std::nullopt);
  EXPECT_EQ(EntriesCsvFormatter().Refusal(result, "entries.csv"), std::nullopt);
}

TEST(EntriesOutputs, WithoutEntriesTheCsvIsItsHeadingAndTheJsonHasNoSection) {
  TallyResult result;
  std::ostringstream csv, json;
  EntriesCsvFormatter().Write(result, csv);
  EXPECT_EQ(csv.str(),
            "\xEF\xBB\xBF"
            "メンバーキー,メンバー,開始,終了,分,色,タイプ,内容,仮登録,月\r\n");
  JsonFormatter().Write(result, json);
  EXPECT_EQ(json.str().find("entries"), std::string::npos);
  // Asked for but none counted: an empty list.
  auto spool = std::make_shared<EntrySpool>();
  spool->Finish();
  result.entries = spool;
  json.str("");
  JsonFormatter().Write(result, json);
  EXPECT_NE(json.str().find("],\n  \"entries\": []\n}\n"), std::string::npos) << json.str();
}

}  // namespace
}  // namespace tallyer
