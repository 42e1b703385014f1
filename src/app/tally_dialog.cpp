/*
 * Runs the tallying tool's main window: an options form in a scroll area beside a result pane,
 * with menus, a status bar and group-file drag and drop. Start fills the controls from stored
 * options and window settings, and ReadControls copies them back into settings_ at the start of
 * each action, so every run, export and settings save works from what the screen shows. A group
 * loads into a fresh TallyContext that replaces context_ only on success, while loadedGroup_ and
 * groupLoaded_ decide what the group field shows. Runs go through Run or TallyRun with this window
 * passed as their callback for messages, progress, opening documents and the busy cursor. Option
 * changes mark the shown result out of date, and a later export tallies again before writing.
 */
#include "app/tally_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <system_error>

#include "app/about_dialog.h"
#include "app/desktop_open.h"
#include "app/entries_dialog.h"
#include "app/export_formats.h"
#include "app/file_dialogs.h"
#include "app/filter_dialog.h"
#include "app/group_drop.h"
#include "app/period_chooser.h"
#include "app/period_defaults.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "app/report_names.h"
#include "app/result_pane.h"
#include "app/type_file_candidate.h"
#include "app/window_settings.h"
#include "data/clock.h"
#include "data/cp932.h"
#include "data/group.h"
#include "data/type_colors.h"
#include "report/files/report_file.h"
#include "report/formats/entry_fields.h"
#include "report/text/option_words.h"
#include "report/text/unread_month_words.h"
#include "run/group_loading.h"
#include "run/result_export.h"
#include "run/run.h"
#include "run/run_messages.h"
#include "run/settings_store.h"
#include "run/stored_options.h"
#include "ui_tally_dialog.h"

namespace tallyer {
namespace {

// Held in CP932 because ShowMessage takes CP932 text and converts it with FromCp932.
const std::string kNoGroupFile = Utf8ToCp932("グループファイルが指定されていません。");
const std::string kNoTypeFileFound =
    Utf8ToCp932("このグループファイルに固有のタイプ別色情報ファイルは見つかりませんでした。");
const std::string kUnexpectedError = Utf8ToCp932("予期できないエラーです。");

// Used both as the window title and as the title of every message box from ShowMessage.
const QString kTitle = QStringLiteral("Planwell 集計ツール");
// The smallest the options and the results get: each stays usable.
constexpr int kNarrowestOptions = 260;
// Given to the options area as its minimum height; Start uses the widths below to clamp the first
// split.
constexpr int kLowestOptions = 520;
constexpr int kNarrowestResults = 440;
// A first start gives the results room for the table and a readable chart beside it.
constexpr int kFirstResultsWidth = 1000;
// Names under which windowSettings_ keeps values across sessions; these are read in Start and
// written by SaveWindowState and the Remember methods.
const QString kGeometryValue = QStringLiteral("WindowGeometry");
// The type colour file of the last run that saved the options (a path, as text).
const QString kTypeFileValue = QStringLiteral("TypeFilePath");
// Written by RememberCalendar after a run; an empty calendar field removes it, so the next start
// shows no calendar.
const QString kCalendarValue = QStringLiteral("CalendarPath");

// The dates are shown and read as they are: in UTC no value falls into a
// daylight-saving gap and gets moved.
void PreparePicker(QDateTimeEdit* picker) {
  picker->setTimeSpec(Qt::UTC);
  // Lowers the floor below QDateTimeEdit's default minimum date, so older stored dates show as
  // they are rather than being clamped.
  picker->setMinimumDate(QDate(100, 1, 1));
}

void ShowDateTime(QDateTimeEdit* picker, const DateTime& value, const DateTime& fallback) {
  QDateTime shown = ToQDateTime(value);
  // A stored text that forms no date shows the default instead.
  if (!shown.isValid()) shown = ToQDateTime(fallback);
  picker->setDateTime(shown);
}

// An index outside the list leaves the list without a selection.
void ShowIndex(QComboBox* list, int index) {
  // With a list of three entries, index 5 or -1 both give -1, the empty selection.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// A box shown while a file is read would carry the read's wait cursor too;
// the user answering it sees the ordinary pointer, and the wait cursor returns.
class OrdinaryPointerWhileAsking {
 public:
  // Only a cursor already overridden is touched; with none set the box shows the pointer anyway
  // and nothing is pushed.
  OrdinaryPointerWhileAsking() : lifted_(QApplication::overrideCursor() != nullptr) {
    if (lifted_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~OrdinaryPointerWhileAsking() {
    // Pops just the arrow pushed above, so the wait cursor below it on Qt's override stack comes
    // back.
    if (lifted_) QApplication::restoreOverrideCursor();
  }
  // Copying is refused: a copy would pop the override stack a second time.
  OrdinaryPointerWhileAsking(const OrdinaryPointerWhileAsking&) = delete;
  OrdinaryPointerWhileAsking& operator=(const OrdinaryPointerWhileAsking&) = delete;

 private:
  bool lifted_;
};

}  // namespace

// Builds every control and connection but shows no values and sets no sizes: Start must be called
// afterwards. clock_ gives the local now for the period chooser's today and the status bar's time
// stamp.
CTallyDlg::CTallyDlg(AppValues& app, SettingsStore& store, WindowSettings& windowSettings,
                     FileDialogs& files, DiagnosticLog& log, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::OptionsForm>()),
      typeFileMenu_(new QMenu(this)),
      app_(app),
      store_(store),
      windowSettings_(windowSettings),
      files_(files),
      log_(log),
      clock_([] { return ToQDateTime(LocalNow()); }),
      recent_(windowSettings),
      recentSettings_(windowSettings, QStringLiteral("RecentSettings")),
      context_(std::make_unique<TallyContext>()) {
  setWindowTitle(kTitle);
  // The options form on the left; the splitter takes further panes beside it.
  auto* panes = new QSplitter(Qt::Horizontal, this);
  panes->setObjectName(QStringLiteral("mainSplitter"));
  // Neither pane can be dragged down to nothing; together with the minimum sizes each stays
  // usable.
  panes->setChildrenCollapsible(false);
  // The options scroll when the divider narrows them below their own width.
  auto* optionsArea = new QScrollArea(panes);
  optionsArea->setObjectName(QStringLiteral("optionsArea"));
  optionsArea->setFrameShape(QFrame::NoFrame);
  optionsArea->setWidgetResizable(true);
  optionsArea->setFocusPolicy(Qt::NoFocus);  // Tab goes through its controls only
  auto* form = new QWidget;
  ui_->setupUi(form);
  optionsArea->setWidget(form);
  optionsArea->setMinimumSize(kNarrowestOptions, kLowestOptions);
  panes->addWidget(optionsArea);
  resultPane_ = new ResultPane(windowSettings_, panes);
  resultPane_->setMinimumWidth(kNarrowestResults);
  panes->addWidget(resultPane_);
  // On a window resize the extra width goes to the results, while the options keep theirs.
  panes->setStretchFactor(0, 0);
  panes->setStretchFactor(1, 1);
  setCentralWidget(panes);
  // Dates and times read the Japanese way whatever the system's language.
  setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  // Each of the four pickers works in UTC, as PreparePicker explains.
  for (QDateTimeEdit* picker : {static_cast<QDateTimeEdit*>(ui_->firstDateEdit),
                                static_cast<QDateTimeEdit*>(ui_->lastDateEdit),
                                static_cast<QDateTimeEdit*>(ui_->bandStartEdit),
                                static_cast<QDateTimeEdit*>(ui_->bandEndEdit)}) {
    PreparePicker(picker);
  }
  // Hiding the type file row must not make the rest of the window jump.
  for (QWidget* w :
       {static_cast<QWidget*>(ui_->typeFileLabel), static_cast<QWidget*>(ui_->typeFileEdit),
        static_cast<QWidget*>(ui_->typeFileButton)}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }

  typeFileMenu_->setObjectName(QStringLiteral("typeFileMenu"));
  // The two items of the menu the type file button opens; the letters after & are their keys
  // within the menu.
  QAction* findAction =
      typeFileMenu_->addAction(QStringLiteral("対応するタイプ別色情報ファイルを自動で探す(&S)"));
  QAction* chooseAction = typeFileMenu_->addAction(QStringLiteral("自分で探す(&O)"));
  connect(findAction, &QAction::triggered, this, &CTallyDlg::FindTypeFile);
  connect(chooseAction, &QAction::triggered, this, &CTallyDlg::ChooseTypeFile);

  // The chooser drives the two date pickers from the preset combo and the previous and next
  // buttons, taking today from clock_.
  periodChooser_ = new PeriodChooser(
      ui_->periodPresetCombo, ui_->previousPeriodButton, ui_->nextPeriodButton, ui_->firstDateEdit,
      ui_->lastDateEdit, windowSettings_, [this] { return clock_().date(); }, this);
  // The menus come first: BuildMenus fills the recent-group menu, which OpenStartGroup may change
  // later.
  BuildMenus();
  BuildStatusBar();

  // A group file dropped anywhere on the window opens, also over a text field
  // that would otherwise take the file's name as text.
  setAcceptDrops(true);
  // Covers each line edit that exists now; eventFilter also uses this filter to handle the group
  // field's focus.
  for (QLineEdit* field : findChildren<QLineEdit*>()) field->installEventFilter(this);

  // Shortcuts, not actions of the window: those would join its context menu.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    // Ctrl with either Return key clicks the HTML button, so the shortcut takes the same path as a
    // mouse click.
    connect(new QShortcut(keys, this), &QShortcut::activated, ui_->runHtmlButton,
            &QPushButton::click);
  }
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, ui_->tallyButton,
            &QPushButton::click);
  }
  // Return runs 集計, the result in the window; 実行 keeps Ctrl+Return.
  connect(ui_->contentTextEdit, &QLineEdit::returnPressed, ui_->tallyButton, &QPushButton::click);
  // A path typed or pasted into the group field loads with Return.
  connect(ui_->groupPathEdit, &QLineEdit::returnPressed, this, &CTallyDlg::OpenTypedGroup);
  connect(ui_->groupPathEdit, &QLineEdit::textChanged, this, &CTallyDlg::ShowGroupHint);
  ui_->tallyButton->setDefault(true);
  ui_->runHtmlButton->setToolTip(QStringLiteral("Ctrl+Return"));
  ui_->runCsvButton->setToolTip(QStringLiteral("Ctrl+E"));
  ui_->tallyButton->setToolTip(QStringLiteral("結果をこの画面に表示します (Ctrl+Shift+Return)"));

