/*
 * Draws a ChartLayout, measured in tenths of a pixel, into the widget and maps mouse positions
 * back to it for tooltips. Scale() ties everything to the widget's current width, so the parent
 * sets the width, which ScaleToFit helps pick. Paint and the tooltip handler then both derive the
 * same tenths-to-pixels factor from that width. Pieces draw in layout order, so a later piece
 * covers an earlier one.
 */
#include "app/chart_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "report/charts/chart_hover.h"

namespace tallyer {
namespace {

// Below this the bars of a long chart get too thin to tell apart: it fills
// the width and scrolls down instead.
constexpr double kLeastScale = 0.7;

QColor ToQColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Pixels of the widget for tenths of a pixel of the layout.
struct Mapping {
  // perTenth is scale / 10; for example, at scale 1.5 a bar 200 tenths long is drawn 30 pixels
  // long.
  double perTenth;
  double operator()(Tenths length) const { return static_cast<double>(length) * perTenth; }
};

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void ChartView::SetLayout(ChartLayout layout) {
  layout_ = std::move(layout);
  update();
}

QSizeF ChartView::NaturalSize() const {
  // A non-positive width or height counts as no layout, which makes Scale() and ScaleToFit() fall
  // back to 1.
  if (layout_.width <= 0 || layout_.height <= 0) return {};
  return {static_cast<double>(layout_.width) / 10, static_cast<double>(layout_.height) / 10};
}

double ChartView::Scale() const {
  const QSizeF natural = NaturalSize();
  // A layout 6000 tenths wide is 600 natural pixels, so a 900-pixel-wide widget gives a scale of
  // 1.5.
  return natural.isEmpty() ? 1.0 : width() / natural.width();
}

double ChartView::ScaleToFit(QSize room, int scrollBarWidth) const {
  const QSizeF natural = NaturalSize();
  if (natural.isEmpty() || room.isEmpty()) return 1.0;
  const double across = room.width() / natural.width();
  const double down = room.height() / natural.height();
  // For a 600x1000 chart in a 900x500 room, across is 1.5 and down is 0.5. Down is smaller and
  // below 0.7, so the chart fills the width minus the scroll bar: (900 - 16) / 600 ≈ 1.47. Had
  // down been 0.8, the chart would be fitted whole at 0.8.
  if (across <= down || down >= kLeastScale) return std::min(across, down);
  return (room.width() - scrollBarWidth) / natural.width();
}

void ChartView::Paint(QPainter& painter) const {
  const double scale = Scale();
  const Mapping at{scale / 10};
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = this->font();
  const double chartPixels = at(kChartFontSize);
  // The font only shrinks, never grows: a window font already smaller than the chart's size is
  // kept, and a shrunk one is at least 1 pixel.
  if (QFontInfo(font).pixelSize() > chartPixels) {
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(chartPixels))));
  }
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const QPen outline(ToQColor(kChartOutline), at(kChartOutlineWidth));
  for (const ChartPiece& piece : layout_.pieces) {
    if (const auto* rect = std::get_if<ChartRect>(&piece)) {
      painter.setPen(outline);
      painter.setBrush(ToQColor(rect->fill));
      painter.drawRect(QRectF(at(rect->x), at(rect->y), at(rect->width), at(rect->height)));
    } else if (const auto* line = std::get_if<ChartLine>(&piece)) {
      painter.setPen(QPen(ToQColor(line->stroke), at(kChartLineWidth)));
      painter.drawLine(QLineF(at(line->x1), at(line->y1), at(line->x2), at(line->y2)));
    } else if (const auto* text = std::get_if<ChartText>(&piece)) {
      const QString words = QString::fromStdString(text->text);
      const double width = metrics.horizontalAdvance(words);
      double x = at(text->x);
      // The measured width moves the left edge for middle and end anchors; any other anchor draws
      // from x as given.
      if (text->anchor == TextAnchor::kMiddle) x -= width / 2;
      if (text->anchor == TextAnchor::kEnd) x -= width;
      painter.setPen(ToQColor(text->color));
      painter.drawText(QPointF(x, at(text->y)), words);
    }
  }
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter);
}

bool ChartView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const double perTenth = Scale() / 10;
  // The position is divided back into tenths and rounded, the inverse of Mapping, so hover hits
  // match what was painted.
  const std::string title =
      HoverTitle(layout_, static_cast<Tenths>(std::lround(help->pos().x() / perTenth)),
                 static_cast<Tenths>(std::lround(help->pos().y() / perTenth)));
  // An empty title means no piece under the mouse. Returning true in both branches keeps QWidget
  // from handling the tooltip itself.
  if (title.empty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), QString::fromStdString(title), this);
  }
  return true;
}

}  // namespace tallyer
