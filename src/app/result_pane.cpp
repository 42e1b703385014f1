#include "app/result_pane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/breakdown_choice.h"
#include "app/breakdown_table_model.h"
#include "app/capacity_choice.h"
#include "app/category_table_model.h"
#include "app/chart_view.h"
#include "app/compare_choice.h"
#include "app/footer_rows_model.h"
#include "app/qt_text.h"
#include "app/result_table_model.h"
#include "app/window_settings.h"
#include "report/charts/summary_charts.h"
#include "report/formats/tsv_table.h"
#include "report/text/duration_text.h"
#include "report/text/left_out_words.h"
#include "report/text/option_words.h"
#include "report/text/unread_month_words.h"

namespace tallyer {
namespace {

// More bars than this make a chart nobody reads, and one Qt takes seconds to draw.
constexpr std::size_t kMostChartMembers = 200;
// Narrower than this beside the table, the chart goes below it.
constexpr int kReadableChartWidth = 520;
// More team rows than this scroll inside the footer, the totals in sight.
constexpr int kMostFooterRows = 8;
// The widest the breakdown's names get before they are cut.
constexpr int kWidestBreakdownNames = 220;
// Where the window keeps its 表示, and the stored value of 分類別.
const QString kViewValue = QStringLiteral("View");
const QString kByCategoryView = QStringLiteral("category");

QTableView* MakeTable(QAbstractItemModel* model, const QString& name, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setObjectName(name);
  view->setModel(model);
  view->verticalHeader()->hide();
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setWordWrap(false);
  view->setAlternatingRowColors(true);
  // Tab goes on to the next control; the arrow keys walk the cells.
  view->setTabKeyNavigation(false);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Rows of one height, so that very long results scroll without measuring.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
  return view;
}

// The group and period, and below them the run's options in words. A line
// longer than a wide window shows (all of many members' names) is cut.
QString Caption(const TallyResult& result) {
  constexpr qsizetype kLongestLine = 300;
  const TallySettings& s = result.settings;
  QStringList options;
  for (const std::string& line : OptionsInWords(result)) options << FromCp932(line);
  QString words = options.join(QStringLiteral("　"));
  if (words.size() > kLongestLine) words = words.left(kLongestLine) + QStringLiteral("…");
  return QStringLiteral("%1　%2 ～ %3\n%4")
      .arg(FromCp932(result.groupName), FromCp932(FormatDateText(s.firstDate, true, true)),
           FromCp932(FormatDateText(s.lastDate, true, true)), words);
}

}  // namespace

ResultPane::ResultPane(WindowSettings& settings, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      table_(new ResultTableModel(this)),
      footer_(new FooterRowsModel(*table_, this)),
      breakdownTable_(new BreakdownTableModel(this)),
      categoryTable_(new CategoryTableModel(this)) {
  setObjectName(QStringLiteral("resultPane"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  // The caption, and beside it 内訳 over 稼働率 and 比較 over 表示: stacked,
  // they leave the caption most of the width.
  auto* top = new QGridLayout;
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("resultCaption"));
  caption_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long caption is cut rather than widening the window.
  caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  top->addWidget(caption_, 0, 0, 2, 1);
  top->setColumnStretch(0, 1);
  auto* breakdownLabel = new QLabel(QStringLiteral("内訳(&B)："), this);
  breakdownChoice_ = new QComboBox(this);
  breakdownChoice_->setObjectName(QStringLiteral("breakdownCombo"));
  breakdownLabel->setBuddy(breakdownChoice_);
  FillBreakdownChoice(breakdownChoice_);
  ShowBreakdown(breakdownChoice_, StoredBreakdown(settings_));
  top->addWidget(breakdownLabel, 0, 1);
  top->addWidget(breakdownChoice_, 0, 2);
  auto* capacityLabel = new QLabel(QStringLiteral("稼働率(&U)："), this);
  capacityChoice_ = new QComboBox(this);
  capacityChoice_->setObjectName(QStringLiteral("capacityCombo"));
  capacityChoice_->setToolTip(
      QStringLiteral("1日の稼働時間 (H:MM)。土日・祝日と会社カレンダーの休業日を除いた日数で"
                     "稼働率を出します。"));
  capacityLabel->setBuddy(capacityChoice_);
  FillCapacityChoice(capacityChoice_);
  top->addWidget(capacityLabel, 1, 1);
  top->addWidget(capacityChoice_, 1, 2);
  auto* compareLabel = new QLabel(QStringLiteral("比較(&K)："), this);
  compareChoice_ = new QComboBox(this);
  compareChoice_->setObjectName(QStringLiteral("compareCombo"));
  compareLabel->setBuddy(compareChoice_);
  FillCompareChoice(compareChoice_);
  ShowCompare(compareChoice_, StoredCompare(settings_));
  top->addWidget(compareLabel, 0, 3);
  top->addWidget(compareChoice_, 0, 4);
  auto* viewLabel = new QLabel(QStringLiteral("表示(&V)："), this);
  viewChoice_ = new QComboBox(this);
  viewChoice_->setObjectName(QStringLiteral("viewCombo"));
  viewChoice_->addItems({QStringLiteral("メンバー別"), QStringLiteral("分類別")});
  viewChoice_->setCurrentIndex(settings_.Value(kViewValue).toString() == kByCategoryView ? 1 : 0);
  viewLabel->setBuddy(viewChoice_);
  top->addWidget(viewLabel, 1, 3);
  top->addWidget(viewChoice_, 1, 4);
  layout->addLayout(top);

  outOfDateLine_ = new QLabel(QStringLiteral("条件が変わりました。表示中の結果は前回の集計のもので"
                                             "す。集計 (Ctrl+Shift+Return) で更新します。"),
                              this);
  outOfDateLine_->setObjectName(QStringLiteral("outOfDateLabel"));
  outOfDateLine_->setWordWrap(true);
  outOfDateLine_->setStyleSheet(QStringLiteral(
      "QLabel { background: #fff3cd; color: #5c4500; border: 1px solid #e0c060; padding: 3px; }"));
  outOfDateLine_->hide();
  layout->addWidget(outOfDateLine_);

  // The months the result lacks, one line per reason.
  unreadLine_ = new QLabel(this);
  unreadLine_->setObjectName(QStringLiteral("unreadMonthsLabel"));
  unreadLine_->setWordWrap(true);
  unreadLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  unreadLine_->setStyleSheet(QStringLiteral(
      "QLabel { background: #fdecea; color: #7a1f12; border: 1px solid #e3a79c; padding: 3px; }"));
  unreadLine_->hide();
  layout->addWidget(unreadLine_);

  // What the filters left out, under the result.
  leftOutLine_ = new QLabel(this);
  leftOutLine_->setObjectName(QStringLiteral("leftOutLabel"));
  leftOutLine_->setWordWrap(true);
  leftOutLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  leftOutLine_->hide();
  layout->addWidget(leftOutLine_);

  hint_ = new QLabel(QStringLiteral("メンバーと条件を選んで「集計」(Ctrl+Shift+Return) を押すと、\n"
                                    "結果の表とグラフがここに表示されます。"),
                     this);
  hint_->setObjectName(QStringLiteral("resultHint"));
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setWordWrap(true);
  hint_->setEnabled(false);
  layout->addWidget(hint_, 1);

  auto* results = results_ = new QSplitter(Qt::Vertical, this);
  results->setChildrenCollapsible(false);
  auto* tableAndChart = tableAndChart_ = new QSplitter(Qt::Horizontal, results);
  tableAndChart->setChildrenCollapsible(false);
  // The members scroll; the team rows and the totals stay below them.
  auto* tableBlock = new QWidget(tableAndChart);
  auto* tableLayout = new QVBoxLayout(tableBlock);
  tableLayout->setContentsMargins(0, 0, 0, 0);
  tableLayout->setSpacing(0);
  tableView_ = MakeTable(table_, QStringLiteral("resultTable"), tableBlock);
  tableView_->setSortingEnabled(true);
  // No indicator: the members in report order until a heading is clicked.
  tableView_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  footerView_ = MakeTable(footer_, QStringLiteral("resultFooter"), tableBlock);
  footerView_->horizontalHeader()->hide();
  footerView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  footerView_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  footerView_->setFocusPolicy(Qt::ClickFocus);
  tableLayout->addWidget(tableView_, 1);
  tableLayout->addWidget(footerView_);
  tableBlock->installEventFilter(this);
  connect(tableView_->horizontalScrollBar(), &QScrollBar::valueChanged,
          footerView_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(tableView_->horizontalHeader(), &QHeaderView::sectionResized, footerView_,
          [this](int column, int, int width) { footerView_->setColumnWidth(column, width); });
  connect(tableView_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ResultPane::FitFooter);
  chartStack_ = new QStackedWidget(tableAndChart);
  chartArea_ = new QScrollArea(chartStack_);
  chartArea_->setObjectName(QStringLiteral("chartArea"));
  chartArea_->setWidgetResizable(false);
  chartArea_->setBackgroundRole(QPalette::Base);
  chart_ = new ChartView;
  chart_->setObjectName(QStringLiteral("memberChart"));
  chartArea_->setWidget(chart_);
  chartArea_->installEventFilter(this);
  tableAndChart->addWidget(tableBlock);
  chartNote_ = new QLabel(
      QStringLiteral("メンバーが %1 人を超えるため、グラフは表示しません。").arg(kMostChartMembers),
      chartStack_);
  chartNote_->setObjectName(QStringLiteral("chartNote"));
  chartNote_->setAlignment(Qt::AlignCenter);
  chartNote_->setWordWrap(true);
  chartStack_->addWidget(chartArea_);
  chartStack_->addWidget(chartNote_);
  tableAndChart->addWidget(chartStack_);
  // A wider pane widens the chart; the table keeps the width of its columns.
  tableAndChart->setStretchFactor(0, 0);
  tableAndChart->setStretchFactor(1, 1);
  breakdownView_ = MakeTable(breakdownTable_, QStringLiteral("breakdownTable"), results);
  // The names are the rows' headings, in sight however far the units scroll.
  breakdownView_->verticalHeader()->show();
  breakdownView_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  breakdownView_->verticalHeader()->setSectionsClickable(false);
  results->addWidget(tableAndChart);
  results->addWidget(breakdownView_);
  results->setStretchFactor(0, 3);
  results->setStretchFactor(1, 2);
  layout->addWidget(results_, 1);
  results_->hide();

  // 分類別: the team's shares above the grid.
  categoryView_ = new QSplitter(Qt::Vertical, this);
  categoryView_->setObjectName(QStringLiteral("categoryView"));
  categoryView_->setChildrenCollapsible(false);
  shareArea_ = new QScrollArea(categoryView_);
  shareArea_->setObjectName(QStringLiteral("shareArea"));
  shareArea_->setWidgetResizable(false);
  shareArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  shareArea_->setBackgroundRole(QPalette::Base);
  shareChart_ = new ChartView;
  shareChart_->setObjectName(QStringLiteral("shareChart"));
  shareArea_->setWidget(shareChart_);
  shareArea_->installEventFilter(this);
  categoryTableView_ = MakeTable(categoryTable_, QStringLiteral("categoryTable"), categoryView_);
  categoryView_->addWidget(shareArea_);
  categoryView_->addWidget(categoryTableView_);
  categoryView_->setStretchFactor(0, 1);
  categoryView_->setStretchFactor(1, 3);
  layout->addWidget(categoryView_, 1);
  categoryView_->hide();

  // The copy works where a table has the focus, and from its context menu.
  const auto addCopy = [this](QTableView* view, const QString& name, void (ResultPane::*copy)()) {
    auto* action = new QAction(QStringLiteral("表をコピー(&C)"), view);
    action->setObjectName(name);
    action->setShortcut(QKeySequence::Copy);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, copy);
    view->addAction(action);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
  };
  addCopy(tableView_, QStringLiteral("copyTableAction"), &ResultPane::CopyTable);
  addCopy(footerView_, QStringLiteral("copyFooterAction"), &ResultPane::CopyTable);
  addCopy(breakdownView_, QStringLiteral("copyBreakdownAction"), &ResultPane::CopyBreakdown);
  connect(categoryTableView_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) {
            if (const auto figure = categoryTable_->FigureAt(index.row(), index.column()))
              emit FigureChosen(*figure);
          });
  connect(viewChoice_, &QComboBox::activated, this, [this] {
    StoreView();
    ShowView();
    emit BreakdownChosen();
  });

  connect(tableView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (const auto figure = table_->FigureAt(index.row())) emit FigureChosen(*figure);
  });
  // The footer's lines are the table's last ones.
  connect(footerView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    const int row = table_->rowCount() - table_->FooterRows() + index.row();
    if (const auto figure = table_->FigureAt(row)) emit FigureChosen(*figure);
  });
  connect(breakdownView_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) {
            if (const auto figure = breakdownTable_->FigureAt(index.row(), index.column()))
              emit FigureChosen(*figure);
          });
  connect(table_, &QAbstractItemModel::layoutChanged, this,
          [this] { breakdownTable_->SetMemberOrder(table_->MemberOrder()); });
  connect(breakdownChoice_, &QComboBox::activated, this, [this] {
    StoreBreakdown(settings_, Breakdown());
    emit BreakdownChosen();
  });
  // A length is tallied once chosen from the list or typed to its end.
  const auto capacityChosen = [this] {
    if (Capacity() == chosenCapacity_) return;
    chosenCapacity_ = Capacity();
    emit BreakdownChosen();
  };
  connect(capacityChoice_, &QComboBox::activated, this, capacityChosen);
  connect(capacityChoice_->lineEdit(), &QLineEdit::editingFinished, this, capacityChosen);
  connect(compareChoice_, &QComboBox::activated, this, [this] {
    StoreCompare(settings_, compareChoice_);
    emit BreakdownChosen();
  });
}

