#pragma once

#include <cstddef>

#include "tally/tally_settings.h"

namespace tallyer {

// A breakdown has at most this many units, whatever the output: the columns a
// workbook sheet gives them, just under 45 years of days.
inline constexpr std::size_t kMaxBreakdownUnits = 16382;

// A table of figures (a breakdown: listed members × units; a grid: listed
// members × keys) holds at most this many cells, so that no output grows
// without bound with the period or the group.
inline constexpr std::size_t kMaxTableCells = 4'000'000;

// Whether `rows` × `columns` cells stay within kMaxTableCells; never overflows.
bool CellsFit(std::size_t rows, std::size_t columns);

// The units of the settings' breakdown over their period; 0 without one.
std::size_t BreakdownUnitCount(const TallySettings& settings);

}  // namespace tallyer
