/*
 * Reads a date while it is still being typed: full-width digits, slash and hyphen become ASCII
 * first, then the text is tried as a bare run of up to eight digits, else as year, month and day
 * with separators. A QDate is only built once the day is settled.
 */
#include "app/typed_date.h"

#include <QRegularExpression>

namespace tallyer {
namespace {

// A part out of range, such as 2025/2/30, gives kNoDate rather than a partial result.
TypedDate Whole(int year, int month, int day) {
  const QDate date(year, month, day);
  if (!date.isValid()) return {TypedDate::State::kNoDate, {}};
  return {TypedDate::State::kDate, date};
}

}  // namespace

bool IsDateSeparator(QChar c) { return QStringLiteral("/-年月日／－").contains(c); }

QChar DateDigit(QChar c) {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c;
  if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
    return QLatin1Char(static_cast<char>('0' + (c.unicode() - 0xFF10)));
  return {};
}

TypedDate ReadTypedDate(const QString& typed, bool finished) {
  QString text;
  for (const QChar c : typed) {
    const QChar digit = DateDigit(c);
    if (!digit.isNull()) {
      text += digit;
    } else if (c == QChar(u'／') || c == QChar(u'－')) {
      text += QLatin1Char('/');
    } else {
      text += c;
    }
  }
  static const QRegularExpression digitsOnly(QStringLiteral("^\\d{0,8}$"));
  if (digitsOnly.match(text).hasMatch()) {
    // "202402" stays partial; the day may still come.
    if (text.size() < 8) return {};
    // "20240215" splits into 2024, 02 and 15.
    return Whole(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
  }
  // Year, month and day, each part ended by its separator; the last may be open.
  static const QRegularExpression parts(
      QStringLiteral("^(\\d{4})[/\\-年](?:(\\d{1,2})(?:[/\\-月](?:(\\d{1,2})(日)?)?)?)?$"));
  const QRegularExpressionMatch match = parts.match(text);
  if (!match.hasMatch()) return {TypedDate::State::kNoDate, {}};
  const QString day = match.captured(3);
  // "2024/2/1" stays partial until `finished`, since the day may still become 12. Two day digits
  // or a closing 日 settle it at once.
  const bool dayDone = day.size() == 2 || match.hasCaptured(4) || (finished && !day.isEmpty());
  // Left before the day: the parts typed stay in the field as they are.
  if (!dayDone) return {};
  return Whole(match.captured(1).toInt(), match.captured(2).toInt(), day.toInt());
}

}  // namespace tallyer
