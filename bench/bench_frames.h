#pragma once

// What the frame benchmarks share: one whole frame painted as the terminal's backing store gets
// it (offscreen raster, 1600x900), the warm-up before the timing, the frame's ratio to a plain
// full-screen blit timed beside it, and the benchmarks' main.

#include "core/assets/fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace tamvi::bench {

inline QImage frameImage() { return QImage(1600, 900, QImage::Format_ARGB32_Premultiplied); }

inline void paintWhole(QWidget* widget, QImage& image) {
  image.fill(Qt::black);
  widget->render(&image);
  benchmark::DoNotOptimize(image.constBits());
  benchmark::ClobberMemory();
}

// Paints twice before the timing, so that decoding the art and filling the caches are not timed.
// With TAMVI_SCREENSHOT_DIR set and a `name`, saves the frame there as `name`.png.
inline void warmUp(QWidget* widget, QImage& image, const char* name = nullptr) {
  paintWhole(widget, image);
  paintWhole(widget, image);
  const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
  if (name && !dir.isEmpty()) image.save(dir + QLatin1Char('/') + QLatin1String(name) + ".png");
}

// A plain full-screen blit: an opaque 1600x900 image copied 1:1 into the frame, the cheapest
// whole frame there is. A machine's load slows it as much as a screen's frame, so a frame given
// as a multiple of it ("x_blit") can be compared between runs on a busy machine.
class BlitRatio final {
 public:
  BlitRatio() : source_(1600, 900, QImage::Format_RGB32) {
    QPainter p(&source_);
    QLinearGradient ramp(0, 0, 1600, 900);
    ramp.setColorAt(0, QColor(40, 0, 10));
    ramp.setColorAt(1, QColor(200, 120, 40));
    p.fillRect(source_.rect(), ramp);
  }

  // Times `paint` (one whole frame) and then one blit, so both see the same load.
  template <class Paint>
  void frame(QImage& image, Paint&& paint) {
    QElapsedTimer timer;
    timer.start();
    paint();
    frames_.push_back(timer.nsecsElapsed());
    timer.restart();
    blit(image);
    blits_.push_back(timer.nsecsElapsed());
  }

  void blit(QImage& image) const {
    QPainter p(&image);
    p.drawImage(0, 0, source_);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }

  // Medians of the frames and of the blits (wall time, ms) and their ratio.
  void report(benchmark::State& state) {
    if (frames_.empty()) return;
    const double frame = median(frames_) / 1e6, blit = median(blits_) / 1e6;
    state.counters["frame_ms"] = frame;
    state.counters["blit_ms"] = blit;
    state.counters["x_blit"] = blit > 0 ? frame / blit : 0;
  }

 private:
  static double median(std::vector<qint64> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return double(v[v.size() / 2]);
  }

  QImage source_;
  std::vector<qint64> frames_, blits_;
};

// Offscreen unless a platform is asked for, with the terminal's fonts.
inline int runBenchmarks(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  loadFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tamvi::bench
