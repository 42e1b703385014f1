#pragma once

#include <QUrl>

namespace tallyer {

// Opens a local file or folder in the program the desktop associates with it:
// on Windows through the shell's "open" verb, elsewhere through Qt's desktop
// services. False when nothing could open it.
bool OpenOnDesktop(const QUrl& url);

}  // namespace tallyer
