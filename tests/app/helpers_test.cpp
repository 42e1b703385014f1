/*
 * Checks small free functions of the window against exact expected values with QtTest. Most checks
 * are pairs: a slot ending in _data adds named columns and rows. QtTest then runs the slot of the
 * same name without that suffix once per row, and that slot reads the row's values with QFETCH.
 * The other slots each check one thing directly, such as a round trip or a resource.
 */
#include <QTest>
#include <QTimeZone>

#include <QImage>

#include "app/about_dialog.h"
#include "app/japanese_font.h"
#include "app/period_defaults.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "app/report_names.h"
#include "app/type_file_candidate.h"
#include "app/typed_date.h"
#include "data/cp932.h"

using namespace tallyer;

class HelpersTest : public QObject {
  Q_OBJECT

 private slots:
  void readTypedDate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("state");  // TypedDate::State
    QTest::addColumn<QDate>("date");
    // The enum is stored as a plain int so the column has a built-in type; the test slot casts the
    // result's state the same way before comparing.
    const int partial = static_cast<int>(TypedDate::State::kPartial);
    const int whole = static_cast<int>(TypedDate::State::kDate);
    const int none = static_cast<int>(TypedDate::State::kNoDate);
    const QDate feb15(2024, 2, 15);
    QTest::newRow("eight digits") << "20240215" << false << whole << feb15;
    // Seven digits stay partial even when finished: no date can be read, yet the text is not
    // rejected as kNoDate either.
    QTest::newRow("seven digits") << "2024021" << false << partial << QDate();
    QTest::newRow("seven digits, finished") << "2024021" << true << partial << QDate();
    QTest::newRow("slashes") << "2024/02/15" << false << whole << feb15;
    QTest::newRow("hyphens, short month") << "2024-2-15" << false << whole << feb15;
    QTest::newRow("kanji") << "2024年2月15日" << false << whole << feb15;
    QTest::newRow("kanji, no 日") << "2024年2月15" << false << whole << feb15;
    QTest::newRow("full-width") << "２０２４／２／１５" << false << whole << feb15;
    // A single day digit may still be followed by a second one, so it stays partial until finished
    // is true; the next row then reads it as 1 February.
    QTest::newRow("one-digit day grows") << "2024/2/1" << false << partial << QDate();
    QTest::newRow("one-digit day, finished") << "2024/2/1" << true << whole << QDate(2024, 2, 1);
    QTest::newRow("one-digit day with 日") << "2024年2月1日" << false << whole << QDate(2024, 2, 1);
    QTest::newRow("year and month only") << "2024/2/" << true << partial << QDate();
    // A day or month that cannot exist gives kNoDate, not kPartial, so typing more cannot save it;
    // the date is null in both cases.
    QTest::newRow("no such day") << "2025/2/30" << false << none << QDate();
    QTest::newRow("no such month") << "2025/13/01" << false << none << QDate();
    QTest::newRow("no such day, digits") << "20250230" << false << none << QDate();
    QTest::newRow("two separators") << "2024//" << false << none << QDate();
    QTest::newRow("short year") << "24/2/15" << false << none << QDate();
    QTest::newRow("three-digit month") << "2024/123" << false << none << QDate();
  }
  void readTypedDate() {
    QFETCH(QString, typed);
    QFETCH(bool, finished);
    QFETCH(int, state);
    QFETCH(QDate, date);
    const TypedDate read = ReadTypedDate(typed, finished);
    QCOMPARE(static_cast<int>(read.state), state);
    QCOMPARE(read.date, date);
  }

  void japaneseUiFontFamily_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");  // empty: the platform's default stays
    QTest::newRow("Windows 10") << QStringList{"Arial", "Meiryo", "Yu Gothic UI", "MS UI Gothic"}
                                << "Yu Gothic UI";
    QTest::newRow("Windows 7") << QStringList{"MS UI Gothic", "Meiryo"} << "Meiryo";
    QTest::newRow("Windows XP") << QStringList{"Tahoma", "MS UI Gothic"} << "MS UI Gothic";
    QTest::newRow("Wine on a Debian host")
        << QStringList{"Tahoma", "Noto Sans CJK JP"} << "Noto Sans CJK JP";
    // Case is ignored in the match, but the family comes back spelled as expected, so "meiryo"
    // gives "Meiryo".
    QTest::newRow("case as the database spells it") << QStringList{"meiryo"} << "Meiryo";
    // "Yu Gothic" is not "Yu Gothic UI", so no listed family matches and the empty result keeps
    // the platform font.
    QTest::newRow("no Japanese font") << QStringList{"Tahoma", "Yu Gothic"} << "";
  }
  void japaneseUiFontFamily() {
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    QCOMPARE(JapaneseUiFontFamily(installed), chosen);
  }

  // The text after the path's last dot becomes "type". In "/a.b/g" that dot is in a folder name,
  // so the file part is dropped and the result is "/a.type". Text with no ASCII dot, such as the
  // hint, gives no candidate.
  void typeFileCandidate_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("candidate");  // empty: none
    QTest::newRow("plain") << "/team/sales.group"
                           << "/team/sales.type";
    QTest::newRow("last dot counts") << "/data/g.old.group"
                                     << "/data/g.old.type";
    QTest::newRow("dot in a folder") << "/a.b/g"
                                     << "/a.type";
    QTest::newRow("Japanese name") << "/データ/営業部.group"
                                   << "/データ/営業部.type";
    QTest::newRow("backslashes") << "C:\\data\\g.old.group"
                                 << "C:\\data\\g.old.type";
    QTest::newRow("hint text") << "右のボタンをクリックして選択して下さい。"
                               << "";
    QTest::newRow("no dot at all") << "/team/sales"
                                   << "";
  }
  void typeFileCandidate() {
    QFETCH(QString, group);
    QFETCH(QString, candidate);
    const auto found = TypeFileCandidate(QStringToPath(group));
    if (candidate.isEmpty()) {
      QVERIFY(!found);
    } else {
      QVERIFY(found);
      // The expected text is given native separators because PathToQString returns them, so the
      // forward-slash rows also match on Windows.
      QCOMPARE(PathToQString(*found), QDir::toNativeSeparators(candidate));
    }
  }

  // Each name is the text before the group's last dot, an underscore, both dates as yyyyMMdd
  // joined by a hyphen, then the extension: "/data/g.old.group" gives
  // "g.old_20250101-20251231.csv". The hint, meaning no group, gives "Schedule.csv".
  void proposedReportName_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "/data/営業部.group"
                           << "営業部_20250101-20251231.csv";
    QTest::newRow("last dot counts") << "/data/g.old.group"
                                     << "g.old_20250101-20251231.csv";
    QTest::newRow("no extension") << "/data/team"
                                  << "team_20250101-20251231.csv";
    QTest::newRow("no group chosen") << "右のボタンをクリックして選択して下さい。"
                                     << "Schedule.csv";
  }
  void proposedReportName() {
    QFETCH(QString, group);
    QFETCH(QString, name);
    QCOMPARE(ProposedReportName(QStringToPath(group), QDate(2025, 1, 1), QDate(2025, 12, 31),
                                QStringLiteral("csv")),
             name);
  }

  void buildDateText_data() {
    QTest::addColumn<qint64>("epoch");
    QTest::addColumn<QString>("text");
    QTest::newRow("the epoch") << qint64(0) << "ビルド日：1970/01/01";
    // The two epochs differ by 86399 seconds, so they bracket one UTC day and must print the same
    // date.
    QTest::newRow("29 February, first second") << qint64(951782400) << "ビルド日：2000/02/29";
    QTest::newRow("29 February, last second") << qint64(951868799) << "ビルド日：2000/02/29";
    QTest::newRow("not known") << qint64(-1) << "";
  }
  void buildDateText() {
    QFETCH(qint64, epoch);
    QFETCH(QString, text);
    QCOMPARE(BuildDateText(epoch), text);
  }

  // The first date is tomorrow taken back one month, clamped to that month's end. On 15 June
  // tomorrow is 16 June, which gives 16 May. On 31 December it gives 1 December. On 30 March, 31
  // March goes back to a February with no 31st, so the result is 28 February.
  void defaultPeriod_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("first");
    const QTimeZone utc = QTimeZone::utc();
    QTest::newRow("mid month") << QDateTime(QDate(2005, 6, 15), QTime(10, 20, 30), utc)
                               << QDate(2005, 5, 16);
    QTest::newRow("tomorrow is a new year")
        << QDateTime(QDate(2005, 12, 31), QTime(23, 59, 59), utc) << QDate(2005, 12, 1);
    QTest::newRow("tomorrow is the 31st")
        << QDateTime(QDate(2005, 3, 30), QTime(8, 0), utc) << QDate(2005, 2, 28);
  }
  void defaultPeriod() {
    QFETCH(QDateTime, now);
    QFETCH(QDate, first);
    const DefaultPeriod period = MakeDefaultPeriod(now);
    QCOMPARE(ToQDateTime(period.firstDate), QDateTime(first, QTime(0, 0), QTimeZone::utc()));
    // The last day keeps the time of day, seconds included.
    QCOMPARE(ToQDateTime(period.lastDate), now);
  }

  void dateTimesConvertBothWays() {
    const DateTime value = DateTime::FromParts(2005, 6, 30, 23, 59, 58);
    const QDateTime shown = ToQDateTime(value);
    QCOMPARE(shown, QDateTime(QDate(2005, 6, 30), QTime(23, 59, 58), QTimeZone::utc()));
    QVERIFY(FromQDateTime(shown) == value);
    // An invalid value maps to an invalid one in both directions, not to some default date.
    QVERIFY(!ToQDateTime(DateTime{0.0, DateTime::kInvalid}).isValid());
    QVERIFY(!FromQDateTime(QDateTime()).IsValid());
  }

  void textsCrossTheEdgeAsCp932() {
    // The bytes come from a separate UTF-8 to CP932 conversion. The text mixes kanji, half-width
    // kana and a circled digit, so each range is crossed both ways.
    const std::string cp932 = Utf8ToCp932("会議ｶﾅ①");
    QCOMPARE(FromCp932(cp932), QStringLiteral("会議ｶﾅ①"));
    QCOMPARE(ToCp932(QStringLiteral("会議ｶﾅ①")), cp932);
  }

  void programIconIsBuiltIn() {
    ProgramIcon();  // registers the resources
    const QIcon icon = ProgramIcon();
    // Every size is there, drawn at its size, and no SVG support is needed.
    QCOMPARE(icon.availableSizes().size(), static_cast<qsizetype>(kProgramIconSizes.size()));
    for (const int size : kProgramIconSizes) {
      // Each size is also read straight from its own resource file, so a pixmap scaled from
      // another size would not pass.
      const QImage image(QStringLiteral(":/icons/tallyer-%1.png").arg(size));
      QCOMPARE(image.size(), QSize(size, size));
      QVERIFY(image.pixelColor(size / 2, size / 2).alpha() > 0);
      QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
    }
  }

  void pathsStayNative() {
    const QString name = QStringLiteral("/tmp/営業部 2005/チーム.group");
    const std::filesystem::path path = QStringToPath(name);
#ifdef _WIN32
    // UTF-16 on Windows, not the ANSI code page, with Windows' separators.
    const QString native = QDir::toNativeSeparators(name);
    // On Windows path::native() is a wide string, so comparing it with toStdWString checks the
    // UTF-16 form.
    QCOMPARE(path.native(), native.toStdWString());
    QCOMPARE(PathToQString(path), native);
#else
    QCOMPARE(path.native(), name.toStdString());  // UTF-8 on Linux, not CP932
    QCOMPARE(PathToQString(path), name);
#endif
  }
};

QTEST_MAIN(HelpersTest)
#include "helpers_test.moc"
