/*
 * Estimates text widths and appends the pieces and hover groups that the chart layouts share:
 * rectangles, lines and texts go onto a layout's piece list in drawing order, and OpenGroup and
 * CloseGroup bracket the piece indexes that hover as one. Scale maps minutes to tenths of a pixel
 * by integer division on an axis chosen by ChooseTimeAxis. AddLegend and NoDataLayout build whole
 * blocks from the same appenders.
 */
#include "report/charts/chart_layout.h"

#include <algorithm>
#include <utility>

#include "report/text/display_width.h"

namespace tallyer::chart {
namespace {

constexpr Rgb kTextColor{0x22, 0x22, 0x22};
constexpr std::string_view kEllipsis = "…";

constexpr Tenths kSwatch = 120;
constexpr Tenths kLegendRow = 200;
constexpr Tenths kLegendGap = 160;
constexpr Tenths kLegendNameWidth = 2000;
constexpr Tenths kMargin = 80;

Tenths CharacterWidth(char32_t cp) {
  return IsWideCharacter(cp) || cp == 0x2026 ? kChartFontSize : kChartFontSize * 6 / 10;
}

}  // namespace

Tenths TextWidth(std::string_view utf8) {
  Tenths width = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) width += CharacterWidth(NextCodePoint(utf8, pos));
  return width;
}

std::string FitText(std::string_view utf8, Tenths maxWidth) {
  if (TextWidth(utf8) <= maxWidth) return std::string(utf8);
  // Room left once the ellipsis is reserved. Example: maxWidth 200 and "abcd" (288 wide) leave
  // room 80; "a" fits at 72, "b" reaches 144 and ends the loop, giving "a…". Below 120, room is
  // negative and only the ellipsis is returned.
  const Tenths room = maxWidth - CharacterWidth(0x2026);
  Tenths width = 0;
  std::size_t pos = 0;
  std::size_t end = 0;
  while (pos < utf8.size()) {
    width += CharacterWidth(NextCodePoint(utf8, pos));
    if (width > room) break;
    // end is the byte offset just past the last whole character that fits, so the cut never splits
    // a UTF-8 sequence.
    end = pos;
  }
  return std::string(utf8.substr(0, end)) + std::string(kEllipsis);
}

TimeAxis ChooseTimeAxis(long long maxMinutes) {
  // Steps in minutes: 0.1, 0.2, 0.5 hours, then 1, 2, 2.5 and 5 times a power of ten hours.
  static constexpr long long kSmall[] = {6, 12, 30};
  static constexpr long long kMultiples[] = {60, 120, 150, 300};
  constexpr int kMostIntervals = 6;
  // At least one minute, so an empty or negative maximum still gets the smallest step.
  const long long wanted = std::max(maxMinutes, 1LL);
  const auto fits = [&](long long step) { return (wanted + step - 1) / step <= kMostIntervals; };
  const auto axis = [&](long long step) {
    return TimeAxis{step, static_cast<int>((wanted + step - 1) / step)};
  };
  for (const long long step : kSmall) {
    if (fits(step)) return axis(step);
  }
  // Example: 200 minutes fails 6, 12 and 30 (34, 17 and 7 intervals) and takes 60 with 4
  // intervals; 400 fails 60 (7 intervals) and takes 120 with 4.
  for (long long power = 1;; power *= 10) {
    for (const long long multiple : kMultiples) {
      if (fits(multiple * power)) return axis(multiple * power);
    }
  }
}

std::string HoursText(long long minutes) {
  std::string text = std::to_string(minutes / 60);
  const long long rest = minutes % 60;
  if (rest != 0) {
    // Steps are whole tenths of an hour or quarter hours: two digits at most.
    const long long hundredths = rest * 100 / 60;
    text += '.';
    if (hundredths < 10) text += '0';
    text += std::to_string(hundredths % 10 == 0 ? hundredths / 10 : hundredths);
  }
  return text;
}

Tenths Scale(long long minutes, long long axisMinutes, Tenths length) {
  // Minutes of a real run stay far below the point where this overflows.
  if (axisMinutes <= 0 || minutes <= 0) return 0;
  // Truncating division: 90 minutes on a 240-minute axis that is 2400 long gives 900.
  return minutes * length / axisMinutes;
}

long long BarMinutes(const ChartBar& bar) {
  long long sum = 0;
  for (const ChartSegment& s : bar.segments) sum += std::max(s.minutes, 0LL);
  return sum;
}

