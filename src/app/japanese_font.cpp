#include "app/japanese_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace tallyer {

QString JapaneseUiFontFamily(const QStringList& installed) {
  // In the order a Japanese desktop prefers them: Windows 10's UI font, then
  // the older Windows fonts, then the free font Linux and Wine hosts have.
  static const char* const kPreferred[] = {"Yu Gothic UI", "Meiryo", "MS UI Gothic",
                                           "Noto Sans CJK JP"};
  for (const char* family : kPreferred) {
    const QString name = QString::fromLatin1(family);
    if (installed.contains(name, Qt::CaseInsensitive)) return name;
  }
  return {};
}

void UseJapaneseUiFont() {
  const QString family = JapaneseUiFontFamily(QFontDatabase::families());
  if (family.isEmpty()) return;
  QFont font = QApplication::font();
  font.setFamily(family);
  QApplication::setFont(font);
}

}  // namespace tallyer
