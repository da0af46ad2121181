// PNG: read through libpng's simplified interface; written in the smallest exact form that one pass over the
// pixels finds (1-bit for a barcode, grey or a small palette for black text, truecolour only where needed), the
// grey and palette forms by our own writer and truecolour by libpng.
#include <cairo.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/c_callback.h"
#include "platform/core/durable_file.h"
#include "platform/graphics/bitmap_codecs.h"
#include "platform/graphics/png_pixel_form.h"
#include "platform/graphics/scanline_deflate.h"

namespace zt {

namespace {

// Where the encoded bytes go: a vector or an open file.
struct Sink {
  std::vector<uint8_t>* memory = nullptr;
  std::FILE* file = nullptr;
};

// Null when written, else why not; the fault stays here, where libpng's jump cannot skip its destructor.
const char* WriteBytes(Sink* sink, png_bytep data, png_size_t length) noexcept {
  CallbackFault fault;
  return RunCallback(fault, "there is not enough memory", [&]() -> const char* {
    if (sink->memory) {
      sink->memory->insert(sink->memory->end(), data, data + length);
      return nullptr;
    }
    return std::fwrite(data, 1, length, sink->file) != length ? "the file cannot be written" : nullptr;
  });
}

void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
  if (const char* failed = WriteBytes(static_cast<Sink*>(png_get_io_ptr(png)), data, length)) png_error(png, failed);
}

void FlushSink(png_structp) {}

void KeepMessage(std::string* text, png_const_charp message) noexcept {
  CallbackFault fault;
  RunCallback(fault, 0, [&] {
    if (text) *text = message;
    return 0;
  });
}

void OnError(png_structp png, png_const_charp message) {
  KeepMessage(static_cast<std::string*>(png_get_error_ptr(png)), message);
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

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A chunk is its data's length, its type, the data and a CRC of type and data; the data is appended between
// BeginChunk and EndChunk.
size_t BeginChunk(std::vector<uint8_t>& out, const char* type) {
  const size_t at = out.size();
  Put32(out, 0);
  out.insert(out.end(), type, type + 4);
  return at;
}

void EndChunk(std::vector<uint8_t>& out, size_t at) {
  const size_t length = out.size() - at - 8;
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(length >> (24 - 8 * i));
  Put32(out, uint32_t(crc32(0, out.data() + at + 4, uInt(length + 4))));
}

// out[i] = a[i] - b[i], eight bytes at a time: the high bit of each byte is set in a and cleared in b so that
// no borrow crosses a byte, then set right.
void SubtractBytes(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    const uint64_t d = ((x | kHigh) - (y & ~kHigh)) ^ ((x ^ ~y) & kHigh);
    std::memcpy(out + i, &d, 8);
  }
  for (; i < n; ++i) out[i] = uint8_t(a[i] - b[i]);
}

// Grey or palette pictures without libpng: every row but the first is filtered "up", which turns a row that
// repeats the one above (a barcode's bars, white space) into zeros, and the deflater writes a run of such rows
// as one copy, without reading them.
void WriteIndexedPng(PngPixelForm& form, int width, int height, std::vector<uint8_t>& out) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.insert(out.end(), kSignature, kSignature + 8);
  const bool palette = form.type == PngPixelForm::Palette;
  size_t at = BeginChunk(out, "IHDR");
  Put32(out, uint32_t(width));
  Put32(out, uint32_t(height));
  const uint8_t header[5] = {uint8_t(form.depth), uint8_t(palette ? 3 : 0), 0, 0, 0};
  out.insert(out.end(), header, header + 5);
  EndChunk(out, at);
  if (palette) {
    uint8_t alpha[256];
    int lastTranslucent = -1;
    at = BeginChunk(out, "PLTE");
    for (size_t i = 0; i < form.colours.size(); ++i) {
      uint8_t c[4];
      Unpremultiply(form.colours[i], c);
      out.insert(out.end(), c, c + 3);
      alpha[i] = c[3];
      if (c[3] != 255) lastTranslucent = int(i);
    }
    EndChunk(out, at);
    if (lastTranslucent >= 0) {
      at = BeginChunk(out, "tRNS");
      out.insert(out.end(), alpha, alpha + lastTranslucent + 1);
      EndChunk(out, at);
    }
  }

