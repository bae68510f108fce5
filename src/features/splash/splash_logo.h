#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace tamvi {

// The box the splash's logo is contained in, in a window of `window` size.
QRectF splashLogoBox(QSizeF window);

// The splash's logo for one window size, decoded and scaled to the size it is drawn at.
struct PreparedSplashLogo {
  QSize window;
  QRect at;  // where it is drawn, in the window's pixels
  QImage image;
};

// Starts decoding and scaling the logo on a worker thread for a splash of `window` size at
// `devicePixelRatio`, so that the work runs beside the rest of start-up and the first frame
// only copies the logo. With a `cacheFile`, the logo made is kept there, and a later start with
// the same art, window size and ratio reads those pixels instead: decoding and scaling the art
// were most of the processor time a start spent before its first frame.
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
