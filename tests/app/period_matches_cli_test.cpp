// The window's presets and proposed names against tallyer-cli's --period and
// fields, day by day across year, month, fiscal-year and leap-day edges.
#include <QTest>
#include <sstream>
#include <string>
#include <vector>

#include "app/period_presets.h"
#include "app/qt_text.h"
#include "app/report_names.h"
#include "cli/cli_options.h"

using namespace tallyer;

namespace {

// --period's names, in the preset list's order.
const char* const kNames[] = {
    "today",      "yesterday", "this-week", "last-week",        "this-month",
    "last-month", "this-year", "last-year", "this-fiscal-year", "last-fiscal-year"};

struct CliPeriod {
  bool parsed = false;
  QDate first, last;
  QString csvName, jsonName;
};

CliPeriod ParseCli(const QDate& today, const char* name) {
  const std::string day = today.toString(Qt::ISODate).toStdString();
  const char* argv[] = {"tallyer-cli",
                        "--today",
                        day.c_str(),
                        "--period",
                        name,
                        "--csv",
                        "共有/{group}_{period}.csv",
                        "--json",
                        "共有/{today}.json",
                        "data/営業部.group"};
  cli::CliRequest request;
  std::ostringstream out, err;
  CliPeriod p;
  // The clock's now must not matter once --today is given.
  p.parsed = cli::ParseCommandLine(static_cast<int>(std::size(argv)), argv,
                                   DateTime::FromParts(1999, 1, 1, 12), request, out,
                                   err) == cli::ParseResult::kProceed;
  if (!p.parsed) return p;
  p.first = ToQDateTime(request.settings.firstDate).date();
  p.last = ToQDateTime(request.settings.lastDate).date();
  p.csvName = PathToQString(request.outputs.at(0).path.filename());
  p.jsonName = PathToQString(request.outputs.at(1).path.filename());
  return p;
}

}  // namespace

class PeriodMatchesCliTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPresetOnEveryDay_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // Two New Years, a leap February, two fiscal-year turns, every month end.
    QTest::newRow("2023-12 to 2025-04") << QDate(2023, 12, 1) << QDate(2025, 4, 30);
    // A century year that is not a leap year, and one that is.
    QTest::newRow("1900-02 to 1900-04") << QDate(1900, 2, 1) << QDate(1900, 4, 30);
    QTest::newRow("2000-02 to 2000-04") << QDate(2000, 2, 1) << QDate(2000, 4, 30);
  }
  void everyPresetOnEveryDay() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const std::filesystem::path group = QStringToPath(QStringLiteral("/data/営業部.group"));
    for (QDate today = from; today <= to; today = today.addDays(1)) {
      for (int i = 0; i < kPeriodPresetCount - 1; ++i) {
        const auto preset = PresetPeriod(static_cast<PeriodPreset>(i), today);
        const CliPeriod cli = ParseCli(today, kNames[i]);
        const QByteArray where = (today.toString(Qt::ISODate) + ' ' + kNames[i]).toUtf8();
        QVERIFY2(preset && cli.parsed, where);
        QVERIFY2(cli.first == preset->first && cli.last == preset->last, where);
        // The window proposes the name the same fields give.
        QVERIFY2(cli.csvName ==
                     ProposedReportName(group, preset->first, preset->last, QStringLiteral("csv")),
                 where);
        QVERIFY2(cli.jsonName == today.toString(QStringLiteral("yyyyMMdd")) + ".json", where);
      }
    }
  }
};

QTEST_MAIN(PeriodMatchesCliTest)
#include "period_matches_cli_test.moc"
