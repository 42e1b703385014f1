// 表示 分類別: the team's shares above the grid of members by category, whose
// cells are the members' rows by key and open the entries behind them; the
// choice is kept.
#include <QComboBox>
#include <QSplitter>
#include <QTableView>

#include "app/category_table_model.h"
#include "app/chart_view.h"
#include "app/entries_dialog.h"
#include "app/entries_table_model.h"
#include "app/result_pane.h"
#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// Setting the index alone does not emit activated, which Qt sends only for the user's choice, so
// the signal is sent by hand to act like one.
void ChooseView(DialogFixture& f, int index) {
  auto* combo = f.Find<QComboBox>("viewCombo");
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

EntriesDialog* DoubleClick(RecordingDialog& dialog, QTableView* view, int row, int column) {
  // Earlier entry dialogs are deleted so the one found afterwards is the one this double-click
  // opened; the result is null unless exactly one is open.
  for (EntriesDialog* old : dialog.findChildren<EntriesDialog*>()) delete old;
  const QModelIndex index = view->model()->index(row, column);
  // Scrolling first puts the cell on screen, so its visual rectangle is where the clicks land.
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  const auto opened = dialog.findChildren<EntriesDialog*>();
  return opened.size() == 1 ? opened.front() : nullptr;
}

}  // namespace

class CategoryViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs the test once for each of the three modes.
  void showsTheSharesAndTheGridOfEveryMode_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("colours") << int(kModeColor);
    QTest::newRow("types") << int(kModeType);
    QTest::newRow("contents") << int(kModeContent);
  }
  void showsTheSharesAndTheGridOfEveryMode() {
    QFETCH(int, mode);
    DialogFixture f;
    const auto group = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    QVERIFY(dialog.OpenGroup(group));
    WindowOptions options;
    options.mode = mode;
    ChooseInWindow(f, options, group);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.RunTally();
    // The first tally, in the members' view, is expected without the category grid.
    QVERIFY(!f.Pane().Result()->categories);
    // Choosing 分類別 with a result shown tallies again, with the grid.
    ChooseView(f, 1);
    const auto result = f.Pane().Result();
    QVERIFY(result->categories);
    QVERIFY(f.Find<QSplitter>("categoryView")->isVisible());
    QVERIFY(!f.Find<QTableView>("resultTable")->isVisible());
    QVERIFY(!f.Find<ChartView>("shareChart")->Layout().pieces.empty());

    CategoryTableModel& table = f.Pane().CategoryTable();
    const int keys = static_cast<int>(result->teamRows.size());
    // One row per member plus the totals row last.
    QCOMPARE(table.rowCount(), static_cast<int>(result->members.size()) + 1);
    QCOMPARE(table.columnCount(), keys + 2);  // メンバー, every key (fewer than 50), 合計
    auto* view = f.Find<QTableView>("categoryTable");
    for (int row = 0; row < table.rowCount(); ++row) {
      // Column 0 holds the member's name and has no figure.
      for (int column = 1; column < table.columnCount(); ++column) {
        const auto figure = table.FigureAt(row, column);
        QVERIFY(figure);
        // The member's row of that key, the team's for the totals, or the line's figures.
        TallyFigures expected;
        const bool totalsRow = row + 1 == table.rowCount();
        if (column <= keys) {
          const TallyRow& key = result->teamRows[static_cast<std::size_t>(column - 1)];
          if (totalsRow) expected = key.figures;
          // A member with no row for the key keeps zero figures; the totals row walks an empty
          // list and keeps the key's team figures.
          for (const TallyRow& r : totalsRow
                                       ? std::vector<TallyRow>{}
                                       : result->members[static_cast<std::size_t>(row)].rows) {
            // Content mode matches rows by content, the others by colour.
            if (mode == kModeContent ? r.content == key.content : r.color == key.color)
              expected = r.figures;
          }
        } else {
          // The last column holds each member's own total, or the result's totals on the last row.
          expected =
              totalsRow ? result->totals : result->members[static_cast<std::size_t>(row)].figures;
        }
        QCOMPARE(figure->figures.count, expected.count);
        QCOMPARE(figure->figures.minutes, expected.minutes);
        EntriesDialog* entries = DoubleClick(dialog, view, row, column);
        QVERIFY2(entries, qPrintable(QStringLiteral("%1 %2").arg(row).arg(column)));
        // The entries dialog lists one row per entry counted in the cell.
        QCOMPARE(entries->Table().rowCount(), static_cast<int>(expected.count));
      }
    }
    // No cell is expected to raise a message.
    QVERIFY(dialog.messages.empty());

    // Back to メンバー別: the members' table, and a result without the grid.
    ChooseView(f, 0);
    QVERIFY(!f.Pane().Result()->categories);
    QVERIFY(f.Find<QTableView>("resultTable")->isVisible());
    QVERIFY(!f.Find<QSplitter>("categoryView")->isVisible());
  }

  void theChoiceIsKeptAndModeOneShowsTheMembers() {
    DialogFixture f;
    const auto group = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    {
      // The braces end the use of this dialog before Open below replaces it.
      RecordingDialog& dialog = f.Open();
      QVERIFY(dialog.OpenGroup(group));
      ChooseView(f, 1);
    }
    // Choosing the view stores it at once, before any tally.
    QCOMPARE(f.windowSettings.Value("View").toString(), QStringLiteral("category"));
    RecordingDialog& dialog = f.Open();
    // The reopened dialog is expected to restore the stored view.
    QCOMPARE(f.Find<QComboBox>("viewCombo")->currentIndex(), 1);
    QVERIFY(dialog.OpenGroup(group));
    ChooseInWindow(f, WindowOptions{}, group);  // mode 1: no categories to lay out
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.RunTally();
    // Even with 分類別 kept, a mode 1 result carries no categories and the members' table shows.
    QVERIFY(!f.Pane().Result()->categories);
    QVERIFY(f.Find<QTableView>("resultTable")->isVisible());
    QVERIFY(!f.Find<QSplitter>("categoryView")->isVisible());
  }
};

QTEST_MAIN(CategoryViewTest)
#include "category_view_test.moc"
