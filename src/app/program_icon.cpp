#include "app/program_icon.h"

// The resources live in a static library, so nothing would pull them into the
// program unless they are registered by hand. Q_INIT_RESOURCE must be called
// outside any namespace.
static void InitProgramResources() { Q_INIT_RESOURCE(tallyer); }

namespace tallyer {

QIcon ProgramIcon() {
  static const bool registered = (InitProgramResources(), true);
  (void)registered;
  // Drawn from icons/tallyer.svg (rsvg-convert -w N -h N), so that the
  // program needs no SVG support; the SVG itself goes to the desktop.
  QIcon icon;
  for (const int size : kProgramIconSizes) {
    icon.addFile(QStringLiteral(":/icons/tallyer-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace tallyer
