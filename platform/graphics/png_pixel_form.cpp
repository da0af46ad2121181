#include "platform/graphics/png_pixel_form.h"

#include <algorithm>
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
  width_ = width;
  packedRow_ = -1;
  colours.clear();
  indices.clear();
  greySamples.clear();
  rowOf.assign(size_t(height), 0);
  translucent = false;
  int16_t slots[kSlots];
  std::fill(slots, slots + kSlots, int16_t(-1));
  // The index of a colour; -1 when it would be the 257th.
  auto indexOf = [&](uint32_t p) -> int {
    uint32_t h = (p * 0x9E3779B1u) >> 22;
    for (;; h = (h + 1) & (kSlots - 1)) {
      const int16_t s = slots[h];
      if (s < 0) break;
      if (colours[size_t(s)] == p) return s;
    }
    if (colours.size() == kMaxPalette) return -1;
    slots[h] = int16_t(colours.size());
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
    for (x = 0; x < width; ++x) {
      const uint32_t p = src[x];
      if (p != last) {
        const int i = indexOf(p);
        if (i < 0) {
          overflow = true;
          break;
        }
        last = p;
        lastIndex = i;
      }
      out[x] = uint8_t(lastIndex);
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
  const int r = int(rowOf[size_t(y)]);
  if (r == packedRow_) return packed_.data();
  packedRow_ = r;
  const uint8_t* in = indices.data() + size_t(r) * size_t(width_);
  const bool grey = type == Grey;
  uint8_t code[256];
  for (size_t i = 0; i < colours.size(); ++i) code[i] = grey ? greySamples[i] : uint8_t(i);
  if (depth == 8) {
    packed_.resize(size_t(width_));
    for (int x = 0; x < width_; ++x) packed_[size_t(x)] = code[in[x]];
    return packed_.data();
  }
  const int perByte = 8 / depth;
  packed_.assign((size_t(width_) + size_t(perByte) - 1) / size_t(perByte), 0);
  for (int x = 0; x < width_; ++x) {
    const int shift = 8 - depth * (x % perByte + 1);
    packed_[size_t(x / perByte)] |= uint8_t(code[in[x]] << shift);
  }
  return packed_.data();
}

}  // namespace zt
