/*
 * Serves a fixed list of counted entries as a Qt table that reorders its rows but never rebuilds
 * them. entries_ stays as given, and order_ maps each shown row to an index into it. data() and
 * the tab-separated copy both read through order_, so a sort changes what is shown and what is
 * copied alike. sort() compares start, end, minutes and tentative as numbers, and every other
 * column as collated cell text.
 */
#include "app/entries_table_model.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "report/formats/entries_tsv.h"
#include "report/formats/entry_fields.h"

namespace tallyer {
namespace {

// These are view column numbers: sort() and the alignment in data() compare against them, and
// data() indexes the cell texts by the same number.
enum Column { kKey, kName, kStart, kEnd, kMinutes, kColour, kType, kContent, kTentative, kMonth };

}  // namespace

EntriesTableModel::EntriesTableModel(std::shared_ptr<const TallyResult> result,
                                     std::vector<CountedEntry> entries, QObject* parent)
    : QAbstractTableModel(parent), result_(std::move(result)), entries_(std::move(entries)) {
  // Starts as the identity order, so before any sort row n shows entries_[n]: three entries give
  // order_ {0, 1, 2}.
  order_.resize(entries_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
}

std::vector<const CountedEntry*> EntriesTableModel::Shown() const {
  std::vector<const CountedEntry*> shown;
  shown.reserve(order_.size());
  // The pointers point into entries_ and follow order_, so they reflect the latest sort.
  for (const std::size_t i : order_) shown.push_back(&entries_[i]);
  return shown;
}

std::string EntriesTableModel::TableText() const { return EntriesTsv(*result_, Shown()); }

int EntriesTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int EntriesTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kEntryHeadings.size());
}

QVariant EntriesTableModel::data(const QModelIndex& index, int role) const {
  // A row past the end gives an empty variant instead of reading beyond order_.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const CountedEntry& entry = entries_[order_[static_cast<std::size_t>(index.row())]];
  // Alignment is answered before the role filter below, which would otherwise discard it.
  if (role == Qt::TextAlignmentRole && (index.column() == kMinutes || index.column() == kTentative))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  // Tooltips repeat the cell text. Each call builds all of the entry's cell texts and uses one of
  // them.
  const std::vector<std::string> cells = EntryCellTexts(*result_, entry);
  const auto column = static_cast<std::size_t>(index.column());
  return column < cells.size() ? QString::fromStdString(cells[column]) : QVariant();
}

QVariant EntriesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= columnCount())
    return {};
  const std::string_view heading = kEntryHeadings[static_cast<std::size_t>(section)];
  return QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
}

void EntriesTableModel::sort(int column, Qt::SortOrder order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Each sort starts again from the original order, so the stable sort breaks ties by the given
  // order, not by the previous sort.
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  const auto number = [&](const CountedEntry& e) -> double {
    switch (column) {
      case kStart:
        return e.start.Linear();
      case kEnd:
        return e.end.Linear();
      case kMinutes:
        return e.minutes;
      case kTentative:
        return e.tentative ? 1 : 0;
      default:
        return 0;
    }
  };
  const bool numeric =
      column == kStart || column == kEnd || column == kMinutes || column == kTentative;
  // Numeric mode compares digit runs by value, so "2" sorts before "10".
  QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
  collator.setNumericMode(true);
  std::vector<QString> texts;
  // Texts are built once per entry and indexed like entries_, not rebuilt in every comparison. A
  // column out of range leaves texts empty.
  if (!numeric && column >= 0 && column < columnCount()) {
    texts.reserve(entries_.size());
    for (const CountedEntry& e : entries_)
      texts.push_back(
          QString::fromStdString(EntryCellTexts(*result_, e)[static_cast<std::size_t>(column)]));
  }
  const auto less = [&](std::size_t a, std::size_t b) {
    if (numeric) return number(entries_[a]) < number(entries_[b]);
    // With no texts every pair compares equal, so the stable sort keeps the original order.
    if (texts.empty()) return false;
    return collator.compare(texts[a], texts[b]) < 0;
  };
  if (order == Qt::AscendingOrder) {
    std::stable_sort(order_.begin(), order_.end(), less);
  } else {
    // Descending order swaps the arguments instead of reversing the result, so equal rows still
    // keep their original order.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return less(b, a); });
  }
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace tallyer
