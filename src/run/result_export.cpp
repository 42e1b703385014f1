/*
 * Writes a result the program already holds to a file the user chose, refusing targets that the
 * run's own input files protect, and telling each refusal, write problem or allocation failure
 * through `ui`.
 */
#include "run/result_export.h"

#include <new>
#include <stdexcept>

#include "run/protected_files.h"
#include "run/run_messages.h"

namespace tallyer {

bool ReportTargetAllowed(const TallySettings& settings, const std::filesystem::path& target,
                         UiServices& ui) {
  // The group, type colour and calendar files of the run are protected; any other target passes
  // without a message.
  if (!ProtectedFiles(settings.groupPath, settings.typeFilePath, settings.calendarPath)
           .Protects(target))
    return true;
  ui.ShowMessage(ProtectedTargetMessage(target), MessageKind::kExclamation);
  return false;
}

bool ExportResult(const Formatter& formatter, const TallyResult& result,
                  const std::filesystem::path& target, UiServices& ui) {
  if (!ReportTargetAllowed(result.settings, target, ui)) return false;
  try {
    // An allocation failure thrown while writing falls through both catches to the out-of-memory
    // message below, and false is returned.
    const std::optional<Problem> problem = WriteReport(formatter, result, target);
    if (problem) ui.ShowMessage(problem->message, problem->kind);
    return !problem;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  // Nothing half written is left; the window and its result stay.
  ui.ShowMessage(kOutOfMemoryMessage, MessageKind::kExclamation);
  return false;
}

}  // namespace tallyer
