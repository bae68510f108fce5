#include "generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: tamvi_assetgen OUTPUT_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  assetgen::Writer writer(out);
  for (const auto& recipe : assetgen::recipes()) recipe(writer);
  if (!writer.writeQrc()) return 1;
  return writer.failed() ? 1 : 0;
}
