#pragma once

#include <QWidget>

#include "report/charts/chart_layout.h"

class QPainter;

namespace tallyer {

// A chart layout drawn with QPainter at one scale factor, the widget's width
// over the layout's: the summary page's pieces in the summary page's order.
// Texts are in the window's font, no larger than the chart's own size at
// this scale; a piece's hover title shows as a tooltip.
class ChartView : public QWidget {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);

  void SetLayout(ChartLayout layout);
  const ChartLayout& Layout() const { return layout_; }

  // The layout's own size in pixels; empty without a layout.
  QSizeF NaturalSize() const;
  // Pixels per pixel of the layout.
  double Scale() const;
  // The scale at which the chart fits `room` whole, or, when that makes its
  // bars too thin, fills the width beside a vertical scroll bar.
  double ScaleToFit(QSize room, int scrollBarWidth) const;

  // Everything paintEvent() draws.
  void Paint(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  ChartLayout layout_;
};

}  // namespace tallyer
