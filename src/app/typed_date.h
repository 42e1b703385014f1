#pragma once

#include <QDate>
#include <QString>

namespace tallyer {

// A date typed in a row, read as people type it: 20240215, 2024/02/15,
// 2024-2-15 or 2024年2月15日 (full-width digits too).
struct TypedDate {
  enum class State {
    kPartial,  // more may follow
    kDate,     // a whole date: `date`
    kNoDate,   // no date can come of it (2025/2/30, 2024//)
  };
  State state = State::kPartial;
  QDate date;
};

// Reads what was typed so far. A one-digit day (2024/2/1) may still grow
// until the typing is `finished` (Return, leaving the field).
TypedDate ReadTypedDate(const QString& typed, bool finished);

// True for the characters that separate the parts: / - 年 月 日 and their full-width forms.
bool IsDateSeparator(QChar c);
// The ASCII digit of a half- or full-width digit; a null QChar for anything else.
QChar DateDigit(QChar c);

}  // namespace tallyer
