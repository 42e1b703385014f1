/*
 * Finds the hover title at a point by testing a layout's pieces from the last drawn back to the
 * first, so the topmost match wins. Rectangles are tested against their own box, and texts against
 * a box estimated from their width and the font size; lines never match. A matched rectangle's own
 * title wins, else the title of the group holding the matched piece, else an empty string.
 */
#include "report/charts/chart_hover.h"

#include <variant>

namespace tallyer {
namespace {

bool Contains(const ChartRect& r, Tenths x, Tenths y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

bool Contains(const ChartText& t, Tenths x, Tenths y) {
  const Tenths width = chart::TextWidth(t.text);
  Tenths left = t.x;
  if (t.anchor == TextAnchor::kMiddle) left -= width / 2;
  if (t.anchor == TextAnchor::kEnd) left -= width;
  // From the ascent above the baseline to the descent below it.
  return x >= left && x <= left + width && y >= t.y - kChartFontSize &&
         y <= t.y + kChartFontSize / 4;
}

// Groups do not nest, so the first group whose [first, end) holds the index is the only one; an
// empty group never matches.
const std::string& GroupTitle(const ChartLayout& layout, std::size_t piece) {
  static const std::string kNone;
  for (const ChartGroup& group : layout.groups) {
    if (piece >= group.first && piece < group.end) return group.title;
  }
  return kNone;
}

}  // namespace

std::string HoverTitle(const ChartLayout& layout, Tenths x, Tenths y) {
  for (std::size_t i = layout.pieces.size(); i-- > 0;) {
    const ChartPiece& piece = layout.pieces[i];
    if (const auto* rect = std::get_if<ChartRect>(&piece); rect && Contains(*rect, x, y)) {
      return rect->title.empty() ? GroupTitle(layout, i) : rect->title;
    }
    if (const auto* text = std::get_if<ChartText>(&piece); text && Contains(*text, x, y)) {
      return GroupTitle(layout, i);
    }
  }
  return {};
}

}  // namespace tallyer
