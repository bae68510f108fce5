/*
 * Paints the recent-result strip straight from the result notifier's state. A state change or a
 * new screen width just asks for a repaint; paintEvent() then fetches fresh columns through
 * items(), so no copy of the results can go stale. Box sizes and horizontal steps scale with the
 * screen width, while the vertical gaps come from the widget's own height.
 */
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_result.h"

#include "core/assets/fonts.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"
#include "generated/assets.gen.h"

#include <QPainter>

namespace tamvi::rerura {

ReruraZodaruResult::ReruraZodaruResult(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName("reruraZodaruResult");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  container.read(reruraZodaruResultProvider).listen(this, [this](const ReruraZodaruResultState&) {
    update();
  });
}

void ReruraZodaruResult::setScreenWidth(double W) {
  W_ = W;
  update();
}

// The wheel order 3, 2, 1 must match widths[] and the top-to-bottom rows in paintEvent(). A short
// list yields fewer columns, an empty one none.
QList<QStringList> ReruraZodaruResult::items() const {
  QList<QStringList> out;
  const auto& list = container_.read(reruraZodaruResultProvider).state().reruraZodaruResultList;
  for (int i = 0; i < list.size() && i < kShown; ++i) {
    out << QStringList{list[i].wheel3winResult, list[i].wheel2winResult, list[i].wheel1winResult};
  }
  return out;
}

void ReruraZodaruResult::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  ImageOptions fill;
  fill.fit = ImageFit::fill;
  assets::rerura_zodaru::resultHistoryDoubleTripleBg.paint(p, rect(), fill);
  const double w = W_;
  const double boxH = 0.012 * w;
  const double widths[3] = {0.024 * w, 0.02 * w, 0.018 * w};
  // Three boxes leave four equal gaps. With W_ 1600 a box is 19.2 high, so a height of 112 gives
  // (112 - 57.6) / 4 = 13.6.
  const double gap = (height() - 3 * boxH) / 4;
  double x = 0.018 * w + 0.04 * w;
  const QList<QStringList> columns = items();
  for (int i = 0; i < columns.size(); ++i) {
    x += 0.001 * w;
    // The widest box sets the column width and the narrower ones are centred in it.
    const double columnW = widths[0];
    for (int b = 0; b < 3; ++b) {
      const QRectF box(x + (columnW - widths[b]) / 2, gap + b * (boxH + gap), widths[b], boxH);
      if (i == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 128));
        p.drawRoundedRect(box, 2, 2);
      }
      const QString text = columns[i][b];
      QFont f = Fonts::poppinsFont(0.015 * w / 1.2, 700);
      f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
      const QFontMetricsF m(f);
      // The floor of 1 keeps the division below valid when the text is empty.
      const double textW = std::max(1.0, m.horizontalAdvance(text));
      const double textH = m.height() * 1.2;
      // Stretched vertically by 1.2, then scaled down to fit the box.
      const double scale = std::min({1.0, box.width() / textW, box.height() / textH});
      p.save();
      p.translate(box.center());
      // The origin is now the box centre, so the text shrinks around it. A text 48 wide in a 38.4
      // box gets 0.8, and 0.96 vertically, if its height allows that much.
      p.scale(scale, scale * 1.2);
      p.setFont(f);
      p.setPen(Qt::black);
      p.drawText(QRectF(-textW / 2, -m.height() / 2, textW, m.height()), Qt::AlignCenter, text);
      p.restore();
    }
    x += columnW + 0.001 * w;
  }
}

}  // namespace tamvi::rerura
