// 明細: a double-click on any figure of the result lists the entries behind
// it, whose count and sum are the figure; they sort, and copy as text.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTableView>

#include "app/breakdown_table_model.h"
#include "app/entries_dialog.h"
#include "app/entries_table_model.h"
#include "app/qt_text.h"
#include "app/result_pane.h"
#include "app/result_table_model.h"
#include "report/text/duration_text.h"
#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// Double-clicks a cell of a view and returns the 明細 window it opened. A
// row the table hides is the footer's, which shows the table's last rows.
EntriesDialog* DoubleClick(RecordingDialog& dialog, QTableView* view, int row, int column) {
  // Earlier 明細 windows are deleted first, so the count below sees only the window this
  // double-click opened.
  for (EntriesDialog* old : dialog.findChildren<EntriesDialog*>()) delete old;
  if (view->isRowHidden(row)) {
    auto* footer = dialog.findChild<QTableView*>("resultFooter");
    // The footer shows the main model's last rows. For example, 12 rows and a 2-row footer map row
    // 10 to footer row 0.
    row -= view->model()->rowCount() - footer->model()->rowCount();
    view = footer;
  }
  const QModelIndex index = view->model()->index(row, column);
  // Scrolling first keeps the target cell on screen, so its visual rectangle is a real click
  // point.
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  // A single click comes before the double click, as it does with a real mouse.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  const auto opened = dialog.findChildren<EntriesDialog*>();
  // Returns null unless exactly one window opened.
  return opened.size() == 1 ? opened.front() : nullptr;
}

// Double-clicks a line of the result table, the team rows and the totals
// in the footer below it.
EntriesDialog* DoubleClickLine(DialogFixture& f, RecordingDialog& dialog, int row) {
  // footerFrom is the first row the footer shows. With 10 rows and 3 footer rows, rows 7 to 9 go
  // to the footer as rows 0 to 2.
  const int footerFrom = f.Pane().Table().rowCount() - f.Pane().Table().FooterRows();
  if (row < footerFrom) return DoubleClick(dialog, f.Find<QTableView>("resultTable"), row, 0);
  return DoubleClick(dialog, f.Find<QTableView>("resultFooter"), row - footerFrom, 0);
}

// Converts FormatDuration's CP932 text to a QString so it can be compared with the dialog's
// summary.
QString Duration(long long minutes) { return FromCp932(FormatDuration(minutes, 0)); }

}  // namespace

class EntriesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Every row of the result table in every mode: members, their rows, the
  // team rows and the totals.
  void everyRowListsTheEntriesOfItsFigure_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("noOverlap");
    QTest::newRow("totals") << int(kModeTotal) << false;
    // Only the totals mode is also run without overlap.
    QTest::newRow("totals without overlap") << int(kModeTotal) << true;
    QTest::newRow("colours") << int(kModeColor) << false;
    QTest::newRow("types") << int(kModeType) << false;
    QTest::newRow("contents") << int(kModeContent) << false;
  }
  void everyRowListsTheEntriesOfItsFigure() {
    QFETCH(int, mode);
    QFETCH(bool, noOverlap);
    DialogFixture f;
    const auto group = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    QVERIFY(dialog.OpenGroup(group));
    WindowOptions options;
    options.mode = mode;
    options.noOverlap = noOverlap;
    ChooseInWindow(f, options, group);
    // The window is shown and exposed so the views have geometry for the mouse clicks.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.RunTally();
    ResultTableModel& table = f.Pane().Table();
    QVERIFY(table.rowCount() > 3);
    for (int row = 0; row < table.rowCount(); ++row) {
      // Every row, including the team and totals rows, must have a figure.
      const auto figure = table.FigureAt(row);
      QVERIFY(figure);
      EntriesDialog* entries = DoubleClickLine(f, dialog, row);
      QVERIFY2(entries, qPrintable(QString::number(row)));
      // The number of listed entries must equal the figure's count.
      QCOMPARE(entries->Table().rowCount(), static_cast<int>(figure->figures.count));
      long long plain = 0;
      for (const CountedEntry* e : entries->Table().Shown()) plain += e->minutes;
      const QString summary = entries->Summary();
      QVERIFY2(summary.startsWith(QStringLiteral("件数：%1　時間：%2")
                                      .arg(figure->figures.count)
                                      .arg(Duration(figure->figures.minutes))),
               qPrintable(summary));
      // Without overlap the figure's minutes are checked only through the summary prefix. The
      // plain sum of the listed entries must then appear after the overlap label instead of
      // equalling the figure.
      if (noOverlap) {
        QVERIFY(summary.contains(QStringLiteral("重複を含む合計：") + Duration(plain)));
      } else {
        QCOMPARE(plain, figure->figures.minutes);
      }
    }
    // No message box may appear during the whole sweep.
    QVERIFY(dialog.messages.empty());
  }

  void breakdownCellsListTheEntriesOfTheirUnit() {
    DialogFixture f;
    const auto group = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    QVERIFY(dialog.OpenGroup(group));
    WindowOptions options;
    options.firstDate = QDateTime(QDate(2005, 5, 1), QTime(0, 0), QTimeZone::utc());
    options.lastDate = QDateTime(QDate(2005, 7, 31), QTime(0, 0), QTimeZone::utc());
    // The period covers three months broken down by month, which gives the five columns checked
    // below.
    options.by = "month";
    ChooseInWindow(f, options, group);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.RunTally();
    auto* view = f.Find<QTableView>("breakdownTable");
    BreakdownTableModel& table = f.Pane().BreakdownTable();
    QCOMPARE(table.columnCount(), 5);  // メンバー, three months, 合計
    for (int row = 0; row < table.rowCount(); ++row) {
      // Column 1 is the first figure column. Column 0 holds the member name and is skipped.
      for (int column = 1; column < table.columnCount(); ++column) {
        const auto figure = table.FigureAt(row, column);
        QVERIFY(figure);
        EntriesDialog* entries = DoubleClick(dialog, view, row, column);
        QVERIFY(entries);
        QCOMPARE(entries->Table().rowCount(), static_cast<int>(figure->figures.count));
        long long minutes = 0;
        for (const CountedEntry* e : entries->Table().Shown()) minutes += e->minutes;
        // Breakdown cells run without the overlap option, so the entries' minutes must add up
        // exactly to the cell.
        QCOMPARE(minutes, figure->figures.minutes);
      }
    }
  }

  // Sorted by a heading, copied as the table is shown.
  void sortsAndCopiesAsShown() {
    DialogFixture f;
    const auto group = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    QVERIFY(dialog.OpenGroup(group));
    ChooseInWindow(f, WindowOptions{}, group);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.RunTally();
    // The totals row: every entry.
    const int totals = f.Pane().Table().rowCount() - 1;
    EntriesDialog* entries = DoubleClickLine(f, dialog, totals);
    QVERIFY(entries);
    // The totals row lists all seven entries of the written team.
    QCOMPARE(entries->Table().rowCount(), 7);
    // Column 4 is the minutes column, sorted longest first.
    entries->Table().sort(4, Qt::DescendingOrder);  // 分
    const auto shown = entries->Table().Shown();
    // Checks that minutes never increase from one shown entry to the next.
    for (std::size_t i = 1; i < shown.size(); ++i)
      QVERIFY(shown[i - 1]->minutes >= shown[i]->minutes);
    entries->findChild<QAction*>("copyEntriesAction")->trigger();
    // The copied text ends with CRLF, so splitting leaves an empty last element.
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 9);  // the heading, seven entries and the end of the last
    QCOMPARE(lines[0], QStringLiteral("メンバーキー\tメンバー\t開始\t終了\t分\t色\tタイプ\t内容\t"
                                      "仮登録\t月"));
    // After sorting, the longest entry, 4:30, is first, and its start column is written with
    // seconds.
    QCOMPARE(lines[1].section('\t', 4, 4), QStringLiteral("4:30"));
    QCOMPARE(lines[1].section('\t', 2, 2), QStringLiteral("2005-06-02 13:00:00"));
  }
};

QTEST_MAIN(EntriesDialogTest)
#include "entries_dialog_test.moc"
