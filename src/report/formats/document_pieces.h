#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace tallyer {

// A document written to its stream a piece at a time as it is made: mode 4
// has a row for every content of every member, megabytes that need not be
// held whole and then copied.
//
//   DocumentPieces doc(out);
//   for each part: append it to doc.text; doc.Written();
//   doc.Flush();
class DocumentPieces {
 public:
  explicit DocumentPieces(std::ostream& out) : out_(out) { text.reserve(2 * kPiece); }

  // The part of the document not yet written; append to it.
  std::string text;

  // Writes the text once it makes a piece.
  void Written() {
    if (text.size() >= kPiece) Flush();
  }
  void Flush() {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 16;
  std::ostream& out_;
};

}  // namespace tallyer
