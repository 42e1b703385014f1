/*
 * Converts colours stored as 0x00BBGGRR to and from "#rrggbb" text, and picks black or white text
 * for a background colour by its weighted brightness.
 */
#include "report/text/color_text.h"

#include <cstdio>

namespace tallyer {

std::string ColorText(std::uint32_t color) {
  // 16 bytes hold the 9 characters of "\"#rrggbb\"" and the terminating NUL.
  char buffer[16];
  const int n = std::snprintf(buffer, sizeof buffer, "\"#%02x%02x%02x\"", color & 0xFFu,
                              (color >> 8) & 0xFFu, (color >> 16) & 0xFFu);
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string HashColourText(std::uint32_t color) {
  const std::string quoted = ColorText(color);
  // Drops the first and last characters, which are the quotes.
  return quoted.substr(1, quoted.size() - 2);
}

std::optional<std::uint32_t> ParseHashColour(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  for (const char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // For example, "#FF8000" builds 0xFF8000, which the swap below stores as 0x000080FF.
    rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
  }
  // Stored the other way round: 0x00BBGGRR.
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

bool UseWhiteText(std::uint32_t color) {
  // R + 2.3 G + B < 573, in integers so that the border case 573 stays black.
  const long red = color & 0xFFu;
  const long green = (color >> 8) & 0xFFu;
  const long blue = (color >> 16) & 0xFFu;
  // White (255,255,255) scores 10965, not below 5730, so its text is black. Pure red scores 2550,
  // so its text is white.
  return 10 * red + 23 * green + 10 * blue < 5730;
}

}  // namespace tallyer
