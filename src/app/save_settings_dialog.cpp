/*
 * Builds the dialog asked before a report settings file is saved and reads its choices back. The
 * constructor lays out one grid row per entry of OutputKinds(), each a tick box and a name pattern
 * field, ticking and filling a row when the outputs passed in name that kind. Outputs() walks
 * rows_ in the same order and turns the ticked rows with a name into SettingsOutput values.
 */
#include "app/save_settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/export_formats.h"
#include "app/qt_text.h"

namespace tallyer {

QString DefaultOutputPattern(const OutputKind& kind) {
  // The proposal is the kind's extension after a fixed stem; a kind whose extension is "csv" gets
  // "{group}_{period}.csv".
  return QStringLiteral("{group}_{period}.") + KindText(kind.extension);
}

SaveSettingsDialog::SaveSettingsDialog(const std::vector<SettingsOutput>& ticked, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("saveSettingsDialog"));
  setWindowTitle(QStringLiteral("レポート設定を保存"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral("この設定で書き出すファイルを選んでください。名前の "
                                          "{group} {period} {from} {to} {today} は実行のたびに"
                                          "埋まり、相対パスは設定ファイルのフォルダーからです。"),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  for (const OutputKind& kind : OutputKinds()) {
    const SettingsOutput* earlier = nullptr;
    for (const SettingsOutput& output : ticked) {
      // Kinds are matched by address, so an output counts only when its kind points into the
      // OutputKinds() list; with several outputs of one kind, the last one wins.
      if (output.kind == &kind) earlier = &output;
    }
    // Taken before push_back, so the grid row and the index in rows_ stay equal.
    const int row = static_cast<int>(rows_.size());
    auto* tick = new QCheckBox(KindText(kind.filter), this);
    tick->setObjectName(QStringLiteral("output_") + KindText(kind.option));
    tick->setChecked(earlier != nullptr);
    auto* pattern =
        new QLineEdit(earlier ? PathToQString(earlier->target) : DefaultOutputPattern(kind), this);
    pattern->setObjectName(QStringLiteral("pattern_") + KindText(kind.option));
    pattern->setEnabled(tick->isChecked());
    // The field follows its box: unticking disables the pattern but keeps its text for a later
    // tick.
    connect(tick, &QCheckBox::toggled, pattern, &QLineEdit::setEnabled);
    grid->addWidget(tick, row, 0);
    grid->addWidget(pattern, row, 1);
    rows_.push_back({&kind, tick, pattern});
  }
  grid->setColumnStretch(1, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // A fixed 560-pixel width leaves the patterns room; the height is the layout's own.
  resize(560, sizeHint().height());
}

std::vector<SettingsOutput> SaveSettingsDialog::Outputs() const {
  std::vector<SettingsOutput> outputs;
  for (const Row& row : rows_) {
    // Spaces around a pattern are dropped, so a pattern of only spaces counts as empty.
    const QString pattern = row.pattern->text().trimmed();
    if (row.tick->isChecked() && !pattern.isEmpty())
      outputs.push_back({row.kind, QStringToPath(pattern)});
  }
  return outputs;
}

}  // namespace tallyer