  const size_t rowBytes = (size_t(width) * size_t(form.depth) + 7) / 8;
  thread_local std::vector<uint8_t> line, above;
  thread_local ScanlineDeflate deflate;
  line.resize(rowBytes + 1);
  above.resize(rowBytes);
  at = BeginChunk(out, "IDAT");
  deflate.Begin(rowBytes + 1, out);
  bool lastWasZeros = false;
  for (int y = 0; y < height; ++y) {
    if (y > 0 && form.rowOf[size_t(y)] == form.rowOf[size_t(y) - 1]) {
      if (lastWasZeros) {
        deflate.RepeatLine();
      } else {
        line[0] = 2;
        std::fill(line.begin() + 1, line.end(), uint8_t(0));
        deflate.Line(line.data());
        lastWasZeros = true;
      }
      continue;
    }
    const uint8_t* row = form.PackRow(y);
    uint8_t* filtered = line.data();
    uint8_t* up = above.data();
    filtered[0] = y > 0 ? 2 : 0;
    if (y == 0) std::fill(up, up + rowBytes, uint8_t(0));
    SubtractBytes(row, up, filtered + 1, rowBytes);
    std::memcpy(up, row, rowBytes);
    deflate.Line(filtered);
    lastWasZeros = false;
  }
  deflate.Finish();
  EndChunk(out, at);
  EndChunk(out, BeginChunk(out, "IEND"));
}

bool WritePng(const Bitmap& bitmap, Sink& sink, std::string* error) {
  cairo_surface_t* surface = bitmap.GetSurface();
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
  // Buffers per thread, kept between pictures.
  thread_local PngPixelForm form;
  thread_local std::vector<uint8_t> row, file;
  Analyse(bitmap, form);
  if ((form.type == PngPixelForm::Grey && !form.colours.empty()) || form.type == PngPixelForm::Palette) {
    std::vector<uint8_t>& out = sink.memory ? *sink.memory : file;
    out.clear();
    WriteIndexedPng(form, width, height, out);
    const bool written = !sink.file || std::fwrite(out.data(), 1, out.size(), sink.file) == out.size();
    // A large picture's file is not held on to.
    if (file.capacity() > (size_t(4) << 20)) file = {};
    return written || Fail(error, "Cannot write PNG: the file cannot be written");
  }

  // Truecolour or alpha: the rows are straight colour, written by libpng.
  int colourType = PNG_COLOR_TYPE_GRAY;
  switch (form.type) {
    case PngPixelForm::GreyAlpha: colourType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
    case PngPixelForm::Rgb: colourType = PNG_COLOR_TYPE_RGB; break;
    case PngPixelForm::Rgba: colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    default: break;
  }
  row.resize(size_t(width) * 4);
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
  // A window as large as deflate's largest: it moves its tables down each time the input passes a window's
  // length, which with an 8 KiB window took most of the time of writing a 400-pixel-wide picture. A smaller
  // hash table (memory level 6) has less to move.
  png_set_compression_window_bits(png, 15);
  png_set_compression_mem_level(png, 6);
  // The fastest level skips over long matches where the others index every byte of them.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = Row(data, stride, y);
    uint8_t* out = row.data();
    for (int x = 0; x < width; ++x) {
      uint8_t c[4];
      Unpremultiply(src[x], c);
      switch (form.type) {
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
  // Straight ARGB words, written by libpng into the bitmap itself.
  image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  std::unique_ptr<Bitmap> bitmap = NewPixels(int(image.width), int(image.height), 96, 96);
  if (!bitmap) {
    png_image_free(&image);
    Fail(error, "Not enough memory for the image");
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, Pixels(*bitmap), 0, nullptr)) {
    Fail(error, std::string("Damaged PNG image: ") + image.message);
    return nullptr;
  }
  PremultiplyPixels(*bitmap);
  return bitmap;
}

bool BitmapCodecs::EncodePng(const Bitmap& b, std::vector<uint8_t>& out, std::string* error) {
  out.clear();
  Sink sink;
  sink.memory = &out;
  return WritePng(b, sink, error);
}

bool BitmapCodecs::SavePng(const Bitmap& b, const std::string& utf8Path, std::string* error) {
  // Streamed into the side file of a replacement (durable_file.h), through a stream of its own descriptor.
  FileReplacement replacement;
  Sink sink;
  const int fd = replacement.Begin(utf8Path) ? dup(replacement.Fd()) : -1;
  sink.file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!sink.file) {
    if (fd >= 0) close(fd);
    return Fail(error, "Cannot write " + utf8Path + ": " + std::strerror(errno));
  }
  const bool written = WritePng(b, sink, error);
  const bool closed = std::fclose(sink.file) == 0;
  if (written && (!closed || !replacement.Commit()))
    return Fail(error, "Cannot write " + utf8Path + ": " + std::strerror(errno));
  return written;
}

}  // namespace zt
