#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace tallyer {

bool InstallQtJapanese(QTranslator& translator) {
  // By file name, not by locale: the interface is Japanese on every system.
  // The catalogue of Qt's own texts is qtbase_ja itself (qt_ja only names
  // other files). A copy beside the program (the Windows packages) comes
  // first, then Qt's own folder.
  const QString name = QStringLiteral("qtbase_ja");
  const QString besideProgram =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
  if (!translator.load(name, besideProgram) &&
      !translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace tallyer
