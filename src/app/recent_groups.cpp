/*
 * Keeps the recent paths in memory and mirrors them to numbered values in the window's settings.
 * The constructor reads the values once. Add and Remove change the list and then rewrite every
 * slot through Save.
 */
#include "app/recent_groups.h"

#include <QDir>
#include <utility>

#include "app/window_settings.h"

namespace tallyer {
namespace {

// The same file spelled twice (a/./b, a/../a/b) is one entry; Windows names
// ignore letter case.
bool SamePath(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
  constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
  constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
  return QDir::cleanPath(a).compare(QDir::cleanPath(b), kCase) == 0;
}

}  // namespace

RecentGroups::RecentGroups(WindowSettings& settings, QString valueName)
    : settings_(settings), valueName_(std::move(valueName)) {
  for (int i = 0; i < kMax; ++i) {
    const QString path = settings_.Value(ValueName(i)).toString();
    // Empty slots are skipped, so gaps close up; with only slots 1 and 3 filled, the list holds
    // two paths.
    if (!path.isEmpty() && paths_.size() < kMax) paths_ << path;
  }
}

// `i` counts from zero and the names from one: i = 0 gives "<valueName>1".
QString RecentGroups::ValueName(int i) const { return valueName_ + QString::number(i + 1); }

void RecentGroups::Add(const QString& path) {
  // Every spelling of the same file is removed first, so the path is listed once and keeps its
  // newest spelling.
  paths_.removeIf([&](const QString& p) { return SamePath(p, path); });
  paths_.prepend(path);
  while (paths_.size() > kMax) paths_.removeLast();
  Save();
}

void RecentGroups::Remove(const QString& path) {
  paths_.removeIf([&](const QString& p) { return SamePath(p, path); });
  Save();
}

void RecentGroups::Save() {
  for (int i = 0; i < kMax; ++i) {
    if (i < paths_.size()) {
      settings_.SetValue(ValueName(i), paths_[i]);
    } else {
      // Slots beyond the list are removed, so a shorter list leaves no old path behind.
      settings_.Remove(ValueName(i));
    }
  }
}

}  // namespace tallyer
