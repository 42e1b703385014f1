#include "app/desktop_open.h"

#include <QDesktopServices>

#ifdef Q_OS_WIN
// windows.h first: shellapi.h needs its definitions.
#include <windows.h>

#include <shellapi.h>

#include <QDir>
#endif

namespace tallyer {

bool OpenOnDesktop(const QUrl& url) {
#ifdef Q_OS_WIN
  if (url.isLocalFile()) {
    const std::wstring path = QDir::toNativeSeparators(url.toLocalFile()).toStdWString();
    // ShellExecute reports success as a value above 32.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
  }
#endif
  return QDesktopServices::openUrl(url);
}

}  // namespace tallyer
