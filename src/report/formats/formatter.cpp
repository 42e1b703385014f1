/*
 * Connects formatters to the file writer and to streams. Formatter's default WriteTo builds the
 * whole output in memory before calling WriteReportFile. StreamedFormatter hands WriteReportFile a
 * callback that writes straight into the file it is given. NamedFileFormatter lets its library
 * write the named file, and reaches a stream through a temporary file. Failures travel as stream
 * state in Write, and as cause codes returned from the callbacks.
 */
#include "report/formats/formatter.h"

#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>

#include "data/file_error.h"
#include "report/files/report_file.h"
#include "report/files/temp_file.h"

namespace tallyer {

std::optional<Problem> Formatter::WriteTo(const TallyResult& result,
                                          const std::filesystem::path& target) const {
  // Default path: the whole document is built in memory, then written in one call.
  std::ostringstream bytes;
  Write(result, bytes);
  return WriteReportFile(target, bytes.view());
}

std::optional<std::string> Formatter::Refusal(const TallyResult&,
                                              const std::filesystem::path&) const {
  return std::nullopt;
}

std::optional<Problem> StreamedFormatter::WriteTo(const TallyResult& result,
                                                  const std::filesystem::path& target) const {
  return WriteReportStreamed(*this, result, target);
}

void NamedFileFormatter::Write(const TallyResult& result, std::ostream& out) const {
  // The temporary file is removed when `temp` leaves scope, which is after its bytes have been
  // copied.
  const TempFile temp(".tmp");
  // Any of the three failures (no temporary file, the library failed, the copy failed) fails
  // `out`; later steps are skipped once one fails.
  if (temp.Path().empty() || !WriteNamedFile(result, temp.Path()) || !CopyFileTo(temp.Path(), out))
    out.setstate(std::ios::failbit);
}

std::optional<Problem> NamedFileFormatter::WriteTo(const TallyResult& result,
                                                   const std::filesystem::path& target) const {
  ReportContent content;
  // Called with the path WriteReportFile chooses, which need not be `target` itself.
  content.writeNamedFile = [&](const std::filesystem::path& path) {
    // The library tells only whether it managed.
    return WriteNamedFile(result, path) ? kCauseNone : kCauseGeneric;
  };
  return WriteReportFile(target, content);
}

std::optional<Problem> WriteReport(const Formatter& formatter, const TallyResult& result,
                                   const std::filesystem::path& target) {
  return formatter.WriteTo(result, target);
}

std::optional<Problem> WriteReportStreamed(const Formatter& formatter, const TallyResult& result,
                                           const std::filesystem::path& target) {
  ReportContent content;
  content.writeNamedFile = [&](const std::filesystem::path& path) {
    // A stream tells only that it failed; the system's error of its last
    // write says why (a full disk, most often), as a written document does.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
      formatter.Write(result, out);
      // close flushes what is still buffered; a write error such as a full disk can show only
      // here, so the check comes after it.
      out.close();
      if (out) return static_cast<int>(kCauseNone);
    }
    // When the stream failed without setting errno, the cause is the generic one.
    return errno != 0 ? FileErrorCauseFromErrno(errno) : static_cast<int>(kCauseGeneric);
  };
  return WriteReportFile(target, content);
}

std::string DocumentOf(const Formatter& formatter, const TallyResult& result) {
  std::ostringstream doc;
  formatter.Write(result, doc);
  // Calling str() on an rvalue stream takes its buffer instead of copying the whole document.
  return std::move(doc).str();
}

bool WriteReport(const Formatter& formatter, const TallyResult& result, std::ostream& out) {
  formatter.Write(result, out);
  // Flushed so that a write error shows in the returned state.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace tallyer
