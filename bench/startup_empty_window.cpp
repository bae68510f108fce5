// The reference of the start-up figure: an empty full-screen Qt Widgets window that loads the
// same fonts as the terminal and reports its first painted frame the same way.

#include "core/assets/fonts.h"
#include "core/utils/first_frame_probe.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tamvi::loadFonts();
  tamvi::installFirstFrameProbe();
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, Qt::black);
  window.setPalette(palette);
  window.setGeometry(QGuiApplication::primaryScreen()->geometry());
  window.showFullScreen();
  return app.exec();
}
