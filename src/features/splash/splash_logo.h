#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace tamvi {

// Where the splash draws in a window of `window` size: the box its logo is contained in, its
// bar's track, and the line under the bar with the font it is drawn in (`base`, the splash's own,
// made bold and sized to the window).
QRectF splashLogoBox(QSizeF window);
QRectF splashTrack(QSizeF window);
struct SplashLine {
  QString words;
  QFont font;
  QRectF rect;
  int flags = 0;
};
SplashLine splashLine(QSizeF window, const QFont& base);

// The splash's logo for one window size, decoded and scaled to the size it is drawn at, and, read
// from the copy a start before kept, its line under the bar drawn over its ground: a later first
// frame then draws no text (the first text a program draws, its font matched and loaded, costs
// some 5 ms).
struct PreparedSplashLogo {
  QSize window;
  QRect at;  // where it is drawn, in the window's pixels
  QImage image;
  QFont lineBase;  // the font the line was drawn from
  QRect lineAt;    // where the line's pixels go, in the window's pixels
  QImage line;
};

// Starts decoding and scaling the logo on a worker thread for a splash of `window` size at
// `devicePixelRatio`, so that the work runs beside the rest of start-up and the first frame only
// copies it. With a `cacheFile`, the logo and the line are kept there once the first frame is up
// (keepSplashLogo), and a later start with the same art, line, window size and ratio reads those
// pixels instead: decoding and scaling the art were most of the processor time a start spent
// before its first frame. The line is drawn once the first frame is up: the application's fonts
// are loaded then.
void prepareSplashLogo(QSize window, qreal devicePixelRatio, const QString& cacheFile = {});

// What prepareSplashLogo made, once (it waits for it, not for the copy kept on disk); empty when
// nothing was prepared.
PreparedSplashLogo takePreparedSplashLogo();
// Lets the logo made last be written to its cache file: the copy waits for this (once the first
// frame is up) or for finishKeepingSplashLogo.
void keepSplashLogo();
// Lets the logo made last be kept on disk and waits until it is (a later prepareSplashLogo, and
// the program's end, wait for it too).
void finishKeepingSplashLogo();

}  // namespace tamvi
