// What the window keeps while it is used: the loaded group through a failed
// open, the type colour file across starts, the folders of the exports, and
// the result through a new 内訳 or duration form; Return runs 集計.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "app/result_pane.h"
#include "app/result_table_model.h"
#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

const QString kHint = QStringLiteral("右のボタンをクリックして選択して下さい。");

QString TypeFileShown(DialogFixture& f) { return f.Find<QLineEdit>("typeFileEdit")->text(); }

// The first cell of the result table's first row.
QString FirstTime(DialogFixture& f) {
  const ResultTableModel& table = f.Pane().Table();
  return table.index(0, table.columnCount() - 1).data().toString();
}

void ChooseFormat(DialogFixture& f, int format) {
  auto* list = f.Find<QComboBox>("formatCombo");
  list->setCurrentIndex(format);
  emit list->activated(format);
}

}  // namespace

class KeptWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void aFailedOpenKeepsTheLoadedGroup() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    WriteBytes(f.dir / std::filesystem::u8path("壊れ.group"), std::string("\x01\x02\x03", 3));
    f.Open();
    QVERIFY(f.dialog->OpenGroup(team));
    const std::vector<std::string> keys = f.MemberKeys();
    QVERIFY(!f.dialog->OpenGroup(f.dir / std::filesystem::u8path("壊れ.group")));
    QCOMPARE(f.dialog->messages.size(), std::size_t{1});  // the reading's own message
    QCOMPARE(f.MemberKeys(), keys);
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), PathToQString(team));
    QVERIFY(f.dialog->statusBar()->currentMessage().contains(QStringLiteral("そのまま使います")));
    QCOMPARE(f.RecentPaths(), QStringList{PathToQString(team)});
    // The group kept is the one tallied.
    f.Find<QAbstractButton>("everyoneCheck")->click();
    f.dialog->RunTally();
    QVERIFY(f.Pane().Result());
    QCOMPARE(f.Pane().Result()->members.size(), std::size_t{3});

    // Without a group before, a failed open leaves none: nothing half-read is tallied.
    DialogFixture first;
    WriteBytes(first.dir / std::filesystem::u8path("壊れ.group"), std::string("\x01\x02\x03", 3));
    first.Open();
    QVERIFY(!first.dialog->OpenGroup(first.dir / std::filesystem::u8path("壊れ.group")));
    QCOMPARE(first.Find<QLineEdit>("groupPathEdit")->text(), kHint);
    QCOMPARE(first.Find<QListWidget>("memberList")->count(), 0);
  }

  void theTypeFileIsKeptWithTheMode() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    const auto other = f.dir / std::filesystem::u8path("別.type");
    WriteBytes(other, Utf8ToCp932("会議\t255,0,0\r\n"));
    f.Open();
    QCOMPARE(TypeFileShown(f), kHint);
    // None remembered: the one beside the group is found.
    f.dialog->OpenGroup(team);
    QCOMPARE(TypeFileShown(f), PathToQString(f.dir / std::filesystem::u8path("チーム") /
                                             std::filesystem::u8path("営業部.type")));
    WindowOptions byType;
    byType.mode = kModeType;
    ChooseInWindow(f, byType, team);
    f.Find<QLineEdit>("typeFileEdit")->setText(PathToQString(other));
    f.dialog->RunTally();
    QVERIFY(f.dialog->messages.empty());
    const QVariant stored = f.windowSettings.Value("TypeFilePath");
    QCOMPARE(stored.typeId(), QMetaType::QString);  // never a bool or a list
    QCOMPARE(stored.toString(), PathToQString(other));

    // The next start shows it, and the first 集計 in mode 3 runs.
    DialogFixture next;
    next.windowSettings = f.windowSettings;
    next.store = f.store;
    next.Open();
    QCOMPARE(TypeFileShown(next), PathToQString(other));
    next.dialog->OpenGroup(team);
    QCOMPARE(TypeFileShown(next), PathToQString(other));  // the remembered one stays
    next.dialog->RunTally();                              // everyone, as stored
    QVERIFY(next.dialog->messages.empty());
    QVERIFY(next.Pane().Result());
  }

  void saveDialogsStartWhereTheLastExportOfTheKindWent() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    std::filesystem::create_directories(f.dir / "csv");
    std::filesystem::create_directories(f.dir / "json");
    f.Open();
    f.dialog->OpenGroup(team);
    f.Find<QAbstractButton>("everyoneCheck")->click();
    QAction* json = f.Find<QAction>("exportJsonAction");

    f.files.csv = f.dir / "csv" / "a.csv";
    f.dialog->RunCsv();
    QCOMPARE(f.files.startFolder, team.parent_path());  // the first time: the group's
    f.files.report = f.dir / "json" / "a.json";
    json->trigger();
    QCOMPARE(f.files.startFolder, team.parent_path());  // another kind
    f.dialog->RunCsv();
    QCOMPARE(f.files.startFolder, f.dir / "csv");
    json->trigger();
    QCOMPARE(f.files.startFolder, f.dir / "json");
    // A cancelled dialog moves nothing.
    f.files.csv.reset();
    f.dialog->RunCsv();
    f.files.csv = f.dir / "b.csv";
    f.dialog->RunCsv();
    QCOMPARE(f.files.startFolder, f.dir / "csv");
  }

  void aNewBreakdownTalliesAgainAndANewFormReformats() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    f.Open();
    f.dialog->OpenGroup(team);
    auto* breakdown = f.Find<QComboBox>("breakdownCombo");
    breakdown->setCurrentIndex(3);  // 月別, before any result: nothing runs
    emit breakdown->activated(3);
    QVERIFY(!f.Pane().Result());
    f.Find<QAbstractButton>("everyoneCheck")->click();
    f.dialog->RunTally();
    QCOMPARE(f.Pane().Result()->settings.breakdownUnit, std::optional(PeriodUnit::kMonth));

    breakdown->setCurrentIndex(1);  // 日別
    emit breakdown->activated(1);
    QCOMPARE(f.Pane().Result()->settings.breakdownUnit, std::optional(PeriodUnit::kDay));
    QVERIFY(!f.Pane().OutOfDate());

    const QString minutes = FirstTime(f);
    const auto held = f.Pane().Result();
    f.dialog->progress.clear();
    ChooseFormat(f, 1);
    QVERIFY(FirstTime(f) != minutes);
    QCOMPARE(f.Pane().Result()->settings.durationFormat, 1);
    QVERIFY(f.dialog->progress.empty());  // formatted again, not tallied
    QVERIFY(!f.Pane().OutOfDate());
    // A result out of date for another change stays so.
    f.Find<QAbstractButton>("noTentativeCheck")->click();
    ChooseFormat(f, 0);
    QCOMPARE(FirstTime(f), minutes);
    QVERIFY(f.Pane().OutOfDate());
    QCOMPARE(held->settings.durationFormat, 0);
  }

  void returnRunsTally() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    f.Open();
    f.dialog->OpenGroup(team);
    f.Find<QAbstractButton>("everyoneCheck")->click();
    f.Find<QAbstractButton>("contentOnlyCheck")->click();
    auto* content = f.Find<QLineEdit>("contentTextEdit");
    content->setText(QStringLiteral("会議"));
    QTest::keyClick(content, Qt::Key_Return);
    QVERIFY(f.Pane().Result());
    QVERIFY(f.dialog->opened.empty());  // no report written
    QVERIFY(f.Find<QPushButton>("tallyButton")->isDefault());
    QVERIFY(!f.Find<QPushButton>("runHtmlButton")->isDefault());
  }

  void aBadPeriodSendsTheFocusToTheFirstDate() {
    DialogFixture f;
    const auto team = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    f.Open();
    f.dialog->OpenGroup(team);
    f.Find<QAbstractButton>("everyoneCheck")->click();
    f.dialog->show();
    QApplication::setActiveWindow(f.dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    f.Find<QWidget>("tallyButton")->setFocus();
    f.Find<QDateEdit>("firstDateEdit")->setDate(QDate(2005, 7, 1));
    f.dialog->RunTally();
    QCOMPARE(f.dialog->messages.back().text, std::string("日付範囲が不正です。"));
    QCOMPARE(QApplication::focusWidget(), f.Find<QWidget>("firstDateEdit"));
  }
};

QTEST_MAIN(KeptWorkTest)
#include "kept_work_test.moc"
