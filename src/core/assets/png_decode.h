#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>

namespace tamvi {

// A PNG's pixels through libpng itself. Qt's image reader loads every image-format plugin of
// the system (and the libraries under them) the first time it reads any file, before it tries
// its own PNG reader; the first frame needs only our PNG art. An opaque PNG gives an RGB32
// image, one with alpha an ARGB32 one, as Qt's reader does. Null if the bytes do not read.
QImage decodePng(const QByteArray& bytes);

// A PNG read a few rows at a time, the same pixels as decodePng gives, so that large art drawn
// once into a layer is never held decoded whole beside it. Only plain 8-bit RGB or RGBA art
// that is not interlaced and carries no colour-space chunk reads so (our generated art does);
// for any other, or bytes that do not read, open() is false and decodePng is the way.
class PngRows final {
 public:
  PngRows();
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  // `bytes` must outlive the reader.
  bool open(const QByteArray& bytes);
  QSize size() const;
  QImage::Format format() const;
  // Reads the next `count` rows into rows `at`.. of `into` (of the reader's width and format).
  // False once the bytes fail to read.
  bool read(QImage& into, int at, int count);

  struct State;  // libpng's reader and where it is in the bytes

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tamvi
