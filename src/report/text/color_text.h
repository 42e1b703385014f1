#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyer {

// "\"#rrggbb\"" of a colour 0x00BBGGRR, quotes included.
std::string ColorText(std::uint32_t color);
// "#rrggbb" of a colour 0x00BBGGRR, lower case, without quotes.
std::string HashColourText(std::uint32_t color);
// "#rrggbb" or "rrggbb", either case, to 0x00BBGGRR; nothing for other texts.
std::optional<std::uint32_t> ParseHashColour(std::string_view text);
// True when a type name on this colour is written in white.
bool UseWhiteText(std::uint32_t color);

}  // namespace tallyer
