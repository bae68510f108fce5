/*
 * Encodes equally sized images as one looping GIF in two passes over the pixels. The first samples
 * opaque pixels from all frames and reduces them to a shared palette; the second turns each pixel
 * into a palette index, compresses each frame's indices with LZW and appends them in
 * length-prefixed blocks. Index 0 means transparent, so palette entry i sits at index i + 1 in
 * both the colour table and the pixel data.
 */
#include "gif_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace assetgen {
namespace {

constexpr int kTransparent = 0;
constexpr int kColours = 255;  // index 0 is the transparent one

// c is 0 for red, 1 for green and 2 for blue: channel(0x12AB34, 1) is 0xAB.
int channel(uint32_t rgb, int c) { return (rgb >> (16 - 8 * c)) & 0xff; }

// A group of sampled pixels that may become one palette colour. A score of 0 marks a box that
// cannot be split: it has fewer than two pixels or just one colour.
struct Box {
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  int score = 0;                 // widest channel range, weighed by population
  int widest = 0;

  explicit Box(std::vector<uint32_t> px) : pixels(std::move(px)) {
    if (pixels.size() < 2) return;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (uint32_t p : pixels) {
        lo = std::min(lo, channel(p, c));
        hi = std::max(hi, channel(p, c));
      }
      // Population counts too, so that large flat areas get their share of shades.
      const int range = (hi - lo) * static_cast<int>(std::min<size_t>(pixels.size(), 4096));
      // The count is capped at 4096, so the product stays within 255 * 4096. 5000 pixels with a
      // range of 5 score 20480 and are split before 100 pixels with a range of 200, which score
      // 20000.
      if (range > score) {
        score = range;
        widest = c;
      }
    }
  }
};

// Median cut: split the box with the widest channel range at its median until there are enough.
std::vector<uint32_t> buildPalette(std::vector<uint32_t> samples) {
  std::vector<Box> boxes;
  boxes.emplace_back(std::move(samples));
  while (static_cast<int>(boxes.size()) < kColours) {
    const auto best = std::max_element(
        boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.score < b.score; });
    if (best->score == 0) break;
    std::vector<uint32_t> px = std::move(best->pixels);
    const int c = best->widest;
    // A non-zero score means at least two pixels, so neither half is empty: five pixels split into
    // two and three.
    const auto mid = px.begin() + static_cast<std::ptrdiff_t>(px.size() / 2);
    std::nth_element(px.begin(), mid, px.end(),
                     [c](uint32_t a, uint32_t b) { return channel(a, c) < channel(b, c); });
    std::vector<uint32_t> upper(mid, px.end());
    px.erase(mid, px.end());
    *best = Box(std::move(px));
    // Appending may reallocate boxes and invalidate best, so the lower half is stored first.
    boxes.emplace_back(std::move(upper));
  }
  std::vector<uint32_t> palette;
  for (const Box& box : boxes) {
    if (box.pixels.empty()) continue;
    uint64_t sum[3] = {0, 0, 0};
    for (uint32_t p : box.pixels) {
      for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint64_t>(channel(p, c));
    }
    const uint64_t n = box.pixels.size();
    palette.push_back(
        static_cast<uint32_t>(((sum[0] / n) << 16) | ((sum[1] / n) << 8) | (sum[2] / n)));
  }
  if (palette.empty()) palette.push_back(0);
  return palette;
}

class BitWriter {
 public:
  // Packs codes from the low bit up. Code 256 then 5, nine bits each, gives the bytes 00 0B, with
  // two bits left for finish(). A code must fit in bits, as extra high bits would run into the
  // next code.
  void put(uint32_t code, int bits) {
    acc_ |= static_cast<uint64_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<char>(acc_ & 0xff));
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  QByteArray finish() {
    if (count_ > 0) bytes_.push_back(static_cast<char>(acc_ & 0xff));
    return bytes_;
  }

 private:
  uint64_t acc_ = 0;
  int count_ = 0;
  QByteArray bytes_;
};

