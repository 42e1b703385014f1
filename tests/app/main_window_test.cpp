// The main window's frame: menus, shortcuts, the status bar, and the groups
// that open themselves (argument, drop, recent groups).
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "app/qt_text.h"
#include "app_test_support.h"
#include "scheduler_files/archive_writer.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// Writes a group named "G" with one member, whose name is converted to CP932 and whose key is
// "key". It creates the parent folders first and returns the path, so a call can be passed
// straight to OpenGroup.
std::filesystem::path WriteGroup(const std::filesystem::path& path, const char* member) {
  std::filesystem::create_directories(path.parent_path());
  WriteBytes(path, GroupFileBuilder().Name("G").Add(Utf8ToCp932(member), "key").Build());
  return path;
}

// The member list's item texts in order, which the tests compare to tell which group is loaded.
QStringList Members(DialogFixture& f) {
  QStringList names;
  auto* list = f.Find<QListWidget>("memberList");
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

// Separators come back as "--", so an expected list shows where each separator sits as well as
// each item's text.
QStringList MenuTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
  }
  return texts;
}

// Drops `files` on `target` as a file manager does: enter, then drop.
bool Drop(QWidget* target, const QList<QUrl>& files) {
  // The drop is sent only when the enter event is accepted. A refused drag therefore returns false
  // without any drop, and true means both events were accepted.
  QMimeData data;
  data.setUrls(files);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QCoreApplication::processEvents();  // the group opens once the drop is over
  return drop.isAccepted();
}

