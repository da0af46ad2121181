// PNG through libpng: read with the simplified interface; written in one pass, rows taken straight from the
// surface. A picture of two colours or fewer (a barcode) is written as 1-bit grey or a 1-bit palette.
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Where the encoded bytes go: a vector or an open file.
struct Sink {
  std::vector<uint8_t>* memory = nullptr;
  std::FILE* file = nullptr;
};

void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  if (sink->memory)
    sink->memory->insert(sink->memory->end(), data, data + length);
  else if (std::fwrite(data, 1, length, sink->file) != length)
    png_error(png, "the file cannot be written");
}

void FlushSink(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  if (auto* text = static_cast<std::string*>(png_get_error_ptr(png))) *text = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Straight colour of a premultiplied pixel, as Bitmap::GetPixel gives it: r, g, b, a.
void Unpremultiply(uint32_t p, uint8_t* out) {
  const uint32_t a = p >> 24;
  auto un = [a](uint32_t c) { return uint8_t(a == 255 ? c : std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  if (a == 0) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  out[0] = un((p >> 16) & 0xFF);
  out[1] = un((p >> 8) & 0xFF);
  out[2] = un(p & 0xFF);
  out[3] = uint8_t(a);
}

const uint32_t* Row(const uint8_t* data, int stride, int y) {
  return reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
}

// A picture of at most two colours, one bit a pixel: set where the pixel is not colours[0], the first pixel in
// the high bit. A row equal to the one above it is packed once: most rows of a label repeat the row above.
struct TwoColourRows {
  uint32_t colours[2] = {0, 0};
  int count = 0;  // distinct colours, in order of first appearance
  size_t rowBytes = 0;
  std::vector<uint8_t> packed;  // the distinct rows
  std::vector<uint32_t> rowOf;  // for each row, which packed row it is
};

// False where the picture has more than two colours.
// Not inlined into the writer: its locals must not live across the writer's setjmp.
[[gnu::noinline]] bool PackTwoColours(const uint8_t* data, int stride, int width, int height, TwoColourRows& out) {
  out.rowBytes = (size_t(width) + 7) / 8;
  out.packed.clear();
  out.rowOf.resize(size_t(height));
  const uint32_t c0 = Row(data, stride, 0)[0];
  uint32_t c1 = c0;
  int n = 1;
  // The slow road of a group that holds a pixel of neither colour: it may be the second colour or a third.
  auto admit = [&](const uint32_t* p, int count) {
    for (int k = 0; k < count; ++k) {
      if (p[k] == c0 || p[k] == c1) continue;
      if (n == 2) return false;
      c1 = p[k];
      n = 2;
    }
    return true;
  };
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = Row(data, stride, y);
    if (y > 0 && std::memcmp(src, Row(data, stride, y - 1), size_t(width) * 4) == 0) {
      out.rowOf[size_t(y)] = out.rowOf[size_t(y) - 1];
      continue;
    }
    out.rowOf[size_t(y)] = uint32_t(out.packed.size() / out.rowBytes);
    out.packed.resize(out.packed.size() + out.rowBytes);
    uint8_t* bits = out.packed.data() + out.packed.size() - out.rowBytes;
    // Eight pixels a step without a branch each: most of a label is runs of the colours already seen.
    auto pack = [&](int x, int group) {
      uint8_t b = 0;
      uint32_t other = 0;
      for (int k = 0; k < group; ++k) {
        b |= uint8_t(uint8_t(src[x + k] != c0) << (7 - k));
        other |= uint32_t(src[x + k] != c0) & uint32_t(src[x + k] != c1);
      }
      bits[x >> 3] = b;
      return !other || admit(src + x, group);
    };
    int x = 0;
    for (; x + 8 <= width; x += 8)
      if (!pack(x, 8)) return false;
    if (x < width && !pack(x, width - x)) return false;
  }
  out.colours[0] = c0;
  out.colours[1] = c1;
  out.count = n;
  return true;
}

bool WritePng(const Bitmap& bitmap, Sink& sink, std::string* error) {
  cairo_surface_t* surface = bitmap.GetSurface();
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
  // Buffers per thread, kept between pictures.
  thread_local TwoColourRows bits;
  thread_local std::vector<uint8_t> row;
  const bool twoColours = PackTwoColours(data, stride, width, height, bits);
  const int count = twoColours ? bits.count : 3;
  const uint32_t* colours = bits.colours;
  const bool grey = twoColours && (colours[0] == kOpaqueBlack || colours[0] == kOpaqueWhite) &&
                    (count < 2 || colours[1] == kOpaqueBlack || colours[1] == kOpaqueWhite);
  if (twoColours && grey && colours[0] == kOpaqueWhite) {
    // A 1 bit stands for white in grey: the bits were set where the pixel is not the first colour.
    const int spare = int(bits.rowBytes * 8) - width;
    const uint8_t lastMask = count == 1 ? 0xFF : uint8_t(0xFF << spare);
    for (size_t i = 0; i < bits.packed.size(); ++i) bits.packed[i] ^= (i + 1) % bits.rowBytes == 0 ? lastMask : 0xFF;
  }
  if (!twoColours) row.resize(size_t(width) * 4);
  std::string message;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnError, OnWarning);
  if (!png) return Fail(error, "Cannot write PNG: out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return Fail(error, "Cannot write PNG: out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Fail(error, "Cannot write PNG: " + message);
  }
  png_set_write_fn(png, &sink, WriteToSink, FlushSink);
  if (twoColours) {
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 1,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!grey) {
      png_color palette[2]{};
      png_byte alpha[2]{255, 255};
      bool translucent = false;
      for (int i = 0; i < std::max(count, 1); ++i) {
        uint8_t c[4];
        Unpremultiply(colours[i], c);
        palette[i] = png_color{c[0], c[1], c[2]};
        alpha[i] = c[3];
        translucent = translucent || c[3] != 255;
      }
      png_set_PLTE(png, info, palette, std::max(count, 1));
      if (translucent) png_set_tRNS(png, info, alpha, std::max(count, 1), nullptr);
    }
    // Filters do not shrink 1-bit rows; trying them only costs time.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    // Deflate's default state (256 KiB) for a few KiB of rows made the heap grow and shrink at every file,
    // which cost more than the writing; an 8 KiB window loses nothing on rows this short.
    png_set_compression_window_bits(png, 13);
    png_set_compression_mem_level(png, 7);
    // The fastest level skips over long matches where the others index every byte of them: on a label, mostly
    // repeated rows, those took longer than writing the file, for a few dozen bytes less.
    png_set_compression_level(png, 1);
  } else {
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    if (twoColours) {
      png_write_row(png, bits.packed.data() + size_t(bits.rowOf[size_t(y)]) * bits.rowBytes);
      continue;
    }
    const uint32_t* src = Row(data, stride, y);
    for (int x = 0; x < width; ++x) Unpremultiply(src[x], &row[size_t(x) * 4]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::unique_ptr<Bitmap> BitmapCodecs::DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Fail(error, std::string("Damaged PNG image: ") + image.message);
    return nullptr;
  }
  if (!CheckSize(image.width, image.height, error)) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    Fail(error, std::string("Damaged PNG image: ") + image.message);
    return nullptr;
  }
  return FromRgba(rgba.data(), int(image.width), int(image.height), size_t(image.width) * 4, 96, 96);
}

bool BitmapCodecs::EncodePng(const Bitmap& b, std::vector<uint8_t>& out, std::string* error) {
  out.clear();
  Sink sink;
  sink.memory = &out;
  return WritePng(b, sink, error);
}

bool BitmapCodecs::SavePng(const Bitmap& b, const std::string& utf8Path, std::string* error) {
  Sink sink;
  sink.file = std::fopen(utf8Path.c_str(), "wb");
  if (!sink.file) return Fail(error, "Cannot write " + utf8Path);
  const bool written = WritePng(b, sink, error);
  const bool closed = std::fclose(sink.file) == 0;
  if (written && !closed) return Fail(error, "Cannot write " + utf8Path);
  return written;
}

}  // namespace zt
