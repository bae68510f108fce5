#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

#include "generated/assets.gen.h"
#include "generator.h"

// tamvi_assetgen OUTPUT_DIR [FONT_FILE...]: paints every catalogue image, synthesises every
// sound, ships the fonts, and writes OUTPUT_DIR/assets.qrc listing them.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: tamvi_assetgen OUTPUT_DIR [FONT_FILE...]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // Start from nothing, so that a renamed or dropped asset cannot linger in the resources.
  QDir(out + "/assets").removeRecursively();
  QDir().mkpath(out);
  assetgen::Writer writer(out);

  // The art is drawn with the fonts the terminal ships, never with whatever the machine has.
  for (int i = 2; i < argc; ++i) {
    const QString font = QString::fromLocal8Bit(argv[i]);
    writer.copy("assets/fonts/" + QFileInfo(font).fileName(), font);
    if (QFontDatabase::addApplicationFont(font) < 0) {
      std::fprintf(stderr, "assetgen: cannot load font %s\n", qPrintable(font));
      return 1;
    }
  }

  for (const auto& recipe : assetgen::recipes()) recipe(writer);

  int missing = 0;
  for (const auto& image : tamvi::assets::allImages) {
    const QString path = QString::fromLatin1(image.path().data(), image.path().size());
    if (!writer.has(path)) {
      std::fprintf(stderr, "assetgen: no recipe made %s\n", qPrintable(path));
      ++missing;
    }
  }
  for (const auto& sound : tamvi::assets::allSounds) {
    const QString path = QString::fromLatin1(sound.path().data(), sound.path().size());
    if (!writer.has(path)) {
      std::fprintf(stderr, "assetgen: no recipe made %s\n", qPrintable(path));
      ++missing;
    }
  }
  if (!writer.finish() || missing > 0) return 1;
  return 0;
}
