// PNG through libpng: read with the simplified interface; written in the smallest exact form that one pass over
// the pixels finds (1-bit for a barcode, grey or a small palette for black text, truecolour only where needed).
#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The buffers of libpng and deflate, kept for the next file the thread writes: every file asks for the same
// sizes again, and handing them back made the heap shrink and grow (and the kernel unmap pages) at every label.
class BufferPool {
 public:
  ~BufferPool() {
    for (Block* b : free_) std::free(b);
  }
  void* Take(size_t size) {
    for (size_t i = 0; i < free_.size(); ++i)
      if (free_[i]->size == size) {
        Block* b = free_[i];
        free_[i] = free_.back();
        free_.pop_back();
        kept_ -= size;
        return b + 1;
      }
    Block* b = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!b) return nullptr;
    b->size = size;
    return b + 1;
  }
  void Give(void* p) {
    if (!p) return;
    Block* b = static_cast<Block*>(p) - 1;
    if (kept_ + b->size > kMaxKept || free_.size() >= kMaxBlocks) {
      std::free(b);
      return;
    }
    kept_ += b->size;
    free_.push_back(b);
  }

 private:
  struct alignas(std::max_align_t) Block {
    size_t size;
  };
  static constexpr size_t kMaxKept = size_t(4) << 20;
  static constexpr size_t kMaxBlocks = 64;
  std::vector<Block*> free_;
  size_t kept_ = 0;
};

BufferPool& Pool() {
  thread_local BufferPool pool;
  return pool;
}

png_voidp PoolMalloc(png_structp, png_alloc_size_t size) { return Pool().Take(size); }
void PoolFree(png_structp, png_voidp p) { Pool().Give(p); }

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
  int colourType = PNG_COLOR_TYPE_GRAY;
  switch (form.type) {
    case PngPixelForm::Grey: break;
    case PngPixelForm::Palette: colourType = PNG_COLOR_TYPE_PALETTE; break;
    case PngPixelForm::GreyAlpha: colourType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
    case PngPixelForm::Rgb: colourType = PNG_COLOR_TYPE_RGB; break;
    case PngPixelForm::Rgba: colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
  }
  const bool fromPixels = !indexed && !palette;
  if (fromPixels) row.resize(size_t(width) * 4);
  std::string message;
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &message, OnError, OnWarning, nullptr,
                                              PoolMalloc, PoolFree);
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
  // A window as large as deflate's largest: it moves its tables down each time the input passes a window's
  // length, which with an 8 KiB window took most of the time of writing a 400-pixel-wide grey label. A smaller
  // hash table (memory level 6) has less to move, and the runs it writes need none.
  png_set_compression_window_bits(png, 15);
  png_set_compression_mem_level(png, 6);
  // The fastest level skips over long matches where the others index every byte of them: on a label, mostly
  // repeated rows, those took longer than writing the file, for a few dozen bytes less.
  png_set_compression_level(png, 1);
  if (fromPixels) {
    png_set_filter(png, 0, PNG_FILTER_SUB);
  } else {
    // A label's rows mostly repeat the row above (bars) or are white: "up" turns both into runs of zeros, and
    // runs are all that deflate then has to find, which it does several times faster than matches.
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
  }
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