// Variable-width LZW with 8-bit symbols, as GIF wants it.
QByteArray lzw(const std::vector<uint8_t>& indices) {
  constexpr int kMinCodeSize = 8;
  constexpr uint32_t kClear = 1u << kMinCodeSize;
  constexpr uint32_t kEnd = kClear + 1;
  BitWriter out;
  std::unordered_map<uint32_t, uint32_t> dict;
  dict.reserve(8192);
  int codeSize = kMinCodeSize + 1;
  uint32_t maxCode = kEnd;
  out.put(kClear, codeSize);
  // prefix is the code of the longest run matched so far. Indices 7, 7, 7 give clear, 7, 258, end:
  // the first pair is new and becomes 258, and the second pair finds it.
  uint32_t prefix = indices.empty() ? 0 : indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const uint32_t key = (prefix << 8) | indices[i];
    const auto found = dict.find(key);
    if (found != dict.end()) {
      prefix = found->second;
      continue;
    }
    out.put(prefix, codeSize);
    dict.emplace(key, ++maxCode);
    // The width grows as soon as code 512 is assigned, because the very next code written may be
    // 512.
    if (maxCode >= (1u << codeSize)) ++codeSize;
    if (maxCode == 4095) {
      // GIF codes may not exceed 12 bits, so the dictionary starts again. The clear code itself
      // still goes out in the old width, which a reader uses until it sees that code.
      out.put(kClear, codeSize);
      dict.clear();
      codeSize = kMinCodeSize + 1;
      maxCode = kEnd;
    }
    prefix = indices[i];
  }
  if (!indices.empty()) out.put(prefix, codeSize);
  out.put(kEnd, codeSize);
  return out.finish();
}

void put16(QByteArray& b, int v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>((v >> 8) & 0xff));
}

}  // namespace

QByteArray encodeGif(const std::vector<QImage>& input, int delayCentiseconds) {
  if (input.empty() || input[0].isNull()) return {};
  const int w = input[0].width();
  const int h = input[0].height();
  std::vector<QImage> frames;
  for (const QImage& f : input) {
    if (f.size() != input[0].size()) return {};
    frames.push_back(f.convertToFormat(QImage::Format_ARGB32));
  }

  std::vector<uint32_t> samples;
  const size_t total = static_cast<size_t>(w) * h * frames.size();
  // 18 frames of 400 x 296 are 2131200 pixels, so every 14th is looked at; the sample stays below
  // 300000 pixels whatever the input.
  const size_t step = std::max<size_t>(1, total / 150000);
  size_t k = 0;
  for (const QImage& f : frames) {
    for (int y = 0; y < h; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
      for (int x = 0; x < w; ++x, ++k) {
        if (k % step == 0 && qAlpha(line[x]) >= 128) samples.push_back(line[x] & 0xffffff);
      }
    }
  }
  const std::vector<uint32_t> palette = buildPalette(std::move(samples));

  std::unordered_map<uint32_t, uint8_t> nearest;
  auto indexOf = [&](QRgb px) -> uint8_t {
    if (qAlpha(px) < 128) return kTransparent;
    const uint32_t key = px & 0xffffff;
    const auto hit = nearest.find(key);
    if (hit != nearest.end()) return hit->second;
    int best = 0;
    int bestDist = 1 << 30;
    for (size_t i = 0; i < palette.size(); ++i) {
      const int dr = channel(palette[i], 0) - qRed(px);
      const int dg = channel(palette[i], 1) - qGreen(px);
      const int db = channel(palette[i], 2) - qBlue(px);
      const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      if (d < bestDist) {
        bestDist = d;
        best = static_cast<int>(i);
      }
    }
    const auto index = static_cast<uint8_t>(best + 1);
    nearest.emplace(key, index);
    return index;
  };

  QByteArray gif("GIF89a");
  put16(gif, w);
  put16(gif, h);
  gif.push_back(static_cast<char>(0xF7));  // global table of 256 entries
  gif.push_back('\0');                     // background: the transparent index
  gif.push_back('\0');
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = i >= 1 && i - 1 < static_cast<int>(palette.size()) ? palette[i - 1] : 0;
    gif.push_back(static_cast<char>(channel(c, 0)));
    gif.push_back(static_cast<char>(channel(c, 1)));
    gif.push_back(static_cast<char>(channel(c, 2)));
  }
  gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop for ever

  for (const QImage& f : frames) {
    gif.append("\x21\xF9\x04", 3);
    // Without the restore, the previous frame would show through this frame's transparent pixels.
    gif.push_back(static_cast<char>((2 << 2) | 1));  // restore to background, transparency on
    put16(gif, delayCentiseconds);
    gif.push_back(static_cast<char>(kTransparent));
    gif.push_back('\0');
    gif.push_back(static_cast<char>(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, w);
    put16(gif, h);
    gif.push_back('\0');
    std::vector<uint8_t> indices;
    indices.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
      for (int x = 0; x < w; ++x) indices.push_back(indexOf(line[x]));
    }
    // Must equal kMinCodeSize in lzw().
    gif.push_back(static_cast<char>(8));
    const QByteArray data = lzw(indices);
    // A block holds at most 255 bytes: 600 bytes go out as 255, 255 and 90, and the zero byte
    // after the loop ends the data.
    for (qsizetype at = 0; at < data.size(); at += 255) {
      const qsizetype n = std::min<qsizetype>(255, data.size() - at);
      gif.push_back(static_cast<char>(n));
      gif.append(data.constData() + at, n);
    }
    gif.push_back('\0');
  }
  gif.push_back(static_cast<char>(0x3B));
  return gif;
}

}  // namespace assetgen
