#pragma once

#include <QString>
#include <QStringList>

namespace tallyer {

// The family the window's Japanese text is set in: the first of Yu Gothic UI,
// Meiryo, MS UI Gothic and Noto Sans CJK JP among `installed`; empty when
// none is, and the platform's default stays.
QString JapaneseUiFontFamily(const QStringList& installed);

// Sets the application's font to that family, keeping its size.
void UseJapaneseUiFont();

}  // namespace tallyer
