/*
 * Decodes PNG bytes into QImage's 32-bit layout in two ways. decodePng reads the whole image at
 * once through libpng's simplified interface. PngRows uses the row interface: open checks the
 * header and sets the transforms, then successive reads take rows in file order, with the position
 * kept in State. libpng reports errors there by a long jump, so open and read each set a jump
 * target first.
 */
#include "core/assets/png_decode.h"

#include <png.h>

#include <QtGlobal>

#include <cstring>

namespace tamvi {

QImage decodePng(const QByteArray& bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size()))) {
    return {};
  }
  // Taken before format is overwritten below: it tells what the file holds, while the output has
  // four channels either way.
  const bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
  // QImage's 32-bit formats are native-endian words 0xAARRGGBB.
  png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(int(png.width), int(png.height),
               alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // If the image could not be allocated, finish_read never runs, so the reader it would have freed
  // is freed by hand.
  if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(),
                                               png_int_32(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

// ---- PngRows

struct PngRows::State {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const QByteArray* bytes = nullptr;
  size_t offset = 0;
  QSize size;
  bool alpha = false;
  bool failed = false;

  ~State() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

namespace {

void readBytes(png_structp png, png_bytep out, size_t length) {
  auto* state = static_cast<PngRows::State*>(png_get_io_ptr(png));
  // png_error does not return; it jumps to the setjmp of the open or read under way, so the copy
  // below is not reached.
  if (state->offset + length > size_t(state->bytes->size())) png_error(png, "truncated");
  std::memcpy(out, state->bytes->constData() + state->offset, length);
  state->offset += length;
}

// Takes the place of libpng's default warning handler, which prints to stderr.
void quiet(png_structp, png_const_charp) {}

}  // namespace

PngRows::PngRows() = default;
PngRows::~PngRows() = default;

bool PngRows::open(const QByteArray& bytes) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.bytes = &bytes;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quiet);
  if (!s.png) return false;
  s.info = png_create_info_struct(s.png);
  if (!s.info) return false;
  if (setjmp(png_jmpbuf(s.png))) {
    s.failed = true;
    return false;
  }
  png_set_read_fn(s.png, &s, readBytes);
  png_read_info(s.png, s.info);
  const int type = png_get_color_type(s.png, s.info);
  // Colour chunks can make decodePng's interface convert the pixels, which the row interface does
  // not do unasked; the two results could then differ.
  if (png_get_bit_depth(s.png, s.info) != 8 ||
      (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
      png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE ||
      png_get_valid(s.png, s.info,
                    PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP | PNG_INFO_sRGB | PNG_INFO_tRNS |
                        PNG_INFO_sBIT)) {
    return false;
  }
  s.alpha = type == PNG_COLOR_TYPE_RGB_ALPHA;
  // QImage's 32-bit formats are native-endian words 0xAARRGGBB.
  if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
    png_set_bgr(s.png);
    // RGB pixels have three bytes; the filler adds the fourth, 0xff, where QImage keeps alpha.
    if (!s.alpha) png_set_filler(s.png, 0xff, PNG_FILLER_AFTER);
  } else {
    if (s.alpha)
      png_set_swap_alpha(s.png);
    else
      png_set_filler(s.png, 0xff, PNG_FILLER_BEFORE);
  }
  // Puts the transforms into effect, so it must follow them and precede the first row.
  png_read_update_info(s.png, s.info);
  s.size = QSize(int(png_get_image_width(s.png, s.info)), int(png_get_image_height(s.png, s.info)));
  return !s.size.isEmpty();
}

QSize PngRows::size() const { return state_ ? state_->size : QSize(); }

QImage::Format PngRows::format() const {
  return state_ && state_->alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

bool PngRows::read(QImage& into, int at, int count) {
  if (!state_ || state_->failed) return false;
  State& s = *state_;
  // The jump target set in open ended when open returned, so each call needs its own.
  if (setjmp(png_jmpbuf(s.png))) {
    s.failed = true;
    return false;
  }
  // `at` picks only the destination: two calls with at 0 and count 16 give file rows 0 to 15, then
  // 16 to 31.
  for (int y = at; y < at + count; ++y) png_read_row(s.png, into.scanLine(y), nullptr);
  return true;
}

}  // namespace tamvi