  // Only the user's own changes count: activated and clicked are not sent
  // when the controls are filled at start.
  connect(ui_->modeCombo, &QComboBox::activated, this, &CTallyDlg::ModeChanged);
  connect(ui_->bandOnlyCheck, &QCheckBox::clicked, this, &CTallyDlg::ModeChanged);
  connect(ui_->contentOnlyCheck, &QCheckBox::clicked, this, &CTallyDlg::ModeChanged);
  connect(ui_->filterButton, &QPushButton::clicked, this, &CTallyDlg::ChooseFilters);
  // The summary follows the content box and text as they change, before anything is read into
  // settings_.
  for (QCheckBox* box : {ui_->contentOnlyCheck, ui_->exactMatchCheck})
    connect(box, &QCheckBox::toggled, this, &CTallyDlg::ShowFilterSummary);
  connect(ui_->contentTextEdit, &QLineEdit::textChanged, this, &CTallyDlg::ShowFilterSummary);
  connect(ui_->everyoneCheck, &QCheckBox::clicked, this, &CTallyDlg::ModeChanged);
  connect(ui_->chooseGroupButton, &QToolButton::clicked, this, &CTallyDlg::ChooseGroup);
  connect(ui_->typeFileButton, &QToolButton::clicked, this, &CTallyDlg::ShowTypeFileMenu);
  connect(ui_->calendarButton, &QToolButton::clicked, this, &CTallyDlg::ChooseCalendar);
  connect(ui_->runHtmlButton, &QPushButton::clicked, this, &CTallyDlg::RunHtml);
  connect(ui_->runCsvButton, &QPushButton::clicked, this, &CTallyDlg::RunCsv);
  connect(ui_->tallyButton, &QPushButton::clicked, this, &CTallyDlg::RunTally);
  // Connected last, once every control of the form exists; WatchOptions finds them by type.
  WatchOptions();
  connect(ui_->closeButton, &QPushButton::clicked, this, &QWidget::close);
}

CTallyDlg::~CTallyDlg() = default;

void CTallyDlg::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  file->setObjectName(QStringLiteral("fileMenu"));
  QAction* open =
      file->addAction(QStringLiteral("グループを開く(&O)..."), this, &CTallyDlg::ChooseGroup);
  open->setObjectName(QStringLiteral("openGroupAction"));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  recentMenu_ = file->addMenu(QStringLiteral("最近使ったグループ(&R)"));
  recentMenu_->setObjectName(QStringLiteral("recentMenu"));
  // Filled at once, so the menu lists the stored recent groups before anything is opened.
  ShowRecentGroups();
  file->addSeparator();
  QAction* openSettings = file->addAction(QStringLiteral("レポート設定を開く(&L)..."), this,
                                          &CTallyDlg::OpenReportSettings);
  openSettings->setObjectName(QStringLiteral("openSettingsAction"));
  recentSettingsMenu_ = file->addMenu(QStringLiteral("最近使ったレポート設定(&T)"));
  recentSettingsMenu_->setObjectName(QStringLiteral("recentSettingsMenu"));
  ShowRecentSettings();
  QAction* saveSettings = file->addAction(QStringLiteral("レポート設定を保存(&S)..."), this,
                                          &CTallyDlg::SaveReportSettings);
  saveSettings->setObjectName(QStringLiteral("saveSettingsAction"));
  file->addSeparator();
  QMenu* exports = file->addMenu(QStringLiteral("書き出し(&W)"));
  exports->setObjectName(QStringLiteral("exportMenu"));
  // One item per kind from ExportKinds(); each lambda keeps the kind's address and calls Export
  // with it.
  for (const OutputKind* kind : ExportKinds()) {
    QAction* item =
        exports->addAction(KindText(kind->menuText), this, [this, kind] { Export(*kind); });
    item->setObjectName(KindText(kind->menuName));
    // The menu shows the key of the CSV button beside its item.
    if (kind->classic && kind->extension == std::string_view("csv"))
      item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  }
  exports->addSeparator();
  // Read only by Export, and only for kinds that hold entries; kinds that list entries always get
  // them.
  includeEntries_ = exports->addAction(QStringLiteral("明細を含める (JSON・Excel)(&I)"));
  includeEntries_->setObjectName(QStringLiteral("includeEntriesAction"));
  includeEntries_->setCheckable(true);
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
  quit->setObjectName(QStringLiteral("quitAction"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->setObjectName(QStringLiteral("helpMenu"));
  auto* about = new QAction(QStringLiteral("バージョン情報(&A)..."), this);
  about->setObjectName(QStringLiteral("aboutAction"));
  connect(about, &QAction::triggered, this, &CTallyDlg::ShowAbout);
  help->addAction(about);
  // The right-click menu of the window keeps the About box.
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CTallyDlg::BuildStatusBar() {
  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  // A long path is cut at the window's edge rather than widening the window.
  statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Stretch 1 gives the label all the bar's width left beside the permanent button.
  statusBar()->addWidget(statusLabel_, 1);
  openFolderButton_ = new QToolButton(this);
  openFolderButton_->setObjectName(QStringLiteral("openFolderButton"));
  openFolderButton_->setText(QStringLiteral("フォルダーを開く"));
  // Stays hidden until ShowWritten records a first written file for it to open.
  openFolderButton_->hide();
  statusBar()->addPermanentWidget(openFolderButton_);
  connect(openFolderButton_, &QToolButton::clicked, this, &CTallyDlg::OpenReportFolder);
}

void CTallyDlg::Start(const QDateTime& now) {
  setWindowIcon(ProgramIcon());
  const QByteArray geometry = windowSettings_.Value(kGeometryValue).toByteArray();
  // A saved geometry wins; otherwise a first-start size is worked out from the form's own size
  // hint.
  if (!geometry.isEmpty()) {
    restoreGeometry(geometry);
  } else {
    // A first start leaves the result pane room for its table and chart.
    const QSize options = ui_->groupPathEdit->parentWidget()->sizeHint();
    // A form hint of 320 by 500 gives 1320 by 640, the height being at least 640; the next line
    // shrinks it to 90% of the screen's free area.
    QSize size(options.width() + kFirstResultsWidth, std::max(options.height() + 60, 640));
    if (screen() != nullptr) size = size.boundedTo(screen()->availableGeometry().size() * 0.9);
    resize(size);
  }
  // The options at their own width where the window has it, the results the rest.
  auto* panes = findChild<QSplitter*>(QStringLiteral("mainSplitter"));
  auto* optionsArea = findChild<QScrollArea*>(QStringLiteral("optionsArea"));
  // The scroll bar's width is added so that a vertical scroll bar, when shown, does not cover the
  // form.
  const int options = ui_->groupPathEdit->parentWidget()->sizeHint().width() +
                      optionsArea->verticalScrollBar()->sizeHint().width();
  const int room = width() - panes->handleWidth();
  // In a 1400-pixel window with a 6-pixel handle, room is 1394 and a 320-pixel form stays 320, as
  // it lies between 260 and 954; the results get 1074. In a 600-pixel window the upper bound falls
  // to 260 and the options get 260.
  const int shown =
      std::clamp(options, kNarrowestOptions, std::max(room - kNarrowestResults, kNarrowestOptions));
  panes->setSizes({shown, std::max(room - shown, 1)});

  // The defaults are the stored band of app_ and the period MakeDefaultPeriod gives for now.
  TallySettings defaults;
  defaults.bandStart = app_.bandStart;
  defaults.bandEnd = app_.bandEnd;
  const DefaultPeriod period = MakeDefaultPeriod(now);
  defaults.firstDate = period.firstDate;
  defaults.lastDate = period.lastDate;

  settings_ = defaults;
  // Stored options overwrite the defaults; fields with no stored value keep them.
  LoadStoredOptions(store_, settings_);
  const QString typeFile = windowSettings_.Value(kTypeFileValue).toString();
  // No remembered type file shows the hint in the field instead of an empty path.
  settings_.typeFilePath = typeFile.isEmpty() ? kHintPath : QStringToPath(typeFile);
  settings_.calendarPath = QStringToPath(windowSettings_.Value(kCalendarValue).toString());
  // No group is loaded yet; OpenStartGroup may load one after the window is shown.
  settings_.groupPath = kHintPath;

  // Values that form no date-time fall back to what a first start shows.
  TallySettings fallback = defaults;
  // The band's fallback is the plain TallySettings default, not the band of app_, which may itself
  // be the unreadable value.
  fallback.bandStart = TallySettings{}.bandStart;
  fallback.bandEnd = TallySettings{}.bandEnd;
  ShowSettings(fallback);
  // Runs after ShowSettings, once the pickers hold the stored dates.
  periodChooser_->Restore(now.date());
  // Taken from settings_.mode because ApplyEnablingRules is what shows or disables the
  // mode-dependent controls now.
  ApplyEnablingRules(settings_.mode);
}

void CTallyDlg::OpenStartGroup(const QStringList& arguments) {
  // arguments[0] is the program; a second argument is a group path, made absolute against the
  // current folder.
  if (arguments.size() > 1) {
    OpenGroup(QStringToPath(QFileInfo(arguments[1]).absoluteFilePath()));
    return;
  }
  // Without an argument the most recent group opens, and only if its file still exists; a missing
  // one stays listed.
  if (recent_.Paths().isEmpty()) return;
  const QString last = recent_.Paths().first();
  if (QFileInfo::exists(last)) OpenGroup(QStringToPath(last));
}

void CTallyDlg::SaveWindowState() { windowSettings_.SetValue(kGeometryValue, saveGeometry()); }

// Setting the controls sends toggled, textChanged and dateTimeChanged, so the connections made in
// WatchOptions mark any shown result out of date.
void CTallyDlg::ShowSettings(const TallySettings& fallback) {
  ShowGroupPath();
  ui_->everyoneCheck->setChecked(settings_.everyone);
  ShowDateTime(ui_->firstDateEdit, settings_.firstDate, fallback.firstDate);
  ShowDateTime(ui_->lastDateEdit, settings_.lastDate, fallback.lastDate);
  ShowIndex(ui_->modeCombo, settings_.mode);
  ui_->typeFileEdit->setText(PathToQString(settings_.typeFilePath));
  ui_->bandOnlyCheck->setChecked(settings_.bandOnly);
  ShowDateTime(ui_->bandStartEdit, settings_.bandStart, fallback.bandStart);
  ShowDateTime(ui_->bandEndEdit, settings_.bandEnd, fallback.bandEnd);
  ui_->contentOnlyCheck->setChecked(settings_.contentOnly);
  // The content text is held in CP932 in settings_ and converted for the field.
  ui_->contentTextEdit->setText(FromCp932(settings_.contentText));
  ui_->exactMatchCheck->setChecked(settings_.exactMatch);
  ShowFilterSummary();
  ui_->ignoreCaseWidthCheck->setChecked(settings_.ignoreCaseWidth);
  ui_->noOverlapCheck->setChecked(settings_.noOverlap);
  ui_->noTentativeCheck->setChecked(settings_.noTentative);
  ShowIndex(ui_->formatCombo, settings_.durationFormat);
  ui_->calendarEdit->setText(PathToQString(settings_.calendarPath));
  // The capacity lives in the result pane, not in the form.
  resultPane_->ShowCapacity(settings_.capacityMinutes);
}

void CTallyDlg::ShowFilterSummary() {
  // The three content controls come from the screen, so the summary follows typing; every other
  // filter comes from settings_.
  TallySettings shown = settings_;
  shown.contentOnly = ui_->contentOnlyCheck->isChecked();
  shown.contentText = ToCp932(ui_->contentTextEdit->text());
  shown.exactMatch = ui_->exactMatchCheck->isChecked();
  ui_->filterSummaryLabel->setText(FromCp932(FilterSummary(shown)));
}

void CTallyDlg::ChooseFilters() {
  // Read first, so the filter dialog starts from the controls as they stand.
  ReadControls();
  std::vector<std::string> typeNames;
  // Type names are offered only for a path with a directory separator; other paths are not loaded.
  if (!HasNoDirectorySeparator(settings_.typeFilePath)) {
    CTypeColors types;
    types.Load(settings_.typeFilePath);
    typeNames = types.names;
  }
  std::vector<std::uint32_t> seen;
  if (const auto& result = resultPane_->Result()) {
    for (const TallyRow& row : result->teamRows) {
      // The shown result's team colours are offered as seen; in content mode its rows are keyed by
      // content, so none are taken.
      if (result->settings.mode != kModeContent) seen.push_back(row.color);
    }
  }
  FilterDialog dialog(settings_, typeNames, seen, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog writes into settings_; the form controls it also covers are then set to match.
  dialog.ReadInto(settings_);
  ui_->contentOnlyCheck->setChecked(settings_.contentOnly);
  ui_->contentTextEdit->setText(FromCp932(settings_.contentText));
  // Refreshed because the texts to drop, which the dialog may have changed, decide whether exact
  // matching is enabled.
  ApplyEnablingRules(ui_->modeCombo->currentIndex());
  ShowFilterSummary();
  // Marked here directly because the filters held in settings_ have no control on the form to
  // report the change.
  resultPane_->MarkOutOfDate();
}

void CTallyDlg::ReadControls() {
  // The group loaded, whatever is being typed over it.
  settings_.groupPath = groupLoaded_ ? loadedGroup_ : kHintPath;
  settings_.everyone = ui_->everyoneCheck->isChecked();
  // The keys of the selected list rows; the list keeps its selection even while everyoneCheck
  // disables it.
  settings_.selectedKeys = SelectedKeys();
  settings_.firstDate = FromQDateTime(ui_->firstDateEdit->dateTime());
  settings_.lastDate = FromQDateTime(ui_->lastDateEdit->dateTime());
  settings_.mode = ui_->modeCombo->currentIndex();
  settings_.typeFilePath = QStringToPath(ui_->typeFileEdit->text());
  settings_.bandOnly = ui_->bandOnlyCheck->isChecked();
  settings_.bandStart = FromQDateTime(ui_->bandStartEdit->dateTime());
  settings_.bandEnd = FromQDateTime(ui_->bandEndEdit->dateTime());
  settings_.contentOnly = ui_->contentOnlyCheck->isChecked();
  settings_.contentText = ToCp932(ui_->contentTextEdit->text());
  settings_.exactMatch = ui_->exactMatchCheck->isChecked();
  settings_.ignoreCaseWidth = ui_->ignoreCaseWidthCheck->isChecked();
  settings_.noOverlap = ui_->noOverlapCheck->isChecked();
  settings_.noTentative = ui_->noTentativeCheck->isChecked();
  settings_.durationFormat = ui_->formatCombo->currentIndex();
  // The capacity is read from the result pane, which shows it.
  settings_.capacityMinutes = resultPane_->Capacity();
  // The calendar counts only the working days of a run with a length.
  settings_.calendarPath = settings_.capacityMinutes > 0
                               ? QStringToPath(ui_->calendarEdit->text().trimmed())
                               : std::filesystem::path();
  // Cleared so that a path from an earlier CSV run is not reused; RunCsv sets it after this call.
  settings_.outputPath.clear();
  // Only the window's own result shows a breakdown, a grid or a comparison;
  // the classic reports have none of them.
  settings_.breakdownUnit.reset();
  // Tally and SaveReportSettings set these three again from the result pane after ReadControls.
  settings_.byCategory = false;
  settings_.compare.reset();
}

std::vector<std::string> CTallyDlg::SelectedKeys() const {
  std::vector<std::string> keys;
  const int count = ui_->memberList->count();
  // Row i goes with memberKeys_[i], as OpenGroup adds both in the same order; the bound on both
  // sizes stops at the shorter.
  for (int i = 0; i < count && i < static_cast<int>(memberKeys_.size()); ++i) {
    if (ui_->memberList->item(i)->isSelected())
      keys.push_back(memberKeys_[static_cast<std::size_t>(i)]);
  }
  return keys;
}

void CTallyDlg::ApplyEnablingRules(int mode) {
  const bool contentOnly = ui_->contentOnlyCheck->isChecked();
  ui_->contentTextEdit->setEnabled(contentOnly);
  // Exact matching also applies to the texts to drop.
  ui_->exactMatchCheck->setEnabled(contentOnly || !settings_.excludeContentTexts.empty());

  const bool bandOnly = ui_->bandOnlyCheck->isChecked();
  ui_->bandStartEdit->setEnabled(bandOnly);
  ui_->bandEndEdit->setEnabled(bandOnly);
  ui_->bandTildeLabel->setEnabled(bandOnly);

  // The type file row stays shown in every mode: type names filter in any mode.

  ui_->noOverlapCheck->setEnabled(mode == kModeTotal);
  // Disabled, the list keeps its selection for when the box is cleared again.
  ui_->memberList->setEnabled(!ui_->everyoneCheck->isChecked());
}

void CTallyDlg::ModeChanged() {
  const int index = ui_->modeCombo->currentIndex();
  // A combo with no selection has index -1: a debug box is shown, and -1 is still stored as the
  // mode.
  if (index < 0) {
    ShowDebugMessage(kUnexpectedError);
  } else {
    ApplyEnablingRules(index);
  }
  settings_.mode = index;
}

void CTallyDlg::ChooseGroup() {
  // The dialog opens in the folder of whatever the group field holds now, typed text included.
  const auto path = files_.OpenGroup(this, GroupFolder(QStringToPath(ui_->groupPathEdit->text())));
  if (path) OpenGroup(*path);
}

bool CTallyDlg::OpenGroup(const std::filesystem::path& path) {
  // Read apart: only a group that loads whole replaces the one loaded.
  auto fresh = std::make_unique<TallyContext>();
  // The workers are carried over, so they are kept across group changes.
  fresh->workers = context_->workers;
  std::vector<std::string> keys;
  std::vector<std::string> names;
  // This window is passed as the callback, so messages the load raises appear as boxes over it.
  if (!ListVisibleMembers(fresh->group, path, keys, names, *this, log_)) {
    const QString file = QDir::toNativeSeparators(PathToQString(path));
    // Shown for 30 seconds; when a group is loaded, the message says that it stays in use.
    statusBar()->showMessage(
        groupLoaded_ ? QStringLiteral("%1 を開けなかったため、グループ %2 をそのまま使います。")
                           .arg(file, QDir::toNativeSeparators(PathToQString(loadedGroup_)))
                     : QStringLiteral("%1 を開けませんでした。").arg(file),
        30000);
    return false;
  }
  // Only here, after a full load, do the new context, members and path replace the old ones.
  context_ = std::move(fresh);
  memberKeys_.clear();
  ui_->memberList->clear();
  // Each entry carries its member's key, as stored in the group file.
  for (std::size_t i = 0; i < names.size() && i < keys.size(); ++i) {
    auto* item = new QListWidgetItem(FromCp932(names[i]), ui_->memberList);
    // The key's raw bytes are kept on the item as they came from the group file.
    item->setData(Qt::UserRole, QByteArray::fromStdString(keys[i]));
  }
  memberKeys_ = std::move(keys);
  loadedGroup_ = path;
  groupLoaded_ = true;
  ShowGroupPath();
  statusBar()->clearMessage();
  resultPane_->MarkOutOfDate();
  // The group moves into the recent list, and the menu is rebuilt from it.
  recent_.Add(PathToQString(path));
  ShowRecentGroups();
  // A type file is filled in only if the field holds nothing or the hint.
  FindTypeFileBeside(path);
  return true;
}

void CTallyDlg::OpenTypedGroup() {
  QString typed = ui_->groupPathEdit->text().trimmed();
  // A path copied from the file manager may come in quotes.
  if (typed.size() > 1 && typed.startsWith(QLatin1Char('"')) && typed.endsWith(QLatin1Char('"')))
    typed = typed.mid(1, typed.size() - 2);
  // Empty text, the hint or the group already loaded just shows the field as before, with no
  // reload.
  if (typed.isEmpty() || QStringToPath(typed) == kHintPath ||
      (groupLoaded_ && QStringToPath(typed) == loadedGroup_)) {
    ShowGroupPath();
    return;
  }
  // A relative path is made absolute against the current folder; a failed load puts the loaded
  // group back in the field.
  if (!OpenGroup(QStringToPath(QFileInfo(typed).absoluteFilePath()))) ShowGroupPath();
}

void CTallyDlg::GroupFieldEvent(QEvent* event) {
  QLineEdit* field = ui_->groupPathEdit;
  // Only the hint is selected on focus; a path already shown is left for the user to edit.
  if (event->type() == QEvent::FocusIn && QStringToPath(field->text()) == kHintPath) {
    // Typing replaces the hint; after the click that placed the cursor.
    QTimer::singleShot(0, field, &QLineEdit::selectAll);
  } else if (event->type() == QEvent::FocusOut) {
    // Left without Return, the field shows the group loaded again; not when
    // the user only went to another window, maybe to copy a path.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) ShowGroupPath();
  }
}

void CTallyDlg::ShowGroupPath() {
  // The field shows the loaded group, or the hint when none is loaded.
  ui_->groupPathEdit->setText(PathToQString(groupLoaded_ ? loadedGroup_ : kHintPath));
}

void CTallyDlg::ShowGroupHint() {
  // The hint in the grey of a placeholder, a path in the text's own colour.
  QLineEdit* field = ui_->groupPathEdit;
  // Starting from the parent's palette each time brings a path back to the normal text colour
  // after the hint.
  QPalette palette = field->parentWidget()->palette();
  if (QStringToPath(field->text()) == kHintPath)
    palette.setColor(QPalette::Text, palette.color(QPalette::PlaceholderText));
  field->setPalette(palette);
}

void CTallyDlg::FindTypeFileBeside(const std::filesystem::path& groupPath) {
  const QString shown = ui_->typeFileEdit->text();
  // A type file the user or the settings chose is kept; only the hint or an empty field is
  // replaced.
  if (!shown.isEmpty() && QStringToPath(shown) != kHintPath) return;
  const auto candidate = TypeFileCandidate(groupPath);
  std::error_code error;
  // The error_code form gives false on a failing check instead of throwing, and a folder of that
  // name does not count.
  if (candidate && std::filesystem::is_regular_file(*candidate, error))
    ui_->typeFileEdit->setText(PathToQString(*candidate));
}

void CTallyDlg::OpenRecentGroup(const QString& path) {
  // A missing file is dropped from the list and the menu; OpenGroup still runs and reports the
  // failure in the status bar.
  if (!QFileInfo::exists(path)) {
    recent_.Remove(path);
    ShowRecentGroups();
  }
  OpenGroup(QStringToPath(path));
}

void CTallyDlg::ShowRecentGroups() {
  FillRecentMenu(recentMenu_, recent_.Paths(), &CTallyDlg::OpenRecentGroup);
}

void CTallyDlg::ShowRecentSettings() {
  FillRecentMenu(recentSettingsMenu_, recentSettings_.Paths(), &CTallyDlg::OpenRecentSettings);
}

void CTallyDlg::FillRecentMenu(QMenu* menu, const QStringList& paths,
                               void (CTallyDlg::*open)(const QString&)) {
  // Deleted later: this may run from the triggered signal of one of them.
  for (QAction* old : menu->actions()) {
    menu->removeAction(old);
    old->deleteLater();
  }
  for (int i = 0; i < paths.size(); ++i) {
    QString shown = QDir::toNativeSeparators(paths[i]);
    // Ampersands are doubled so that a path shows them rather than turning a letter into a
    // shortcut.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The third path shows as "&3 " then the path, so the menu entry is picked with the key 3.
    QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    entry->setData(paths[i]);
    connect(entry, &QAction::triggered, this,
            [this, open, path = paths[i]] { (this->*open)(path); });
  }
  // An empty list leaves the menu disabled rather than empty.
  menu->setEnabled(!paths.isEmpty());
}

void CTallyDlg::SaveReportSettings() {
  // Read first: the saved file holds the options as the screen shows them.
  ReadControls();
  if (!GroupLoaded()) return;
  // An empty list of members is no file tallyer-cli could run.
  if (!settings_.everyone && settings_.selectedKeys.empty()) {
    ShowMessage(kNoMemberMessage, MessageKind::kExclamation);
    return;
  }
  // ReadControls cleared these three; a saved file keeps the result pane's choices, with no
  // category grid in total mode.
  settings_.breakdownUnit = resultPane_->Breakdown();
  settings_.byCategory = resultPane_->ByCategory() && settings_.mode != kModeTotal;
  settings_.compare = resultPane_->Compare();
  ReportSettings report;
  report.settings = settings_;
  // A preset is saved by its name: each run takes it around its own day.
  const PeriodPreset preset = periodChooser_->Shown();
  if (preset == PeriodPreset::kCustom) {
    report.period = ReportSettings::Period::kDates;
  } else {
    report.period = ReportSettings::Period::kNamed;
    // The cast relies on PeriodPreset and NamedPeriod sharing their numeric values.
    report.named = static_cast<NamedPeriod>(static_cast<int>(preset));
  }
  const std::filesystem::path folder =
      settingsFolder_.empty() ? GroupFolder(settings_.groupPath) : settingsFolder_;
  // The group file's stem names the proposal, so a group file team.grp proposes team.tallyer.
  const QString proposed = PathToQString(settings_.groupPath.stem()) + QStringLiteral(".tallyer");
  const auto choice = files_.SaveSettingsFile(this, folder, proposed, settingsOutputs_);
  // A cancelled dialog or a target that ReportTargetAllowed refuses ends the save before anything
  // is written.
  if (!choice || !ReportTargetAllowed(settings_, choice->path, *this)) return;
  report.outputs = choice->outputs;
  if (const auto problem = WriteReportFile(choice->path, ReportSettingsText(report))) {
    ShowMessage(problem->message, problem->kind);
    return;
  }
  // Remembered only after the file is written, so the next save starts from these outputs and this
  // folder.
  settingsOutputs_ = choice->outputs;
  settingsFolder_ = choice->path.parent_path();
  recentSettings_.Add(PathToQString(choice->path));
  ShowRecentSettings();
  statusBar()->showMessage(QStringLiteral("レポート設定を %1 に保存しました。")
                               .arg(QDir::toNativeSeparators(PathToQString(choice->path))),
                           30000);
}

void CTallyDlg::OpenReportSettings() {
  // Starts in the folder of the last settings file, or in the group field's folder.
  const std::filesystem::path folder = settingsFolder_.empty()
                                           ? GroupFolder(QStringToPath(ui_->groupPathEdit->text()))
                                           : settingsFolder_;
  if (const auto path = files_.OpenSettingsFile(this, folder)) LoadReportSettings(*path);
}

void CTallyDlg::OpenRecentSettings(const QString& path) {
  // A missing file is dropped from the list and the menu; the load still runs and shows its error.
  if (!QFileInfo::exists(path)) {
    recentSettings_.Remove(path);
    ShowRecentSettings();
  }
  LoadReportSettings(QStringToPath(path));
}

bool CTallyDlg::LoadReportSettings(const std::filesystem::path& path) {
  auto read = ReadReportSettings(path);
  if (const auto* error = std::get_if<SettingsFileError>(&read)) {
    // The reader's message is UTF-8; ShowMessage takes CP932.
    ShowMessage(Utf8ToCp932(error->message), MessageKind::kExclamation);
    return false;
  }
  ReportSettings report = std::move(std::get<ReportSettings>(read));
  // The file counts as used once it reads, whether its group then loads or not.
  recentSettings_.Add(PathToQString(path));
  ShowRecentSettings();
  settingsOutputs_ = report.outputs;
  settingsFolder_ = path.parent_path();
  // A group that does not load leaves the one loaded before; the options still show.
  if (report.settings.groupPath != kHintPath) OpenGroup(report.settings.groupPath);
  // Read after the group load, so settings_ holds the group actually loaded and the dates on
  // screen.
  ReadControls();
  TallySettings& s = report.settings;
  // The loaded group replaces the one named in the file, which may not have loaded.
  s.groupPath = settings_.groupPath;
  if (report.period != ReportSettings::Period::kDates) {
    // Only a file with fixed dates sets the pickers; any other period keeps the dates on screen,
    // and a named one is applied by the chooser below.
    s.firstDate = settings_.firstDate;
    s.lastDate = settings_.lastDate;
  }
  settings_ = s;
  ShowSettings(settings_);
  if (report.period == ReportSettings::Period::kNamed)
    periodChooser_->Choose(static_cast<PeriodPreset>(static_cast<int>(report.named)));
  // Members are picked by key; keys not in the loaded group select nothing.
  if (!s.everyone) SelectMembers(s.selectedKeys);
  // A file without a type file looks for one beside its group, as opening a group does.
  if (s.typeFilePath == kHintPath) FindTypeFileBeside(s.groupPath);
  // The result pane's choices come from the file, and the shown result is marked out of date.
  resultPane_->SetBreakdown(s.breakdownUnit);
  resultPane_->SetByCategory(s.byCategory);
  resultPane_->SetCompare(s.compare);
  ApplyEnablingRules(s.mode);
  resultPane_->MarkOutOfDate();
  return true;
}

void CTallyDlg::SelectMembers(const std::vector<std::string>& keys) {
  // The selection is cleared first, so only the keys given end up selected.
  ui_->memberList->clearSelection();
  for (std::size_t i = 0; i < memberKeys_.size(); ++i) {
    if (std::find(keys.begin(), keys.end(), memberKeys_[i]) != keys.end())
      ui_->memberList->item(static_cast<int>(i))->setSelected(true);
  }
}

// The menu opens at the mouse pointer, beside the button that was clicked.
void CTallyDlg::ShowTypeFileMenu() { typeFileMenu_->exec(QCursor::pos()); }

void CTallyDlg::FindTypeFile() {
  ReadControls();
  const auto candidate = TypeFileCandidate(settings_.groupPath);
  // No candidate path is reported as no group file.
  if (!candidate) {
    ShowMessage(kNoGroupFile, MessageKind::kInformation);
    return;
  }
  std::error_code error;
  // Any existing path of that name is taken here, unlike FindTypeFileBeside, which asks for a
  // regular file.
  if (std::filesystem::exists(*candidate, error)) {
    ui_->typeFileEdit->setText(PathToQString(*candidate));
  } else {
    ShowMessage(kNoTypeFileFound, MessageKind::kInformation);
  }
}

void CTallyDlg::ChooseTypeFile() {
  const auto path =
      files_.OpenTypeFile(this, GroupFolder(QStringToPath(ui_->groupPathEdit->text())));
  if (path) ui_->typeFileEdit->setText(PathToQString(*path));
}

bool CTallyDlg::GroupLoaded() {
  // Without a group a run would write and open a report of nothing.
  if (!groupLoaded_) ShowMessage(kNoGroupFile, MessageKind::kInformation);
  return groupLoaded_;
}

void CTallyDlg::RunHtml() {
  ReadControls();
  if (!GroupLoaded()) return;
  // Reset before the run; OpenDocument sets it when the run opens the report, and ShowWritten
  // reports it.
  documentOpened_ = false;
  std::vector<UnreadMonths> unread;
  const RunOutcome outcome = Run(settings_, *context_, app_, store_, *this, &unread);
  AfterRun(outcome);
  if (outcome == RunOutcome::kDone) ShowWritten(app_.htmlReportPath, documentOpened_, unread);
}

void CTallyDlg::RunCsv() {
  ReadControls();
  if (!GroupLoaded()) return;
  // The proposed name is built from the group and the dates the pickers show.
  const QString proposed = ProposedReportName(settings_.groupPath, ui_->firstDateEdit->date(),
                                              ui_->lastDateEdit->date(), QStringLiteral("csv"));
  const QString extension = QStringLiteral("csv");
  // The dialog starts in the folder last written for csv, or in the group's folder.
  const auto path = files_.SaveCsv(this, ExportFolder(extension, settings_.groupPath), proposed);
  if (!path) return;
  // Set after ReadControls, which clears it, so the run writes the CSV to the chosen path.
  settings_.outputPath = *path;
  std::vector<UnreadMonths> unread;
  const RunOutcome outcome = Run(settings_, *context_, app_, store_, *this, &unread);
  AfterRun(outcome);
  if (outcome == RunOutcome::kDone) {
    // The folder is remembered only after a completed run.
    exportFolders_[extension] = path->parent_path();
    ShowWritten(*path, true, unread);
  }
}

void CTallyDlg::RunTally() {
  ReadControls();
  if (!GroupLoaded()) return;
  Tally();
}

bool CTallyDlg::Tally() {
  // ReadControls clears these; the window's own result takes them from the result pane, with no
  // category grid in total mode.
  settings_.breakdownUnit = resultPane_->Breakdown();
  settings_.byCategory = resultPane_->ByCategory() && settings_.mode != kModeTotal;
  settings_.compare = resultPane_->Compare();
  auto result = std::make_shared<TallyResult>();
  const RunOutcome outcome = TallyRun(settings_, *context_, app_, store_, *this, *result);
  AfterRun(outcome);
  if (outcome != RunOutcome::kDone) return false;
  // 90 marks the tally done while the pane builds its view; 0 clears the bar afterwards.
  SetProgress(90);
  resultPane_->ShowResult(std::move(result));
  SetProgress(0);
  return true;
}

void CTallyDlg::Export(const OutputKind& kind) {
  // The classic run saves the options and announces its file.
  if (kind.classic) {
    RunCsv();
    return;
  }
  // A tally comes first when no result is shown or it is out of date; otherwise the shown result
  // is written as it is.
  const bool tallyFirst = !resultPane_->Result() || resultPane_->OutOfDate();
  if (tallyFirst) {
    ReadControls();
    if (!GroupLoaded()) return;
  }
  // The file is named after the settings of the result that will be written: the controls for a
  // new tally, or the shown result's own settings.
  const TallySettings& run = tallyFirst ? settings_ : resultPane_->Result()->settings;
  const QString extension = KindText(kind.extension);
  const QString proposed =
      ProposedReportName(run.groupPath, ToQDateTime(run.firstDate).date(),
                         ToQDateTime(run.lastDate).date(), extension, KindText(kind.nameSuffix));
  // The dialog starts in the folder last used for this extension, or in the group's folder.
  const auto path = files_.SaveReport(this, ExportFolder(extension, run.groupPath), proposed,
                                      KindText(kind.filter), extension);
  if (!path) return;
  // Refused before the run, which would save the options.
  if (tallyFirst && (!ReportTargetAllowed(settings_, *path, *this) || !Tally())) return;
  std::shared_ptr<const TallyResult> held = resultPane_->Result();
  // The shown result keeps no entries: they are tallied for the file.
  if (kind.listsEntries || (kind.holdsEntries && includeEntries_->isChecked())) {
    // A fresh tally with entries replaces the shown result for this file only; a failed one ends
    // the export.
    held = TallyEntries(*held);
    if (!held) return;
  }
  const TallyResult& result = *held;
  // The formatter may refuse the result or the path; its message is shown and nothing is written.
  if (const auto message = kind.formatter.Refusal(result, *path)) {
    ShowMessage(*message, MessageKind::kExclamation);
    return;
  }
  if (ExportResult(kind.formatter, result, *path, *this)) {
    // The folder is remembered only after the file is written.
    exportFolders_[extension] = path->parent_path();
    ShowWritten(*path, true, result.unreadMonths);
  }
}

std::shared_ptr<TallyResult> CTallyDlg::TallyEntries(const TallyResult& shown) {
  // The shown result's settings are reused, so the entries match the result on screen and not the
  // controls as they are now.
  TallySettings settings = shown.settings;
  settings.entries = true;
  auto result = std::make_shared<TallyResult>();
  const RunOutcome outcome = TallyRun(settings, *context_, app_, store_, *this, *result);
  // The bar is cleared whether the run finished or not.
  SetProgress(0);
  if (outcome != RunOutcome::kDone) return nullptr;
  // The type file flag comes from the shown result, so the file states what the screen stated.
  result->typeFileShown = shown.typeFileShown;
  return result;
}

void CTallyDlg::ShowEntries(const ChosenFigure& figure) {
  // The most entries a 明細 window lists; its count and sum cover them all.
  constexpr std::size_t kMostListed = 100000;
  const std::shared_ptr<const TallyResult> shown = resultPane_->Result();
  if (!shown) return;
  const std::shared_ptr<TallyResult> tallied = TallyEntries(*shown);
  if (!tallied) return;
  bool read = true;
  std::error_code error;
  // At most kMostListed entries are listed; read turns false when the entries could not be read.
  EntryListing listing = ListEntries(*tallied->entries, figure.entries, kMostListed, &read);
  if (!read) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    // An unreadable list shows the reason EntriesRefusal gives for the temporary folder, or an
    // empty text when it gives none.
    ShowMessage(EntriesRefusal(*tallied, folder).value_or(std::string()),
                MessageKind::kExclamation);
    return;
  }
  // Parented to the window and shown without blocking, so several 明細 windows can stay open beside
  // it.
  auto* dialog = new EntriesDialog(shown, figure, std::move(listing), this);
  dialog->show();
}

std::filesystem::path CTallyDlg::ExportFolder(const QString& extension,
                                              const std::filesystem::path& groupPath) const {
  const auto last = exportFolders_.find(extension);
  // The last folder is kept per extension, so a CSV and a JSON export each start where their own
  // kind was last written.
  return last != exportFolders_.end() ? last->second : GroupFolder(groupPath);
}

void CTallyDlg::AfterRun(RunOutcome outcome) {
  // A run that read the options, whether its file was written or not, remembers the type and
  // calendar files.
  if (outcome == RunOutcome::kDone || outcome == RunOutcome::kWriteFailed) {
    RememberTypeFile();
    RememberCalendar();
  }
  // 日付範囲が不正です。: the focus goes where to mend it, checked in the run's order.
  if (outcome != RunOutcome::kRefused) return;
  // The band is checked only when it is in use; a later band start goes before the period check.
  if (settings_.bandOnly && settings_.bandStart.IsLaterThan(settings_.bandEnd)) {
    ui_->bandStartEdit->setFocus();
  } else if (settings_.firstDate.IsLaterThan(settings_.lastDate)) {
    ui_->firstDateEdit->setFocus();
  }
}

void CTallyDlg::RememberCalendar() {
  const QString path = ui_->calendarEdit->text().trimmed();
  if (path.isEmpty()) {
    // An empty field removes the stored value, so the next start shows no calendar.
    windowSettings_.Remove(kCalendarValue);
  } else {
    windowSettings_.SetValue(kCalendarValue, path);
  }
}

void CTallyDlg::ChooseCalendar() {
  const auto path =
      files_.OpenCalendar(this, GroupFolder(QStringToPath(ui_->groupPathEdit->text())));
  if (path) ui_->calendarEdit->setText(PathToQString(*path));
}

void CTallyDlg::RememberTypeFile() {
  // The hint or an empty field removes the stored value, so the next start shows the hint.
  if (settings_.typeFilePath == kHintPath || settings_.typeFilePath.empty()) {
    windowSettings_.Remove(kTypeFileValue);
  } else {
    windowSettings_.SetValue(kTypeFileValue, PathToQString(settings_.typeFilePath));
  }
}

void CTallyDlg::WatchOptions() {
  // The options form, found through the group field, whose controls are watched by type.
  QWidget* form = ui_->groupPathEdit->parentWidget();
  const auto outOfDate = [this] { resultPane_->MarkOutOfDate(); };
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
    // Only checkable buttons count; clicks on push buttons change no option.
    if (button->isCheckable()) connect(button, &QAbstractButton::toggled, this, outOfDate);
  }
  for (QComboBox* list : form->findChildren<QComboBox*>()) {
    // The format combo is left out: a format change redraws the result instead of making it out of
    // date.
    if (list != ui_->formatCombo) connect(list, &QComboBox::currentIndexChanged, this, outOfDate);
  }
  // The form only writes the figures: the result held is shown again in it.
  connect(ui_->formatCombo, &QComboBox::currentIndexChanged, this, [this](int format) {
    // -1 means the combo has no selection, and the result is then left as it is.
    if (format >= 0) resultPane_->Reformat(format);
  });
  for (QDateTimeEdit* picker : form->findChildren<QDateTimeEdit*>()) {
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, outOfDate);
  }
  // A group typed in counts once it loads (OpenGroup).
  for (QLineEdit* field : form->findChildren<QLineEdit*>()) {
    if (field != ui_->groupPathEdit) connect(field, &QLineEdit::textChanged, this, outOfDate);
  }
  connect(ui_->memberList, &QListWidget::itemSelectionChanged, this, outOfDate);
  // A changed breakdown tallies again at once; a chosen figure opens its entries.
  connect(resultPane_, &ResultPane::BreakdownChosen, this, &CTallyDlg::BreakdownChanged);
  connect(resultPane_, &ResultPane::FigureChosen, this, &CTallyDlg::ShowEntries);
}

void CTallyDlg::BreakdownChanged() {
  // Without a result shown nothing is tallied until asked.
  if (!resultPane_->Result()) return;
  ReadControls();
  // With no group, or a failed tally, the shown result is kept and marked out of date.
  if (!groupLoaded_ || !Tally()) resultPane_->MarkOutOfDate();
}

void CTallyDlg::ShowWritten(const std::filesystem::path& path, bool openedInBrowser,
                            const std::vector<UnreadMonths>& unread) {
  // Kept for the folder button, which opens this file's folder.
  lastWritten_ = path;
  const QString where = QDir::toNativeSeparators(PathToQString(path));
  QString text =
      openedInBrowser
          ? QStringLiteral("集計結果を %1 に書き出しました。")
          : QStringLiteral("集計結果を %1 に書き出しましたが、ブラウザーで開けませんでした。");
  text = text.arg(where);
  // The report lacks these months: said where the user looks after a run,
  // and in full in the tip, as a long line is cut at the window's edge.
  QString tip = where;
  for (const std::string& line : UnreadMonthLines(unread)) {
    text += QStringLiteral("　") + FromCp932(line);
    tip += QStringLiteral("\n") + FromCp932(line);
  }
  // The time stamp from clock_ prefixes the line, as in "14:05 " followed by the message.
  statusLabel_->setText(clock_().toString(QStringLiteral("HH:mm ")) + text);
  statusLabel_->setToolTip(tip);
  // Shown from the first written file on; it stays for later runs.
  openFolderButton_->show();
}

void CTallyDlg::OpenReportFolder() {
  const QString folder = PathToQString(lastWritten_.parent_path());
  // A folder that will not open is reported in the status bar for ten seconds.
  if (!OpenWithDesktop(QUrl::fromLocalFile(folder))) {
    statusBar()->showMessage(
        QStringLiteral("フォルダー %1 を開けませんでした。").arg(QDir::toNativeSeparators(folder)),
        10000);
  }
}

void CTallyDlg::ShowAbout() {
  AboutDialog about(this);
  about.exec();
}

void CTallyDlg::ShowMessage(const std::string& text, MessageKind kind) {
  // Any kind other than information or error gets the warning icon.
  QMessageBox::Icon icon = QMessageBox::Warning;
  if (kind == MessageKind::kInformation) icon = QMessageBox::Information;
  if (kind == MessageKind::kError) icon = QMessageBox::Critical;
  QMessageBox box(icon, kTitle, FromCp932(text), QMessageBox::Ok, this);
  OrdinaryPointerWhileAsking pointer;
  box.exec();
}

void CTallyDlg::ShowDebugMessage(const std::string& text) {
  // Shown without a parent and with the plain title Debug, unlike ShowMessage.
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Debug"), FromCp932(text), QMessageBox::Ok);
  OrdinaryPointerWhileAsking pointer;
  box.exec();
}

// Pushes the wait cursor on Qt's override stack; EndBusy pops it, so the two calls must pair.
void CTallyDlg::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void CTallyDlg::EndBusy() { QApplication::restoreOverrideCursor(); }

void CTallyDlg::SetProgress(int position) {
  // The run holds the event loop: paint now, not when the run is over.
  ui_->progressBar->setValue(position);
  ui_->progressBar->repaint();
}

bool CTallyDlg::OpenDocument(const std::filesystem::path& path) {
  // Kept for RunHtml, which tells ShowWritten whether the report opened.
  documentOpened_ = OpenWithDesktop(QUrl::fromLocalFile(PathToQString(path)));
  return documentOpened_;
}

bool CTallyDlg::OpenWithDesktop(const QUrl& url) { return OpenOnDesktop(url); }

void CTallyDlg::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only when DroppedGroupFile finds a group file in it.
  if (DroppedGroupFile(event->mimeData())) event->acceptProposedAction();
}

