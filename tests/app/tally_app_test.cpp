/*
 * Tests CTallyApp and its INI-backed QtSettingsStore. The store cases cover defaults, writes
 * landing in the Property section at once, and non-numeric text. The start and exit cases show
 * that InitInstance only reads the band and ExitInstance writes it, and the report cases cover how
 * the HTML report folder is chosen. The remaining cases run Exec with the main window driven from
 * zero-delay timers. Each timer is queued before Exec is called, so it fires only once the event
 * loop runs and the window is visible, and closing the window lets Exec return. The in-memory
 * stores record every write in order, so a test can compare exactly what was stored and when.
 */
#include <unistd.h>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QWindow>

#include "app/qt_settings_store.h"
#include "app/qt_text.h"
#include "app/tally_app.h"
#include "app_test_support.h"
#include "scheduler_files/archive_writer.h"
#include "scheduler_files/temp_dir.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

// The window CTallyApp::Exec shows, once it is up.
CTallyDlg* MainWindow() {
  // Scans the top-level widgets for a visible CTallyDlg; the visibility check skips any instance
  // not yet shown or already hidden.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<CTallyDlg*>(widget); window && window->isVisible())
      return window;
  }
  // No such window is up; callers turn this into a QVERIFY failure.
  return nullptr;
}

}  // namespace

class TallyAppTest : public QObject {
  Q_OBJECT

 private slots:
  // An INI file that does not exist yet yields, for every key, the default passed in, including an
  // empty text default.
  void storeGivesDefaultsWhenEmpty() {
    TempDir dir;
    QtSettingsStore store(PathToQString(dir / "settings.ini"));
    QCOMPARE(store.ReadInt("Combo", 0), 0);
    QCOMPARE(store.ReadInt("Format", 3), 3);
    QCOMPARE(store.ReadText("time1", "200001011730"), std::string("200001011730"));
    QCOMPARE(store.ReadText("Cl", ""), std::string());
  }

  void storeWritesAtOnceIntoThePropertySection() {
    TempDir dir;
    const QString path = PathToQString(dir / "settings.ini");
    QtSettingsStore store(path);
    // Each write must reach the file at once: the raw QSettings reader below is opened while store
    // is still alive and has to see both values.
    store.WriteInt("Combo", 2);
    // The text is handed over as CP932 bytes; the raw read shows it lands in the INI file as
    // ordinary Unicode text, half-width katakana included.
    store.WriteText("Cl", Utf8ToCp932("会議ｶﾅ"));

    // Another reader sees the values while the first store is still open.
    QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Property/Combo")).toInt(), 2);
    QCOMPARE(raw.value(QStringLiteral("Property/Cl")).toString(), QStringLiteral("会議ｶﾅ"));
    // A second store on the same file reads the values back, and the text comes back in CP932 form
    // again.
    QtSettingsStore again(path);
    QCOMPARE(again.ReadInt("Combo", 0), 2);
    QCOMPARE(again.ReadText("Cl", ""), Utf8ToCp932("会議ｶﾅ"));
  }

  void aValueThatIsNoNumberReadsAsTheDefault() {
    TempDir dir;
    const QString path = PathToQString(dir / "settings.ini");
    {
      // The inner scope destroys raw before the store opens the file, and QSettings writes its
      // changes out when it is destroyed.
      QSettings raw(path, QSettings::IniFormat);
      raw.setValue(QStringLiteral("Property/Format"), QStringLiteral("abc"));
      raw.setValue(QStringLiteral("Property/Combo"), QStringLiteral("7"));
    }
    QtSettingsStore store(path);
    // Text that is not a number gives the default; the numeric string "7", although written as
    // text, still reads as 7.
    QCOMPARE(store.ReadInt("Format", 0), 0);
    QCOMPARE(store.ReadInt("Combo", 0), 7);  // stored values are taken as they are
  }

