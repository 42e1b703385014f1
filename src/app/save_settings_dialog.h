#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "run/report_settings.h"

class QCheckBox;
class QLineEdit;

namespace tallyer {

// The name an output of a settings file is proposed under:
// "{group}_{period}.<extension>", filled in at each run.
QString DefaultOutputPattern(const OutputKind& kind);

// Asked before a report settings file is saved: which outputs its runs write
// and under which names. One row per output kind, a box to tick and its name
// pattern; the outputs of the settings opened last come ticked.
class SaveSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SaveSettingsDialog(const std::vector<SettingsOutput>& ticked, QWidget* parent = nullptr);

  // The ticked kinds in the list's order, each with its pattern; a row left
  // without a name is left out.
  std::vector<SettingsOutput> Outputs() const;

 private:
  struct Row {
    const OutputKind* kind;
    QCheckBox* tick;
    QLineEdit* pattern;
  };
  std::vector<Row> rows_;
};

}  // namespace tallyer
