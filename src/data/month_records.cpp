#include "data/month_records.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "data/cp932.h"

namespace tallyer {
namespace {

// Every record starts with 56 bytes: the lead word, the layout word, the
// kind and flags, three date-times of 12 bytes, the colour and the link.
constexpr std::size_t kFixedBytes = 56;

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

DateTime DateTimeAt(const unsigned char* p) {
  DateTime t;
  t.status = static_cast<std::int32_t>(U32(p));
  t.value = std::bit_cast<double>(U32(p + 4) | static_cast<std::uint64_t>(U32(p + 8)) << 32);
  return t;
}

// Walks one record's bytes; every step fails, leaving the position where it
// was not, when the bytes end first.
class RecordBytes {
 public:
  RecordBytes(const unsigned char* at, const unsigned char* end) : at_(at), end_(end) {}

  const unsigned char* At() const { return at_; }
  bool Skip(std::uint64_t n) {
    if (n > Left()) return false;
    at_ += n;
    return true;
  }
  // A string as the archives store it: a length (one byte, or 0xFF and a
  // 16-bit word, or 0xFF 0xFFFF and a 32-bit word; a word 0xFFFE marks UTF-16
  // and is followed by the length proper) and its bytes.
  bool Text(PooledText* text, std::deque<std::string>& converted) {
    // Most strings are short and narrow.
    if (at_ < end_ && *at_ < 0xFF && Left() > *at_) {
      if (text) *text = PooledText::Viewing({reinterpret_cast<const char*>(at_ + 1), *at_});
      at_ += 1u + *at_;
      return true;
    }
    std::uint64_t length = 0;
    bool wide = false;
    if (!Length(length, wide)) return false;
    const std::uint64_t bytes = wide ? 2 * length : length;
    if (bytes > Left()) return false;
    if (text) {
      const std::string_view held(reinterpret_cast<const char*>(at_), bytes);
      if (wide) {
        *text = PooledText(converted.emplace_back(Utf16leToCp932(held)));
      } else {
        *text = PooledText::Viewing(held);
      }
    }
    at_ += bytes;
    return true;
  }

 private:
  std::uint64_t Left() const { return static_cast<std::uint64_t>(end_ - at_); }
  bool Length(std::uint64_t& length, bool& wide) {
    for (;;) {
      if (Left() < 1) return false;
      const unsigned small = *at_++;
      if (small < 0xFF) {
        length = small;
        return true;
      }
      if (Left() < 2) return false;
      const unsigned word = at_[0] | at_[1] << 8;
      at_ += 2;
      if (word == 0xFFFF) {
        if (Left() < 4) return false;
        length = U32(at_);
        at_ += 4;
        return true;
      }
      if (word != 0xFFFE) {
        length = word;
        return true;
      }
      // The writer never puts two markers in a row: such a file is damaged.
      if (wide) return false;
      wide = true;
    }
  }

  const unsigned char* at_;
  const unsigned char* end_;
};

}  // namespace

bool ParseMonthRecords(std::string_view bytes, std::vector<CSchedule>& records,
                       std::deque<std::string>& converted) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = at + bytes.size();
  while (at != end) {
    if (static_cast<std::size_t>(end - at) < kFixedBytes) return false;
    // Filled in place, and taken back when the bytes end inside it.
    CSchedule& record = records.emplace_back();
    const std::uint32_t layout = U32(at + 4);
    const std::uint32_t wordCount = layout & 0xFFFF;
    const std::uint32_t stringCount = layout >> 16;
    // Only the bits anything looks at: the kind byte and the tentative bit.
    record.kindFlags = static_cast<std::uint16_t>(U32(at + 8));
    record.start = DateTimeAt(at + 12);
    record.end = DateTimeAt(at + 24);
    record.color = U32(at + 48);
    record.link = U32(at + 52);
    record.position = static_cast<std::int32_t>(records.size() - 1);
    RecordBytes rest(at + kFixedBytes, end);
    // The lead word, third date-time, extra words and third and later texts
    // are read past: nothing uses them (see CSchedule).
    bool read = (wordCount <= 2 || rest.Skip(4 * std::uint64_t{wordCount - 2})) &&
                rest.Text(&record.content, converted) && rest.Text(&record.memberKey, converted);
    // Three texts at least, however few the layout counts.
    for (std::uint32_t i = std::max<std::uint32_t>(stringCount, 3) - 2; read && i > 0; --i)
      read = rest.Text(nullptr, converted);
    if (!read) {
      records.pop_back();
      return false;
    }
    at = rest.At();
  }
  return true;
}

}  // namespace tallyer
