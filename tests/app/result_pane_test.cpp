// 集計 and the result pane: a run without a report, its result kept until a
// new one, marked out of date when the options change, copied as text, written
// by ファイル > 書き出し.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <functional>

#include "app/breakdown_table_model.h"
#include "app/result_pane.h"
#include "app/result_table_model.h"
#include "data/path_text.h"
#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

using Change = std::function<void(DialogFixture&)>;

// A window with the test team loaded and everyone chosen (the default options
// otherwise: June 2005, mode 1).
struct TeamWindow {
  // f is declared first so it is built before group and dialog, whose initialisers use its dir and
  // its Open.
  DialogFixture f;
  std::filesystem::path group;
  // Bound once in the constructor to what f.Open returned.
  RecordingDialog& dialog;

  // The team is written into a チーム folder and opened as the group before ChooseInWindow runs, so
  // its members exist to be chosen.
  explicit TeamWindow(const WindowOptions& options = {})
      : group(WriteTeam(f.dir / std::filesystem::u8path("チーム"))), dialog(f.Open()) {
    dialog.OpenGroup(group);
    ChooseInWindow(f, options, group);
  }
  ResultPane& Pane() { return f.Pane(); }
  // isVisibleTo asks whether the widget would show when the dialog does, so the checks hold
  // without putting the window on screen.
  bool Visible(const char* name) { return f.Find<QWidget>(name)->isVisibleTo(&dialog); }
};

// Converts the clipboard to UTF-8 so it compares with std::string literals holding Japanese text.
std::string Clipboard() { return QApplication::clipboard()->text().toStdString(); }

}  // namespace

// Registers the std::function type so QTest data columns can hold a Change and QFETCH can read it
// back.
Q_DECLARE_METATYPE(Change)

class ResultPaneTest : public QObject {
  Q_OBJECT

 private slots:
  // Before any tally only the hint is there; the click alone must swap it for the table and the
  // chart.
  void tallyShowsTheResultWithoutWritingAReport() {
    TeamWindow w;
    QVERIFY(w.Visible("resultHint"));
    QVERIFY(!w.Visible("resultTable"));
    w.f.Find<QPushButton>("tallyButton")->click();

    QVERIFY(!w.Visible("resultHint"));
    QVERIFY(w.Visible("resultTable"));
    QVERIFY(w.Visible("memberChart"));
    QVERIFY(!w.Visible("outOfDateLabel"));
    QVERIFY(!w.Visible("breakdownTable"));
    QCOMPARE(w.Pane().Table().rowCount(), 4);  // three members and the totals
    // The caption puts the group, the period with weekdays, the mode, the members and the duration
    // form on two lines.
    QCOMPARE(w.f.Find<QLabel>("resultCaption")->text(),
             QStringLiteral("営業部　2005年6月1日(水) ～ 2005年6月30日(木)\n"
                            "集計モード：1. 合計時間　対象メンバー：全員　表示形式：hh時間mm分"));
    // A run: its checks, its progress and its saved options, but no file and no browser.
    QCOMPARE(w.dialog.progress, (std::vector<int>{0, 10, 30, 40, 45, 50, 55, 65, 90, 0}));
    // All three stay empty or absent because 集計 neither asks anything nor writes the HTML report.
    QVERIFY(w.dialog.messages.empty());
    QVERIFY(w.dialog.opened.empty());
    QVERIFY(!std::filesystem::exists(w.f.app.htmlReportPath));
    // The run saves its options: the first date as yyyymmdd text and the everyone choice as 1.
    QCOMPARE(w.f.store.ReadText("date1", ""), std::string("20050601"));
    QCOMPARE(w.f.store.ReadInt("Everyone", 0), 1);
  }

  void firstStartLeavesRoomForTheResults() {
    DialogFixture f;
    f.Open();
    // The window must open wide enough to leave at least 500 pixels right of where the result pane
    // begins.
    QVERIFY(f.dialog->width() >= f.Find<QWidget>("resultPane")->x() + 500);
  }

