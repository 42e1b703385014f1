// The result readable at every size: the team rows and totals frozen below the
// table, each member's 計, the 内訳's names in sight, the divider and the
// smallest window.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>

#include "app/breakdown_table_model.h"
#include "app/result_pane.h"
#include "app/result_table_model.h"
#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// A window with the test team loaded and tallied with `options`.
struct TalliedWindow {
  DialogFixture f;
  std::filesystem::path group;
  RecordingDialog& dialog;

  explicit TalliedWindow(const WindowOptions& options = {})
      : group(WriteTeam(f.dir / std::filesystem::u8path("チーム"))), dialog(f.Open()) {
    dialog.OpenGroup(group);
    ChooseInWindow(f, options, group);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.RunTally();
  }
  QTableView* View(const char* name) { return f.Find<QTableView>(name); }
};

// The texts of a view's rows as shown, cells joined by '|'.
QStringList Shown(const QTableView* view) {
  QStringList lines;
  const QAbstractItemModel* model = view->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    if (view->isRowHidden(r)) continue;
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
    lines << cells.join(u'|');
  }
  return lines;
}

// A result of mode 2 with `members` members of two rows each.
std::shared_ptr<TallyResult> ManyMembers(int members) {
  auto result = std::make_shared<TallyResult>();
  result->settings.mode = kModeColor;
  for (int i = 0; i < members; ++i) {
    MemberTally member{"k", "member " + std::to_string(i), {2, 90}, {}};
    member.rows = {{0xFF, {}, {}, {1, 60}}, {0xFF00, {}, {}, {1, 30}}};
    result->members.push_back(member);
  }
  result->teamRows = {{0xFF, {}, {}, {members, 60LL * members}},
                      {0xFF00, {}, {}, {members, 30LL * members}}};
  result->totals = {2LL * members, 90LL * members};
  return result;
}

std::string Clipboard() { return QApplication::clipboard()->text().toStdString(); }

}  // namespace

class ResultLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void footerKeepsTheTeamAndTotalsBelowTheMembers_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QStringList>("footer");
    QTest::newRow("totals") << int{kModeTotal}
                            << QStringList{"田中|4|11時間30分", "鈴木|2|4時間00分",
                                           "山本|1|0時間45分"}
                            << QStringList{"合計|7|16時間15分"};
    // A member of several rows ends with their sum; one row is its own.
    QTest::newRow("types") << int{kModeType}
                           << QStringList{"田中|会議|2|7時間30分",
                                          "|打合せ|1|2時間00分",
                                          "|名前のない色 #00ff00|1|2時間00分",
                                          "|計|4|11時間30分",
                                          "鈴木|会議|1|2時間30分",
                                          "|打合せ|0|0時間00分",
                                          "|名前のない色 #ffff00|1|1時間30分",
                                          "|計|2|4時間00分",
                                          "山本|会議|0|0時間00分",
                                          "|打合せ|1|0時間45分",
                                          "|計|1|0時間45分"}
                           << QStringList{"チーム|会議|3|10時間00分", "|打合せ|2|2時間45分",
                                          "|名前のない色 #00ff00|1|2時間00分",
                                          "|名前のない色 #ffff00|1|1時間30分",
                                          "合計||7|16時間15分"};
  }
  void footerKeepsTheTeamAndTotalsBelowTheMembers() {
    QFETCH(int, mode);
    QFETCH(QStringList, members);
    QFETCH(QStringList, footer);
    WindowOptions options;
    options.mode = mode;
    TalliedWindow w(options);
    QTableView* table = w.View("resultTable");
    QTableView* frozen = w.View("resultFooter");
    QVERIFY(frozen);
    QVERIFY(frozen->isVisible());
    QCOMPARE(Shown(table), members);
    QCOMPARE(Shown(frozen), footer);
    // Below the table, in its columns, whatever it scrolls to.
    QVERIFY(frozen->mapTo(&w.dialog, QPoint(0, 0)).y() >=
            table->mapTo(&w.dialog, QPoint(0, table->height())).y());
    for (int c = 0; c < table->model()->columnCount(); ++c)
      QCOMPARE(frozen->columnWidth(c), table->columnWidth(c));
    // Sorted, the members change places and the footer stays out of the table.
    table->sortByColumn(table->model()->columnCount() - 1, Qt::AscendingOrder);
    QCOMPARE(Shown(table).size(), members.size());
    QVERIFY(Shown(table).first().startsWith(QStringLiteral("山本|")));
    QCOMPARE(Shown(frozen), footer);
    table->horizontalScrollBar()->setValue(30);
    QCOMPARE(frozen->horizontalScrollBar()->value(), table->horizontalScrollBar()->value());
  }

  // The footer copies the whole table, as the table does.
  void footerCopiesTheTable() {
    WindowOptions options;
    options.mode = kModeType;
    TalliedWindow w(options);
    QApplication::clipboard()->clear();
    w.f.Find<QAction>("copyFooterAction")->trigger();
    QCOMPARE(Clipboard(), w.f.Pane().TableText());
    QVERIFY(
        QString::fromStdString(Clipboard()).contains(QStringLiteral("\n鈴木\t計\t\t2\t4:00\r\n")));
  }

  // A new result starts at its top; a new duration form keeps the place.
  void aNewResultScrollsToTheTop() {
    MemoryWindowSettings settings;
    ResultPane pane(settings);
    pane.resize(500, 300);
    pane.show();
    pane.ShowResult(ManyMembers(60));
    auto* table = pane.findChild<QTableView*>("resultTable");
    QScrollBar* bar = table->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    pane.Reformat(1);
    QCOMPARE(bar->value(), bar->maximum());
    pane.ShowResult(ManyMembers(61));
    QCOMPARE(bar->value(), 0);
  }

  void breakdownCopiesAndKeepsItsNamesInSight() {
    WindowOptions options;
    options.by = "day";
    TalliedWindow w(options);
    QTableView* view = w.View("breakdownTable");
    QVERIFY(view->isVisible());
    QApplication::clipboard()->clear();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QString::fromStdString(Clipboard()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 6);  // heading, three members, totals, and after the last CR LF
    QVERIFY(lines[0].startsWith(QStringLiteral("メンバー\t2005-06-01\t2005-06-02\t")));
    QVERIFY(lines[1].startsWith(QStringLiteral("田中\t5:00\t4:30\t")));
    QVERIFY(lines[4].startsWith(QStringLiteral("合計\t")) &&
            lines[4].endsWith(QStringLiteral("\t16:15")));
    QVERIFY(view->actions().contains(w.f.Find<QAction>("copyBreakdownAction")));
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);

    // Scrolled to the last day, the names are still at the left.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QVERIFY(view->horizontalScrollBar()->value() > 0);
    QHeaderView* names = view->verticalHeader();
    QVERIFY(names->isVisible() && names->width() > 20);
    QCOMPARE(view->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("田中"));
    QCOMPARE(view->model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("合計"));
    QVERIFY(view->isColumnHidden(0));  // not twice
  }

  // Tab goes on to the next control instead of from cell to cell.
  void tabLeavesTheTables() {
    WindowOptions options;
    options.by = "month";
    TalliedWindow w(options);
    QApplication::setActiveWindow(&w.dialog);
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    for (const char* name : {"resultTable", "breakdownTable"}) {
      QTableView* view = w.View(name);
      view->setFocus();
      QTRY_VERIFY(view->hasFocus());
      QTest::keyClick(view, Qt::Key_Tab);
      QVERIFY2(!view->hasFocus(), name);
    }
  }

  // The divider gives the options' room to the results and takes it back.
  void dividerMovesBothWays() {
    TalliedWindow w;
    w.dialog.resize(1500, 800);
    auto* panes = w.f.Find<QSplitter>("mainSplitter");
    panes->setSizes({600, 900});
    const QList<int> start = panes->sizes();
    QCOMPARE(start[0], 600);
    panes->setSizes({start[0] - 120, start[1] + 120});
    QCOMPARE(panes->sizes()[0], start[0] - 120);
    panes->setSizes({start[0] + 120, start[1] - 120});
    QCOMPARE(panes->sizes()[0], start[0] + 120);
  }

  // At its smallest the window still shows a table and chart one can read,
  // and the member list stays one column.
  void smallestWindowKeepsTheResultsUsable() {
    WindowOptions options;
    options.mode = kModeType;
    TalliedWindow w(options);
    // At the size of a first start the chart beside the table is readable.
    QVERIFY(w.f.Find<QWidget>("chartArea")->width() >= 380);
    w.dialog.resize(w.dialog.minimumSizeHint());
    QTest::qWait(20);
    QVERIFY(w.f.Find<QWidget>("resultPane")->width() >= 420);
    QVERIFY(w.f.Find<QWidget>("chartArea")->width() >= 380);
    QVERIFY(w.View("resultTable")->viewport()->height() > 40);
    auto* list = w.f.Find<QListWidget>("memberList");
    for (int i = 1; i < list->count(); ++i)
      QCOMPARE(list->visualItemRect(list->item(i)).x(), list->visualItemRect(list->item(0)).x());
  }
};

QTEST_MAIN(ResultLayoutTest)
#include "result_layout_test.moc"
