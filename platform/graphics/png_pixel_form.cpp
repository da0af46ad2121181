#include "platform/graphics/png_pixel_form.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zt {

namespace {

constexpr size_t kMaxPalette = 256;
constexpr int kSlots = 1024;  // open addressing, at most a quarter full

const uint32_t* Row(const uint8_t* data, int stride, int y) {
  return reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
}

bool Translucent(uint32_t p) { return (p >> 24) != 0xFF; }
// Equal premultiplied channels stay equal when unpremultiplied, so a picture this calls grey is grey.
bool Coloured(uint32_t p) { return ((p >> 16) & 0xFF) != ((p >> 8) & 0xFF) || ((p >> 8) & 0xFF) != (p & 0xFF); }

int PaletteDepth(size_t count) { return count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8; }

// The least depth at which the grey level v is a sample exactly (v = sample * 255 / (2^depth - 1)).
int GreyDepth(uint8_t v) {
  if (v == 0 || v == 255) return 1;
  if (v % 85 == 0) return 2;
  if (v % 17 == 0) return 4;
  return 8;
}

}  // namespace

void PngPixelForm::Analyse(const uint8_t* data, int stride, int width, int height) {
  data_ = data;
  stride_ = stride;
  width_ = width;
  packedRow_ = -1;
  haveCodes_ = false;
  colours.clear();
  indices.clear();
  greySamples.clear();
  rowOf.assign(size_t(height), 0);
  translucent = false;
  int16_t slots[kSlots];
  std::fill(slots, slots + kSlots, int16_t(-1));
  // Opaque greys (all of black text on white) by their level, without hashing.
  int16_t greys[256];
  std::fill(greys, greys + 256, int16_t(-1));
  // The index of a colour; -1 when it would be the 257th.
  auto indexOf = [&](uint32_t p) -> int {
    const uint32_t level = p & 0xFF;
    const bool grey = p == (0xFF000000u | level * 0x010101u);
    if (grey && greys[level] >= 0) return greys[level];
    uint32_t h = (p * 0x9E3779B1u) >> 22;
    for (;; h = (h + 1) & (kSlots - 1)) {
      const int16_t s = slots[h];
      if (s < 0) break;
      if (colours[size_t(s)] == p) return s;
    }
    if (colours.size() == kMaxPalette) return -1;
    slots[h] = int16_t(colours.size());
    if (grey) greys[level] = int16_t(colours.size());
    colours.push_back(p);
    return int(colours.size() - 1);
  };
  uint32_t last = Row(data, stride, 0)[0];
  int lastIndex = indexOf(last);
  size_t distinct = 0;
  bool overflow = false;
  int y = 0, x = 0;
  for (; y < height && !overflow; ++y) {
    const uint32_t* src = Row(data, stride, y);
    if (y > 0 && std::memcmp(src, Row(data, stride, y - 1), size_t(width) * 4) == 0) {
      rowOf[size_t(y)] = rowOf[size_t(y) - 1];
      continue;
    }
    rowOf[size_t(y)] = uint32_t(distinct);
    indices.resize((distinct + 1) * size_t(width));
    uint8_t* out = indices.data() + distinct * size_t(width);
    ++distinct;
    for (x = 0; x < width;) {
      // The run of the last colour (most of a label's row is its background), two pixels at a time.
      int end = x;
      const uint64_t pair = uint64_t(last) << 32 | last;
      for (uint64_t two; end + 2 <= width; end += 2) {
        std::memcpy(&two, src + end, 8);
        if (two != pair) break;
      }
      if (end < width && src[end] == last) ++end;
      if (end > x) std::memset(out + x, lastIndex, size_t(end - x));
      x = end;
      if (x == width) break;
      const uint32_t p = src[x];
      const int i = indexOf(p);
      if (i < 0) {
        overflow = true;
        break;
      }
      last = p;
      lastIndex = i;
      out[x++] = uint8_t(i);
    }
    if (overflow) break;
  }

  bool coloured = false;
  for (uint32_t c : colours) {
    translucent = translucent || Translucent(c);
    coloured = coloured || Coloured(c);
  }
  if (overflow) {
    // Only what the rest needs: the scan ends as soon as it needs colour and alpha both.
    for (; y < height && !(translucent && coloured); ++y, x = 0) {
      const uint32_t* src = Row(data, stride, y);
      for (; x < width; ++x) {
        translucent = translucent || Translucent(src[x]);
        coloured = coloured || Coloured(src[x]);
      }
    }
    colours.clear();
    indices.clear();
    depth = 8;
    type = coloured ? (translucent ? Rgba : Rgb) : (translucent ? GreyAlpha : Grey);
    // An opaque grey picture has at most 256 colours: Grey is not reached here.
    return;
  }
  const int paletteDepth = PaletteDepth(colours.size());
  if (!translucent && !coloured) {
    int greyDepth = 1;
    for (uint32_t c : colours) greyDepth = std::max(greyDepth, GreyDepth(uint8_t(c & 0xFF)));
    if (greyDepth <= paletteDepth) {
      type = Grey;
      depth = greyDepth;
      const int step = 255 / ((1 << depth) - 1);
      for (uint32_t c : colours) greySamples.push_back(uint8_t((c & 0xFF) / uint32_t(step)));
      return;
    }
  }
  type = Palette;
  depth = paletteDepth;
}

const uint8_t* PngPixelForm::PackRow(int y) {
  const size_t width = size_t(width_);
  const size_t r = rowOf[size_t(y)];
  const uint8_t* in = indices.data() + r * width;
  // At 8 bits a palette's samples are the indices, and a grey picture's are any channel of its pixels.
  if (depth == 8 && type == Palette) return in;
  if (int(r) == packedRow_) return packed_.data();
  packedRow_ = int(r);
  const size_t perByte = size_t(8 / depth);
  packed_.resize((width + perByte - 1) / perByte);
  uint8_t* __restrict out = packed_.data();
  if (depth == 8) {
    // The low byte of each pixel, four at a time.
    const uint8_t* pixels = data_ + size_t(y) * size_t(stride_);
    size_t x = 0;
    for (; x + 4 <= width; x += 4) {
      uint64_t a, b;
      std::memcpy(&a, pixels + 4 * x, 8);
      std::memcpy(&b, pixels + 4 * x + 8, 8);
      if constexpr (std::endian::native == std::endian::little) {
        const uint32_t four =
            uint32_t((a & 0xFF) | ((a >> 24) & 0xFF00) | ((b & 0xFF) << 16) | ((b >> 8) & 0xFF000000));
        std::memcpy(out + x, &four, 4);
      } else {
        out[x] = uint8_t(a >> 32), out[x + 1] = uint8_t(a), out[x + 2] = uint8_t(b >> 32), out[x + 3] = uint8_t(b);
      }
    }
    for (; x < width; ++x) out[x] = uint8_t(Row(data_, stride_, y)[x]);
    return out;
  }
  if (!haveCodes_) {
    for (size_t i = 0; i < colours.size(); ++i) codes_[i] = type == Grey ? greySamples[i] : uint8_t(i);
    haveCodes_ = true;
  }
  std::fill(out, out + packed_.size(), uint8_t(0));
  for (size_t x = 0; x < width; ++x) {
    const size_t shift = 8 - size_t(depth) * (x % perByte + 1);
    out[x / perByte] |= uint8_t(codes_[in[x]] << shift);
  }
  return out;
}

}  // namespace zt
