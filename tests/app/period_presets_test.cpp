/*
 * Checks the period preset functions without a window. Each preset is turned into its list label
 * and stored name, and the name is turned back into the preset. PresetPeriod gives a preset's
 * first and last day for a given today, and the day-by-day cases come from a tab-separated table
 * found with QFINDTESTDATA. StepPeriod moves a period by a unit, or by the period's own length
 * when no unit is given. PresetMatching must give back the preset that produced a period, and must
 * follow a period after it has been stepped.
 */
#include <QFile>
#include <QTest>

#include "app/period_presets.h"

using namespace tallyer;

namespace {

// Parses yyyy-MM-dd; text in any other form gives an invalid QDate, which then fails the
// comparisons.
QDate Day(const QString& text) { return QDate::fromString(text, Qt::ISODate); }

// Reverse lookup by label over every preset, 期間を指定 included. If the table names a label that no
// preset has, qFatal stops the whole test run, not just the row.
PeriodPreset PresetLabelled(const QString& label) {
  for (int i = 0; i < kPeriodPresetCount; ++i) {
    if (PresetLabel(static_cast<PeriodPreset>(i)) == label) return static_cast<PeriodPreset>(i);
  }
  qFatal("no preset %s", qPrintable(label));
}

}  // namespace

class PeriodPresetsTest : public QObject {
  Q_OBJECT

 private slots:
  void listOrderAndStoredNames() {
    QStringList labels;
    for (int i = 0; i < kPeriodPresetCount; ++i) {
      const auto preset = static_cast<PeriodPreset>(i);
      labels << PresetLabel(preset);
      // The stored name must turn back into the same preset, so a remembered preset survives a
      // restart.
      QCOMPARE(PresetNamed(PresetName(preset)), preset);
    }
    QCOMPARE(labels, (QStringList{"今日", "昨日", "今週", "先週", "今月", "先月", "今年", "昨年",
                                  "今年度", "前年度", "期間を指定"}));
    // An unknown stored name or an empty one gives no preset.
    QVERIFY(!PresetNamed(QStringLiteral("nextMonth")));
    QVERIFY(!PresetNamed(QString()));
    // 期間を指定 has no dates of its own, so PresetPeriod gives nothing for it.
    QVERIFY(!PresetPeriod(PeriodPreset::kCustom, QDate(2025, 6, 18)));
  }

