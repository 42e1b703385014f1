/*
 * Drives the main window through the choices a user makes, writes a CSV from it, then runs the
 * command-line program with the matching options and compares the two files byte for byte. Each
 * data row gives a mode index, members (empty meaning everyone), a last date, an optional time
 * band and content text, four flags and a format index. The test turns each of these into a widget
 * action and into a command-line switch. The window run must end with exactly one message, and its
 * CSV must pass two content checks before the comparison.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimeEdit>

#include "app/qt_text.h"
#include "app_test_support.h"
#include "team_files.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// Clicks the centre of the row's rectangle in the viewport, so selection goes through the list's
// own mouse handling rather than a programmatic select.
void ClickEntry(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

}  // namespace

// The window and the command line drive the same run: for the same options
// their CSV files must be identical.
class CsvMatchesCliTest : public QObject {
  Q_OBJECT

 private slots:
  // mode is the mode combo's index and reaches the command line as mode + 1. format is the same
  // number on both sides.
  void csvOfTheWindowEqualsTheCommandLines_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("members");  // none: everyone
    QTest::addColumn<QDateTime>("lastDate");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("ignoreCaseWidth");
    QTest::addColumn<bool>("noOverlap");
    QTest::addColumn<bool>("noTentative");
    QTest::addColumn<int>("format");
    // Both cut-offs fall on the same day, at midnight and at 18:00, so the time part of the last
    // date must reach --to in the yyyy-MM-ddTHH:mm form.
    const QDateTime june30(QDate(2005, 6, 30), QTime(0, 0), QTimeZone::utc());
    const QDateTime june30Evening(QDate(2005, 6, 30), QTime(18, 0), QTimeZone::utc());
    QTest::newRow("totals, everyone") << 0 << QStringList{} << june30 << ""
                                      << "" << false << false << false << false << 0;
    // This is the only row that sets noOverlap and noTentative, and the only one whose end is not
    // at midnight.
    QTest::newRow("totals, two members, no overlap")
        << 0 << QStringList{"tanaka", "山本"} << june30Evening << ""
        << "" << false << false << true << true << 1;
    // The band must be exactly HH:mm-HH:mm, because the window side reads the first five and the
    // last five characters.
    QTest::newRow("colours in a band") << 1 << QStringList{} << june30 << "09:00-12:00"
                                       << "" << false << false << false << false << 2;
    QTest::newRow("types of matching content") << 2 << QStringList{} << june30 << ""
                                               << "会議" << false << true << false << false << 3;
    QTest::newRow("contents, exact match") << 3 << QStringList{"tanaka", "suzuki"} << june30 << ""
                                           << "打合せ" << true << false << false << false << 0;
  }

  void csvOfTheWindowEqualsTheCommandLines() {
    QFETCH(int, mode);
    QFETCH(QStringList, members);
    QFETCH(QDateTime, lastDate);
    QFETCH(QString, band);
    QFETCH(QString, content);
    QFETCH(bool, exact);
    QFETCH(bool, ignoreCaseWidth);
    QFETCH(bool, noOverlap);
    QFETCH(bool, noTentative);
    QFETCH(int, format);

    // f.files holds the group and CSV paths the fixture gives the dialog, so window.csv and
    // cli.csv end up in the same folder.
    DialogFixture f;
    const auto group = WriteTeam(f.dir / std::filesystem::u8path("チーム"));
    f.files.group = group;
    f.files.csv = f.dir / "window.csv";
    RecordingDialog& dialog = f.Open();

    // The user's way through the window.
    dialog.ChooseGroup();
    auto* list = f.Find<QListWidget>("memberList");
    for (const QString& key : members) {
      // The key is matched after conversion to CP932, and its index in MemberKeys is the list row
      // to click. A key that is not found fails the test.
      const std::vector<std::string> keys = f.MemberKeys();
      const auto it = std::find(keys.begin(), keys.end(), ToCp932(key));
      QVERIFY(it != keys.end());
      ClickEntry(list, static_cast<int>(it - keys.begin()));
    }
    // With no members, the everyone box is clicked, which matches a command line with no --member.
    if (members.isEmpty()) f.Find<QCheckBox>("everyoneCheck")->click();
    f.Find<QDateEdit>("firstDateEdit")->setDate(QDate(2005, 6, 1));
    f.Find<QDateEdit>("lastDateEdit")->setDateTime(lastDate);
    auto* modes = f.Find<QComboBox>("modeCombo");
    modes->setCurrentIndex(mode);
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so it is
    // emitted by hand to run the window's mode handling.
    emit modes->activated(mode);
    // Type mode needs a type file: the window triggers the menu's first action, and the command
    // line below names 営業部.type.
    if (mode == kModeType) f.Find<QMenu>("typeFileMenu")->actions()[0]->trigger();
    if (!band.isEmpty()) {
      f.Find<QCheckBox>("bandOnlyCheck")->click();
      f.Find<QTimeEdit>("bandStartEdit")->setTime(QTime::fromString(band.left(5), "HH:mm"));
      f.Find<QTimeEdit>("bandEndEdit")->setTime(QTime::fromString(band.right(5), "HH:mm"));
    }
    if (!content.isEmpty()) {
      f.Find<QCheckBox>("contentOnlyCheck")->click();
      f.Find<QLineEdit>("contentTextEdit")->setText(content);
    }
    if (exact) f.Find<QCheckBox>("exactMatchCheck")->click();
    if (ignoreCaseWidth) f.Find<QCheckBox>("ignoreCaseWidthCheck")->click();
    if (noOverlap) f.Find<QCheckBox>("noOverlapCheck")->click();
    if (noTentative) f.Find<QCheckBox>("noTentativeCheck")->click();
    f.Find<QComboBox>("formatCombo")->setCurrentIndex(format);
    // Any error box would change the message count or text, so the window run must yield only the
    // one expected message.
    dialog.RunCsv();
    QCOMPARE(dialog.messages.size(), std::size_t{1});
    QCOMPARE(dialog.messages[0].text, std::string("出力しました。"));

    // The same options on the command line.
    QStringList args{PathToQString(group),
                     "--from",
                     "2005-06-01",
                     "--to",
                     lastDate.toString("yyyy-MM-ddTHH:mm"),
                     "--mode",
                     QString::number(mode + 1),
                     "--format",
                     QString::number(format),
                     "--csv",
                     PathToQString(f.dir / "cli.csv")};
    // Each member becomes its own --member pair.
    for (const QString& key : members) args << "--member" << key;
    if (mode == kModeType)
      args << "--type-file"
           << PathToQString(f.dir / std::filesystem::u8path("チーム") /
                            std::filesystem::u8path("営業部.type"));
    if (!band.isEmpty()) args << "--band" << band;
    if (!content.isEmpty()) args << "--content" << content;
    if (exact) args << "--exact";
    if (ignoreCaseWidth) args << "--ignore-case-width";
    if (noOverlap) args << "--no-overlap";
    if (noTentative) args << "--no-tentative";
    QProcess cli;
    // ForwardedChannels sends the program's output and errors to the test's own, so they show in
    // the test log.
    cli.setProcessChannelMode(QProcess::ForwardedChannels);
    cli.start(QStringLiteral(TALLYER_CLI_PROGRAM), args);
    // The wait is at most 120 seconds. A timeout fails before the exit code is read.
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);

    const std::string window = ReadBytes(f.dir / "window.csv");
    // Requiring 田中 and the absence of 隠れ means an empty or wrongly filtered window CSV cannot pass
    // just by equalling an equally wrong command-line file.
    QVERIFY(window.find(Utf8ToCp932("田中")) != std::string::npos);
    QVERIFY(window.find(Utf8ToCp932("隠れ")) == std::string::npos);
    QCOMPARE(window, ReadBytes(f.dir / "cli.csv"));
  }
};

QTEST_MAIN(CsvMatchesCliTest)
#include "csv_matches_cli_test.moc"
