#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/charts/chart_data.h"

namespace tallyer {

// A chart laid out as the pieces both renderers draw, in drawing order.
// Lengths are whole tenths of a pixel, so the SVG text of a chart is the same
// on every platform and the window scales one layout to its pane.
using Tenths = long long;

// Outlined with kChartOutline; the title shows on hover.
struct ChartRect {
  Tenths x = 0;
  Tenths y = 0;
  Tenths width = 0;
  Tenths height = 0;
  Rgb fill;
  std::string title;  // empty for none
};

// One pixel wide.
struct ChartLine {
  Tenths x1 = 0;
  Tenths y1 = 0;
  Tenths x2 = 0;
  Tenths y2 = 0;
  Rgb stroke;
};

enum class TextAnchor { kStart, kMiddle, kEnd };

// One line of UTF-8 text in the chart font; y is its baseline.
struct ChartText {
  Tenths x = 0;
  Tenths y = 0;
  TextAnchor anchor = TextAnchor::kStart;
  Rgb color;
  std::string text;
};

using ChartPiece = std::variant<ChartRect, ChartLine, ChartText>;

// Pieces [first, end) that hover as one: a bar with its label and value, or
// a legend entry. Groups follow each other and do not nest; a group may hold
// no piece (a column of no time whose label is left out).
struct ChartGroup {
  std::size_t first = 0;
  std::size_t end = 0;
  std::string title;         // empty for none
  bool legendEntry = false;  // a swatch and its name
};

struct ChartLayout {
  Tenths width = 0;
  Tenths height = 0;
  std::string caption;  // the chart's own title
  std::vector<ChartPiece> pieces;
  std::vector<ChartGroup> groups;
};

inline constexpr Tenths kChartFontSize = 120;
inline constexpr Tenths kChartWidth = 7600;
inline constexpr Rgb kChartOutline{0x55, 0x55, 0x55};
inline constexpr Tenths kChartOutlineWidth = 5;
inline constexpr Tenths kChartLineWidth = 10;

// Measures and pieces the chart layouts share.
namespace chart {

// Estimated width of a text in the chart font: wide characters one em, the
// others 0.6 em (no font metrics in the core).
Tenths TextWidth(std::string_view utf8);

// The text, or as much of it as fits followed by "…".
std::string FitText(std::string_view utf8, Tenths maxWidth);

// A time axis of whole hour-friendly steps: 0, step, 2 step … step × intervals.
struct TimeAxis {
  long long stepMinutes = 60;
  int intervals = 1;
  long long MaxMinutes() const { return stepMinutes * intervals; }
};
// The smallest step of 0.1, 0.2, 0.5, 1, 2, 2.5, 5, 10, 20, 25, 50 … hours
// that covers `maxMinutes` in at most six intervals.
TimeAxis ChooseTimeAxis(long long maxMinutes);

// Minutes as hours: "0", "1.5", "0.2", "250".
std::string HoursText(long long minutes);

// The length `minutes` takes on an axis of `axisMinutes` drawn `length` long.
Tenths Scale(long long minutes, long long axisMinutes, Tenths length);

// Sum of a bar's segments above zero.
long long BarMinutes(const ChartBar& bar);

void AddRect(ChartLayout& layout, Tenths x, Tenths y, Tenths width, Tenths height, Rgb fill,
             std::string title);
void AddLine(ChartLayout& layout, Tenths x1, Tenths y1, Tenths x2, Tenths y2, Rgb stroke);
void AddText(ChartLayout& layout, Tenths x, Tenths y, TextAnchor anchor, Rgb color,
             std::string text);

// Pieces added until CloseGroup() belong to a new group.
void OpenGroup(ChartLayout& layout, std::string title, bool legendEntry = false);
void CloseGroup(ChartLayout& layout);

// The drawn segments of one bar, stacked from `start` along x (horizontal) or
// up from `start` along y (vertical), each with its title.
void AddStack(ChartLayout& layout, const ChartData& chart, const ChartBar& bar, bool horizontal,
              Tenths start, Tenths across, Tenths thickness, long long axisMinutes, Tenths length);

// The thin grey bar of a second period's minutes, along x from `start`.
inline constexpr Rgb kComparedBarColor{0xaa, 0xaa, 0xaa};
void AddComparedBar(ChartLayout& layout, Tenths start, Tenths across, Tenths thickness,
                    long long minutes, long long axisMinutes, Tenths length, std::string title);

// The legend from `top`: one swatch and name per series with a drawn
// segment, in series order, wrapped to the chart width. Returns its bottom.
Tenths AddLegend(ChartLayout& layout, const ChartData& chart, Tenths top);

// The chart of no data: "データなし".
ChartLayout NoDataLayout(std::string caption);

}  // namespace chart
}  // namespace tallyer
