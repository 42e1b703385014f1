#pragma once

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace tallyer {

// A text held elsewhere: in the bytes of the month file that was read (a
// view, valid until that file is loaded again), in a TextPool, or in other
// storage that outlives the handle. The default handle is the empty text.
// Equal texts may lie at different addresses: compare texts, never addresses,
// and copy a text that must outlive its month.
class PooledText {
 public:
  PooledText() = default;
  PooledText(const std::string& text) : text_(text) {}  // NOLINT: implicit on purpose
  PooledText(const std::string&&) = delete;  // a temporary would leave the handle dangling
  // A text in storage that the caller keeps for as long as the handle.
  static PooledText Viewing(std::string_view text) {
    PooledText handle;
    handle.text_ = text;
    return handle;
  }

  std::string_view View() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT: implicit on purpose
  bool empty() const { return text_.empty(); }
  // Where the text's bytes lie (null for the default handle).
  const char* Pointer() const { return text_.data(); }

  friend bool operator==(const PooledText& a, std::string_view b) { return a.View() == b; }
  // A template, so that a std::string on the right compares through
  // string_view instead of being taken as a handle.
  template <std::same_as<PooledText> Other>
  friend bool operator==(const PooledText& a, const Other& b) {
    return a.View() == b.View();
  }
  friend std::ostream& operator<<(std::ostream& out, const PooledText& text) {
    return out << text.View();
  }

 private:
  std::string_view text_;
};

}  // namespace tallyer