ResultPane::~ResultPane() = default;

void ResultPane::ShowResult(std::shared_ptr<const TallyResult> result) {
  // The order the user chose stays for the new result, also when its mode
  // has another set of columns.
  QHeaderView* header = tableView_->horizontalHeader();
  const int sortedBy = header->sortIndicatorSection();
  const std::optional<ResultTableModel::Column> sortColumn =
      sortedBy >= 0 && sortedBy < table_->columnCount() ? std::optional(table_->ColumnAt(sortedBy))
                                                        : std::nullopt;
  const Qt::SortOrder sortOrder = header->sortIndicatorOrder();
  result_ = std::move(result);
  outOfDate_ = false;
  outOfDateLine_->hide();
  table_->SetResult(result_);
  breakdownTable_->SetResult(result_);
  categoryTable_->SetResult(result_);
  int section = -1;
  for (int c = 0; c < table_->columnCount(); ++c) {
    if (sortColumn && table_->ColumnAt(c) == *sortColumn) section = c;
  }
  {
    const QSignalBlocker quiet(header);  // one sort, below, whether the indicator moves or not
    header->setSortIndicator(section, sortOrder);
  }
  table_->sort(section, sortOrder);
  // The footer's lines show below the table, not in it.
  for (int r = std::max(hiddenFooterFrom_, 0); r < table_->rowCount(); ++r)
    tableView_->setRowHidden(r, false);
  hiddenFooterFrom_ = table_->rowCount() - table_->FooterRows();
  for (int r = hiddenFooterFrom_; r < table_->rowCount(); ++r) tableView_->setRowHidden(r, true);
  FitTableColumns();
  FitFooter();
  tableView_->scrollToTop();
  FitBreakdownColumns();
  breakdownView_->setColumnHidden(0, true);
  breakdownView_->setVisible(result_ && result_->breakdown);
  caption_->setText(result_ ? Caption(*result_) : QString());
  QStringList unread;
  if (result_) {
    for (const std::string& line : UnreadMonthLines(result_->unreadMonths))
      unread << FromCp932(line);
  }
  unreadLine_->setText(unread.join(u'\n'));
  unreadLine_->setVisible(!unread.isEmpty());
  const auto leftOut = result_ ? LeftOutLine(*result_) : std::nullopt;
  leftOutLine_->setText(leftOut ? FromCp932(*leftOut) : QString());
  leftOutLine_->setVisible(leftOut.has_value());
  ShowChart();
  hint_->setVisible(!result_);
  ShowView();
  PlaceChart();
}

