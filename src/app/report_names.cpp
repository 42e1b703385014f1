/*
 * Fills tallyer-cli's output name fields to build the file name a save dialog proposes. It also
 * picks the folder the file dialogs start in.
 */
#include "app/report_names.h"

#include "app/qt_text.h"
#include "run/output_name_fields.h"
#include "tally/tally_settings.h"

namespace tallyer {

QString ProposedReportName(const std::filesystem::path& groupPath, const QDate& first,
                           const QDate& last, const QString& extension, const QString& suffix) {
  // A path with no directory separator counts as no group chosen.
  if (HasNoDirectorySeparator(groupPath))
    return QStringLiteral("Schedule") + suffix + QStringLiteral(".") + extension;
  const auto day = [](const QDate& date) {
    return DateTime::FromParts(date.year(), date.month(), date.day());
  };
  // tallyer-cli's fields; the extension's own braces, if any, stay themselves.
  QString literal = suffix + QStringLiteral(".") + extension;
  // Doubling the braces makes FillNameFields take them literally; for example, a suffix of "{x}"
  // is passed as "{{x}}".
  literal.replace(QLatin1Char('{'), QStringLiteral("{{"))
      .replace(QLatin1Char('}'), QStringLiteral("}}"));
  const FilledName name =
      FillNameFields(QStringToPath(QStringLiteral("{group}_{period}") + literal),
                     {groupPath, day(first), day(last), {}});
  return PathToQString(name.path);
}

std::filesystem::path GroupFolder(const std::filesystem::path& groupPath) {
  // Empty when no group is chosen.
  if (HasNoDirectorySeparator(groupPath)) return {};
  return groupPath.parent_path();
}

}  // namespace tallyer
