#include "app/date_field.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "app/typed_date.h"

namespace tallyer {
namespace {

// Weeks start on Monday, as 今週 does; the heading reads 2025年11月. Qt's
// heading puts the month first whatever the locale, so its buttons are
// swapped; a change of locale would bring back its first day and year text.
class JapaneseCalendar : public QCalendarWidget {
 public:
  JapaneseCalendar() {
    auto* month = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    year_ = findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* layout = bar != nullptr ? qobject_cast<QHBoxLayout*>(bar->layout()) : nullptr;
    if (month != nullptr && year_ != nullptr && layout != nullptr) {
      const int monthAt = layout->indexOf(month);
      if (monthAt >= 0 && layout->indexOf(year_) > monthAt) {
        layout->removeWidget(year_);
        layout->insertWidget(monthAt, year_);
      }
    }
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { NameYear(); });
    Apply();
  }

 protected:
  bool event(QEvent* event) override {
    const bool handled = QCalendarWidget::event(event);
    if (event->type() == QEvent::LocaleChange) Apply();
    return handled;
  }

 private:
  void Apply() {
    setFirstDayOfWeek(Qt::Monday);
    NameYear();
  }
  void NameYear() {
    if (year_ != nullptr) year_->setText(QStringLiteral("%1年").arg(yearShown()));
  }

  QToolButton* year_ = nullptr;
};

}  // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent) {
  lineEdit()->installEventFilter(this);
  setCalendarPopup(true);  // the calendar exists only with its pop-up
  PrepareCalendar();
}

void DateField::PrepareCalendar() { setCalendarWidget(new JapaneseCalendar); }

void DateField::focusInEvent(QFocusEvent* event) {
  typed_.clear();
  QDateEdit::focusInEvent(event);
}

void DateField::focusOutEvent(QFocusEvent* event) {
  Settle(true);
  QDateEdit::focusOutEvent(event);
}

void DateField::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1 && Take(text[0])) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Settle(true);
  typed_.clear();
  QDateEdit::keyPressEvent(event);
}

bool DateField::Take(QChar c) {
  const QChar digit = DateDigit(c);
  const bool separator = IsDateSeparator(c);
  if (digit.isNull() && !separator) return false;
  // Not after a year: the separator moves on to the next part, as in any
  // date field; 日 there (after a whole date) does nothing.
  const bool inRun = std::any_of(typed_.begin(), typed_.end(), IsDateSeparator);
  if (separator && !inRun && typed_.size() != 4) {
    typed_.clear();
    if (c == u'日') return true;
    QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
    QDateEdit::keyPressEvent(&slash);
    return true;
  }
  if (typed_.isEmpty()) before_ = date();
  typed_ += c;
  if (!digit.isNull()) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (digit.unicode() - '0'), Qt::NoModifier,
                  QString(digit));
    QDateEdit::keyPressEvent(&key);
  } else {
    const auto parts = std::count_if(typed_.begin(), typed_.end(), IsDateSeparator);
    if (parts == 1) setSelectedSection(QDateTimeEdit::MonthSection);
    if (parts == 2) setSelectedSection(QDateTimeEdit::DaySection);
  }
  Settle(false);
  return true;
}

void DateField::Settle(bool finished) {
  if (typed_.isEmpty()) return;
  const TypedDate read = ReadTypedDate(typed_, finished);
  if (read.state == TypedDate::State::kPartial) {
    if (finished) typed_.clear();
    return;
  }
  typed_.clear();
  if (read.state == TypedDate::State::kDate && read.date >= minimumDate() &&
      read.date <= maximumDate()) {
    setDate(read.date);
    setSelectedSection(QDateTimeEdit::DaySection);
    return;
  }
  // 2025/2/30: the parts typed so far would leave some other date (2025/02/03);
  // the date from before the typing comes back instead.
  setDate(before_);
  setSelectedSection(QDateTimeEdit::YearSection);
  QApplication::beep();
}

bool DateField::eventFilter(QObject* watched, QEvent* event) {
  // A Japanese input method hands 2024年2月15日 or ２０２４ to the text as committed text.
  if (watched == lineEdit() && event->type() == QEvent::InputMethod) {
    auto* input = static_cast<QInputMethodEvent*>(event);
    const QString committed = input->commitString();
    QString rest;
    for (const QChar c : committed) {
      if (!Take(c)) rest += c;
    }
    if (rest != committed) {
      input->setCommitString(rest);
      if (rest.isEmpty() && input->preeditString().isEmpty()) return true;
    }
  }
  // After the click has placed the cursor; a drag that selected text keeps it.
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      !lineEdit()->hasSelectedText()) {
    typed_.clear();
    setSelectedSection(currentSection());
  }
  return QDateEdit::eventFilter(watched, event);
}

}  // namespace tallyer