void ResultPane::ShowView() {
  const bool grid = result_ && result_->categories && ByCategory();
  shareChart_->SetLayout(grid ? TeamShareLayout(*result_) : ChartLayout{});
  if (grid) FitCategoryColumns();
  results_->setVisible(result_ != nullptr && !grid);
  categoryView_->setVisible(grid);
  FitShareChart();
}

// Each column as wide as its heading or its bold total, the widest figures:
// measuring every member's cells would take long for many members.
void ResultPane::FitCategoryColumns() {
  QFont bold = categoryTableView_->font();
  bold.setBold(true);
  const QFontMetrics totals(bold);
  const QFontMetrics headings(categoryTableView_->horizontalHeader()->font());
  const int totalsRow = categoryTable_->rowCount() - 1;
  const int margins =
      2 * (categoryTableView_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 12;
  for (int c = 0; c < categoryTable_->columnCount(); ++c) {
    int widest =
        headings.horizontalAdvance(categoryTable_->headerData(c, Qt::Horizontal).toString());
    widest = std::max(
        widest, totals.horizontalAdvance(categoryTable_->index(totalsRow, c).data().toString()));
    if (c == 0) widest = std::max(widest, kWidestBreakdownNames / 2);
    categoryTableView_->setColumnWidth(c, std::min(widest + margins, kWidestBreakdownNames));
  }
}

bool ResultPane::ByCategory() const { return viewChoice_->currentIndex() == 1; }

void ResultPane::StoreView() {
  settings_.SetValue(kViewValue, ByCategory() ? kByCategoryView : QStringLiteral("member"));
}

// The bar as wide as the pane (beside room for a scroll bar), at most one and
// a half its own size; the pane as tall as the chart while the grid keeps most of it.
void ResultPane::FitShareChart() {
  const QSizeF natural = shareChart_->NaturalSize();
  const int room =
      shareArea_->contentsRect().width() - shareArea_->verticalScrollBar()->sizeHint().width();
  if (natural.isEmpty() || room <= 0) return;
  const double scale = std::min(1.5, room / natural.width());
  const QSize size(static_cast<int>(natural.width() * scale),
                   static_cast<int>(natural.height() * scale));
  shareChart_->resize(size);
  const int wanted = size.height() + 2 * shareArea_->frameWidth();
  const QList<int> sizes = categoryView_->sizes();
  const int both = sizes.value(0) + sizes.value(1);
  if (both > 0 && sizes.value(0) != std::min(wanted, both / 2))
    categoryView_->setSizes({std::min(wanted, both / 2), both - std::min(wanted, both / 2)});
}

// The widest cell of a column may be in the footer, which the table does not measure.
void ResultPane::FitTableColumns() {
  tableView_->resizeColumnsToContents();
  tableWidth_ = 2 * tableView_->frameWidth() + tableView_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < table_->columnCount(); ++c) {
    const int width = std::max(tableView_->columnWidth(c),
                               static_cast<QAbstractItemView*>(footerView_)->sizeHintForColumn(c));
    tableView_->setColumnWidth(c, width);
    footerView_->setColumnWidth(c, width);
    tableWidth_ += width;
  }
}

