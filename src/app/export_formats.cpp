/*
 * Builds the export menu list by walking the output kinds backwards and keeping those with menu
 * text. The pointers refer into the vector OutputKinds() returns.
 */
#include "app/export_formats.h"

namespace tallyer {

std::vector<const OutputKind*> ExportKinds() {
  std::vector<const OutputKind*> kinds;
  const std::vector<OutputKind>& all = OutputKinds();
  for (auto kind = all.rbegin(); kind != all.rend(); ++kind) {
    if (!kind->menuText.empty()) kinds.push_back(&*kind);
  }
  return kinds;
}

QString KindText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tallyer