  // Each row holds a change that makes the next tally fail, the start of the message expected, and
  // whether a result was shown before.
  void refusedTallyKeepsThePaneAndTheStore_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("tallied");  // a result was there before
    // With no result before, the refusal must leave the pane empty and the hint still showing.
    QTest::newRow("no member") << Change([](DialogFixture& f) {
      f.Find<QCheckBox>("everyoneCheck")->setChecked(false);
    }) << "集計対象とするメンバーが選択されていません。"
                               << false;
    // A first date of 1 July lies after the default last date of 30 June, reversing the period.
    QTest::newRow("reversed period") << Change([](DialogFixture& f) {
      f.Find<QDateEdit>("firstDateEdit")->setDate(QDate(2005, 7, 1));
    }) << "日付範囲が不正です。" << true;
    // The type mode needs a type file; one that does not exist is refused with a message that
    // starts with the file's label.
    QTest::newRow("type file gone") << Change([](DialogFixture& f) {
      auto* modes = f.Find<QComboBox>("modeCombo");
      modes->setCurrentIndex(kModeType);
      f.Find<QLineEdit>("typeFileEdit")->setText(PathToQString(f.dir / "gone.type"));
    }) << "タイプ別色情報ファイル " << true;
  }
  void refusedTallyKeepsThePaneAndTheStore() {
    QFETCH(Change, change);
    QFETCH(QString, message);
    QFETCH(bool, tallied);
    TeamWindow w;
    // Tallying first gives a result that must survive the refusal; without it shown is null and
    // must stay null.
    if (tallied) w.dialog.RunTally();
    const auto shown = w.Pane().Result();
    // A copy of the store's writes; a refused run must add none, so the saved options stay as they
    // were.
    const auto writes = w.f.store.writes;
    change(w.f);
    // Cleared after the change so that the message checked is the one from this run.
    w.dialog.messages.clear();
    w.dialog.RunTally();
    QVERIFY(!w.dialog.messages.empty());
    QVERIFY2(QString::fromStdString(w.dialog.messages.back().text).startsWith(message),
             w.dialog.messages.back().text.c_str());
    // Comparing the shared pointers proves the pane still holds the very same result object.
    QCOMPARE(w.Pane().Result(), shown);
    QCOMPARE(w.f.store.writes, writes);
    // The hint shows only while no result has ever been shown.
    QCOMPARE(w.Visible("resultHint"), !tallied);
  }

  // Every option of a run, and a new group, mark the result out of date (a
  // new 内訳 or duration form updates it instead).
  void changedOptionsMarkTheResultOutOfDate_data() {
    // Each row carries only the change, applied after a first tally has given a current result.
    QTest::addColumn<Change>("change");
    // Builds a Change that flips the named button, so one helper serves every on/off option.
    const auto check = [](const char* name) {
      return Change([name](DialogFixture& f) {
        auto* box = f.Find<QAbstractButton>(name);
        box->setChecked(!box->isChecked());
      });
    };
    QTest::newRow("member") << Change(
        [](DialogFixture& f) { f.Find<QListWidget>("memberList")->item(1)->setSelected(true); });
    QTest::newRow("everyone") << check("everyoneCheck");
    QTest::newRow("first date") << Change(
        [](DialogFixture& f) { f.Find<QDateEdit>("firstDateEdit")->setDate(QDate(2005, 6, 2)); });
    QTest::newRow("last date") << Change(
        [](DialogFixture& f) { f.Find<QDateEdit>("lastDateEdit")->setDate(QDate(2005, 6, 29)); });
    QTest::newRow("mode") << Change(
        [](DialogFixture& f) { f.Find<QComboBox>("modeCombo")->setCurrentIndex(kModeColor); });
    QTest::newRow("type file") << Change(
        [](DialogFixture& f) { f.Find<QLineEdit>("typeFileEdit")->setText("other.type"); });
    QTest::newRow("band on") << check("bandOnlyCheck");
    QTest::newRow("band start") << Change(
        [](DialogFixture& f) { f.Find<QTimeEdit>("bandStartEdit")->setTime(QTime(8, 0)); });
    QTest::newRow("band end") << Change(
        [](DialogFixture& f) { f.Find<QTimeEdit>("bandEndEdit")->setTime(QTime(9, 0)); });
    QTest::newRow("content on") << check("contentOnlyCheck");
    QTest::newRow("content text") << Change(
        [](DialogFixture& f) { f.Find<QLineEdit>("contentTextEdit")->setText("会"); });
    QTest::newRow("exact") << check("exactMatchCheck");
    QTest::newRow("case and width") << check("ignoreCaseWidthCheck");
    QTest::newRow("overlap") << check("noOverlapCheck");
    QTest::newRow("tentative") << check("noTentativeCheck");
    // Reopening the group already loaded, from its own path, still marks the result out of date.
    QTest::newRow("the same group again") << Change([](DialogFixture& f) {
      f.dialog->OpenGroup(QStringToPath(f.Find<QLineEdit>("groupPathEdit")->text()));
    });
  }
  void changedOptionsMarkTheResultOutOfDate() {
    QFETCH(Change, change);
    TeamWindow w;
    w.dialog.RunTally();
    // Kept to show that the change marks the result but neither drops nor replaces it.
    const auto shown = w.Pane().Result();
    QVERIFY(shown);
    QVERIFY(!w.Pane().OutOfDate());
    change(w.f);
    QVERIFY(w.Pane().OutOfDate());
    QVERIFY(w.Visible("outOfDateLabel"));
    QCOMPARE(w.Pane().Result(), shown);  // kept, not cleared
    QVERIFY(w.Visible("resultTable"));
  }

  void newResultIsNoLongerOutOfDate() {
    TeamWindow w;
    // Before the first result there is nothing to mark.
    w.f.Find<QAbstractButton>("noTentativeCheck")->click();
    QVERIFY(!w.Pane().OutOfDate());
    QVERIFY(!w.Visible("outOfDateLabel"));
    w.dialog.RunTally();
    w.f.Find<QAbstractButton>("noTentativeCheck")->click();
    QVERIFY(w.Pane().OutOfDate());
    // A fresh run clears the mark while the option stays as changed.
    w.dialog.RunTally();
    QVERIFY(!w.Pane().OutOfDate());
    QVERIFY(!w.Visible("outOfDateLabel"));
  }

  void breakdownChoiceIsRememberedAndRuns() {
    TeamWindow w;
    QCOMPARE(w.f.Find<QComboBox>("breakdownCombo")->currentText(), QStringLiteral("なし"));
    QStringList items;
    for (int i = 0; i < w.f.Find<QComboBox>("breakdownCombo")->count(); ++i) {
      items << w.f.Find<QComboBox>("breakdownCombo")->itemText(i);
    }
    // The items in order: none, then by day, week, month, year and fiscal year.
    QCOMPARE(items, (QStringList{"なし", "日別", "週別", "月別", "年別", "年度別"}));
    WindowOptions byFiscalYear;
    byFiscalYear.by = "fiscal-year";
    // The choice is saved in the window settings as soon as it is made, before any run, under
    // "Breakdown" with the same text.
    ChooseInWindow(w.f, byFiscalYear, w.group);
    QCOMPARE(w.f.windowSettings.Value("Breakdown").toString(), QStringLiteral("fiscal-year"));
    w.dialog.RunTally();
    // The run carries the choice into its settings as an optional PeriodUnit.
    QCOMPARE(w.Pane().Result()->settings.breakdownUnit, std::optional(PeriodUnit::kFiscalYear));
    // A classic report, which never carries one, leaves the choice alone.
    w.dialog.RunHtml();
    QCOMPARE(w.f.Find<QComboBox>("breakdownCombo")->currentText(), QStringLiteral("年度別"));

    // The next window starts with it; a value edited into nonsense reads as none.
    MemoryWindowSettings kept = w.f.windowSettings;
    // A second fixture given the copied settings opens with the saved choice.
    DialogFixture next;
    next.windowSettings = kept;
    next.Open();
    QCOMPARE(next.Find<QComboBox>("breakdownCombo")->currentText(), QStringLiteral("年度別"));
    DialogFixture edited;
    // An unknown value falls back to the first item, なし.
    edited.windowSettings.SetValue("Breakdown", "fortnight");
    edited.Open();
    QCOMPARE(edited.Find<QComboBox>("breakdownCombo")->currentText(), QStringLiteral("なし"));
  }

  void compareChoiceIsRememberedAndRuns() {
    TeamWindow w;
    auto* compare = w.f.Find<QComboBox>("compareCombo");
    QCOMPARE(compare->currentText(), QStringLiteral("なし"));
    QStringList items;
    for (int i = 0; i < compare->count(); ++i) items << compare->itemText(i);
    QCOMPARE(items, (QStringList{"なし", "前の期間", "前年同期"}));
    compare->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which a user's choice sends, so it is emitted here
    // to save the choice as a user would.
    emit compare->activated(2);
    // Index 2, 前年同期, is saved as "year".
    QCOMPARE(w.f.windowSettings.Value("Compare").toString(), QStringLiteral("year"));
    w.dialog.RunTally();
    const TallyResult& result = *w.Pane().Result();
    QVERIFY(result.comparison);
    QCOMPARE(result.settings.compare->kind, CompareKind::kYear);
    // Comparing adds three columns to the three of mode 1.
    QCOMPARE(w.Pane().Table().columnCount(), 3 + 3);
    // A classic report has none and leaves the choice alone.
    w.dialog.RunHtml();
    QCOMPARE(compare->currentText(), QStringLiteral("前年同期"));

    MemoryWindowSettings kept = w.f.windowSettings;
    DialogFixture next;
    next.windowSettings = kept;
    next.Open();
    QCOMPARE(next.Find<QComboBox>("compareCombo")->currentText(), QStringLiteral("前年同期"));
    DialogFixture edited;
    // "decade" is not a known value, so the next window reads it as none.
    edited.windowSettings.SetValue("Compare", "decade");
    edited.Open();
    QCOMPARE(edited.Find<QComboBox>("compareCombo")->currentText(), QStringLiteral("なし"));
  }

  // June 2005 has 22 working days; 田中 has 11:30 of schedules.
  void capacityAndCalendarAddUtilisationAndAreRemembered() {
    TeamWindow w;
    auto* capacity = w.f.Find<QComboBox>("capacityCombo");
    QStringList items;
    for (int i = 0; i < capacity->count(); ++i) items << capacity->itemText(i);
    // The daily lengths as h:mm; index 4 is 8:00.
    QCOMPARE(items, (QStringList{"なし", "7:00", "7:30", "7:45", "8:00"}));
    w.dialog.RunTally();
    // With none chosen the result carries no capacity and the table keeps its three columns.
    QVERIFY(!w.Pane().Result()->capacity);
    QCOMPARE(w.Pane().Table().columnCount(), 3);

    capacity->setCurrentIndex(4);
    w.dialog.RunTally();
    QCOMPARE(w.Pane().Result()->capacity->workingDays, 22LL);
    const ResultTableModel& table = w.Pane().Table();
    QCOMPARE(table.headerData(3, Qt::Horizontal).toString(), QStringLiteral("稼働率"));
    QCOMPARE(table.index(0, 3).data().toString(), QStringLiteral("6.5%"));  // 690 / 10560
    // The store keeps the daily length in minutes: 8 × 60 = 480, which over 22 days is the 10560
    // of the rate above.
    QCOMPARE(w.f.store.ReadInt("Capacity", 0), 480);

    // A calendar closing the last day, and a length typed.
    const std::filesystem::path calendar = w.f.dir / "calendar.txt";
    // Closing 30 June leaves 21 working days in the period.
    WriteBytes(calendar, "2005-06-30 休み\n");
    // The fixture's files answer the calendar button's file choice, so the click below picks this
    // file.
    w.f.files.calendar = calendar;
    w.f.Find<QToolButton>("calendarButton")->click();
    // setEditText types a length not taken from the list; 7:30 is 450 minutes, and 450 × 21 =
    // 9450.
    capacity->setEditText(QStringLiteral("7:30"));
    w.dialog.RunTally();
    QCOMPARE(w.Pane().Result()->capacity->workingDays, 21LL);
    QCOMPARE(table.index(0, 3).data().toString(), QStringLiteral("7.3%"));  // 690 / 9450
    QCOMPARE(w.f.store.ReadInt("Capacity", 0), 450);
    // The calendar's path is saved in the window settings under "CalendarPath".
    QCOMPARE(w.f.windowSettings.Value("CalendarPath").toString(), PathToQString(calendar));

    // A bad line refuses the run with the file and the line named.
    WriteBytes(calendar, "2005-06-31\n");
    w.dialog.RunTally();
    QCOMPARE(w.dialog.messages.back().text,
             "会社カレンダー " + PathText(calendar) + " の 1 行目: 存在しない日付です。");

    // The next window starts with both.
    MemoryWindowSettings kept = w.f.windowSettings;
    DialogFixture next;
    next.windowSettings = kept;
    // The length is read back from the store, not from the window settings, so it is written
    // there; 450 shows as 7:30.
    next.store.WriteInt("Capacity", 450);
    next.Open();
    QCOMPARE(next.Find<QComboBox>("capacityCombo")->currentText(), QStringLiteral("7:30"));
    QCOMPARE(next.Find<QLineEdit>("calendarEdit")->text(), PathToQString(calendar));
  }

  // Sorted by the time, largest first, then copied with Ctrl+C in the table.
  void copyGivesTheTableAsTextInItsOrder() {
    WindowOptions colours;
    colours.mode = kModeColor;
    TeamWindow w(colours);
    w.dialog.show();
    QApplication::setActiveWindow(&w.dialog);
    QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    // Ctrl+Shift+Return starts a tally from the keyboard; the check below proves a result came of
    // it.
    QTest::keyClick(&w.dialog, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w.Pane().Result());

    auto* table = w.f.Find<QTableView>("resultTable");
    QHeaderView* header = table->horizontalHeader();
    // A click 4 pixels inside the header of column 3, the time, sorts by it; the first click gives
    // descending order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 4, 4));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QApplication::clipboard()->clear();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // Members are ordered by their time, each member's rows keep report order with a 計 line after
    // several rows, the team rows keep report order, the totals come last, and every line repeats
    // the member's name and ends with CR LF.
    QCOMPARE(
        Clipboard(),
        std::string(
            "メンバー\t色\t件数\t時間\r\n"
            "田中\t#ff0000\t2\t7:30\r\n田中\t#00ff00\t1\t2:00\r\n田中\t#0000ff\t1\t2:00\r\n"
            "田中\t計\t4\t11:30\r\n"
            "鈴木\t#ff0000\t1\t2:30\r\n鈴木\t#ffff00\t1\t1:30\r\n鈴木\t計\t2\t4:00\r\n"
            "山本\t#0000ff\t1\t0:45\r\n"
            "チーム\t#ff0000\t3\t10:00\r\nチーム\t#00ff00\t1\t2:00\r\nチーム\t#ffff00\t1\t1:30\r\n"
            "チーム\t#0000ff\t2\t2:45\r\n"
            "合計\t\t7\t16:15\r\n"));

    // A second click turns the order round; a new result keeps it, by the
    // same figure also in a mode with other columns.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 4, 4));
    w.f.Find<QComboBox>("modeCombo")->setCurrentIndex(kModeTotal);
    w.dialog.RunTally();
    // In mode 1 the time is column 2, and the kept sort moves there with it.
    QCOMPARE(header->sortIndicatorSection(), 2);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The context menu's item copies the same.
    QApplication::clipboard()->clear();
    QAction* copy = w.f.Find<QAction>("copyTableAction");
    QVERIFY(table->actions().contains(copy));
    // Triggered directly, the context menu's action must copy the same text as Ctrl+C.
    copy->trigger();
    QCOMPARE(Clipboard(), std::string("メンバー\t件数\t時間\r\n山本\t1\t0:45\r\n鈴木\t2\t4:00\r\n"
                                      "田中\t4\t11:30\r\n合計\t7\t16:15\r\n"));
  }

  // A result of very many members stays quick: the table shows it, the chart does not.
  void chartOnlyForResultsItCanShow() {
    MemoryWindowSettings settings;
    ResultPane pane(settings);
    // 200 and 201 members straddle the limit: at 200 the chart shows, at 201 a note takes its
    // place.
    for (const std::size_t members : {std::size_t{200}, std::size_t{201}}) {
      auto result = std::make_shared<TallyResult>();
      for (std::size_t i = 0; i < members; ++i) result->members.push_back({"k", "n", {1, 60}, {}});
      pane.ShowResult(result);
      const bool note = pane.findChild<QLabel*>("chartNote")->isVisibleTo(&pane);
      QCOMPARE(note, members > 200);
      QCOMPARE(pane.findChild<QWidget*>("chartArea")->isVisibleTo(&pane), !note);
      // These members have no rows and the result no team rows, so each member fills one line and
      // the totals one more: 201 lines for 200 members.
      QCOMPARE(pane.Table().rowCount(), static_cast<int>(members) + 1);
    }
  }

  void exportTalliesFirstOnlyWhenTheResultIsNotCurrent() {
    TeamWindow w;
    w.f.files.report = w.f.dir / "out.json";
    QAction* json = w.f.Find<QAction>("exportJsonAction");
    json->trigger();  // no result yet
    // The proposed name joins the group's name with the period as yyyymmdd-yyyymmdd and the
    // extension.
    QCOMPARE(w.f.files.proposedName, QStringLiteral("営業部_20050601-20050630.json"));
    QCOMPARE(w.f.files.startFolder, w.group.parent_path());
    QCOMPARE(w.f.files.reportFilter, QStringLiteral("JSON ファイル (*.json)"));
    QVERIFY(w.Pane().Result());
    // files.report answers the save dialog, so the file is written there and the status line names
    // it.
    QVERIFY(std::filesystem::exists(w.f.dir / "out.json"));
    QVERIFY(w.f.Find<QLabel>("statusLabel")->text().contains(QStringLiteral("out.json")));

    // A current result is written as it is, without a run.
    const auto shown = w.Pane().Result();
    // Progress is cleared so that an empty list afterwards shows that no run took place.
    w.dialog.progress.clear();
    json->trigger();
    QCOMPARE(w.Pane().Result(), shown);
    QVERIFY(w.dialog.progress.empty());
    // An out-of-date one is tallied again; the name follows the new period.
    w.f.Find<QDateEdit>("lastDateEdit")->setDate(QDate(2005, 7, 31));
    json->trigger();
    QVERIFY(w.Pane().Result() != shown);
    QCOMPARE(w.f.files.proposedName, QStringLiteral("営業部_20050601-20050731.json"));
    QVERIFY(w.dialog.messages.empty());
  }

  void exportRefusesTheSchedulersFilesBeforeTheRun_data() {
    QTest::addColumn<bool>("tallied");
    QTest::newRow("tallying first") << false;
    QTest::newRow("the result shown") << true;
  }
  void exportRefusesTheSchedulersFilesBeforeTheRun() {
    QFETCH(bool, tallied);
    TeamWindow w;
    if (tallied) w.dialog.RunTally();
    const auto writes = w.f.store.writes;
    // The group file's bytes before the export, to prove it was left untouched.
    const std::string bytes = ReadBytes(w.group);
    // The save dialog answers with the group file itself, which the tally reads.
    w.f.files.report = w.group;
    w.f.Find<QAction>("exportSummaryAction")->trigger();
    // Exactly one message, the refusal, so no run took place before it.
    QCOMPARE(w.dialog.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(w.dialog.messages[0].text)
                .endsWith("は集計に使うファイルなので上書きできません。"));
    QCOMPARE(ReadBytes(w.group), bytes);
    QCOMPARE(w.f.store.writes, writes);
    // The refusal comes before any run, so a window without a result still has none.
    QCOMPARE(w.Pane().Result() != nullptr, tallied);

    // Cancelled: nothing at all.
    w.dialog.messages.clear();
    w.f.files.report.reset();
    w.f.Find<QAction>("exportSummaryAction")->trigger();
    QVERIFY(w.dialog.messages.empty());
    QCOMPARE(w.f.store.writes, writes);
  }
};

// QTEST_MAIN gives the test a main that creates the application and runs every private slot,
// calling each _data function before its test.
QTEST_MAIN(ResultPaneTest)
#include "result_pane_test.moc"