  // data/period_presets.tsv: today, preset, first day, last day.
  void everyPresetOnDaysThatMatter_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QFile table(QFINDTESTDATA("data/period_presets.tsv"));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!table.atEnd()) {
      // trimmed drops the line end, so the last field parses as a date.
      const QString line = QString::fromUtf8(table.readLine()).trimmed();
      // Blank lines and lines starting with # are skipped as comments.
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      const QStringList f = line.split(QLatin1Char('\t'));
      QCOMPARE(f.size(), 4);
      // The row name joins today and the label, e.g. 2025-01-15 今月, so a failure names its case.
      QTest::newRow(qPrintable(f[0] + ' ' + f[1])) << Day(f[0]) << f[1] << Day(f[2]) << Day(f[3]);
    }
  }
  void everyPresetOnDaysThatMatter() {
    QFETCH(QDate, today);
    QFETCH(QString, preset);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const PeriodPreset p = PresetLabelled(preset);
    const auto period = PresetPeriod(p, today);
    QVERIFY(period);
    QCOMPARE(period->first, first);
    QCOMPARE(period->last, last);
    // The list shows this preset again for its own period.
    QCOMPARE(PresetMatching(*period, today), p);
  }

  void steps_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("unit");  // -1: none, the period's own length
    QTest::addColumn<int>("steps");
    QTest::addColumn<QDate>("movedFirst");
    QTest::addColumn<QDate>("movedLast");
    // The unit is stored as an int column, with -1 standing for no unit; steps() turns it back
    // into an optional.
    const auto row = [](const char* name, const char* a, const char* b,
                        std::optional<PeriodUnit> unit, int steps, const char* c, const char* d) {
      QTest::newRow(name) << Day(a) << Day(b) << (unit ? int(*unit) : -1) << steps << Day(c)
                          << Day(d);
    };
    row("day into the year before", "2025-01-01", "2025-01-01", PeriodUnit::kDay, -1, "2024-12-31",
        "2024-12-31");
    row("day onto 29 February", "2024-02-28", "2024-02-28", PeriodUnit::kDay, 1, "2024-02-29",
        "2024-02-29");
    row("week across New Year", "2024-12-30", "2025-01-05", PeriodUnit::kWeek, 1, "2025-01-06",
        "2025-01-12");
    row("week back from New Year", "2024-12-30", "2025-01-05", PeriodUnit::kWeek, -1, "2024-12-23",
        "2024-12-29");
    row("December to January", "2025-12-01", "2025-12-31", PeriodUnit::kMonth, 1, "2026-01-01",
        "2026-01-31");
    row("January to December", "2025-01-01", "2025-01-31", PeriodUnit::kMonth, -1, "2024-12-01",
        "2024-12-31");
    row("March to a leap February", "2024-03-01", "2024-03-31", PeriodUnit::kMonth, -1,
        "2024-02-01", "2024-02-29");
    row("January to February", "2025-01-01", "2025-01-31", PeriodUnit::kMonth, 1, "2025-02-01",
        "2025-02-28");
    row("year back", "2025-01-01", "2025-12-31", PeriodUnit::kYear, -1, "2024-01-01", "2024-12-31");
    row("fiscal year forward", "2024-04-01", "2025-03-31", PeriodUnit::kFiscalYear, 1, "2025-04-01",
        "2026-03-31");
    row("fiscal year back", "2024-04-01", "2025-03-31", PeriodUnit::kFiscalYear, -1, "2023-04-01",
        "2024-03-31");
    // With no unit the period moves by its own length, counting both ends: 30 January to 2
    // February is four days, so one step forward gives 3 to 6 February.
    row("four days across a month", "2025-01-30", "2025-02-02", std::nullopt, 1, "2025-02-03",
        "2025-02-06");
    row("four days back", "2025-01-30", "2025-02-02", std::nullopt, -1, "2025-01-26", "2025-01-29");
    // 20 December to 10 January is 22 days, so one step forward lands on 11 January to 1 February.
    row("22 days across New Year", "2024-12-20", "2025-01-10", std::nullopt, 1, "2025-01-11",
        "2025-02-01");
    // Without a unit a leap February moves as 29 days, to 1 to 29 March, not to the whole of
    // March.
    row("a leap February's 29 days", "2024-02-01", "2024-02-29", std::nullopt, 1, "2024-03-01",
        "2024-03-29");
    row("one day", "2025-03-31", "2025-03-31", std::nullopt, 1, "2025-04-01", "2025-04-01");
  }
  void steps() {
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, unit);
    QFETCH(int, steps);
    QFETCH(QDate, movedFirst);
    QFETCH(QDate, movedLast);
    const auto step = unit < 0 ? std::nullopt : std::optional(static_cast<PeriodUnit>(unit));
    const DatePeriod moved = StepPeriod({first, last}, step, steps);
    QCOMPARE(moved.first, movedFirst);
    QCOMPARE(moved.last, movedLast);
  }

  void theListFollowsASteppedPeriod() {
    const QDate today(2025, 1, 15);
    const DatePeriod thisMonth = *PresetPeriod(PeriodPreset::kThisMonth, today);
    // One month back from this month is last month, so the list shows 先月; a second step back
    // matches no preset.
    const DatePeriod back = StepPeriod(thisMonth, PeriodUnit::kMonth, -1);
    QCOMPARE(PresetMatching(back, today), PeriodPreset::kLastMonth);
    QCOMPARE(PresetMatching(StepPeriod(back, PeriodUnit::kMonth, -1), today),
             PeriodPreset::kCustom);
    const DatePeriod thisFiscalYear = *PresetPeriod(PeriodPreset::kThisFiscalYear, today);
    QCOMPARE(PresetMatching(StepPeriod(thisFiscalYear, PeriodUnit::kFiscalYear, -1), today),
             PeriodPreset::kLastFiscalYear);
    // Today stepped back one day matches 昨日.
    QCOMPARE(PresetMatching(StepPeriod({today, today}, PeriodUnit::kDay, -1), today),
             PeriodPreset::kYesterday);
    // 1 to 30 January stops short of the month's end, so it is no preset's period.
    QCOMPARE(PresetMatching({QDate(2025, 1, 1), QDate(2025, 1, 30)}, today), PeriodPreset::kCustom);
  }
};

QTEST_MAIN(PeriodPresetsTest)
#include "period_presets_test.moc"
