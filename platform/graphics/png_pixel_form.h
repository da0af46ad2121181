// The smallest exact PNG form of a picture, found in one pass over its premultiplied ARGB32 rows: the colours
// are counted while the pixels are read into palette indices; past 256 colours only whether alpha and colour
// are needed is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zt {

struct PngPixelForm {
  enum Type { Grey, Palette, GreyAlpha, Rgb, Rgba };
  Type type = Grey;
  int depth = 8;  // bits a sample (1, 2, 4 or 8)

  // Grey and Palette: the colours in order of first appearance (premultiplied), an index for every pixel of each
  // distinct row and, for each row, which distinct row it is (a row equal to the one above is kept once).
  std::vector<uint32_t> colours;
  std::vector<uint8_t> indices;
  std::vector<uint32_t> rowOf;
  // Grey: the sample of each colour at the chosen depth.
  std::vector<uint8_t> greySamples;
  bool translucent = false;  // some pixel not opaque

  int Width() const { return width_; }
  // The packed samples of a row at the chosen depth (Grey or Palette only), valid until the next call and while
  // the picture given to Analyse is unchanged.
  const uint8_t* PackRow(int y);

  // Reads the picture; the buffers are reused from an earlier picture.
  void Analyse(const uint8_t* data, int stride, int width, int height);

 private:
  const uint8_t* data_ = nullptr;
  int stride_ = 0;
  int width_ = 0;
  int packedRow_ = -1;
  bool haveCodes_ = false;
  uint8_t codes_[256] = {};  // the sample of each colour
  std::vector<uint8_t> packed_;
};

}  // namespace zt
