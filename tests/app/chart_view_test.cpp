// The window's chart and the summary page's SVG draw one layout: the same
// pieces in the same order at one scale factor, hover titles as tooltips.
#include <QHelpEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <QXmlStreamReader>
#include <climits>
#include <cmath>
#include <memory>

#include "app/chart_view.h"
#include "app/result_pane.h"
#include "app/window_settings.h"
#include "data/cp932.h"
#include "report/charts/bar_chart.h"
#include "report/charts/chart_svg.h"
#include "report/charts/column_chart.h"
#include "report/charts/summary_charts.h"

using namespace tallyer;

namespace {

// One drawn piece in pixels: a rectangle's corners, a line's ends, or a
// text's anchor point and baseline.
struct Drawn {
  // "rect", "line" or "text"; a text read from SVG carries its text-anchor appended, as in
  // "textmiddle".
  QString kind;
  QRectF box;  // a line: from topLeft to bottomRight
  // A colour name as QColor::name gives it, compared as text with the SVG's fill or stroke.
  QString color;
  QString text;  // a text's words, a rectangle's hover title
  // Only painted texts set it, from the font QPainter had at the time.
  int fontPixels = 0;
};

// Everything QPainter hands a paint engine, kept instead of drawn.
class RecordingEngine : public QPaintEngine {
 public:
  // Claims every feature so QPainter passes pieces straight to it instead of emulating them.
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // Keeps the latest pen, brush and font, so each recorded piece takes the state current when it
  // was drawn.
  void updateState(const QPaintEngineState& state) override {
    pen_ = state.pen();
    brush_ = state.brush();
    font_ = state.font();
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      // A rectangle's colour is its fill, from the brush.
      drawn.push_back({"rect", rects[i], brush_.color().name(), {}, 0});
    }
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      // Stores the ends as the rectangle's corners, p1 top left and p2 bottom right, even when p2
      // lies above or left of p1.
      drawn.push_back({"line", QRectF(lines[i].p1(), lines[i].p2()), pen_.color().name(), {}, 0});
    }
  }
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    // A text in two fonts (a fallback for some characters) comes in runs.
    Drawn& last = drawn.empty() ? drawn.emplace_back() : drawn.back();
    // A run continues the last text when it starts within half a pixel of that text's right edge
    // on the same baseline; its width and words are then appended.
    if (last.kind == "text" && std::abs(last.box.right() - at.x()) < 0.5 &&
        last.box.y() == at.y()) {
      last.box.setRight(at.x() + item.width());
      last.text += item.text();
      return;
    }
    // QFontInfo gives the pixel size of the font actually matched.
    const QFontInfo info(font_);
    drawn.push_back({"text", QRectF(at.x(), at.y(), item.width(), 0), pen_.color().name(),
                     item.text(), info.pixelSize()});
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }

  std::vector<Drawn> drawn;

 private:
  QPen pen_;
  QBrush brush_;
  QFont font_;
};

// A 4000-pixel square at 96 dpi and pixel ratio 1, so painter coordinates are the chart's own
// pixels.
class RecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 4000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmWidthMM:
      case PdmHeightMM:
        return 1000;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }
  // Mutable because paintEngine is const yet returns a writable engine.
  mutable RecordingEngine engine;
};

std::vector<Drawn> Painted(const ChartView& view) {
  RecordingDevice device;
  {
    // The painter lives in its own block so its destructor ends painting before the pieces are
    // read.
    QPainter painter(&device);
    view.Paint(painter);
  }
  // Texts merged into the piece before them were left as empty pieces.
  std::vector<Drawn> drawn;
  for (Drawn& d : device.engine.drawn) {
    if (!d.kind.isEmpty()) drawn.push_back(std::move(d));
  }
  return drawn;
}

double Number(const QXmlStreamAttributes& a, const char* name) {
  // A missing or non-numeric attribute reads as 0.
  return a.value(QLatin1String(name)).toDouble();
}

// The pieces of the SVG text in pixels at `scale`, read as XML.
std::vector<Drawn> SvgPieces(const std::string& svg, double scale) {
  std::vector<Drawn> pieces;
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd()) {
    // Only start elements carry pieces; text, end elements and other tokens are passed over.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const QStringView name = xml.name();
    if (name == QLatin1String("rect")) {
      const QRectF box(Number(a, "x") * scale, Number(a, "y") * scale, Number(a, "width") * scale,
                       Number(a, "height") * scale);
      pieces.push_back({"rect", box, a.value("fill").toString(), {}, 0});
      // The rectangle's first child element, if any, is read as its hover title; with none,
      // readNextStartElement stops at the rectangle's end and the title stays empty.
      if (xml.readNextStartElement()) pieces.back().text = xml.readElementText();
    } else if (name == QLatin1String("line")) {
      const QRectF ends(QPointF(Number(a, "x1"), Number(a, "y1")) * scale,
                        QPointF(Number(a, "x2"), Number(a, "y2")) * scale);
      pieces.push_back({"line", ends, a.value("stroke").toString(), {}, 0});
    } else if (name == QLatin1String("text")) {
      pieces.push_back({"text",
                        QRectF(Number(a, "x") * scale, Number(a, "y") * scale, 0, 0),
                        a.value("fill").toString(),
                        {},
                        0});
      // The anchor joins the kind, as in "textend", so ComparePieces can tell how to place the
      // painted text.
      pieces.back().kind += a.value("text-anchor").toString();
      pieces.back().text = xml.readElementText();
    }
  }
  if (xml.hasError()) qWarning("not well-formed: %s", qPrintable(xml.errorString()));
  // A parse error gives no pieces, which fails the non-empty check in ComparePieces.
  return xml.hasError() ? std::vector<Drawn>{} : pieces;
}