void CTallyDlg::dragMoveEvent(QDragMoveEvent* event) {
  // Asked again on each move, as the drop target decides per position.
  if (DroppedGroupFile(event->mimeData())) event->acceptProposedAction();
}

void CTallyDlg::dropEvent(QDropEvent* event) {
  const auto path = DroppedGroupFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // Opened once the drop is over: a message box inside it would hold the
  // program the file came from until the box is answered.
  QTimer::singleShot(0, this, [this, group = *path] { OpenGroup(group); });
}

bool CTallyDlg::eventFilter(QObject* watched, QEvent* event) {
  // Focus events of the group field go to GroupFieldEvent; drops on any watched field are handled
  // below as well.
  if (watched == ui_->groupPathEdit) GroupFieldEvent(event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      if (DroppedGroupFile(static_cast<QDragMoveEvent*>(event)->mimeData())) {
        static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
        // True stops the line edit from handling the drag itself and taking the file name as text.
        return true;
      }
      break;
    case QEvent::Drop:
      if (DroppedGroupFile(static_cast<QDropEvent*>(event)->mimeData())) {
        // Passed to the window's own dropEvent, which opens the group after the drop ends.
        dropEvent(static_cast<QDropEvent*>(event));
        return true;
      }
      break;
    default:
      break;
  }
  // Every other event goes on to the base class filter as usual.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tallyer
