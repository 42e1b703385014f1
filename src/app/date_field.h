#pragma once

#include <QDateEdit>
#include <QString>

namespace tallyer {

// A date picker that takes typing however it was entered: a click selects the
// part (year, month, day) it lands in, so typed digits replace it instead of
// being refused beside the old ones; and a date typed in a row (20250101,
// 2025/1/1, 2025-01-01, 2025年1月1日) sets the whole date, whichever part it
// started in; one that forms no date beeps and brings back the date from
// before. Its calendar starts the week on Monday and names the year first.
class DateField : public QDateEdit {
  Q_OBJECT

 public:
  explicit DateField(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Takes one typed character: the digits also go to the part being typed,
  // the separators move on to the next part. False for other characters.
  bool Take(QChar c);
  // Sets the date typed in a row once it is whole, or brings back the old one.
  void Settle(bool finished);
  void PrepareCalendar();

  QString typed_;  // the characters of a date typed in a row since the field was entered
  QDate before_;   // the date when they began
};

}  // namespace tallyer
