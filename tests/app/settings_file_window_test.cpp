// Report settings files in the window: saved from its options, run by
// tallyer-cli --settings to the same bytes as the window's own exports, and
// opened back into the window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimeEdit>

#include "app/export_formats.h"
#include "app/save_settings_dialog.h"
#include "scheduler_files/archive_writer.h"
#include "team_files.h"
#include "window_options.h"

using namespace tallyer;
using namespace tallyer::testing;

namespace {

namespace fs = std::filesystem;

// The export item of each kind the window writes beside the command line.
struct KindItem {
  // option is the kind's command-line name, looked up with FindOutputKind and used in the window's
  // output file name; item is the object name of the window's export action.
  const char* option;
  const char* item;
};
// This order sets both the order of the saved outputs and the order the exports are compared in.
constexpr KindItem kKindItems[] = {{"csv", "exportCsvAction"},
                                   {"json", "exportJsonAction"},
                                   {"xlsx", "exportWorkbookAction"},
                                   {"report", "exportSummaryAction"}};

QStringList RecentSettings(DialogFixture& f) {
  // Collects the path stored in each recent-settings action, in menu order; the test expects the
  // newest first.
  QStringList paths;
  for (const QAction* entry : f.Find<QMenu>("recentSettingsMenu")->actions())
    paths << entry->data().toString();
  return paths;
}

}  // namespace

class SettingsFileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Outputs that say when they were made say the same instant.
    qputenv("SOURCE_DATE_EPOCH", "1738300000");
    // A fixed time zone keeps local-time text the same between the window and the command line
    // run.
    qputenv("TZ", "Asia/Tokyo");
  }

  void aSavedFileRunByTheCommandLineWritesTheWindowsExports_data() {
    QTest::addColumn<WindowOptions>("options");
    const auto with = [](auto change) {
      WindowOptions o;
      change(o);
      return o;
    };
    // June 2005 is 今月 on the window's day: saved as the preset.
    QTest::newRow("this month's types, two members") << with([](WindowOptions& o) {
      o.mode = kModeType;
      o.members = {"tanaka", "suzuki"};
      o.format = 1;
    });
    QTest::newRow("contents in a band by week, dates of its own") << with([](WindowOptions& o) {
      o.mode = kModeContent;
      o.firstDate = QDateTime(QDate(2005, 5, 30), QTime(0, 0), QTimeZone::utc());
      o.lastDate = QDateTime(QDate(2005, 7, 1), QTime(0, 0), QTimeZone::utc());
      o.band = "09:00-18:00";
      o.content = "会議";
      o.noTentative = true;
      o.by = "week";
    });
    QTest::newRow("colours by category and by month") << with([](WindowOptions& o) {
      o.mode = kModeColor;
      o.by = "month";
      o.byCategory = true;
    });
  }
  void aSavedFileRunByTheCommandLineWritesTheWindowsExports() {
    QFETCH(WindowOptions, options);
    DialogFixture f;
    const auto group = WriteTeam(f.dir / fs::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    QVERIFY(dialog.OpenGroup(group));
    // ChooseInWindow returns an empty list when the options could not be chosen.
    QVERIFY(!ChooseInWindow(f, options, group).isEmpty());

    // The outputs are named relative to this file's folder, so they end up under タスク/出力.
    const fs::path settings = f.dir / fs::u8path("タスク/月次.tallyer");
    fs::create_directories(settings.parent_path());
    f.files.settingsFile = settings;
    // One output per kind, each under 出力/ with that kind's default pattern.
    for (const KindItem& k : kKindItems) {
      const OutputKind* kind = FindOutputKind(k.option);
      f.files.settingsOutputs.push_back(
          {kind, QStringToPath(QStringLiteral("出力/") + DefaultOutputPattern(*kind))});
    }
    // Saving must show no message, and it puts the file first in the recent-settings menu.
    f.Find<QAction>("saveSettingsAction")->trigger();
    QCOMPARE(f.dialog->messages.size(), std::size_t{0});
    QCOMPARE(RecentSettings(f), QStringList{PathToQString(settings)});
    // The outputs' folder is made before the command line runs.
    fs::create_directories(settings.parent_path() / fs::u8path("出力"));
    // --today fixes the day the command line resolves the saved preset against.
    QVERIFY(!RunCli({"--settings", PathToQString(settings), "--today", "2005-06-15"}).isNull());

    // Expected stem of each command-line output: the group's stem, the first and last dates as
    // yyyyMMdd, and a dot. For the band row this gives "{stem}_20050530-20050701.", and the kind's
    // extension follows.
    const QString name = PathToQString(group.stem()) + "_" +
                         options.firstDate.toString("yyyyMMdd") + "-" +
                         options.lastDate.toString("yyyyMMdd") + ".";
    for (const KindItem& k : kKindItems) {
      const fs::path windowOut = f.dir / (std::string("window.") + k.option);
      // The report and CSV paths both point at this kind's file, so each export overwrites only
      // its own file.
      f.files.report = f.files.csv = windowOut;
      f.Find<QAction>(k.item)->trigger();
      const fs::path cliOut = settings.parent_path() / fs::u8path("出力") /
                              QStringToPath(name + KindText(FindOutputKind(k.option)->extension));
      QVERIFY2(fs::exists(cliOut), k.option);
      // QVERIFY2 names the kind, so a failure shows which export differed.
      QVERIFY2(ReadBytes(windowOut) == ReadBytes(cliOut), k.option);
    }
  }

  void openingAFileShowsItsGroupAndOptions() {
    DialogFixture f;
    const auto group = WriteTeam(f.dir / fs::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    // Paths relative to the file's folder, the period by name.
    const fs::path settings = f.dir / fs::u8path("月次.tallyer");
    // The group path is relative to the settings file's folder, the period is stored by preset
    // name, and no type file is given.
    WriteBytes(settings, R"({"version": 1, "group": "チーム/営業部.group",
      "period": {"preset": "last-month"}, "mode": 3, "members": ["suzuki", "山本"],
      "band": {"from": "08:30", "to": "17:00"},
      "content": {"text": "会議", "exact": false, "ignoreCaseWidth": true},
      "noTentative": true, "durationFormat": 2, "by": "week", "byCategory": true,
      "outputs": [{"kind": "xlsx", "target": "{group}.xlsx"}]})");
    f.files.settingsFile = settings;
    f.Find<QAction>("openSettingsAction")->trigger();
    QCOMPARE(dialog.messages.size(), std::size_t{0});

    QCOMPARE(f.Find<QLineEdit>("groupPathEdit")->text(), PathToQString(group));
    QCOMPARE(f.RecentPaths().first(), PathToQString(group));
    // The members come back as keys, with 山本 in CP932, in the file's order.
    QCOMPARE(f.MemberKeys(true), (std::vector<std::string>{"suzuki", Utf8ToCp932("山本")}));
    QVERIFY(!f.Find<QCheckBox>("everyoneCheck")->isChecked());
    // The last-month preset resolves to 1–31 May 2005 against the fixture's day.
    QCOMPARE(f.Find<QComboBox>("periodPresetCombo")->currentText(), "先月");
    QCOMPARE(f.Find<QDateEdit>("firstDateEdit")->date(), QDate(2005, 5, 1));
    QCOMPARE(f.Find<QDateEdit>("lastDateEdit")->date(), QDate(2005, 5, 31));
    // The file's "mode": 3 comes back as combo index kModeType.
    QCOMPARE(f.Find<QComboBox>("modeCombo")->currentIndex(), int(kModeType));
    // No type file in the file: the one beside the group is found.
    QCOMPARE(f.Find<QLineEdit>("typeFileEdit")->text(),
             PathToQString(group.parent_path() / fs::u8path("営業部.type")));
    QVERIFY(f.Find<QCheckBox>("bandOnlyCheck")->isChecked());
    QCOMPARE(f.Find<QTimeEdit>("bandStartEdit")->time(), QTime(8, 30));
    QCOMPARE(f.Find<QTimeEdit>("bandEndEdit")->time(), QTime(17, 0));
    QCOMPARE(f.Find<QLineEdit>("contentTextEdit")->text(), "会議");
    QVERIFY(f.Find<QCheckBox>("ignoreCaseWidthCheck")->isChecked());
    QVERIFY(!f.Find<QCheckBox>("exactMatchCheck")->isChecked());
    QVERIFY(f.Find<QCheckBox>("noTentativeCheck")->isChecked());
    // The file's durationFormat of 2 selects formatCombo index 2.
    QCOMPARE(f.Find<QComboBox>("formatCombo")->currentIndex(), 2);
    QCOMPARE(f.Pane().Breakdown(), std::optional<PeriodUnit>(PeriodUnit::kWeek));
    // byCategory true is shown as 分類別 in the view combo.
    QCOMPARE(f.Find<QComboBox>("viewCombo")->currentText(), "分類別");
    QCOMPARE(RecentSettings(f), QStringList{PathToQString(settings)});

    // Saved again, the file's outputs come ticked and its options return.
    const fs::path again = f.dir / fs::u8path("もう一度.tallyer");
    // The outputs given to the save are what tickedOutputs records, here the file's single xlsx
    // output.
    f.files.settingsFile = again;
    f.files.settingsOutputs = {{FindOutputKind("xlsx"), fs::u8path("{group}.xlsx")}};
    f.Find<QAction>("saveSettingsAction")->trigger();
    QCOMPARE(f.files.tickedOutputs.size(), std::size_t{1});
    QCOMPARE(f.files.tickedOutputs[0].kind, FindOutputKind("xlsx"));
    const auto reread = ReadReportSettings(again);
    QVERIFY(std::holds_alternative<ReportSettings>(reread));
    const ReportSettings& saved = std::get<ReportSettings>(reread);
    // The period is saved by its preset name rather than as the two dates the window shows.
    QCOMPARE(saved.period, ReportSettings::Period::kNamed);
    QCOMPARE(saved.named, NamedPeriod::kLastMonth);
    QCOMPARE(saved.settings.groupPath, group);
    QCOMPARE(saved.settings.selectedKeys,
             (std::vector<std::string>{"suzuki", Utf8ToCp932("山本")}));
    QCOMPARE(saved.settings.mode, int(kModeType));
    QVERIFY(saved.settings.contentOnly && saved.settings.ignoreCaseWidth);
    QCOMPARE(saved.settings.durationFormat, 2);
    QCOMPARE(saved.settings.breakdownUnit, std::optional<PeriodUnit>(PeriodUnit::kWeek));
    QVERIFY(saved.settings.byCategory);
    // The new file goes first and the opened one moves down.
    QCOMPARE(RecentSettings(f), (QStringList{PathToQString(again), PathToQString(settings)}));
  }

  void aFileThatCannotBeOpenedIsToldAndChangesNothing() {
    DialogFixture f;
    const auto group = WriteTeam(f.dir / fs::u8path("チーム"));
    RecordingDialog& dialog = f.Open();
    QVERIFY(dialog.OpenGroup(group));
    const fs::path settings = f.dir / "wrong.tallyer";
    // A mode of 7 makes the file fail to open.
    WriteBytes(settings, R"({"version": 1, "mode": 7})");
    f.files.settingsFile = settings;
    f.Find<QAction>("openSettingsAction")->trigger();
    // The one message names the "mode" key. The mode combo stays at kModeTotal and no recent
    // setting is added.
    QCOMPARE(dialog.messages.size(), std::size_t{1});
    QVERIFY(dialog.messages[0].text.find("\"mode\"") != std::string::npos);
    QCOMPARE(f.Find<QComboBox>("modeCombo")->currentIndex(), int(kModeTotal));
    QVERIFY(RecentSettings(f).isEmpty());

    // Nor is a settings file saved over a file the run reads.
    f.files.settingsFile = group;
    // The settings path here is the group file itself. Saving must show a second message and leave
    // the group's bytes unchanged, so its first byte is still not "{".
    f.Find<QAction>("saveSettingsAction")->trigger();
    QCOMPARE(dialog.messages.size(), std::size_t{2});
    QVERIFY(ReadBytes(group).substr(0, 1) != "{");
    // Nor one without members, which no run could take.
    f.files.settingsFile = f.dir / "nobody.tallyer";
    // With everyone unticked and no member chosen, saving shows a third message and writes no
    // file.
    f.Find<QCheckBox>("everyoneCheck")->setChecked(false);
    f.Find<QAction>("saveSettingsAction")->trigger();
    QCOMPARE(dialog.messages.size(), std::size_t{3});
    QVERIFY(!fs::exists(f.dir / "nobody.tallyer"));
  }

  void theSaveDialogTicksTheLastOutputsAndProposesPatterns() {
    const std::vector<SettingsOutput> last = {{FindOutputKind("json"), fs::u8path("a/{to}.json")}};
    // The dialog starts from the last outputs: json is ticked with its saved pattern.
    SaveSettingsDialog dialog(last);
    const auto* json = dialog.findChild<QCheckBox*>("output_json");
    const auto* csvPattern = dialog.findChild<QLineEdit*>("pattern_csv");
    QVERIFY(json->isChecked());
    QCOMPARE(dialog.findChild<QLineEdit*>("pattern_json")->text(), "a/{to}.json");
    // An unticked kind shows its default pattern, and its field is disabled until the kind is
    // ticked.
    QCOMPARE(csvPattern->text(), "{group}_{period}.csv");
    QVERIFY(!csvPattern->isEnabled());
    dialog.findChild<QCheckBox*>("output_csv")->setChecked(true);
    const std::vector<SettingsOutput> outputs = dialog.Outputs();
    QCOMPARE(outputs.size(), std::size_t{2});
    // Outputs follows the dialog's list order, csv before json, not the order in which they were
    // ticked.
    QCOMPARE(outputs[0].kind, FindOutputKind("csv"));  // in the list's order
    QCOMPARE(outputs[0].target, fs::u8path("{group}_{period}.csv"));
    QCOMPARE(outputs[1].target, fs::u8path("a/{to}.json"));
  }
};

QTEST_MAIN(SettingsFileWindowTest)
#include "settings_file_window_test.moc"
