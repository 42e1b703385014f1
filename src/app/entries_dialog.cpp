/*
 * Shows the entries behind a chosen figure in a self-deleting dialog: a count-and-time summary
 * above a read-only, sortable table fed by EntriesTableModel, with a copy action. The constructor
 * takes the listing by value. It builds the summary from the listing's counts before moving the
 * entries into the model, so that order must hold.
 */
#include "app/entries_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/entries_table_model.h"
#include "app/qt_text.h"
#include "report/text/duration_text.h"

namespace tallyer {
namespace {

QString Duration(long long minutes, int form) { return FromCp932(FormatDuration(minutes, form)); }

QString SummaryText(const TallyResult& result, const ChosenFigure& figure,
                    const EntryListing& listing) {
  const int form = result.settings.durationFormat;
  // Only total mode with noOverlap makes the figure differ from the entries' sum. For example, two
  // 60-minute entries overlapping by 30 give a figure of 90 while the listing sums to 120, and the
  // 120 is shown in brackets.
  const bool overlapFree = result.settings.mode == kModeTotal && result.settings.noOverlap;
  QString text = QStringLiteral("件数：%1　時間：%2")
                     .arg(listing.count)
                     .arg(Duration(overlapFree ? figure.figures.minutes : listing.minutes, form));
  // The figure counts overlapping time once; the entries each count whole.
  if (overlapFree)
    text += QStringLiteral("（重複を含む合計：%1）").arg(Duration(listing.minutes, form));
  // A listing that is not complete keeps only its first entries, so listing.count can exceed the
  // rows the table shows.
  if (!listing.complete) {
    text += QStringLiteral("\n先頭の %1 件を表示しています。")
                .arg(static_cast<qulonglong>(listing.entries.size()));
  }
  return text;
}

}  // namespace

EntriesDialog::EntriesDialog(std::shared_ptr<const TallyResult> result, const ChosenFigure& figure,
                             EntryListing listing, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("entriesDialog"));
  setWindowTitle(QStringLiteral("明細 - ") + figure.title);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  // This runs before listing.entries is moved into the model below, while the listing is still
  // whole.
  summary_ = new QLabel(SummaryText(*result, figure, listing), this);
  summary_->setObjectName(QStringLiteral("entriesSummary"));
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary_);
  table_ = new EntriesTableModel(std::move(result), std::move(listing.entries), this);
  view_ = new QTableView(this);
  view_->setObjectName(QStringLiteral("entriesTable"));
  view_->setModel(table_);
  view_->verticalHeader()->hide();
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setWordWrap(false);
  view_->setAlternatingRowColors(true);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed row heights of the font's height plus 8 pixels keep the rows even, since word wrap is
  // off.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
  view_->setSortingEnabled(true);
  // The outputs' order until a heading is clicked.
  view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  layout->addWidget(view_, 1);

  auto* copy = new QAction(QStringLiteral("表をコピー(&C)"), view_);
  copy->setObjectName(QStringLiteral("copyEntriesAction"));
  copy->setShortcut(QKeySequence::Copy);
  // The action belongs to the view, so Ctrl+C copies the table only while the view or a child of
  // it has focus.
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &EntriesDialog::CopyTable);
  view_->addAction(copy);
  // The context menu lists the view's actions, so a right-click offers the same copy.
  view_->setContextMenuPolicy(Qt::ActionsContextMenu);
  resize(900, 480);
}

EntriesDialog::~EntriesDialog() = default;

QString EntriesDialog::Summary() const { return summary_->text(); }

void EntriesDialog::CopyTable() {
  // The model's TableText gives the whole table as one string, so the copy does not depend on the
  // selection.
  QApplication::clipboard()->setText(QString::fromStdString(table_->TableText()));
}

}  // namespace tallyer
