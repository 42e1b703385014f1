// Months whose files the run could not read whole, said in the window: the
// line above the result after 集計, and the status bar and the 出力しました。
// message after CSV書き出し and 実行.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

namespace fs = std::filesystem;

// What happens to the team's June file (the period: May to July 2005).
enum class June { kMissing, kCut, kFolder };

// Removes June's file and then leaves it missing, writes it back two bytes short, or puts a
// directory at its path.
void Damage(const fs::path& group, June june) {
  const fs::path path = MonthFilePath(group, 2005, 6);
  // Read before the removal, because the cut case rewrites the file from these bytes.
  const std::string bytes = ReadBytes(path);
  fs::remove(path);
  switch (june) {
    case June::kMissing:
      break;
    case June::kCut:
      WriteBytes(path, bytes.substr(0, bytes.size() - 2));
      break;
    case June::kFolder:
      fs::create_directory(path);
      break;
  }
}

// The team window over May to July 2005, everyone chosen, June damaged.
struct DamagedWindow {
  // Members are built in declaration order, so f must come first: group's initializer uses f.dir
  // and dialog's uses f.Open().
  DialogFixture f;
  fs::path group;
  RecordingDialog& dialog;

  explicit DamagedWindow(June june)
      : group(WriteTeam(f.dir / std::filesystem::u8path("チーム"))), dialog(f.Open()) {
    // The damage happens after the window opens but before the group is loaded and tallied.
    Damage(group, june);
    dialog.OpenGroup(group);
    WindowOptions options;
    // The period runs from May to July, so June lies inside it.
    options.firstDate = QDateTime(QDate(2005, 5, 1), QTime(0, 0), QTimeZone::utc());
    options.lastDate = QDateTime(QDate(2005, 7, 31), QTime(0, 0), QTimeZone::utc());
    // The returned command-line arguments are not used here; with no members given, everyone is
    // ticked.
    ChooseInWindow(f, options, group);
  }
  QLabel* Line() { return f.Find<QLabel>("unreadMonthsLabel"); }
};

}  // namespace

// Needed so that June can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(June)

class UnreadMonthsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void reasons_data() {
    QTest::addColumn<June>("june");
    QTest::addColumn<QString>("line");
    QTest::newRow("missing") << June::kMissing
                             << QStringLiteral("次の月のファイルがありません：2005年6月");
    QTest::newRow("cut") << June::kCut
                         << QStringLiteral(
                                "次の月のファイルは途中までしか読めませんでした：2005年6月");
    QTest::newRow("unreadable") << June::kFolder
                                << QStringLiteral("次の月のファイルを開けませんでした：2005年6月");
  }

  void reasons() {
    QFETCH(June, june);
    QFETCH(QString, line);
    DamagedWindow w(june);
    // isVisibleTo is checked against the dialog, so the answer does not depend on whether the
    // dialog itself is shown.
    QVERIFY(!w.Line()->isVisibleTo(&w.dialog));
    w.f.Find<QPushButton>("tallyButton")->click();
    // A damaged month raises no message box; only the line reports it.
    QVERIFY(w.dialog.messages.empty());
    QVERIFY(w.Line()->isVisibleTo(&w.dialog));
    QCOMPARE(w.Line()->text(), line);
  }

  void severalReasonsGiveALineEach() {
    DamagedWindow w(June::kFolder);
    // With May missing as well, the line gets one row per month, in month order, joined by a
    // newline.
    fs::remove(MonthFilePath(w.group, 2005, 5));
    w.f.Find<QPushButton>("tallyButton")->click();
    QCOMPARE(w.Line()->text(), QStringLiteral("次の月のファイルがありません：2005年5月\n"
                                              "次の月のファイルを開けませんでした：2005年6月"));
  }

  void aWholeRunHidesTheLineAgain() {
    DamagedWindow w(June::kMissing);
    w.f.Find<QPushButton>("tallyButton")->click();
    QVERIFY(w.Line()->isVisibleTo(&w.dialog));
    // An empty June file counts as read whole, so the next tally hides the line.
    WriteBytes(MonthFilePath(w.group, 2005, 6), "");
    w.f.Find<QPushButton>("tallyButton")->click();
    QVERIFY(!w.Line()->isVisibleTo(&w.dialog));
  }

  void csvAndRunSayItInTheStatusBarAndTheMessage() {
    DamagedWindow w(June::kCut);
    const QString line =
        QStringLiteral("次の月のファイルは途中までしか読めませんでした：2005年6月");
    w.f.files.csv = w.f.dir / "out.csv";
    w.f.Find<QPushButton>("runCsvButton")->click();
    QCOMPARE(w.dialog.messages.size(), std::size_t{1});
    // The unread-months line follows 出力しました。 after a newline.
    QCOMPARE(QString::fromStdString(w.dialog.messages[0].text),
             QStringLiteral("出力しました。\n") + line);
    // In the status bar, the line follows a full-width space.
    QVERIFY(w.f.Find<QLabel>("statusLabel")->text().endsWith(QStringLiteral("　") + line));

    // Cleared so that the check below can only pass if the HTML run writes the line again.
    w.f.Find<QLabel>("statusLabel")->clear();
    w.f.Find<QPushButton>("runHtmlButton")->click();
    QCOMPARE(w.dialog.messages.size(), std::size_t{1});  // the page opens instead
    QVERIFY(w.f.Find<QLabel>("statusLabel")->text().endsWith(QStringLiteral("　") + line));
  }
};

QTEST_MAIN(UnreadMonthsWindowTest)
#include "unread_months_window_test.moc"
