/*
 * Builds the 絞り込み dialog from a TallySettings, and ReadInto writes the user's choices back. Two
 * editable text lists hold the content texts to keep and to drop. A two-column table has one row
 * per type and per colour: the label is in column 0, and column 1 holds a combo whose index equals
 * the Choice value. Texts are CP932 in the settings and QString only while shown. A flag on the
 * label item, not the row's position, tells type rows from colour rows.
 */
#include "app/filter_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qt_text.h"
#include "report/text/color_text.h"

namespace tallyer {
namespace {

constexpr int kLabelColumn = 0;
constexpr int kChoiceColumn = 1;
// Stored on each label item: true for a type row, false for a colour row.
constexpr int kIsTypeRole = Qt::UserRole;

QListWidgetItem* AddText(QListWidget* list, const QString& text) {
  auto* item = new QListWidgetItem(text, list);
  // Every text row can be edited in place, both those loaded from the settings and those added
  // empty.
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  return item;
}

// A list of texts, one a row, with buttons to add and remove rows.
QWidget* TextListBox(const QString& title, const QString& name, QListWidget*& list,
                     const std::vector<std::string>& texts, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(title, box));
  // `list` is set through the reference, which gives the constructor its keepList_ and dropList_.
  // Object names are built from `name`, so "keep" gives "keepList" and "keepAddButton".
  list = new QListWidget(box);
  list->setObjectName(name + QStringLiteral("List"));
  for (const std::string& text : texts) AddText(list, FromCp932(text));
  layout->addWidget(list);
  auto* buttons = new QHBoxLayout();
  auto* add = new QPushButton(QStringLiteral("追加"), box);
  add->setObjectName(name + QStringLiteral("AddButton"));
  auto* remove = new QPushButton(QStringLiteral("削除"), box);
  remove->setObjectName(name + QStringLiteral("RemoveButton"));
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  layout->addLayout(buttons);
  QListWidget* target = list;
  // Adding a row creates an empty one and opens its editor at once.
  QObject::connect(add, &QPushButton::clicked, box, [target] {
    QListWidgetItem* item = AddText(target, QString());
    target->setCurrentItem(item);
    target->editItem(item);
  });
  // With no current item, currentItem() is null and the delete does nothing.
  QObject::connect(remove, &QPushButton::clicked, box, [target] { delete target->currentItem(); });
  return box;
}

std::vector<std::string> Texts(const QListWidget* list) {
  std::vector<std::string> texts;
  // Rows are converted back to CP932 in list order.
  for (int i = 0; i < list->count(); ++i) texts.push_back(ToCp932(list->item(i)->text()));
  return texts;
}

template <typename T>
bool Holds(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

FilterDialog::FilterDialog(const TallySettings& settings, const std::vector<std::string>& typeNames,
                           const std::vector<std::uint32_t>& seenColours, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("filterDialog"));
  setWindowTitle(QStringLiteral("絞り込み"));
  auto* layout = new QVBoxLayout(this);
  auto* texts = new QHBoxLayout();
  texts->addWidget(TextListBox(QStringLiteral("次の文字列のいずれかを含むものだけ"),
                               QStringLiteral("keep"), keepList_, ContentTextsToKeep(settings),
                               this));
  texts->addWidget(TextListBox(QStringLiteral("次の文字列を含むものを除く"), QStringLiteral("drop"),
                               dropList_, settings.excludeContentTexts, this));
  layout->addLayout(texts);

  layout->addWidget(new QLabel(QStringLiteral("色とタイプ"), this));
  choiceTable_ = new QTableWidget(0, 2, this);
  choiceTable_->setObjectName(QStringLiteral("choiceTable"));
  choiceTable_->setHorizontalHeaderLabels({QStringLiteral("色・タイプ"), QStringLiteral("扱い")});
  choiceTable_->verticalHeader()->hide();
  choiceTable_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(choiceTable_);

  // The file's types, then those of the settings the file lacks; each once.
  std::vector<std::string> types;
  for (const std::string& name : typeNames) {
    // Empty type names from the file are skipped.
    if (!name.empty() && !Holds(types, name)) types.push_back(name);
  }
  // The settings' types come after the file's, so a type the file no longer has still shows with
  // its choice.
  for (const auto* list : {&settings.onlyTypes, &settings.excludeTypes}) {
    for (const std::string& name : *list) {
      if (!Holds(types, name)) types.push_back(name);
    }
  }
  for (const std::string& name : types) {
    // A type listed in both onlyTypes and excludeTypes shows as 含める, because onlyTypes is checked
    // first.
    const Choice choice = Holds(settings.onlyTypes, name)      ? kKeep
                          : Holds(settings.excludeTypes, name) ? kDrop
                                                               : kNeither;
    AddChoiceRow(FromCp932(name), true, choice);
  }
  // Colours are ordered as kept ones, then excluded ones, then those of the last result, each
  // once: only {A}, exclude {B, A} and seen {C} give rows A, B, C.
  std::vector<std::uint32_t> colours = settings.onlyColours;
  for (const auto* list : {&settings.excludeColours, &seenColours}) {
    for (const std::uint32_t colour : *list) {
      if (!Holds(colours, colour)) colours.push_back(colour);
    }
  }
  for (const std::uint32_t colour : colours) {
    const Choice choice = Holds(settings.onlyColours, colour)      ? kKeep
                          : Holds(settings.excludeColours, colour) ? kDrop
                                                                   : kNeither;
    // The label is the colour's text, which ReadInto parses back with ParseHashColour.
    AddChoiceRow(QString::fromStdString(HashColourText(colour)), false, choice);
  }
  choiceTable_->resizeColumnsToContents();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("filterButtons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void FilterDialog::AddChoiceRow(const QString& label, bool isType, Choice choice) {
  const int row = choiceTable_->rowCount();
  choiceTable_->insertRow(row);
  auto* item = new QTableWidgetItem(label);
  // Enabled only: the label cannot be edited, so ReadInto reads the text written here.
  item->setFlags(Qt::ItemIsEnabled);
  item->setData(kIsTypeRole, isType);
  if (!isType) {
    // The colour itself, as a swatch.
    item->setBackground(QColor(label));
    // A label that does not parse is treated as colour 0 when choosing the text colour.
    item->setForeground(UseWhiteText(ParseHashColour(label.toStdString()).value_or(0)) ? Qt::white
                                                                                       : Qt::black);
  }
  choiceTable_->setItem(row, kLabelColumn, item);
  auto* combo = new QComboBox(choiceTable_);
  // The item order matches the Choice values, so setCurrentIndex(choice) and currentIndex()
  // compare directly with kKeep and kDrop.
  combo->addItems({QString(), QStringLiteral("含める"), QStringLiteral("除く")});
  combo->setCurrentIndex(choice);
  choiceTable_->setCellWidget(row, kChoiceColumn, combo);
}

void FilterDialog::ReadInto(TallySettings& settings) const {
  const std::vector<std::string> keep = Texts(keepList_);
  // Keep texts {"A", "B", "C"} give contentText "A" and moreContentTexts {"B", "C"}. An empty list
  // turns the content step off and leaves contentText as it was.
  settings.contentOnly = !keep.empty();
  if (!keep.empty()) settings.contentText = keep.front();
  // With one keep text or none, both iterators are end(), so moreContentTexts becomes empty.
  settings.moreContentTexts.assign(keep.size() > 1 ? keep.begin() + 1 : keep.end(), keep.end());
  settings.excludeContentTexts = Texts(dropList_);
  // All four lists are rebuilt from the table, so a row set to neither drops out of the settings.
  settings.onlyColours.clear();
  settings.excludeColours.clear();
  settings.onlyTypes.clear();
  settings.excludeTypes.clear();
  for (int row = 0; row < choiceTable_->rowCount(); ++row) {
    const QTableWidgetItem* item = choiceTable_->item(row, kLabelColumn);
    const auto* combo =
        qobject_cast<const QComboBox*>(choiceTable_->cellWidget(row, kChoiceColumn));
    // A row without its label item or combo is skipped.
    if (item == nullptr || combo == nullptr || combo->currentIndex() == kNeither) continue;
    const bool keepIt = combo->currentIndex() == kKeep;
    // A colour label that fails to parse is skipped.
    if (item->data(kIsTypeRole).toBool()) {
      (keepIt ? settings.onlyTypes : settings.excludeTypes).push_back(ToCp932(item->text()));
    } else if (const auto colour = ParseHashColour(item->text().toStdString())) {
      (keepIt ? settings.onlyColours : settings.excludeColours).push_back(*colour);
    }
  }
}

}  // namespace tallyer
