/*
 * Turns a layout into SVG text: each piece becomes one rect, line or text element in piece order,
 * and Px writes its lengths as pixels with at most one decimal. Pieces outside every group are
 * written bare between the groups. Each group becomes a <g> whose <title> gives its hover text,
 * and a rectangle's own title is nested inside the rectangle. All pieces sit in one outer <g> that
 * sets the font family and size.
 */
#include "report/charts/chart_svg.h"

#include <algorithm>
#include <variant>

#include "report/text/markup_text.h"

namespace tallyer {
namespace {

// Japanese fonts of Debian, Windows and macOS, then the generic family. Names
// are unquoted: some renderers take the attribute as one list.
constexpr std::string_view kFontFamily =
    "Noto Sans CJK JP, Noto Sans JP, Yu Gothic, Meiryo, Hiragino Sans, sans-serif";

std::string_view AnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::kMiddle:
      return "middle";
    case TextAnchor::kEnd:
      return "end";
    case TextAnchor::kStart:
      break;
  }
  return "start";
}

void Write(std::string& svg, const ChartRect& r) {
  svg += "<rect x=\"" + Px(r.x) + "\" y=\"" + Px(r.y) + "\" width=\"" + Px(r.width) +
         "\" height=\"" + Px(r.height) + "\" fill=\"" + HexText(r.fill) + "\" stroke=\"" +
         HexText(kChartOutline) + "\" stroke-width=\"" + Px(kChartOutlineWidth) + "\"";
  // Self-closing when there is no title, so no empty <title> reaches the hover.
  if (r.title.empty()) {
    svg += "/>\n";
    return;
  }
  svg += "><title>";
  AppendOneLineText(svg, r.title);
  svg += "</title></rect>\n";
}

void Write(std::string& svg, const ChartLine& l) {
  svg += "<line x1=\"" + Px(l.x1) + "\" y1=\"" + Px(l.y1) + "\" x2=\"" + Px(l.x2) + "\" y2=\"" +
         Px(l.y2) + "\" stroke=\"" + HexText(l.stroke) + "\" stroke-width=\"" +
         Px(kChartLineWidth) + "\"/>\n";
}

void Write(std::string& svg, const ChartText& t) {
  svg += "<text x=\"" + Px(t.x) + "\" y=\"" + Px(t.y) + "\" text-anchor=\"";
  svg += AnchorName(t.anchor);
  svg += "\" fill=\"" + HexText(t.color) + "\">";
  AppendOneLineText(svg, t.text);
  svg += "</text>\n";
}

void WritePieces(std::string& svg, const ChartLayout& layout, std::size_t first, std::size_t end) {
  // Clamped to the piece count, so a range past the end writes only the pieces that exist.
  for (std::size_t i = first; i < end && i < layout.pieces.size(); ++i) {
    std::visit([&](const auto& piece) { Write(svg, piece); }, layout.pieces[i]);
  }
}

}  // namespace

std::string Px(Tenths length) {
  const bool negative = length < 0;
  // Sign and magnitude are written apart so a negative keeps its tenth: -5 gives "-0.5".
  const long long magnitude = negative ? -length : length;
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10);
  // Appended piece by piece: "." + a temporary string makes GCC 12 warn falsely (-Wrestrict).
  if (magnitude % 10 != 0) {
    text += '.';
    text += std::to_string(magnitude % 10);
  }
  return text;
}

std::string ChartSvg(const ChartLayout& layout) {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
      "baseProfile=\"tiny\" width=\"" +
      Px(layout.width) + "\" height=\"" + Px(layout.height) + "\" viewBox=\"0 0 " +
      Px(layout.width) + " " + Px(layout.height) + "\">\n";
  if (!layout.caption.empty()) {
    svg += "<title>";
    AppendOneLineText(svg, layout.caption);
    svg += "</title>\n";
  }
  svg += "<g font-family=\"";
  svg += kFontFamily;
  svg += "\" font-size=\"" + Px(kChartFontSize) + "\">\n";
  std::size_t next = 0;
  for (const ChartGroup& group : layout.groups) {
    // Pieces between the previous group's end and this group's start are written ungrouped first.
    WritePieces(svg, layout, next, group.first);
    svg += "<g>";
    if (!group.title.empty()) {
      svg += "<title>";
      AppendOneLineText(svg, group.title);
      svg += "</title>";
    }
    // A legend entry's swatch follows on its line.
    if (!group.legendEntry) svg += "\n";
    WritePieces(svg, layout, group.first, group.end);
    svg += "</g>\n";
    // max keeps next from moving back, so no piece is written twice.
    next = std::max(next, group.end);
  }
  WritePieces(svg, layout, next, layout.pieces.size());
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace tallyer