// Reads the window's own status label, not QStatusBar::currentMessage.
QString Status(DialogFixture& f) { return f.Find<QLabel>("statusLabel")->text(); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void menusCarryTheirItemsAndShortcuts() {
    DialogFixture f;
    f.Open();
    QStringList titles;
    for (const QAction* action : f.dialog->menuBar()->actions()) titles << action->text();
    QCOMPARE(titles, (QStringList{"ファイル(&F)", "ヘルプ(&H)"}));
    QCOMPARE(MenuTexts(f.Find<QMenu>("fileMenu")),
             (QStringList{"グループを開く(&O)...", "最近使ったグループ(&R)", "--",
                          "レポート設定を開く(&L)...", "最近使ったレポート設定(&T)",
                          "レポート設定を保存(&S)...", "--", "書き出し(&W)", "--", "終了(&X)"}));
    QCOMPARE(MenuTexts(f.Find<QMenu>("helpMenu")), QStringList{"バージョン情報(&A)..."});
    QCOMPARE(f.Find<QAction>("openGroupAction")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(f.Find<QAction>("quitAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(f.Find<QAction>("exportCsvAction")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+E")));
    QVERIFY(!f.Find<QMenu>("recentMenu")->isEnabled());  // nothing loaded yet
    QVERIFY(!f.Find<QMenu>("recentSettingsMenu")->isEnabled());
    // The right-click menu keeps only the About box.
    QCOMPARE(f.dialog->contextMenuPolicy(), Qt::ActionsContextMenu);
    // With ActionsContextMenu the window's own actions form the right-click menu, so a list
    // holding only aboutAction means nothing else is shown there.
    QCOMPARE(f.dialog->actions(), QList<QAction*>{f.Find<QAction>("aboutAction")});
  }

  // Keys typed into the shown window, with the focus in each kind of control.
  void shortcutsWorkWhereverTheFocusIs_data() {
    // Five focus places times five shortcuts give 25 rows, plus three rows for a plain Return. The
    // effect column names the one visible result, and an empty effect means the keys must cause
    // none of them.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("effect");
    const QStringList places{"memberList", "firstDateEdit", "modeCombo", "contentTextEdit",
                             "runCsvButton"};
    for (const QString& place : places) {
      const QByteArray at = place.toLatin1();
      QTest::newRow(("Ctrl+Return in " + at).data())
          << place << QKeySequence(Qt::CTRL | Qt::Key_Return) << "html";
      QTest::newRow(("Ctrl+Enter in " + at).data())
          << place
          << QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))
          << "html";
      QTest::newRow(("Ctrl+E in " + at).data())
          << place << QKeySequence(Qt::CTRL | Qt::Key_E) << "csv";
      QTest::newRow(("Ctrl+O in " + at).data())
          << place << QKeySequence(Qt::CTRL | Qt::Key_O) << "group";
      QTest::newRow(("Ctrl+Q in " + at).data())
          << place << QKeySequence(Qt::CTRL | Qt::Key_Q) << "quit";
    }
    QTest::newRow("Return in the content field")
        << "contentTextEdit" << QKeySequence(Qt::Key_Return) << "tally";
    // Return tallies only from the content field; in the member list or a date edit it must change
    // nothing that is checked.
    QTest::newRow("Return in the member list")
        << "memberList" << QKeySequence(Qt::Key_Return) << "";
    QTest::newRow("Return in a date") << "firstDateEdit" << QKeySequence(Qt::Key_Return) << "";
  }
  void shortcutsWorkWhereverTheFocusIs() {
    QFETCH(QString, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, effect);
    DialogFixture f;
    f.files.group = WriteGroup(f.dir / "g.group", "田中");
    f.Open();
    f.dialog->OpenGroup(*f.files.group);
    // Everyone is ticked so that a tally or export has members and is not refused before its
    // effect can show.
    f.Find<QCheckBox>("everyoneCheck")->click();
    f.Find<QCheckBox>("contentOnlyCheck")->click();
    // The group path is cleared once the group is loaded, and Ctrl+O is then recognised by one
    // asked dialog with an empty proposed name.
    f.files.group.reset();
    f.dialog->show();
    QApplication::setActiveWindow(f.dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    QWidget* target = f.dialog->findChild<QWidget*>(focus);
    target->setFocus();

    QTest::keySequence(target, keys);
    const int asked = f.files.asked;
    // Each check is an equality with one effect, so every row also proves the other effects did
    // not happen. For "csv", asked is 1 and the proposed name ends in ".csv", while nothing is
    // opened, the window stays visible and no result exists.
    QCOMPARE(f.dialog->opened.size(), std::size_t(effect == "html" ? 1 : 0));
    QCOMPARE(asked == 1 && f.files.proposedName.endsWith(".csv"), effect == "csv");
    QCOMPARE(asked == 1 && f.files.proposedName.isEmpty(), effect == "group");
    QCOMPARE(!f.dialog->isVisible(), effect == "quit");
    QCOMPARE(f.Pane().Result() != nullptr, effect == "tally");
  }

  void statusBarSaysWhatWasWrittenWhere() {
    DialogFixture f;
    const auto group = WriteGroup(f.dir / "g.group", "田中");
    f.Open();
    f.dialog->OpenGroup(group);
    auto* folderButton = f.Find<QToolButton>("openFolderButton");
    QVERIFY(f.dialog->statusBar()->isVisibleTo(f.dialog.get()));
    // Before any run the label is empty and the folder button is hidden. isVisibleTo is used
    // because the window is not shown in this test.
    QCOMPARE(Status(f), QString());
    QVERIFY(!folderButton->isVisibleTo(f.dialog.get()));

    // A refused run (no member) writes nothing and says nothing there.
    f.dialog->RunHtml();
    QCOMPARE(Status(f), QString());

    f.Find<QCheckBox>("everyoneCheck")->click();
    f.dialog->RunHtml();
    // The page path is compared with native separators, as the status shows it.
    const QString page = QDir::toNativeSeparators(PathToQString(f.app.htmlReportPath));
    // The group has no month file for the default period (16 May to 15 June).
    const QString unread = QStringLiteral("　次の月のファイルがありません：2005年5月～2005年6月");
    // The status joins the time 10:20, the path written and, after a full-width space, the months
    // the group has no file for.
    QCOMPARE(Status(f), "10:20 集計結果を " + page + " に書き出しました。" + unread);
    QVERIFY(folderButton->isVisibleTo(f.dialog.get()));
    QCOMPARE(folderButton->text(), QStringLiteral("フォルダーを開く"));

    // With desktopOpens false the page cannot be opened. The status still ends with the month
    // note, but the message box text has neither the time nor the note.
    f.dialog->desktopOpens = false;
    f.dialog->RunHtml();
    QCOMPARE(Status(f), "10:20 集計結果を " + page +
                            " に書き出しましたが、ブラウザーで開けませんでした。" + unread);
    // Said in a box as well.
    QCOMPARE(QString::fromStdString(f.dialog->messages.back().text),
             "集計結果を " + page + " に書き出しましたが、ブラウザーで開けませんでした。");

    std::filesystem::create_directory(f.dir / "out");
    f.files.csv = f.dir / "out" / "a.csv";
    f.dialog->RunCsv();
    QCOMPARE(Status(f), "10:20 集計結果を " +
                            QDir::toNativeSeparators(PathToQString(*f.files.csv)) +
                            " に書き出しました。" + unread);
    // The button opens the folder of the last file written, which here is the CSV's folder and not
    // the HTML page's.
    folderButton->click();
    QCOMPARE(f.dialog->openedFolders, std::vector<std::filesystem::path>{f.dir / "out"});
  }

  void theFirstArgumentOpensItsGroup() {
    DialogFixture f;
    const auto remembered = WriteGroup(f.dir / "old" / "old.group", "古田");
    const auto given = WriteGroup(f.dir / "new" / "new.group", "新井");
    f.windowSettings.SetValue("RecentGroup1", PathToQString(remembered));
    f.Open();
    // A relative argument is taken from the current folder and remembered in full.
    const QString before = QDir::currentPath();
    QDir::setCurrent(PathToQString(f.dir / "new"));
    // The first element is the program name and only the next one is opened; the third, the
    // remembered group, is ignored.
    f.dialog->OpenStartGroup({"tallyer", "new.group", PathToQString(remembered)});
    // The current folder is restored at once, so the relative name cannot affect later steps.
    QDir::setCurrent(before);
    QCOMPARE(Members(f), QStringList{"新井"});
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), PathToQString(given));
    // The given group goes first, ahead of the one already remembered.
    QCOMPARE(f.RecentPaths(), (QStringList{PathToQString(given), PathToQString(remembered)}));
    QVERIFY(f.dialog->messages.empty());
  }

  // A missing or damaged group, however it is named, is told and leaves no
  // group loaded; it never joins the recent groups.
  void aGroupThatDoesNotLoadIsToldAndKeepsTheLoadedOne_data() {
    // Three ways times missing or damaged give six rows.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("damaged");
    for (const char* way : {"argument", "drop", "recent"}) {
      QTest::newRow((std::string(way) + ", missing").c_str()) << way << false;
      QTest::newRow((std::string(way) + ", damaged").c_str()) << way << true;
    }
  }
  void aGroupThatDoesNotLoadIsToldAndKeepsTheLoadedOne() {
    QFETCH(QString, way);
    QFETCH(bool, damaged);
    DialogFixture f;
    const auto good = WriteGroup(f.dir / "good.group", "古田");
    const auto bad = f.dir / "bad.group";
    // For a missing group no file is written at all; for a damaged one the file holds text that is
    // no group.
    if (damaged) WriteBytes(bad, "not a group");
    f.windowSettings.SetValue("RecentGroup1", PathToQString(bad));
    f.windowSettings.SetValue("RecentGroup2", PathToQString(good));
    f.Open();
    // The good group is loaded first so the check can show that a failure leaves it in place.
    f.dialog->OpenGroup(good);
    const QUrl badUrl = QUrl::fromLocalFile(PathToQString(bad));
    if (way == "argument") f.dialog->OpenStartGroup({"tallyer", PathToQString(bad)});
    if (way == "drop") QVERIFY(Drop(f.dialog.get(), {badUrl}));
    if (way == "recent") f.dialog->OpenRecentGroup(PathToQString(bad));

    QCOMPARE(f.dialog->messages.size(), std::size_t{1});
    const QString told = QString::fromStdString(f.dialog->messages[0].text);
    // The message must start with the path, then "を読めませんでした。" when damaged or "が見つかりません。" when
    // missing; QVERIFY2 prints the actual text when it does not.
    QVERIFY2(told.startsWith("ファイル " + PathToQString(bad) +
                             (damaged ? " を読めませんでした。" : " が見つかりません。")),
             qPrintable(told));
    QCOMPARE(Members(f), QStringList{"古田"});
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), PathToQString(good));
    // Chosen from the recent groups, a missing one leaves the list; a damaged one stays.
    const bool listed = way != "recent" || damaged;
    QCOMPARE(f.RecentPaths().contains(PathToQString(bad)), listed);
    QCOMPARE(f.RecentPaths().first(),
             PathToQString(good));  // a failed load is not moved up
  }

  void theLastGroupOpensAgainWhenItIsStillThere() {
    DialogFixture f;
    const auto last = WriteGroup(f.dir / "last.group", "最後");
    const auto older = WriteGroup(f.dir / "older.group", "以前");
    f.windowSettings.SetValue("RecentGroup1", PathToQString(last));
    f.windowSettings.SetValue("RecentGroup2", PathToQString(older));
    f.Open();
    // Only the program name is given, so RecentGroup1 is the group opened.
    f.dialog->OpenStartGroup({"tallyer"});
    QCOMPARE(Members(f), QStringList{"最後"});
    QVERIFY(f.dialog->messages.empty());

    // Gone since: nothing opens, nothing is said, the list stays.
    DialogFixture g;
    // gone.group is never written, so the one recent entry points at no file.
    g.windowSettings.SetValue("RecentGroup1", PathToQString(g.dir / "gone.group"));
    g.Open();
    g.dialog->OpenStartGroup({"tallyer"});
    QVERIFY(Members(g).isEmpty());
    QVERIFY(g.dialog->messages.empty());
    QCOMPARE(g.RecentPaths(), QStringList{PathToQString(g.dir / "gone.group")});
  }

  void droppingAGroupFileOpensIt() {
    DialogFixture f;
    // The upper-case ".GROUP" still counts as a group file when dropped, as the drop on the
    // content field below shows.
    const auto group = WriteGroup(f.dir / "g.GROUP", "田中");
    WriteBytes(f.dir / "notes.txt", "x");
    f.Open();
    const QUrl text = QUrl::fromLocalFile(PathToQString(f.dir / "notes.txt"));
    const QUrl groupUrl = QUrl::fromLocalFile(PathToQString(group));

    // A text file and a web address are both refused at enter, so no drop is sent and no group
    // loads.
    QVERIFY(!Drop(f.dialog.get(), {text}));
    QVERIFY(!Drop(f.dialog.get(), {QUrl(QStringLiteral("https://example.com/g.group"))}));
    QVERIFY(Members(f).isEmpty());

    // Over a text field too, where the name would otherwise be typed in.
    auto* content = f.Find<QLineEdit>("contentTextEdit");
    content->setEnabled(true);
    // With a text file and a group in one drop, the group opens and nothing is typed into the
    // field.
    QVERIFY(Drop(content, {text, groupUrl}));
    QCOMPARE(Members(f), QStringList{"田中"});
    QCOMPARE(content->text(), QString());
    QCOMPARE(f.RecentPaths(), QStringList{PathToQString(group)});

    // Another group is loaded first, so the drop onto the path field must visibly switch the
    // members back.
    f.dialog->OpenGroup(WriteGroup(f.dir / "other.group", "鈴木"));
    QVERIFY(Drop(f.Find<QLineEdit>("groupPathEdit"), {groupUrl}));
    QCOMPARE(Members(f), QStringList{"田中"});
  }

  void recentGroupsKeepTheLastFiveThatLoaded() {
    DialogFixture f;
    f.Open();
    std::vector<std::filesystem::path> groups;
    for (const char* name :
         {"g1.group", "g2.group", "g3.group", "g4.group", "g5.group", "g6.group"}) {
      groups.push_back(WriteGroup(f.dir / name, "田中"));
    }
    // Opening six groups in turn pushes g1 out of the five that are kept.
    for (const auto& group : groups) f.dialog->OpenGroup(group);
    f.dialog->OpenGroup(groups[2]);  // again: moves to the front, once
    WriteBytes(f.dir / "damaged.group", "not a group");
    QVERIFY(!f.dialog->OpenGroup(f.dir / "damaged.group"));  // never listed

    // g3 is first, then the rest newest first: g6, g5, g4, g2. g1 fell off, and the damaged file
    // never entered.
    const QStringList expected{PathToQString(groups[2]), PathToQString(groups[5]),
                               PathToQString(groups[4]), PathToQString(groups[3]),
                               PathToQString(groups[1])};
    QCOMPARE(f.RecentPaths(), expected);
    QCOMPARE(f.windowSettings.Value("RecentGroup1").toString(), expected[0]);
    QCOMPARE(f.windowSettings.Value("RecentGroup5").toString(), expected[4]);
    auto* menu = f.Find<QMenu>("recentMenu");
    QVERIFY(menu->isEnabled());
    QCOMPARE(menu->actions().size(), 5);
    // Each entry is "&" with its place counted from 1, a space, and the path with native
    // separators.
    QCOMPARE(menu->actions()[0]->text(), "&1 " + QDir::toNativeSeparators(expected[0]));

    // Chosen from the menu: opened, and moved to the front.
    menu->actions()[3]->trigger();
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), expected[3]);
    QCOMPARE(f.RecentPaths().first(), expected[3]);

    // One that has gone away is said to be missing and dropped from the list.
    std::filesystem::remove(groups[4]);
    f.dialog->messages.clear();
    QCoreApplication::processEvents();  // the old entries are deleted now
    const QString gone = QDir::toNativeSeparators(PathToQString(groups[4]));
    // The entry is found by its path because the menu was rebuilt in a new order.
    for (QAction* entry : menu->actions()) {
      if (entry->text().endsWith(gone)) entry->trigger();
    }
    QCOMPARE(f.dialog->messages.size(), std::size_t{1});
    QVERIFY(!f.RecentPaths().contains(PathToQString(groups[4])));
    QCOMPARE(menu->actions().size(), 4);
    // Four entries remain, and RecentGroup5 is removed from the settings rather than left holding
    // an old path.
    QVERIFY(!f.windowSettings.Value("RecentGroup5").isValid());
  }

  void fileDialogsStartInTheGroupsFolderAndProposeANamedCsv() {
    DialogFixture f;
    const auto group = WriteGroup(
        f.dir / std::filesystem::u8path("営業部") / std::filesystem::u8path("営業部.group"),
        "田中");
    f.Open();
    f.dialog->ChooseGroup();  // nothing chosen yet: Qt's own start
    // With no group loaded yet, the start folder is an empty path, which leaves the folder to Qt.
    QCOMPARE(f.files.startFolder, std::filesystem::path());
    f.dialog->OpenGroup(group);
    f.Find<QCheckBox>("everyoneCheck")->click();
    f.dialog->ChooseGroup();
    QCOMPARE(f.files.startFolder, f.dir / std::filesystem::u8path("営業部"));
    f.dialog->ChooseTypeFile();
    QCOMPARE(f.files.startFolder, f.dir / std::filesystem::u8path("営業部"));

    // These dates appear in the proposed name as 20250401-20260331, after the group file's base
    // name.
    f.Find<QDateEdit>("firstDateEdit")->setDate(QDate(2025, 4, 1));
    f.Find<QDateEdit>("lastDateEdit")->setDate(QDate(2026, 3, 31));
    f.dialog->RunCsv();
    QCOMPARE(f.files.startFolder, f.dir / std::filesystem::u8path("営業部"));
    QCOMPARE(f.files.proposedName, QStringLiteral("営業部_20250401-20260331.csv"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
