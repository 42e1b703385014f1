#pragma once

#include <QIcon>
#include <array>

namespace tallyer {

// The pixel sizes of the icon in the resources.
inline constexpr std::array<int, 7> kProgramIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The program's icon (a calendar with a bar chart), from the resources.
QIcon ProgramIcon();

}  // namespace tallyer
