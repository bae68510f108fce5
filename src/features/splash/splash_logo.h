#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <chrono>
#include <functional>

namespace tamvi {

// Where the splash draws in a window of `window` size: the box its logo is contained in, its
// bar's track, and the line under the bar with the font it is drawn in (Poppins bold, sized to
// the window).
QRectF splashLogoBox(QSizeF window);
QRectF splashTrack(QSizeF window);
struct SplashLine {
  QString words;
  QFont font;
  QRectF rect;
  int flags = 0;
};
SplashLine splashLine(QSizeF window);

// The splash's logo for one window size, decoded and scaled to the size it is drawn at, and, read
// from the copy a start before kept, its line under the bar drawn over its ground: a later first
// frame then draws no text (the first text a program draws, its font matched and loaded, costs
// some 5 ms).
struct PreparedSplashLogo {
  QSize window;
  QRect at;  // where it is drawn, in the window's pixels
  QImage image;
  QRect lineAt;  // where the line's pixels go, in the window's pixels
  QImage line;
};

// Starts decoding and scaling the logo on a worker thread for a splash of `window` size at
// `devicePixelRatio`, so that the work runs beside the rest of start-up and the first frame only
// copies it. With a `cacheFile`, the logo and the line are kept there once the first frame is up
// (keepSplashLogo), and a later start with the same art, line, window size and ratio reads those
// pixels instead: decoding and scaling the art were most of the processor time a start spent
// before its first frame. The line is drawn once the first frame is up: the application's fonts
// are loaded then. The kept copy is opened only when it is a regular file, without waiting.
// `stall`, where given, runs on the worker before it looks at the copy: a file system that does
// not answer, for tests.
void prepareSplashLogo(QSize window, qreal devicePixelRatio, const QString& cacheFile = {},
                       std::function<void()> stall = {});

// The longest the first frame waits for the logo; past it the splash draws the art itself (a
// data folder on a mount that hangs), and the logo made later is dropped.
inline constexpr std::chrono::milliseconds kSplashLogoWait{300};

// What prepareSplashLogo made, once: waits for it at most `wait` (not for the copy kept on disk);
// empty when nothing was prepared or it came too late.
PreparedSplashLogo takePreparedSplashLogo(std::chrono::milliseconds wait = kSplashLogoWait);
// Whether taking the logo would not wait: it is made, or none is on its way.
bool preparedSplashLogoReady();
// Lets the logo made last be written to its cache file: the copy waits for this (once the first
// frame is up) or for finishKeepingSplashLogo.
void keepSplashLogo();
// Lets the logo made last be kept on disk and waits until it is (a later prepareSplashLogo, and
// the program's end, wait for it too), for a second at most: a worker still held by the file
// system then is left to end on its own, touching nothing but what it owns.
void finishKeepingSplashLogo();

}  // namespace tamvi
