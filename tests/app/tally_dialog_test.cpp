/*
 * Tests the main window CTallyDlg, mostly through DialogFixture. The fixture opens a dialog over
 * in-memory stores and scripted file choosers, records its messages, progress values and opened
 * files, and starts it at a fixed now of 2005-06-15 10:20:30. The cases cover the start state of
 * the controls read from the store and how the mode combo and check boxes show or enable other
 * controls. Others cover loading group files into the member list, the type file menu, the CSV and
 * HTML runs with what they store, and the window's buttons, texts and flags. Cases that need a
 * real modal box queue a zero-delay timer that answers it from the box's own event loop.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "app/qt_text.h"
#include "app_test_support.h"
#include "data/month_file.h"
#include "scheduler_files/archive_writer.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// The text both path edits show while nothing is chosen; comparing against it proves that no path
// was taken.
const QString kHint = QStringLiteral("右のボタンをクリックして選択して下さい。");

QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  // Builds the UTC value the pickers' dateTime results are compared with; the time parts default
  // to midnight.
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

// A group file with the given members; returns its path.
std::filesystem::path WriteGroup(const std::filesystem::path& path, const char* name,
                                 const std::vector<MemberRecord>& members) {
  GroupFileBuilder group;
  // The group name is converted with Utf8ToCp932 before it goes into the file, just as Member
  // converts name and key.
  group.Name(Utf8ToCp932(name));
  for (const auto& m : members) group.Add(m);
  WriteBytes(path, group.Build());
  // Returning the path lets one call both write the file and set files.group.
  return path;
}

MemberRecord Member(const char* name, const char* key, std::uint32_t flags = 0) {
  MemberRecord m;
  m.name = Utf8ToCp932(name);
  m.key = Utf8ToCp932(key);
  // flags is 0 unless the test passes CMember::kHidden or CMember::kDeleted, which mark members
  // the list must skip.
  m.flags = flags;
  return m;
}

QStringList ListTexts(const QListWidget* list) {
  QStringList texts;
  // Collects the shown texts in row order.
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Clicks an entry as the user does; in this list a click toggles its selection.
void ClickEntry(QListWidget* list, int row) {
  // visualItemRect is in viewport coordinates, so the click goes to the viewport at the centre of
  // the row, where the list takes its mouse events.
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

class TallyDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void firstStartShowsTheDefaults() {
    DialogFixture f;
    f.Open();
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Planwell 集計ツール"));
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), kHint);
    QCOMPARE(f.Find<QLineEdit>("typeFileEdit")->text(), kHint);
    QCOMPARE(f.Find<QListWidget>("memberList")->count(), 0);
    // With nothing stored, the band edits show the application's band values, date included.
    QCOMPARE(f.Find<QTimeEdit>("bandStartEdit")->dateTime(), Utc(2000, 1, 1, 17, 30));
    QCOMPARE(f.Find<QTimeEdit>("bandEndEdit")->dateTime(), Utc(2000, 1, 1, 23, 59));
    // From tomorrow one month back, at 00:00, to now.
    QCOMPARE(f.Find<QDateEdit>("firstDateEdit")->dateTime(), Utc(2005, 5, 16));
    QCOMPARE(f.Find<QDateEdit>("lastDateEdit")->dateTime(), Utc(2005, 6, 15, 10, 20, 30));
    // Every option box starts unchecked when the store holds no value for it.
    for (const char* name :
         {"everyoneCheck", "bandOnlyCheck", "contentOnlyCheck", "exactMatchCheck",
          "ignoreCaseWidthCheck", "noOverlapCheck", "noTentativeCheck"}) {
      QVERIFY2(!f.Find<QCheckBox>(name)->isChecked(), name);
    }
    QCOMPARE(f.Find<QComboBox>("modeCombo")->currentIndex(), 0);
    QCOMPARE(f.Find<QComboBox>("formatCombo")->currentIndex(), 0);
    QCOMPARE(f.Find<QLineEdit>("contentTextEdit")->text(), QString());
    QCOMPARE(f.Find<QProgressBar>("progressBar")->value(), 0);
    // Mode 0 with every option off; the type file row shows in every mode.
    QVERIFY(f.Find<QToolButton>("typeFileButton")->isVisibleTo(f.dialog.get()));
    QVERIFY(f.Find<QCheckBox>("noOverlapCheck")->isEnabled());
    // The band and content controls are disabled because their check boxes start off.
    QVERIFY(!f.Find<QTimeEdit>("bandStartEdit")->isEnabled());
    QVERIFY(!f.Find<QLineEdit>("contentTextEdit")->isEnabled());
    // memberList is enabled because everyoneCheck is off.
    QVERIFY(f.Find<QListWidget>("memberList")->isEnabled());
    // Starting reads the store and writes nothing.
    QVERIFY(f.store.writes.empty());
    QVERIFY(f.dialog->messages.empty());
  }

  void startShowsTheStoredOptions() {
    DialogFixture f;
    // Dates are stored as yyyyMMdd text.
    f.store.WriteText("date1", "20050601");
    f.store.WriteText("date2", "20050630");
    f.store.WriteText("Cl", Utf8ToCp932("会議"));
    // All seven option keys are set to 1, so every option box should start checked.
    for (const char* name :
         {"Everyone", "Time", "String", "Same", "Overlap", "Hankaku", "NoTemp"}) {
      f.store.WriteInt(name, 1);
    }
    f.store.WriteInt("Combo", 2);
    f.store.WriteInt("Format", 3);
    // The band is taken from the app's values, not from the store; a date other than 2000-01-01
    // shows that the edits keep the full date.
    f.app.bandStart = DateTime::FromParts(2003, 4, 5, 9, 0);
    f.app.bandEnd = DateTime::FromParts(2003, 4, 5, 18, 15);
    f.Open();

    QCOMPARE(f.Find<QDateEdit>("firstDateEdit")->dateTime(), Utc(2005, 6, 1));
    QCOMPARE(f.Find<QDateEdit>("lastDateEdit")->dateTime(), Utc(2005, 6, 30));
    QCOMPARE(f.Find<QLineEdit>("contentTextEdit")->text(), QStringLiteral("会議"));
    for (const char* name :
         {"everyoneCheck", "bandOnlyCheck", "contentOnlyCheck", "exactMatchCheck",
          "ignoreCaseWidthCheck", "noOverlapCheck", "noTentativeCheck"}) {
      QVERIFY2(f.Find<QCheckBox>(name)->isChecked(), name);
    }
    // A stored Format of 3 selects the last of the four formats.
    QCOMPARE(f.Find<QComboBox>("formatCombo")->currentIndex(), 3);
    // The band keeps the date it was stored with.
    QCOMPARE(f.Find<QTimeEdit>("bandStartEdit")->dateTime(), Utc(2003, 4, 5, 9, 0));
    QCOMPARE(f.Find<QTimeEdit>("bandEndEdit")->dateTime(), Utc(2003, 4, 5, 18, 15));
    // "Combo" 2 is the type mode: its file row shows, the overlap option is off limits.
    QCOMPARE(f.Find<QComboBox>("modeCombo")->currentIndex(), 2);
    for (const char* name : {"typeFileLabel", "typeFileEdit", "typeFileButton"}) {
      QVERIFY2(f.Find<QWidget>(name)->isVisibleTo(f.dialog.get()), name);
    }
    QVERIFY(!f.Find<QCheckBox>("noOverlapCheck")->isEnabled());
    // The member list is disabled because everyoneCheck starts checked.
    QVERIFY(!f.Find<QListWidget>("memberList")->isEnabled());
    // The band and exact-match controls are enabled because the boxes they depend on start
    // checked.
    QVERIFY(f.Find<QTimeEdit>("bandEndEdit")->isEnabled());
    QVERIFY(f.Find<QCheckBox>("exactMatchCheck")->isEnabled());
  }

  void pickersReadTheJapaneseWayWhateverTheLocale() {
    const QLocale before;
    // The default locale is US English only while Open runs and is put back right after, so the
    // pickers must fix their own locale and formats while they are being built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DialogFixture f;
    f.store.WriteText("date1", "20050601");
    f.Open();
    QLocale::setDefault(before);
    // The texts follow the yyyy/MM/dd and HH:mm display formats whatever the default locale was.
    QCOMPARE(f.Find<QDateEdit>("firstDateEdit")->text(), QStringLiteral("2005/06/01"));
    QCOMPARE(f.Find<QDateEdit>("lastDateEdit")->text(), QStringLiteral("2005/06/15"));
    QCOMPARE(f.Find<QTimeEdit>("bandStartEdit")->text(), QStringLiteral("17:30"));
    QCOMPARE(f.Find<QTimeEdit>("bandEndEdit")->text(), QStringLiteral("23:59"));
  }

  void storedValuesOutsideTheListsLeaveNoSelection() {
    DialogFixture f;
    f.store.WriteInt("Combo", 7);
    f.store.WriteInt("Format", -1);
    // Combo 7 and Format -1 lie outside the combos' index ranges, and month 13 is not a date.
    f.store.WriteText("date1", "20051350");  // no such month: the default shows
    f.Open();
    // -1 is the index QComboBox reports when nothing is selected.
    QCOMPARE(f.Find<QComboBox>("modeCombo")->currentIndex(), -1);
    QCOMPARE(f.Find<QComboBox>("formatCombo")->currentIndex(), -1);
    QCOMPARE(f.Find<QDateEdit>("firstDateEdit")->dateTime(), Utc(2005, 5, 16));
    // Loading such values reports nothing.
    QVERIFY(f.dialog->debugMessages.empty());

    // A click on a box with no mode selected is reported, and the mode becomes -1.
    f.Find<QCheckBox>("bandOnlyCheck")->click();
    QCOMPARE(f.dialog->debugMessages, std::vector<std::string>{"予期できないエラーです。"});
    QCOMPARE(f.Find<QComboBox>("modeCombo")->currentIndex(), -1);
  }

  void modeDecidesTypeRowAndOverlapOption_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("typeRowShown");
    QTest::addColumn<bool>("overlapEnabled");
    // Type names filter in every mode, so the type file row always shows.
    QTest::newRow("1. 合計時間") << 0 << true << true;
    QTest::newRow("2. 色別合計時間") << 1 << true << false;
    QTest::newRow("3. タイプ別合計時間") << 2 << true << false;
    QTest::newRow("4. 内容別合計時間") << 3 << true << false;
  }
  void modeDecidesTypeRowAndOverlapOption() {
    QFETCH(int, mode);
    QFETCH(bool, typeRowShown);
    QFETCH(bool, overlapEnabled);
    DialogFixture f;
    // The stored mode is 0 for the mode 2 row and 2 for all others.
    f.store.WriteInt("Combo", mode == 2 ? 0 : 2);  // start from another state
    f.Open();
    auto* combo = f.Find<QComboBox>("modeCombo");
    combo->setCurrentIndex(mode);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted by
    // hand to run the dialog's handler.
    emit combo->activated(mode);
    for (const char* name : {"typeFileLabel", "typeFileEdit", "typeFileButton"}) {
      QCOMPARE(f.Find<QWidget>(name)->isVisibleTo(f.dialog.get()), typeRowShown);
    }
    // Of the four modes only mode 0 leaves noOverlapCheck enabled.
    QCOMPARE(f.Find<QCheckBox>("noOverlapCheck")->isEnabled(), overlapEnabled);
    QCOMPARE(f.Find<QComboBox>("modeCombo")->currentIndex(), mode);
    // ignoreCaseWidthCheck stays enabled in every mode.
    QVERIFY(f.Find<QCheckBox>("ignoreCaseWidthCheck")->isEnabled());
  }

  void checkBoxesEnableTheirControls_data() {
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<bool>("enabledWhenChecked");
    QTest::newRow("time band") << "bandOnlyCheck"
                               << QStringList{"bandStartEdit", "bandEndEdit", "bandTildeLabel"}
                               << true;
    QTest::newRow("content") << "contentOnlyCheck"
                             << QStringList{"contentTextEdit", "exactMatchCheck"} << true;
    // everyoneCheck works the other way round: checked, it disables the member list.
    QTest::newRow("everyone") << "everyoneCheck" << QStringList{"memberList"} << false;
  }
  void checkBoxesEnableTheirControls() {
    QFETCH(QString, check);
    QFETCH(QStringList, controls);
    QFETCH(bool, enabledWhenChecked);
    DialogFixture f;
    f.Open();
    auto* box = f.dialog->findChild<QCheckBox*>(check);
    // Every box starts unchecked, so the first click checks it and the second unchecks it, and
    // each state is compared with the controls.
    for (bool checked : {true, false}) {
      box->click();
      QCOMPARE(box->isChecked(), checked);
      for (const QString& name : controls) {
        // For the band and content rows the controls are enabled exactly while the box is checked;
        // for everyoneCheck, exactly while it is unchecked.
        QCOMPARE(f.dialog->findChild<QWidget*>(name)->isEnabled(), checked == enabledWhenChecked);
      }
      // ignoreCaseWidthCheck stays enabled whichever box is toggled.
      QVERIFY(f.Find<QCheckBox>("ignoreCaseWidthCheck")->isEnabled());
    }
  }

  void choosingAGroupListsOnlyVisibleMembers() {
    DialogFixture f;
    // Of the four members, the hidden and the deleted one must be left out, so only tanaka and
    // suzuki list.
    const auto first =
        WriteGroup(f.dir / "first.group", "営業部",
                   {Member("田中", "tanaka"), Member("隠し", "hidden", CMember::kHidden),
                    Member("削除", "deleted", CMember::kDeleted), Member("鈴木", "suzuki")});
    const auto second =
        WriteGroup(f.dir / "second.group", "開発部",
                   {Member("佐藤", "sato"), Member("伊藤", "ito", CMember::kHidden)});
    f.Open();
    auto* list = f.Find<QListWidget>("memberList");

    f.files.group = first;
    // The button asks the scripted group chooser, which answers with files.group.
    f.Find<QToolButton>("chooseGroupButton")->click();
    QCOMPARE(ListTexts(list), (QStringList{"田中", "鈴木"}));
    QCOMPARE(f.MemberKeys(), (std::vector<std::string>{"tanaka", "suzuki"}));
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), PathToQString(first));
    // An entry is selected before the next group is loaded, to show that loading clears the
    // selection.
    ClickEntry(list, 1);
    QCOMPARE(list->selectedItems().size(), 1);

    f.files.group = second;
    f.dialog->ChooseGroup();
    QCOMPARE(ListTexts(list), QStringList{"佐藤"});
    QCOMPARE(f.MemberKeys(), std::vector<std::string>{"sato"});
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), PathToQString(second));
    QVERIFY(f.dialog->messages.empty());
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the busy cursor is gone

    // Cancelling the chooser changes nothing.
    f.files.group.reset();
    f.dialog->ChooseGroup();
    QCOMPARE(ListTexts(list), QStringList{"佐藤"});
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), PathToQString(second));
  }

  void anUnreadableGroupIsReportedAndKeepsTheLoadedOne() {
    DialogFixture f;
    const auto good = WriteGroup(f.dir / "good.group", "G", {Member("田中", "tanaka")});
    f.Open();
    f.files.group = good;
    f.dialog->ChooseGroup();
    // A path that does not exist fails to load; the list and the path edit keep the good group,
    // and exactly one message is recorded.
    f.files.group = f.dir / "missing.group";
    f.dialog->ChooseGroup();
    QCOMPARE(f.MemberKeys(), std::vector<std::string>{"tanaka"});
    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), PathToQString(good));
    QCOMPARE(f.dialog->messages.size(), std::size_t{1});
    // The wait cursor is removed on the failing path too.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // The real boxes, answered from their own event loop as the user would.
  void messageBoxesCarryTheirCaptionIconAndAnOrdinaryPointer() {
    DialogFixture f;
    // A plain CTallyDlg instead of the fixture's dialog, so that the real QMessageBoxes appear.
    CTallyDlg dialog(f.app, f.store, f.windowSettings, f.files, f.log);
    dialog.Start(DialogFixture::FixedNow());
    // What the answering timer saw of the box; cursor stays empty when no override cursor was set
    // while it showed.
    struct Seen {
      QString title, text;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      std::optional<Qt::CursorShape> cursor;
    };
    // Arms a zero-delay timer before the call that opens a box; the timer fires inside the box's
    // nested event loop, records the box and clicks Ok so that the call returns.
    const auto answer = [this](Seen& seen) {
      QTimer::singleShot(0, this, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed QVERIFY here returns only from the lambda, but the failure still counts against
        // the test.
        QVERIFY(box);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        if (const QCursor* cursor = QApplication::overrideCursor()) seen.cursor = cursor->shape();
        box->button(QMessageBox::Ok)->click();
      });
    };

    // A group file that is not there is reported while the file is being read:
    // the box must not show the wait cursor of that read.
    Seen missing;
    f.files.group = f.dir / "missing.group";
    answer(missing);
    dialog.ChooseGroup();
    QCOMPARE(missing.title, QStringLiteral("Planwell 集計ツール"));
    QCOMPARE(missing.text, QStringLiteral("ファイル ") + PathToQString(f.dir / "missing.group") +
                               QStringLiteral(" が見つかりません。"));
    QCOMPARE(missing.icon, QMessageBox::Warning);
    // The box may show with no override cursor or another one, just not the wait cursor, and after
    // it the cursor stack is empty.
    QVERIFY(missing.cursor != Qt::WaitCursor);
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Inside a longer read the wait cursor comes back after the box.
    Seen found;
    answer(found);
    // BeginBusy sets the wait cursor first, as an outer long task would; with no group loaded,
    // FindTypeFile then shows an Information box.
    dialog.BeginBusy();
    dialog.FindTypeFile();
    QVERIFY(found.cursor != Qt::WaitCursor);
    QCOMPARE(found.icon, QMessageBox::Information);
    // After the box the wait cursor is back, because BeginBusy's level is still open until
    // EndBusy.
    QVERIFY(QApplication::overrideCursor() &&
            QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    dialog.EndBusy();
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // No mode selected: the "Debug" box, without icon.
    auto* modes = dialog.findChild<QComboBox*>(QStringLiteral("modeCombo"));
    // Clearing the combo to -1 and calling ModeChanged directly reaches the case of no mode
    // selected.
    modes->setCurrentIndex(-1);
    Seen debug;
    answer(debug);
    dialog.ModeChanged();
    QCOMPARE(debug.title, QStringLiteral("Debug"));
    QCOMPARE(debug.text, QStringLiteral("予期できないエラーです。"));
    // The Debug box carries no icon, unlike the other two.
    QCOMPARE(debug.icon, QMessageBox::NoIcon);
  }

  void aClickTogglesAnEntryAndEveryoneKeepsTheSelection() {
    DialogFixture f;
    const auto group =
        WriteGroup(f.dir / "g.group", "G",
                   {Member("田中", "tanaka"), Member("鈴木", "suzuki"), Member("佐藤", "sato")});
    f.files.group = group;
    f.files.csv = f.dir / "out.csv";
    f.Open();
    f.dialog->ChooseGroup();
    auto* list = f.Find<QListWidget>("memberList");
    // Rows 0, 2 and 0 toggle the first entry on and off again, so only row 2, sato, stays
    // selected.
    ClickEntry(list, 0);
    ClickEntry(list, 2);
    ClickEntry(list, 0);  // a second click takes the entry back
    QCOMPARE(list->selectedItems().size(), 1);
    QVERIFY(list->item(2)->isSelected());

    // The run takes only the selected member, so MemberKeys(true) afterwards gives just sato.
    f.dialog->RunCsv();
    QCOMPARE(f.MemberKeys(true), std::vector<std::string>{"sato"});

    // Checking everyoneCheck disables the list without clearing its selection, so unchecking
    // brings the earlier choice back.
    f.Find<QCheckBox>("everyoneCheck")->click();
    QVERIFY(!list->isEnabled());
    QVERIFY(list->item(2)->isSelected());
    f.Find<QCheckBox>("everyoneCheck")->click();
    QVERIFY(list->isEnabled());
    QVERIFY(list->item(2)->isSelected());
  }

  void noMemberSelectedRefusesTheRun() {
    DialogFixture f;
    f.files.group = WriteGroup(f.dir / "g.group", "G", {Member("田中", "tanaka")});
    f.files.csv = f.dir / "out.csv";
    f.Open();
    f.dialog->ChooseGroup();
    // No entry is selected and everyoneCheck is off, so the run stops before it stores options or
    // writes out.csv.
    f.dialog->RunCsv();
    QCOMPARE(f.dialog->messages.size(), std::size_t{1});
    QCOMPARE(f.dialog->messages[0].text,
             std::string("集計対象とするメンバーが選択されていません。"));
    // The refusal is an exclamation message, not an information message.
    QVERIFY(f.dialog->messages[0].kind == MessageKind::kExclamation);
    QVERIFY(f.store.writes.empty());
    QVERIFY(!std::filesystem::exists(f.dir / "out.csv"));
  }

  void typeFileMenuHasTwoItemsInOrder() {
    DialogFixture f;
    f.Open();
    const auto actions = f.Find<QMenu>("typeFileMenu")->actions();
    // Exactly two actions: automatic search first, choosing by hand second.
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("対応するタイプ別色情報ファイルを自動で探す(&S)"));
    QCOMPARE(actions[1]->text(), QStringLiteral("自分で探す(&O)"));
  }

  void findTypeFileWithTheHintText() {
    DialogFixture f;
    f.Open();
    // The first action searches automatically; with no group chosen it only informs and leaves the
    // hint in place.
    f.Find<QMenu>("typeFileMenu")->actions()[0]->trigger();
    QCOMPARE(f.dialog->messages.size(), std::size_t{1});
    QCOMPARE(f.dialog->messages[0].text, std::string("グループファイルが指定されていません。"));
    QVERIFY(f.dialog->messages[0].kind == MessageKind::kInformation);
    QCOMPARE(f.Find<QLineEdit>("typeFileEdit")->text(), kHint);
  }

  void findTypeFileBesideTheGroup() {
    DialogFixture f;
    // The folder name carries a dot too, while the type file sought is the group file's own stem
    // with .type in the same folder.
    std::filesystem::create_directory(f.dir / std::filesystem::u8path("チーム.2005"));
    f.files.group = WriteGroup(
        f.dir / std::filesystem::u8path("チーム.2005") / std::filesystem::u8path("営業部.group"),
        "G", {Member("田中", "tanaka")});
    f.Open();
    f.dialog->ChooseGroup();

    // With no type file beside the group, the search informs and leaves the hint.
    f.dialog->FindTypeFile();  // no type file yet
    QCOMPARE(f.dialog->messages.size(), std::size_t{1});
    QCOMPARE(
        f.dialog->messages[0].text,
        std::string("このグループファイルに固有のタイプ別色情報ファイルは見つかりませんでした。"));
    QVERIFY(f.dialog->messages[0].kind == MessageKind::kInformation);
    QCOMPARE(f.Find<QLineEdit>("typeFileEdit")->text(), kHint);

    // The type file's content here is a single line; only its place and name matter to the search.
    WriteBytes(
        f.dir / std::filesystem::u8path("チーム.2005") / std::filesystem::u8path("営業部.type"),
        "nopalette\r\n");
    f.dialog->FindTypeFile();
    // A successful search adds no message: the count stays at the one from the first search.
    QCOMPARE(f.dialog->messages.size(), std::size_t{1});
    QCOMPARE(f.Find<QLineEdit>("typeFileEdit")->text(),
             PathToQString(f.dir / std::filesystem::u8path("チーム.2005") /
                           std::filesystem::u8path("営業部.type")));
  }

  void chooseTypeFileByHand() {
    DialogFixture f;
    f.Open();
    f.files.typeFile = f.dir / "own.type";
    // The second action asks the scripted chooser for a type file.
    f.Find<QMenu>("typeFileMenu")->actions()[1]->trigger();
    QCOMPARE(f.Find<QLineEdit>("typeFileEdit")->text(), PathToQString(f.dir / "own.type"));
    f.files.typeFile.reset();
    // With the chooser now cancelled, the path already shown stays.
    f.dialog->ChooseTypeFile();
    QCOMPARE(f.Find<QLineEdit>("typeFileEdit")->text(), PathToQString(f.dir / "own.type"));
  }

  void cancelledCsvSaveSavesAndWritesNothing() {
    DialogFixture f;
    f.files.group = WriteGroup(f.dir / "g.group", "G", {Member("田中", "tanaka")});
    f.Open();
    f.dialog->ChooseGroup();
    f.Find<QCheckBox>("everyoneCheck")->click();
    // everyoneCheck lets the run pass the member check; files.csv is unset, so the CSV chooser
    // answers as cancelled.
    f.Find<QPushButton>("runCsvButton")->click();
    QCOMPARE(f.files.asked, 2);  // the group, then the CSV file
    // A cancelled save stores nothing and records no message or progress.
    QVERIFY(f.store.writes.empty());
    QVERIFY(f.dialog->messages.empty());
    QVERIFY(f.dialog->progress.empty());
    // Counting the folder's entries proves that no CSV or other file was written beside the group.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(f.dir.Path()),
                           std::filesystem::directory_iterator()),
             1);  // only the group file
  }

  void runHtmlWritesAndOpensTheReport() {
    DialogFixture f;
    f.files.group = WriteGroup(f.dir / "g.group", "G", {Member("田中", "tanaka")});
    f.Open();
    f.dialog->ChooseGroup();
    f.Find<QCheckBox>("everyoneCheck")->click();
    f.Find<QPushButton>("runHtmlButton")->click();
    // The report is written at the app's htmlReportPath and opened exactly once.
    QCOMPARE(f.dialog->opened, std::vector<std::filesystem::path>{f.app.htmlReportPath});
    QVERIFY(f.dialog->messages.empty());
    QVERIFY(std::filesystem::file_size(f.app.htmlReportPath) > 0);
    // Between 10 and 30 the bar also moves after each month but the last; the
    // default period touches one month or two, depending on today.
    std::vector<int> steps = f.dialog->progress;
    // Drops the per-month steps strictly between 10 and 30, whose number depends on today, leaving
    // a fixed sequence.
    std::erase_if(steps, [](int p) { return p > 10 && p < 30; });
    // The sequence ends with 0, resetting the bar after the run, as the next line checks.
    QCOMPARE(steps, (std::vector<int>{0, 10, 30, 40, 45, 50, 55, 65, 90, 0}));
    QCOMPARE(f.Find<QProgressBar>("progressBar")->value(), 0);
    // The wait cursor is gone once the run ends.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void aRunStoresItsOptionsAndTheBandWaitsForExit() {
    DialogFixture f;
    f.files.group = WriteGroup(f.dir / "g.group", "G", {Member("田中", "tanaka")});
    f.files.csv = f.dir / "out.csv";
    f.Open();
    f.dialog->ChooseGroup();
    f.Find<QCheckBox>("everyoneCheck")->click();
    f.Find<QCheckBox>("bandOnlyCheck")->click();
    f.Find<QTimeEdit>("bandStartEdit")->setTime(QTime(9, 0));
    f.Find<QTimeEdit>("bandEndEdit")->setTime(QTime(18, 0));
    f.Find<QDateEdit>("firstDateEdit")->setDate(QDate(2005, 6, 1));
    f.Find<QDateEdit>("lastDateEdit")->setDate(QDate(2005, 6, 30));
    f.Find<QLineEdit>("contentTextEdit")->setText(QStringLiteral("会議"));
    // Index 1 of formatCombo is stored as Format 1.
    f.Find<QComboBox>("formatCombo")->setCurrentIndex(1);
    f.dialog->RunCsv();

    QCOMPARE(f.store.ReadText("date1", ""), std::string("20050601"));
    QCOMPARE(f.store.ReadText("date2", ""), std::string("20050630"));
    QCOMPARE(f.store.ReadText("Cl", ""), Utf8ToCp932("会議"));
    QCOMPARE(f.store.ReadInt("Everyone", -1), 1);
    QCOMPARE(f.store.ReadInt("Time", -1), 1);
    // String stays 0 because contentOnlyCheck was never clicked, yet the content text is stored as
    // Cl all the same.
    QCOMPARE(f.store.ReadInt("String", -1), 0);
    QCOMPARE(f.store.ReadInt("Format", -1), 1);
    // The band goes into the application's values; it is stored at exit only.
    QCOMPARE(f.store.ReadText("time1", "absent"), std::string("absent"));
    // The band keeps its 2000-01-01 date; only 09:00 and 18:00 come from the edits.
    QVERIFY(f.app.bandStart == DateTime::FromParts(2000, 1, 1, 9, 0));
    QVERIFY(f.app.bandEnd == DateTime::FromParts(2000, 1, 1, 18, 0));
    QCOMPARE(f.dialog->messages.size(), std::size_t{1});
    // The group has no month file: the message says the report lacks June.
    QCOMPARE(f.dialog->messages[0].text,
             std::string("出力しました。\n次の月のファイルがありません：2005年6月"));
    QVERIFY(f.dialog->messages[0].kind == MessageKind::kInformation);
  }

  void aboutBoxShowsNameAndVersion() {
    DialogFixture f;
    f.Open();
    QAction* about = f.Find<QAction>("aboutAction");
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("バージョン情報(&A)..."));
    // The action belongs to the dialog itself, and the ActionsContextMenu policy puts it on the
    // dialog's right-click menu.
    QVERIFY(f.dialog->actions().contains(about));
    QCOMPARE(f.dialog->contextMenuPolicy(), Qt::ActionsContextMenu);

    QString title, text, qt, built;
    // Answers the modal box from the event loop it runs, as the user would.
    QTimer::singleShot(0, this, [&] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box);
      title = box->windowTitle();
      auto* label = box->findChild<QLabel*>(QStringLiteral("versionLabel"));
      // versionLabel is null-checked, so a missing label shows up as a failed comparison at the
      // end.
      if (label) text = label->text();
      qt = box->findChild<QLabel*>(QStringLiteral("qtVersionLabel"))->text();
      built = box->findChild<QLabel*>(QStringLiteral("buildDateLabel"))->text();
      auto* ok = box->findChild<QPushButton*>(QStringLiteral("okButton"));
      // Clicks okButton when it exists, else closes the box, so the modal loop ends either way.
      if (ok)
        ok->click();
      else
        box->close();
    });
    about->trigger();
    QCOMPARE(title, QStringLiteral("バージョン情報"));
    // qVersion gives the Qt version the program runs on, not the one it was built with.
    QCOMPARE(qt, QStringLiteral("Qt ") + qVersion());  // the Qt it runs on
    // This build came from a commit (or SOURCE_DATE_EPOCH): its date is known.
    QVERIFY2(QRegularExpression(QStringLiteral("^ビルド日：\\d{4}/\\d{2}/\\d{2}$"))
                 .match(built)
                 .hasMatch(),
             qPrintable(built));
    QCOMPARE(text, QStringLiteral("Planwell 集計ツール ver 2.0.0"));
  }

  void aMainWindowWhoseDefaultIsTallyThatEscDoesNotClose() {
    DialogFixture f;
    f.Open();
    f.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
    // Only tallyButton is the default button, and no button is auto-default, so focus moving to a
    // button never makes it the default.
    for (QPushButton* button : f.dialog->findChildren<QPushButton*>()) {
      QVERIFY2(
          button->isDefault() == (button->objectName() == "tallyButton") && !button->autoDefault(),
          qPrintable(button->objectName()));
    }
    const Qt::WindowFlags flags = f.dialog->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // A window with no parent widget is a top-level window of its own.
    QVERIFY(f.dialog->isWindow() && f.dialog->parentWidget() == nullptr);  // in the task bar
    QVERIFY(f.dialog->minimumSize() != f.dialog->maximumSize());           // resizable
    // contentTextEdit is enabled by hand, because a disabled widget cannot take focus.
    f.Find<QLineEdit>("contentTextEdit")->setEnabled(true);
    for (const char* name : {"memberList", "contentTextEdit", "runHtmlButton"}) {
      f.Find<QWidget>(name)->setFocus();
      // Esc is sent to each focused widget in turn, and the window must still be visible after
      // each.
      QTest::keyClick(f.Find<QWidget>(name), Qt::Key_Escape);
      QVERIFY2(f.dialog->isVisible(), name);
    }
  }

  void closeEndsTheWindow() {
    DialogFixture f;
    f.Open();
    f.dialog->show();
    // A click on closeButton hides the window.
    f.Find<QPushButton>("closeButton")->click();
    QVERIFY(!f.dialog->isVisible());
  }

  void controlsCarryTheirTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The row names are the object names, so the test body finds each control by its row's name.
    const auto row = [](const char* name, const char* text) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
    };
    row("groupLabel", "グループ：");
    row("chooseGroupButton", "...");
    row("membersLabel", "集計対象メンバー：");
    row("multiSelectLabel", "※複数選択可");
    row("everyoneCheck", "全てのメンバーを対象とする(&E)");
    row("periodLabel", "集計期間：");
    row("periodTildeLabel", "～");
    row("modeLabel", "集計モード：");
    row("typeFileLabel", "タイプ別色情報ファイル：");
    row("typeFileButton", "...");
    row("bandOnlyCheck", "次の時間帯に含まれる部分のみを集計");
    row("bandTildeLabel", "～");
    row("contentOnlyCheck", "次の文字列を含むスケジュールのみ集計");
    row("exactMatchCheck", "（「含む」でなくて）完全一致したものだけ");
    row("ignoreCaseWidthCheck", "大文字・小文字・全角・半角を区別しない");
    row("noOverlapCheck",
        "スケジュールの重複している時間を重複集計しない\n（延べ合計時間にしない） (&O)");
    row("noTentativeCheck", "仮登録は集計しない(&T)");
    row("formatLabel", "結果の表示形式：");
    row("runHtmlButton", "実行");
    row("runCsvButton", "CSV書き出し");
    row("closeButton", "終了");
  }
  void controlsCarryTheirTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    DialogFixture f;
    f.Open();
    // Labels and buttons alike are found as QObject; anything that is not a QLabel is read as a
    // QAbstractButton, which covers the check boxes and tool buttons too.
    QObject* control = f.dialog->findChild<QObject*>(name);
    QVERIFY(control);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), text);
    } else {
      QCOMPARE(qobject_cast<QAbstractButton*>(control)->text(), text);
    }
  }

  void listsCarryTheirItems() {
    DialogFixture f;
    f.Open();
    const auto items = [](const QComboBox* combo) {
      QStringList texts;
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
      return texts;
    };
    QCOMPARE(items(f.Find<QComboBox>("modeCombo")),
             (QStringList{"1. 合計時間", "2. 色別合計時間", "3. タイプ別合計時間",
                          "4. 内容別合計時間"}));
    QCOMPARE(items(f.Find<QComboBox>("formatCombo")),
             (QStringList{"hh時間mm分", "hh:mm", "mm分", "mm"}));
    auto* list = f.Find<QListWidget>("memberList");
    // MultiSelection is what makes a plain click toggle an entry, which ClickEntry relies on.
    QCOMPARE(list->selectionMode(), QAbstractItemView::MultiSelection);
    QVERIFY(!list->isWrapping());  // one column at every size, scrolled
    QCOMPARE(list->flow(), QListView::TopToBottom);
    QVERIFY(!list->isSortingEnabled());
    auto* picker = f.Find<QDateEdit>("firstDateEdit");
    QVERIFY(picker->calendarPopup());
    QCOMPARE(picker->displayFormat(), QStringLiteral("yyyy/MM/dd"));
    // The calendar popup is Japanese whatever the default locale is.
    QCOMPARE(picker->locale().language(), QLocale::Japanese);
    QCOMPARE(f.Find<QTimeEdit>("bandStartEdit")->displayFormat(), QStringLiteral("HH:mm"));
    // The progress values recorded in the HTML run stay within this 0 to 100 range.
    QCOMPARE(f.Find<QProgressBar>("progressBar")->maximum(), 100);
  }
};

// QTEST_MAIN creates the QApplication and runs every private slot, data rows included.
QTEST_MAIN(TallyDialogTest)
#include "tally_dialog_test.moc"