// Compares kind by kind; a painted text is placed by its anchor.
void ComparePieces(const std::vector<Drawn>& painted, const std::vector<Drawn>& svg) {
  // Counts must match before pieces are compared index by index.
  QCOMPARE(painted.size(), svg.size());
  QVERIFY(!svg.empty());
  constexpr double kClose = 0.01;
  constexpr double kTextClose = 1.0 / 32;  // text is placed in 64ths of a pixel
  for (std::size_t i = 0; i < svg.size(); ++i) {
    const Drawn& p = painted[i];
    const Drawn& s = svg[i];
    const QString where = QStringLiteral("piece %1: %2 %3").arg(i).arg(s.kind, s.text);
    // The SVG kind may carry an anchor, so only its start must match.
    QVERIFY2(s.kind.startsWith(p.kind), qPrintable(where));
    QCOMPARE(p.color, s.color);
    if (p.kind == "text") {
      QCOMPARE(p.text, s.text);
      // A painted text starts at its left edge; a middle anchor is half its width further, an end
      // anchor its whole width: a text at 100 and 40 wide anchored in the middle sits at 120.
      double anchor = p.box.left();
      if (s.kind.endsWith("middle")) anchor += p.box.width() / 2;
      if (s.kind.endsWith("end")) anchor += p.box.width();
      QVERIFY2(std::abs(anchor - s.box.x()) < kTextClose, qPrintable(where));
      QVERIFY2(std::abs(p.box.y() - s.box.y()) < kTextClose, qPrintable(where));
    } else {
      // Rectangles and lines compare both corners, which for a line are its ends.
      for (const auto& [a, b] : {std::pair{p.box.topLeft(), s.box.topLeft()},
                                 std::pair{p.box.bottomRight(), s.box.bottomRight()}}) {
        QVERIFY2(std::abs(a.x() - b.x()) < kClose && std::abs(a.y() - b.y()) < kClose,
                 qPrintable(where));
      }
    }
  }
}

ChartData Chart(std::size_t bars) {
  ChartData chart;
  chart.caption = "メンバー別の時間";
  chart.series = {{"会議", {0xE1, 0x57, 0x59}},
                  {"#ffffff", {0xFF, 0xFF, 0xFF}},
                  {"その他", {0xBB, 0xBB, 0xBB}}};
  for (std::size_t i = 0; i < bars; ++i) {
    ChartBar bar;
    bar.label = "田中 一郎 " + std::to_string(i);
    bar.title = bar.label + "：12時間30分（15件）";
    bar.valueText = "12時間30分";
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
      // Segment s of bar i takes 60 * (i + s + 1) minutes, so bar 2's second segment has 240, and
      // its title numbers i + s: bar 0's first segment is 会議：0.
      bar.segments.push_back(
          {s, static_cast<long long>(60 * (i + s + 1)), "会議：" + std::to_string(i + s)});
    }
    chart.bars.push_back(bar);
  }
  return chart;
}

// Three members of a mode 3 result; the third has no time.
std::shared_ptr<TallyResult> TypeResult() {
  auto result = std::make_shared<TallyResult>();
  result->settings.mode = kModeType;
  result->teamRows = {{0x000000FF, Utf8ToCp932("会議"), {}, {5, 600}},
                      {0x00FF0000, {}, {}, {2, 90}}};
  result->members = {{"1", Utf8ToCp932("田中"), {4, 480}, {result->teamRows[0]}},
                     {"2", Utf8ToCp932("鈴木"), {3, 210}, {}},
                     {"3", Utf8ToCp932("山本"), {}, {}}};
  // The first member's copy of the team row gets that member's own figures.
  result->members[0].rows[0].figures = {4, 480};
  // The second member has both colours with its own figures; the third keeps no rows and empty
  // figures.
  result->members[1].rows = {{0x000000FF, {}, {}, {1, 120}}, {0x00FF0000, {}, {}, {2, 90}}};
  return result;
}

}  // namespace

class ChartViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Each chart kind at three widths; 760 pixels is the width at scale 1.
  void paintsTheSvgPiecesAtOneScale_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("width");
    for (const int width : {456, 760, 1748}) {
      const QByteArray at = " at " + QByteArray::number(width);
      QTest::newRow("bars" + at) << 0 << width;
      QTest::newRow("columns" + at) << 1 << width;
      QTest::newRow("no data" + at) << 2 << width;
    }
  }
  void paintsTheSvgPiecesAtOneScale() {
    QFETCH(int, chart);
    QFETCH(int, width);
    // Four bars, nine columns, or a bar chart with no bars.
    const ChartLayout layout = chart == 0   ? BarChartLayout(Chart(4))
                               : chart == 1 ? ColumnChartLayout(Chart(9))
                                            : BarChartLayout(Chart(0));
    ChartView view;
    view.SetLayout(layout);
    const double scale = width / 760.0;
    // The height is rounded up so the scaled chart fits in full.
    view.resize(width, static_cast<int>(std::ceil(view.NaturalSize().height() * scale)));
    QCOMPARE(view.Scale(), scale);
    const std::vector<Drawn> painted = Painted(view);
    ComparePieces(painted, SvgPieces(ChartSvg(layout), scale));
    // Texts in the window's font, smaller only where the chart is drawn smaller.
    const int windowPixels = QFontInfo(view.font()).pixelSize();
    for (const Drawn& d : painted) {
      if (d.kind != "text") continue;
      // A painted font is never above 12 pixels scaled, with a floor of 1 on that bound.
      QVERIFY(d.fontPixels <= std::max(12 * scale, 1.0));
      // Once 12 pixels scaled reaches the window's font size, that size is used as is: at width
      // 1748, 12 * 2.3 = 27.6.
      if (12 * scale >= windowPixels) QCOMPARE(d.fontPixels, windowPixels);
    }
  }

  // The pane draws what the summary page writes for the same result.
  void paneDrawsTheSummaryPagesMemberChart() {
    MemoryWindowSettings settings;
    ResultPane pane(settings);
    pane.resize(900, 500);
    const std::shared_ptr<TallyResult> result = TypeResult();
    pane.ShowResult(result);
    const auto* view = pane.findChild<ChartView*>("memberChart");
    QVERIFY(view != nullptr);
    // A positive scale shows the pane fitted the chart to its size.
    QVERIFY(view->Scale() > 0);
    ComparePieces(Painted(*view), SvgPieces(MemberChartSvg(*result), view->Scale()));
  }

  void fitsTheChartToItsPane_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("bars");
    QTest::addColumn<double>("scale");
    // Chart of 4 bars: 760 × 172 pixels; of 40 bars: 760 × 964.
    QTest::newRow("pane of the chart's width") << QSize(760, 600) << 4 << 1.0;
    QTest::newRow("wide pane") << QSize(1520, 600) << 4 << 2.0;
    QTest::newRow("low pane") << QSize(1520, 258) << 4 << 1.5;
    QTest::newRow("many bars: fills the width, scrolls") << QSize(776, 300) << 40 << 1.0;
    QTest::newRow("narrower than the chart") << QSize(396, 300) << 40 << 0.5;
    QTest::newRow("narrow pane, no scroll bar") << QSize(380, 600) << 4 << 0.5;
  }
  void fitsTheChartToItsPane() {
    QFETCH(QSize, room);
    QFETCH(int, bars);
    QFETCH(double, scale);
    ChartView view;
    view.SetLayout(BarChartLayout(Chart(static_cast<std::size_t>(bars))));
    QCOMPARE(view.ScaleToFit(room, 16), scale);
  }

  // A segment shows its own title, the rest of a bar the bar's.
  void showsHoverTitlesAsTooltips() {
    ChartView view;
    view.SetLayout(BarChartLayout(Chart(2)));
    // 1520 wide at twice the natural height gives scale 2.
    view.resize(1520, static_cast<int>(view.NaturalSize().height() * 2));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const std::vector<Drawn> painted = Painted(view);
    const auto hover = [&](QPointF at) {
      // An earlier tooltip is hidden first so one left from a previous point cannot pass.
      QToolTip::hideText();
      // A ToolTip help event at the point is what the view receives when the mouse rests there.
      QHelpEvent event(QEvent::ToolTip, at.toPoint(), view.mapToGlobal(at.toPoint()));
      QApplication::sendEvent(&view, &event);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const auto first = [&](const QString& kind) {
      return *std::find_if(painted.begin(), painted.end(),
                           [&](const Drawn& d) { return d.kind == kind; });
    };
    // A point near the corner is expected to show nothing.
    QCOMPARE(hover(QPointF(3, 3)), QString());
    // The first rectangle painted is expected to be bar 0's first segment, titled 会議：0 by Chart.
    QCOMPARE(hover(first("rect").box.center()), QStringLiteral("会議：0"));
    const Drawn label = *std::find_if(painted.begin(), painted.end(), [](const Drawn& d) {
      return d.text == QStringLiteral("田中 一郎 1");
    });
    // Eight pixels above the middle of the label's baseline lies on the label, which shows the
    // whole bar's title.
    QCOMPARE(hover(label.box.topLeft() + QPointF(label.box.width() / 2, -8)),
             QStringLiteral("田中 一郎 1：12時間30分（15件）"));
  }
};

QTEST_MAIN(ChartViewTest)
#include "chart_view_test.moc"