  void firstStartAndExitWithAnEmptyStore() {
    TempDir dir;
    // The program path below points into bin, which exists and is writable, so the report goes
    // beside the program.
    std::filesystem::create_directory(dir / "bin");
    MemorySettingsStore store;
    CTallyApp app(store);
    // InitInstance takes the program file path and the per-user data folder; with an empty store
    // the band falls back to 17:30 to 23:59 on 2000-01-01.
    app.InitInstance(dir / "bin" / "tallyer", dir / "data");
    QVERIFY(app.Values().bandStart == DateTime::FromParts(2000, 1, 1, 17, 30));
    QVERIFY(app.Values().bandEnd == DateTime::FromParts(2000, 1, 1, 23, 59));
    QCOMPARE(app.Values().htmlReportPath, dir / "bin" / "Planwell_Output.html");
    // Starting only reads the store.
    QVERIFY(store.writes.empty());

    // Exit writes exactly the two band keys, time1 before time2, as yyyyMMddHHmm text: 17:30 on
    // 2000-01-01 becomes 200001011730.
    app.ExitInstance();
    using Write = std::pair<std::string, std::string>;
    QCOMPARE(store.writes,
             (std::vector<Write>{{"time1", "200001011730"}, {"time2", "200001012359"}}));
  }

  void startReadsTheStoredBand() {
    TempDir dir;
    MemorySettingsStore store;
    // Stored band texts use the same twelve digits: 200506151230 is 2005-06-15 12:30, date
    // included.
    store.WriteText("time1", "200506151230");
    store.WriteText("time2", "200506151800");
    CTallyApp app(store);
    // Only the band is checked here, so the program folder need not exist.
    app.InitInstance(dir / "tallyer", dir / "data");
    QVERIFY(app.Values().bandStart == DateTime::FromParts(2005, 6, 15, 12, 30));
    QVERIFY(app.Values().bandEnd == DateTime::FromParts(2005, 6, 15, 18, 0));
  }