void ResultPane::FitFooter() {
  const int rows = footer_->rowCount();
  // At most a third of the block, so that the members keep most of it.
  const int rowHeight = footerView_->verticalHeader()->defaultSectionSize();
  const int third = tableView_->parentWidget()->height() / 3 / std::max(rowHeight, 1);
  const int shown = std::min({rows, kMostFooterRows, std::max(third, 2)});
  footerView_->setFixedHeight(shown * rowHeight + 2 * footerView_->frameWidth());
  // A scroll bar beside the footer when there is one beside the table keeps the columns in line.
  const bool bar = rows > shown || tableView_->verticalScrollBar()->maximum() > 0;
  footerView_->setVerticalScrollBarPolicy(bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  footerView_->setVisible(rows > 0);
  footerView_->scrollToBottom();
}

void ResultPane::PlaceChart() {
  if (!result_) return;
  const Qt::Orientation wanted =
      width() >= tableWidth_ + kReadableChartWidth ? Qt::Horizontal : Qt::Vertical;
  const bool moved = tableAndChart_->orientation() != wanted;
  tableAndChart_->setOrientation(wanted);
  const QList<int> sizes = tableAndChart_->sizes();
  const int both = std::max(sizes.value(0) + sizes.value(1), 2);
  if (wanted == Qt::Horizontal) {
    // The table as wide as its columns, the chart the rest.
    tableAndChart_->setSizes({tableWidth_, std::max(both - tableWidth_, 1)});
  } else if (moved) {
    // The table keeps the larger part; the chart below is as wide as the pane.
    tableAndChart_->setSizes({both * 3 / 5, both - both * 3 / 5});
  }
}

void ResultPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceChart();
}

