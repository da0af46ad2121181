// PNG through libpng: read with the simplified interface; written in the smallest exact form that one pass over
// the pixels finds (1-bit for a barcode, grey or a small palette for black text, truecolour only where needed).
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/graphics/bitmap_codecs.h"
#include "platform/graphics/png_pixel_form.h"

namespace zt {

namespace {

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

// Smallest window that holds a row and the row above it: deflate's default state (256 KiB) for a few KiB of
// rows made the heap grow and shrink at every file, which cost more than the writing.
int WindowBits(size_t rowBytes) {
  int bits = 13;
  while (bits < 15 && (size_t(1) << bits) < 2 * (rowBytes + 1)) ++bits;
  return bits;
}

// Not inlined into the writer: its locals must not live across the writer's setjmp.
[[gnu::noinline]] void Analyse(const Bitmap& bitmap, PngPixelForm& form) {
  cairo_surface_t* surface = bitmap.GetSurface();
  cairo_surface_flush(surface);
  form.Analyse(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), bitmap.GetWidth(),
               bitmap.GetHeight());
}

bool WritePng(const Bitmap& bitmap, Sink& sink, std::string* error) {
  cairo_surface_t* surface = bitmap.GetSurface();
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
  // Buffers per thread, kept between pictures.
  thread_local PngPixelForm form;
  thread_local std::vector<uint8_t> row;
  Analyse(bitmap, form);
  const bool indexed = form.type == PngPixelForm::Grey && !form.colours.empty();
  const bool palette = form.type == PngPixelForm::Palette;
  int colourType = PNG_COLOR_TYPE_GRAY, channels = 1;
  switch (form.type) {
    case PngPixelForm::Grey: break;
    case PngPixelForm::Palette: colourType = PNG_COLOR_TYPE_PALETTE; break;
    case PngPixelForm::GreyAlpha: colourType = PNG_COLOR_TYPE_GRAY_ALPHA, channels = 2; break;
    case PngPixelForm::Rgb: colourType = PNG_COLOR_TYPE_RGB, channels = 3; break;
    case PngPixelForm::Rgba: colourType = PNG_COLOR_TYPE_RGB_ALPHA, channels = 4; break;
  }
  const bool fromPixels = !indexed && !palette;
  const size_t rowBytes = (size_t(width) * size_t(channels) * size_t(form.depth) + 7) / 8;
  if (fromPixels) row.resize(size_t(width) * 4);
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
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), form.depth, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette) {
    png_color colours[256]{};
    png_byte alpha[256]{};
    int lastTranslucent = -1;
    for (size_t i = 0; i < form.colours.size(); ++i) {
      uint8_t c[4];
      Unpremultiply(form.colours[i], c);
      colours[i] = png_color{c[0], c[1], c[2]};
      alpha[i] = c[3];
      if (c[3] != 255) lastTranslucent = int(i);
    }
    png_set_PLTE(png, info, colours, int(form.colours.size()));
    if (lastTranslucent >= 0) png_set_tRNS(png, info, alpha, lastTranslucent + 1, nullptr);
  }
  // Filters do not shrink packed or indexed rows, and on the rest of a label (white, a few grey edges of text)
  // they gain little for their time.
  png_set_filter(png, 0, fromPixels && form.type != PngPixelForm::Grey ? PNG_FILTER_SUB : PNG_FILTER_NONE);
  png_set_compression_window_bits(png, WindowBits(rowBytes));
  png_set_compression_mem_level(png, 7);
  // The fastest level skips over long matches where the others index every byte of them: on a label, mostly
  // repeated rows, those took longer than writing the file, for a few dozen bytes less.
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    if (!fromPixels) {
      png_write_row(png, form.PackRow(y));
      continue;
    }
    const uint32_t* src = Row(data, stride, y);
    uint8_t* out = row.data();
    for (int x = 0; x < width; ++x) {
      uint8_t c[4];
      Unpremultiply(src[x], c);
      switch (form.type) {
        case PngPixelForm::Grey: *out++ = c[2]; break;
        case PngPixelForm::GreyAlpha: *out++ = c[2], *out++ = c[3]; break;
        case PngPixelForm::Rgb: *out++ = c[0], *out++ = c[1], *out++ = c[2]; break;
        default: *out++ = c[0], *out++ = c[1], *out++ = c[2], *out++ = c[3]; break;
      }
    }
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
