#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tallyer {

// A text's length and its bytes in four words: the first and last eight
// bytes and, of a text longer than 16, the eight after the first and before
// the last (overlapping, or fewer, in a shorter text). Read in a few
// instructions, and the whole text when it is at most 32 bytes long, as a
// record's key and content mostly are: such texts are told apart without
// reading the text a table holds.
struct TextPrint {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::uint64_t headMiddle = 0;
  std::uint64_t tailMiddle = 0;
  std::size_t size = 0;

  static TextPrint Of(std::string_view s) {
    TextPrint p;
    p.size = s.size();
    const char* d = s.data();
    if (p.size >= 8) {
      std::memcpy(&p.head, d, 8);
      std::memcpy(&p.tail, d + p.size - 8, 8);
      if (p.size > 16) {
        std::memcpy(&p.headMiddle, d + 8, 8);
        std::memcpy(&p.tailMiddle, d + p.size - 16, 8);
      }
    } else if (p.size >= 4) {
      std::uint32_t first = 0, last = 0;
      std::memcpy(&first, d, 4);
      std::memcpy(&last, d + p.size - 4, 4);
      p.head = first | std::uint64_t{last} << 32;
    } else if (p.size > 0) {
      p.head = static_cast<unsigned char>(d[0]) |
               std::uint64_t{static_cast<unsigned char>(d[p.size / 2])} << 8 |
               std::uint64_t{static_cast<unsigned char>(d[p.size - 1])} << 16;
    }
    return p;
  }
  bool operator==(const TextPrint&) const = default;
  // Whether the print is the whole text: equal prints are then equal texts.
  bool Whole() const { return size <= 32; }
  std::uint64_t Spread() const {
    // Products carry a byte's change only upward: the high halves are folded
    // down and mixed again, so that texts differing in their last bytes part.
    std::uint64_t h = head * 0x9E3779B97F4A7C15u ^ (tail + size) * 0xC2B2AE3D27D4EB4Fu ^
                      (headMiddle + (tailMiddle << 1 | tailMiddle >> 63)) * 0x165667B19E3779F9u;
    h = (h ^ (h >> 32)) * 0xD6E8FEB86659FD93u;
    return h ^ (h >> 32);
  }
};

// Numbers distinct texts 0, 1, 2 ... in order of first sight, without
// copying them: the texts must outlive the table (or its next Clear). A text
// is found by its print, then compared whole when longer than the print.
// Open addressing; Clear keeps the storage.
class TextNumbers {
 public:
  static constexpr std::uint32_t kAbsent = UINT32_MAX;

  // The number of `text`, or kAbsent.
  std::uint32_t Find(std::string_view text) const { return Find(TextPrint::Of(text), text); }
  std::uint32_t Find(const TextPrint& print, std::string_view text) const {
    if (slots_.empty()) return kAbsent;
    for (std::size_t at = print.Spread() & mask_;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.number == kAbsent) return kAbsent;
      if (Matches(slot, print, text)) return slot.number;
    }
  }
  // The number of `text`, given the next number when new.
  std::uint32_t Add(std::string_view text) {
    if ((texts_.size() + 1) * 2 > slots_.size()) Grow();
    const TextPrint print = TextPrint::Of(text);
    std::size_t at = print.Spread() & mask_;
    for (;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.number == kAbsent) break;
      if (Matches(slot, print, text)) return slot.number;
    }
    slots_[at] = {print, static_cast<std::uint32_t>(texts_.size())};
    texts_.push_back(text);
    return slots_[at].number;
  }
  void Clear() {
    for (Slot& slot : slots_) slot.number = kAbsent;
    texts_.clear();
  }
  std::size_t Size() const { return texts_.size(); }
  std::string_view Text(std::uint32_t number) const { return texts_[number]; }

 private:
  struct Slot {
    TextPrint print;
    std::uint32_t number = kAbsent;
  };

  bool Matches(const Slot& slot, const TextPrint& print, std::string_view text) const {
    return slot.print == print && (print.Whole() || SameMiddle(texts_[slot.number], text));
  }
  // Whether two texts of one length above 32, equal in their first and last
  // sixteen bytes, are equal between them: eight bytes at a time, the last
  // step overlapping the tail.
  static bool SameMiddle(std::string_view a, std::string_view b) {
    const std::size_t last = a.size() - 16;
    for (std::size_t at = 16;; at += 8) {
      if (at > last) at = last;
      std::uint64_t x = 0, y = 0;
      std::memcpy(&x, a.data() + at, 8);
      std::memcpy(&y, b.data() + at, 8);
      if (x != y) return false;
      if (at == last) return true;
    }
  }
  void Grow() {
    const std::size_t size = slots_.empty() ? 64 : slots_.size() * 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    for (std::uint32_t n = 0; n < texts_.size(); ++n) {
      const TextPrint print = TextPrint::Of(texts_[n]);
      std::size_t at = print.Spread() & mask_;
      while (slots_[at].number != kAbsent) at = (at + 1) & mask_;
      slots_[at] = {print, n};
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::vector<std::string_view> texts_;
};

}  // namespace tallyer
