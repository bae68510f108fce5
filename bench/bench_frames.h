#pragma once

// What the frame benchmarks share: one whole frame painted as the terminal's backing store gets
// it (offscreen raster, 1600x900), the warm-up before the timing and the benchmarks' main.

#include "core/assets/fonts.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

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
