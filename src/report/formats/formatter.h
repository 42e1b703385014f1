#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "data/problem.h"
#include "tally/tally_result.h"

namespace tallyer {

// One output format of a tally result. Adding a format is adding a
// formatter and its entry in the list of output kinds (output_kinds.h):
// the run hands every output the same result.
//
// Every formatter writes: Write has no default. A format whose library can
// only write a file it opens by name derives from NamedFileFormatter.
class Formatter {
 public:
  virtual ~Formatter() = default;

  // The output's bytes; a failure fails the stream.
  virtual void Write(const TallyResult& result, std::ostream& out) const = 0;
  // Writes the file `target` whole through the one report writer (see
  // WriteReportFile); what the user is to be told when it failed. Reports
  // are small beside the data they sum up: made whole in memory, then
  // written in one piece.
  virtual std::optional<Problem> WriteTo(const TallyResult& result,
                                         const std::filesystem::path& target) const;
  // What the user is told (CP932) when this format cannot hold the result
  // at `target`; none when it can. Asked before anything is written.
  virtual std::optional<std::string> Refusal(const TallyResult& result,
                                             const std::filesystem::path& target) const;
};

// A format written to its file as it is made (see WriteReportStreamed), for
// outputs that can be megabytes: the classic files and JSON of mode 4, the
// entries.
class StreamedFormatter : public Formatter {
 public:
  std::optional<Problem> WriteTo(const TallyResult& result,
                                 const std::filesystem::path& target) const override;
};

// A format whose library writes only files it opens by name (a workbook
// library): to a stream it goes through a temporary file.
class NamedFileFormatter : public Formatter {
 public:
  // Writes the file at `path` whole; false when it could not.
  virtual bool WriteNamedFile(const TallyResult& result,
                              const std::filesystem::path& path) const = 0;

  void Write(const TallyResult& result, std::ostream& out) const final;
  std::optional<Problem> WriteTo(const TallyResult& result,
                                 const std::filesystem::path& target) const final;
};

// Writes a formatter's output to the file `target`; what the user is to be
// told when it failed.
std::optional<Problem> WriteReport(const Formatter& formatter, const TallyResult& result,
                                   const std::filesystem::path& target);

// Writes a formatter's output to the file `target` as it is made, for
// outputs too large to be made whole in memory first.
std::optional<Problem> WriteReportStreamed(const Formatter& formatter, const TallyResult& result,
                                           const std::filesystem::path& target);

// A formatter's whole output, as written to a file.
std::string DocumentOf(const Formatter& formatter, const TallyResult& result);

// Writes a formatter's output to a stream (standard output). False when the
// output could not be made or the stream failed.
bool WriteReport(const Formatter& formatter, const TallyResult& result, std::ostream& out);

}  // namespace tallyer