void AddRect(ChartLayout& layout, Tenths x, Tenths y, Tenths width, Tenths height, Rgb fill,
             std::string title) {
  layout.pieces.emplace_back(ChartRect{x, y, width, height, fill, std::move(title)});
}

void AddLine(ChartLayout& layout, Tenths x1, Tenths y1, Tenths x2, Tenths y2, Rgb stroke) {
  layout.pieces.emplace_back(ChartLine{x1, y1, x2, y2, stroke});
}

void AddText(ChartLayout& layout, Tenths x, Tenths y, TextAnchor anchor, Rgb color,
             std::string text) {
  layout.pieces.emplace_back(ChartText{x, y, anchor, color, std::move(text)});
}

void OpenGroup(ChartLayout& layout, std::string title, bool legendEntry) {
  // The group starts empty at the current piece count, and CloseGroup sets its end, so a group
  // left open covers no piece.
  const std::size_t here = layout.pieces.size();
  layout.groups.push_back({here, here, std::move(title), legendEntry});
}

void CloseGroup(ChartLayout& layout) {
  if (!layout.groups.empty()) layout.groups.back().end = layout.pieces.size();
}

void AddStack(ChartLayout& layout, const ChartData& chart, const ChartBar& bar, bool horizontal,
              Tenths start, Tenths across, Tenths thickness, long long axisMinutes, Tenths length) {
  long long before = 0;
  for (const ChartSegment& segment : bar.segments) {
    // Segments of no time and unknown series draw nothing and leave the running sum unchanged.
    if (segment.minutes <= 0 || segment.series >= chart.series.size()) continue;
    // Ends come from the running sum, so rounding leaves no gaps between segments.
    const Tenths from = Scale(before, axisMinutes, length);
    before += segment.minutes;
    const Tenths to = Scale(before, axisMinutes, length);
    const Rgb fill = chart.series[segment.series].color;
    if (horizontal) {
      AddRect(layout, start + from, across, to - from, thickness, fill, segment.title);
    } else {
      // Vertical stacks grow upward, with y decreasing from start. Example: 60 and 60 minutes on a
      // 240-minute axis 2400 long span 0 to 600 and 600 to 1200 above start.
      AddRect(layout, across, start - to, thickness, to - from, fill, segment.title);
    }
  }
}

void AddComparedBar(ChartLayout& layout, Tenths start, Tenths across, Tenths thickness,
                    long long minutes, long long axisMinutes, Tenths length, std::string title) {
  const Tenths size = Scale(minutes, axisMinutes, length);
  if (size <= 0) return;
  AddRect(layout, start, across, size, thickness, kComparedBarColor, std::move(title));
}

Tenths AddLegend(ChartLayout& layout, const ChartData& chart, Tenths top) {
  std::vector<bool> drawn(chart.series.size(), false);
  for (const ChartBar& bar : chart.bars) {
    for (const ChartSegment& s : bar.segments) {
      if (s.minutes > 0 && s.series < drawn.size()) drawn[s.series] = true;
    }
  }
  // No legend when the chart asks for none or no series has a positive segment; returning top then
  // adds no height.
  if (!chart.legend || std::find(drawn.begin(), drawn.end(), true) == drawn.end()) return top;
  Tenths x = kMargin;
  Tenths y = top;
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    if (!drawn[i]) continue;
    std::string name = FitText(chart.series[i].name, kLegendNameWidth);
    const Tenths width = kSwatch + 40 + TextWidth(name);
    // A row wraps only after its first entry, so an entry wider than the row is still placed at
    // the row's start.
    if (x > kMargin && x + width > kChartWidth - kMargin) {
      x = kMargin;
      y += kLegendRow;
    }
    OpenGroup(layout, {}, true);
    // The 120-tenth swatch spans y+20 to y+140, and the name's baseline at y+125 sits near its
    // bottom.
    AddRect(layout, x, y + 20, kSwatch, kSwatch, chart.series[i].color, {});
    AddText(layout, x + kSwatch + 40, y + 125, TextAnchor::kStart, kTextColor, std::move(name));
    CloseGroup(layout);
    x += width + kLegendGap;
  }
  return y + kLegendRow;
}

ChartLayout NoDataLayout(std::string caption) {
  constexpr Tenths kHeight = 400;
  ChartLayout layout{kChartWidth, kHeight, std::move(caption), {}, {}};
  AddText(layout, kChartWidth / 2, kHeight / 2 + 40, TextAnchor::kMiddle, {0x66, 0x66, 0x66},
          "データなし");
  return layout;
}

}  // namespace tallyer::chart