  // HtmlReportPath uses the program folder when it can write there, else the data folder, which it
  // creates; a folder that does not exist counts as not writable.
  void reportGoesToTheDataFolderWhenTheProgramFolderIsNotWritable() {
    TempDir dir;
    // u8path turns the UTF-8 literal into a path correctly on every platform, so the non-ASCII
    // folder name is tested as written.
    const auto data = dir / "data" / std::filesystem::u8path("Planwell 集計ツール");
    QCOMPARE(HtmlReportPath(dir / "no-such-folder", data), data / "Planwell_Output.html");
    QVERIFY(std::filesystem::is_directory(data));

    // Finding out leaves nothing behind in the program's folder.
    std::filesystem::create_directory(dir / "bin");
    // The probe that decides writability must leave no file behind in bin.
    QCOMPARE(HtmlReportPath(dir / "bin", data), dir / "bin" / "Planwell_Output.html");
    QVERIFY(std::filesystem::is_empty(dir / "bin"));

    // A folder without write permission (root may write anywhere, and on Windows the
    // read-only attribute of a folder binds nobody: nothing to see then).
    std::filesystem::create_directory(dir / "system");
    // Only the owner's write bit is removed, which is enough to stop a non-root owner on POSIX.
    std::filesystem::permissions(dir / "system", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
#ifdef _WIN32
    const bool writesAnywhere = true;
#else
    // An effective user id of 0 is root, whose writes ignore the permission bits, so the program
    // folder stays the answer.
    const bool writesAnywhere = geteuid() == 0;
#endif
    // Picks the folder the report should land in for this platform and user.
    const auto expected = writesAnywhere ? dir / "system" : data;
    QCOMPARE(HtmlReportPath(dir / "system", data), expected / "Planwell_Output.html");
  }

  void theWindowIsTheProgramsLife() {
    // Test mode points QStandardPaths at test locations, so a data folder the run creates stays
    // out of the real user folders.
    QStandardPaths::setTestModeEnabled(true);
    MemorySettingsStore store;
    MemoryWindowSettings windowSettings;
    ScriptedFileDialogs files;
    DiagnosticLog log("/nonexistent/zanbo.log");
    CTallyApp app(store);
    QString title;
    // Queued with zero delay, this runs only after Exec has entered its event loop and shown the
    // window; the click on closeButton ends the loop so Exec can return.
    QTimer::singleShot(0, this, [&] {
      CTallyDlg* window = MainWindow();
      QVERIFY(window);
      title = window->windowTitle();
      QVERIFY(store.writes.empty());  // nothing stored while the window is open
      window->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    });
    // Exec returns the event loop's exit code, 0 after a normal close.
    QCOMPARE(app.Exec(windowSettings, files, log, {QStringLiteral("tallyer")}), 0);
    QCOMPARE(title, QStringLiteral("Planwell 集計ツール"));
    // Beside the program, or in the per-user data folder when that is read-only.
    const std::filesystem::path report = app.Values().htmlReportPath;
    const auto folder = [](const QString& qtPath) { return QStringToPath(qtPath); };
    // The folder of the test binary may be read-only where the tests run, so either location is
    // accepted; the failure message prints the path actually chosen.
    QVERIFY2(report == folder(QCoreApplication::applicationDirPath()) / "Planwell_Output.html" ||
                 report == folder(QStandardPaths::writableLocation(
                               QStandardPaths::AppLocalDataLocation)) /
                               "Planwell_Output.html",
             qPrintable(PathToQString(report)));
    // The band reaches the store only after the window has closed, while the timer above saw it
    // still empty.
    QCOMPARE(store.ReadText("time1", ""), std::string("200001011730"));
    QCOMPARE(store.ReadText("time2", ""), std::string("200001012359"));
  }

  void theBandOfARunIsStoredAtExit() {
    DialogFixture f;
    f.files.group = f.dir / "g.group";
    WriteBytes(*f.files.group, GroupFileBuilder().Name("G").Add("A", "a").Build());
    f.files.csv = f.dir / "out.csv";
    CTallyApp app(f.store);
    app.InitInstance(f.dir / "tallyer", f.dir / "data");
    // The dialog works on the app's values directly, without Exec or an event loop.
    RecordingDialog dialog(app.Values(), f.store, f.windowSettings, f.files, f.log);
    dialog.Start(DialogFixture::FixedNow());
    dialog.ChooseGroup();
    // Checking everyoneCheck takes every member, so the run is not refused for an empty selection.
    dialog.findChild<QCheckBox*>(QStringLiteral("everyoneCheck"))->click();
    // bandOnlyCheck stays off, yet the edited band is still carried into the app's values by the
    // run.
    dialog.findChild<QTimeEdit*>(QStringLiteral("bandStartEdit"))->setTime(QTime(9, 0));
    dialog.findChild<QTimeEdit*>(QStringLiteral("bandEndEdit"))->setTime(QTime(18, 0));
    dialog.RunCsv();
    // The default "absent" coming back proves the run left time1 unwritten.
    QCOMPARE(f.store.ReadText("time1", "absent"), std::string("absent"));

    app.ExitInstance();
    // Only the time of day comes from the edits: the date stays 2000-01-01, so 09:00 gives
    // 200001010900.
    QCOMPARE(f.store.ReadText("time1", ""), std::string("200001010900"));
    QCOMPARE(f.store.ReadText("time2", ""), std::string("200001011800"));
  }

  // Every way the window can close, and the end of the session (logging out
  // ends the event loop), keeps the band and the window's size and place.
  void bandAndGeometryAreSavedHoweverTheWindowCloses_data() {
    QTest::addColumn<QString>("way");
    for (const char* way :
         {"終了 button", "ファイル > 終了", "Ctrl+Q", "close box", "session end"}) {
      // Each close path becomes one data row, named by the same string the test body compares.
      QTest::newRow(way) << QString::fromUtf8(way);
    }
  }
  void bandAndGeometryAreSavedHoweverTheWindowCloses() {
    QFETCH(QString, way);
    QStandardPaths::setTestModeEnabled(true);
    MemorySettingsStore store;
    MemoryWindowSettings windowSettings;
    ScriptedFileDialogs files;
    DiagnosticLog log("/nonexistent/zanbo.log");
    CTallyApp app(store);
    QTimer::singleShot(0, this, [&] {
      CTallyDlg* window = MainWindow();
      QVERIFY(window);
      // A size unlike any default, so that the second start can prove the geometry was restored.
      window->resize(720, 640);
      QApplication::setActiveWindow(window);
      // Waits until the window is active, so the key press of the Ctrl+Q row goes to it.
      QVERIFY(QTest::qWaitForWindowActive(window));
      if (way == "終了 button")
        window->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
      if (way == "ファイル > 終了")
        window->findChild<QAction*>(QStringLiteral("quitAction"))->trigger();
      if (way == "Ctrl+Q") QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
      // Closing the platform window goes the same way as the title bar's close box.
      if (way == "close box") window->windowHandle()->close();
      // A posted Quit event ends the event loop without closing the window first; band and
      // geometry must be saved all the same.
      if (way == "session end") QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
    });
    QCOMPARE(app.Exec(windowSettings, files, log, {QStringLiteral("tallyer")}), 0);
    using Write = std::pair<std::string, std::string>;
    // Whatever the path, the band pair is written exactly once, in the same order.
    QCOMPARE(store.writes,
             (std::vector<Write>{{"time1", "200001011730"}, {"time2", "200001012359"}}));
    QVERIFY(windowSettings.Value(QStringLiteral("WindowGeometry")).isValid());

    // The next start shows the window as it was left.
    QSize size;
    // A second Exec on the same stores must restore the geometry; its window records its size and
    // then closes itself.
    QTimer::singleShot(0, this, [&] {
      CTallyDlg* window = MainWindow();
      QVERIFY(window);
      size = window->size();
      window->close();
    });
    CTallyApp again(store);
    QCOMPARE(again.Exec(windowSettings, files, log, {QStringLiteral("tallyer")}), 0);
    QCOMPARE(size, QSize(720, 640));
  }

  // The program's own store: the written behaviour's values keep their names
  // in the section "Property"; the window adds its own beside them.
  void storedValuesKeepTheirNames() {
    QStandardPaths::setTestModeEnabled(true);
    TempDir dir;
    const QString ini = PathToQString(dir / "settings.ini");
    const auto group = dir / "g.group";
    WriteBytes(group, GroupFileBuilder().Name("G").Add("A", "a").Build());
    ScriptedFileDialogs files;
    files.csv = dir / "out.csv";
    DiagnosticLog log("/nonexistent/zanbo.log");
    {
      // The INI-backed store is passed to Exec below both as value store and as window settings,
      // which is why WindowGeometry lands in Property next to the other keys.
      QtSettingsStore store(ini);
      CTallyApp app(store);
      QTimer::singleShot(0, this, [&] {
        CTallyDlg* window = MainWindow();
        QVERIFY(window);
        window->findChild<QCheckBox*>(QStringLiteral("everyoneCheck"))->click();
        window->findChild<QDateEdit*>(QStringLiteral("firstDateEdit"))->setDate(QDate(2005, 6, 1));
        // RunCsv writes out.csv and then opens a modal box; its nested event loop is where the
        // next queued timer fires.
        window->RunCsv();
        window->close();
      });
      // Answers "出力しました。" from the box's own event loop.
      QTimer::singleShot(0, this, [] {
        // Inside that nested loop the active modal widget is the box; closing it lets RunCsv
        // return and the window close.
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
      });
      // The group path as second argument is loaded at start, and it ends up stored as
      // RecentGroup1.
      QCOMPARE(app.Exec(store, files, log, {QStringLiteral("tallyer"), PathToQString(group)}), 0);
    }
    // Opened after the store's scope has ended, so every value the run stored is in the file.
    QSettings raw(ini, QSettings::IniFormat);
    // Sorting makes the comparison independent of key order; the full list fails on any added,
    // missing or renamed key.
    QStringList names = raw.allKeys();
    names.sort();
    QCOMPARE(names, (QStringList{"Property/Capacity",       "Property/Cl",
                                 "Property/ClExclude",      "Property/ClMore",
                                 "Property/ColourExclude",  "Property/ColourOnly",
                                 "Property/Combo",          "Property/Everyone",
                                 "Property/Format",         "Property/Hankaku",
                                 "Property/NoTemp",         "Property/Overlap",
                                 "Property/RecentGroup1",   "Property/Same",
                                 "Property/String",         "Property/Time",
                                 "Property/TypeExclude",    "Property/TypeOnly",
                                 "Property/WindowGeometry", "Property/date1",
                                 "Property/date2",          "Property/time1",
                                 "Property/time2"}));
    // date1 holds the picked first date as yyyyMMdd, while time1 keeps the default band because
    // the band edits were never touched.
    QCOMPARE(raw.value("Property/date1").toString(), QStringLiteral("20050601"));
    QCOMPARE(raw.value("Property/Everyone").toInt(), 1);
    QCOMPARE(raw.value("Property/time1").toString(), QStringLiteral("200001011730"));
    QCOMPARE(raw.value("Property/RecentGroup1").toString(), PathToQString(group));
  }
};

// QTEST_MAIN creates the QApplication the widget tests need and runs every private slot as a test.
QTEST_MAIN(TallyAppTest)
#include "tally_app_test.moc"