// Measuring every cell of a breakdown by day over years takes a minute: the
// units share one width, that of the widest label or total they can show.
void ResultPane::FitBreakdownColumns() {
  const int columns = breakdownTable_->columnCount();
  if (columns < 2) return;
  breakdownView_->resizeColumnToContents(columns - 1);
  QFont bold = breakdownView_->font();
  bold.setBold(true);
  const QFontMetrics totals(bold);  // the totals row, the widest figures, is bold
  // The names' headings: as wide as the widest name, up to a limit.
  int names = totals.horizontalAdvance(QStringLiteral("合計"));
  for (int r = 0; r + 1 < breakdownTable_->rowCount(); ++r) {
    names = std::max(names, breakdownView_->fontMetrics().horizontalAdvance(
                                breakdownTable_->headerData(r, Qt::Vertical).toString()));
  }
  breakdownView_->verticalHeader()->setMinimumWidth(std::min(names + 16, kWidestBreakdownNames));
  const QFontMetrics headings(breakdownView_->horizontalHeader()->font());
  int widest = 0;
  const int totalsRow = breakdownTable_->rowCount() - 1;
  for (int c = 1; c + 1 < columns; ++c) {
    widest = std::max(widest, headings.horizontalAdvance(
                                  breakdownTable_->headerData(c, Qt::Horizontal).toString()));
    widest = std::max(
        widest, totals.horizontalAdvance(breakdownTable_->index(totalsRow, c).data().toString()));
  }
  // The cell's margins, as a view measuring its cells adds them.
  const int width =
      widest + 2 * (breakdownView_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 6;
  for (int c = 1; c + 1 < columns; ++c) breakdownView_->setColumnWidth(c, width);
}

void ResultPane::Reformat(int durationFormat) {
  if (!result_ || result_->settings.durationFormat == durationFormat) return;
  auto reformatted = std::make_shared<TallyResult>(*result_);
  reformatted->settings.durationFormat = durationFormat;
  const bool stale = outOfDate_;
  // The same rows in another form: the table stays where it was scrolled.
  const int scrolled = tableView_->verticalScrollBar()->value();
  ShowResult(std::move(reformatted));
  tableView_->verticalScrollBar()->setValue(scrolled);
  if (stale) MarkOutOfDate();
}

void ResultPane::MarkOutOfDate() {
  if (!result_ || outOfDate_) return;
  outOfDate_ = true;
  outOfDateLine_->show();
}

std::optional<PeriodUnit> ResultPane::Breakdown() const {
  return ChosenBreakdown(breakdownChoice_);
}

int ResultPane::Capacity() const { return ChosenCapacity(capacityChoice_); }

void ResultPane::ShowCapacity(int minutes) {
  tallyer::ShowCapacity(capacityChoice_, minutes);
  chosenCapacity_ = Capacity();
}

std::optional<CompareRequest> ResultPane::Compare() const { return ChosenCompare(compareChoice_); }
void ResultPane::SetBreakdown(std::optional<PeriodUnit> unit) {
  ShowBreakdown(breakdownChoice_, unit);
  StoreBreakdown(settings_, unit);
}

void ResultPane::SetByCategory(bool byCategory) {
  viewChoice_->setCurrentIndex(byCategory ? 1 : 0);
  StoreView();
  ShowView();
}

void ResultPane::SetCompare(const std::optional<CompareRequest>& compare) {
  // The list has no item for dates of their own: those show なし.
  std::optional<CompareKind> kind;
  if (compare && compare->kind != CompareKind::kDates) kind = compare->kind;
  ShowCompare(compareChoice_, kind);
  StoreCompare(settings_, compareChoice_);
}

std::string ResultPane::TableText() const {
  if (!result_) return {};
  return ResultTsv(*result_, table_->MemberOrder());
}

void ResultPane::CopyTable() {
  if (!result_) return;
  QApplication::clipboard()->setText(QString::fromStdString(TableText()));
}

std::string ResultPane::BreakdownText() const {
  if (!result_) return {};
  return BreakdownTsv(*result_, table_->MemberOrder());
}

void ResultPane::CopyBreakdown() {
  if (!result_ || !result_->breakdown) return;
  QApplication::clipboard()->setText(QString::fromStdString(BreakdownText()));
}

void ResultPane::ShowChart() {
  const bool drawn = result_ && result_->members.size() <= kMostChartMembers;
  chart_->SetLayout(drawn ? MemberChartLayout(*result_) : ChartLayout{});
  chartStack_->setCurrentWidget(drawn || !result_ ? static_cast<QWidget*>(chartArea_) : chartNote_);
  FitChart();
}

// The chart fits the pane at one scale, scrolled when that is too small to read.
void ResultPane::FitChart() {
  const QSizeF natural = chart_->NaturalSize();
  const QSize room = chartArea_->contentsRect().size();
  if (natural.isEmpty() || room.isEmpty()) return;
  const double scale =
      chart_->ScaleToFit(room, chartArea_->verticalScrollBar()->sizeHint().width());
  chart_->resize(static_cast<int>(natural.width() * scale),
                 static_cast<int>(natural.height() * scale));
}

bool ResultPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == chartArea_ && event->type() == QEvent::Resize) FitChart();
  if (watched == shareArea_ && event->type() == QEvent::Resize) FitShareChart();
  if (watched == tableView_->parentWidget() && event->type() == QEvent::Resize) FitFooter();
  return QWidget::eventFilter(watched, event);
}

}  // namespace tallyer
