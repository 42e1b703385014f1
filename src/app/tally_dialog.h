#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/chosen_figure.h"
#include "app/recent_groups.h"

#include "run/app_values.h"
#include "run/report_settings.h"
#include "run/run.h"
#include "run/run_host.h"
#include "tally/tally_context.h"
#include "tally/unread_months.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QUrl;

namespace Ui {
class OptionsForm;
}

namespace tallyer {

class DiagnosticLog;
class FileDialogs;
class PeriodChooser;
class ResultPane;
struct OutputKind;
class SettingsStore;
class WindowSettings;

// The program's main window: gathers the options of a run, lists the members
// of the chosen group, finds or picks the type colour file, shows the progress
// of a run and starts the HTML and CSV reports; its status bar tells where the
// last report went. It is also the user interface the core reports to
// (messages, progress, busy cursor, opening the page). Everything runs on the
// GUI thread; a run blocks the window until it ends.
class CTallyDlg : public QMainWindow, public RunHost {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  CTallyDlg(AppValues& app, SettingsStore& store, WindowSettings& windowSettings,
            FileDialogs& files, DiagnosticLog& log, QWidget* parent = nullptr);
  ~CTallyDlg() override;

  // The local time; tests fix it.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Restores the stored options and the window's size and place into the
  // window; `now` gives the default period.
  void Start(const QDateTime& now);
  // After the window is shown: opens the group named by the first argument
  // after the program's name, else the last group that loaded, if it is still there.
  void OpenStartGroup(const QStringList& arguments);
  // Stores the window's size and place.
  void SaveWindowState();

  // Reads the group into the member list; true when it loaded. A group that
  // loads becomes the first of the recent groups; one that does not keeps the
  // group loaded before (or none), and the status bar says so.
  bool OpenGroup(const std::filesystem::path& path);

  // The operations behind the controls.
  void ModeChanged();
  void ChooseGroup();
  void OpenRecentGroup(const QString& path);
  // ファイル > レポート設定を保存: the window's options, the 内訳 and the
  // outputs chosen in the dialog, in a file that tallyer-cli --settings runs.
  void SaveReportSettings();
  // ファイル > レポート設定を開く: a settings file's group and options shown
  // in the window.
  void OpenReportSettings();
  void OpenRecentSettings(const QString& path);
  // Opens the file's group and shows its options; false (the message shown)
  // when the file cannot be read. A file read becomes the first of the recent
  // settings files.
  bool LoadReportSettings(const std::filesystem::path& path);
  void FindTypeFile();
  void ChooseTypeFile();
  void RunHtml();
  void RunCsv();
  // 集計: the run without a report, its result shown in the result pane.
  void RunTally();
  // ファイル > 書き出し: the result shown (tallied first when there is none or
  // it is out of date) written to a file the user chooses.
  void Export(const OutputKind& kind);
  // 明細: the entries behind a figure of the shown result, tallied again.
  void ShowEntries(const ChosenFigure& figure);
  void ShowAbout();

  // RunHost.
  void ShowMessage(const std::string& text, MessageKind kind) override;
  void ShowDebugMessage(const std::string& text) override;
  void BeginBusy() override;
  void EndBusy() override;
  void SetProgress(int position) override;
  bool OpenDocument(const std::filesystem::path& path) override;

 protected:
  // Hands a file or folder to the desktop (the browser, the file manager);
  // false when nothing could take it.
  virtual bool OpenWithDesktop(const QUrl& url);

  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildStatusBar();
  void ShowRecentGroups();
  // Return in the group field: the path typed there loads; one that does not
  // leaves the group loaded, and its path, as they were.
  void OpenTypedGroup();
  // The group field shows the group loaded, or the hint in grey.
  void ShowGroupPath();
  void ShowGroupHint();
  void GroupFieldEvent(QEvent* event);
  void ShowRecentSettings();
  // Lists `paths` in `menu`, each opened with `open`.
  void FillRecentMenu(QMenu* menu, const QStringList& paths,
                      void (CTallyDlg::*open)(const QString&));
  // Selects the members of `keys` in the list.
  void SelectMembers(const std::vector<std::string>& keys);
  // `unread`: the months of the run whose files could not be read whole.
  void ShowWritten(const std::filesystem::path& path, bool openedInBrowser,
                   const std::vector<UnreadMonths>& unread);
  void OpenReportFolder();
  void ShowSettings(const TallySettings& fallback);
  void ReadControls();
  void ApplyEnablingRules(int mode);
  // The content, colour and type filters in one line, in the 内容の一致 box.
  void ShowFilterSummary();
  // 絞り込み…: the dialog of the texts, colours and types to keep and drop.
  void ChooseFilters();
  void ShowTypeFileMenu();
  std::vector<std::string> SelectedKeys() const;
  // Tells the user when no group is loaded; true when one is.
  bool GroupLoaded();
  // Tallies with the settings read from the controls and shows the result;
  // false when the run refused.
  bool Tally();
  // The shown result tallied again with its entries; null when the run refused.
  std::shared_ptr<TallyResult> TallyEntries(const TallyResult& shown);
  // Marks the shown result out of date whenever an option changes; a new
  // 内訳 tallies again, a new duration form re-formats the result held.
  void WatchOptions();
  void BreakdownChanged();
  // Keeps the type colour file when the run saved the options; a refused
  // period sends the focus to its first date.
  void AfterRun(RunOutcome outcome);
  // After a run that saved the options: the type colour file is kept with them.
  void RememberTypeFile();
  // Keeps the company calendar's path (as the field shows it) for the next start.
  void RememberCalendar();
  void ChooseCalendar();
  // Shows the type colour file beside the group when none is chosen.
  void FindTypeFileBeside(const std::filesystem::path& groupPath);
  // Where the save dialog for files ending in `extension` starts: the folder
  // of the last such export, else the group's.
  std::filesystem::path ExportFolder(const QString& extension,
                                     const std::filesystem::path& groupPath) const;

  std::unique_ptr<Ui::OptionsForm> ui_;
  ResultPane* resultPane_;
  QMenu* typeFileMenu_;
  QMenu* recentMenu_ = nullptr;
  QAction* includeEntries_ = nullptr;  // 明細を含める, for the outputs that hold entries
  QMenu* recentSettingsMenu_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QToolButton* openFolderButton_ = nullptr;
  AppValues& app_;
  SettingsStore& store_;
  WindowSettings& windowSettings_;
  FileDialogs& files_;
  DiagnosticLog& log_;
  Clock clock_;
  RecentGroups recent_;
  RecentGroups recentSettings_;
  // The outputs of the settings file opened or saved last, ticked when the
  // next one is saved.
  std::vector<SettingsOutput> settingsOutputs_;
  std::filesystem::path settingsFolder_;
  PeriodChooser* periodChooser_ = nullptr;
  std::filesystem::path lastWritten_;
  bool documentOpened_ = false;
  // Replaced whole by a group that loads; a failed open leaves it as it is.
  std::unique_ptr<TallyContext> context_;
  std::map<QString, std::filesystem::path> exportFolders_;
  TallySettings settings_;
  std::vector<std::string> memberKeys_;
  bool groupLoaded_ = false;
  std::filesystem::path loadedGroup_;
};

}  // namespace tallyer
