// JPEG through libjpeg(-turbo), with its errors turned into messages instead of an exit.
// libjpeg reports errors by longjmp; the functions that set the jump point own no objects with destructors,
// everything lives in the caller's Buffers.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

double Dpi(int unit, int density) {
  if (density <= 0) return 96;
  if (unit == 1) return density;
  if (unit == 2) return density * 2.54;
  return 96;
}

struct Buffers {
  std::vector<uint8_t> rgba;
  std::vector<uint8_t> row;
  int width = 0, height = 0;
  double dpiX = 96, dpiY = 96;
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  std::string sizeError;
};

bool Decode(std::span<const uint8_t> bytes, Buffers& b, ErrorManager& err) {
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!BitmapCodecs::CheckSize(cinfo.image_width, cinfo.image_height, &b.sizeError)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  b.width = int(cinfo.output_width);
  b.height = int(cinfo.output_height);
  b.rgba.assign(size_t(b.width) * b.height * 4, 255);
  b.row.resize(size_t(b.width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    size_t y = cinfo.output_scanline;
    JSAMPROW rows[1] = {b.row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    uint8_t* dst = &b.rgba[y * size_t(b.width) * 4];
    for (int x = 0; x < b.width; ++x)
      for (int c = 0; c < 3; ++c) dst[4 * x + c] = b.row[3 * x + c];
  }
  b.dpiX = Dpi(cinfo.density_unit, cinfo.X_density);
  b.dpiY = Dpi(cinfo.density_unit, cinfo.Y_density);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool Encode(Buffers& b, ErrorManager& err) {
  jpeg_compress_struct cinfo{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &b.mem, &b.size);
  cinfo.image_width = JDIMENSION(b.width);
  cinfo.image_height = JDIMENSION(b.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  cinfo.density_unit = 1;
  cinfo.X_density = UINT16(b.dpiX + 0.5);
  cinfo.Y_density = UINT16(b.dpiY + 0.5);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {&b.row[size_t(cinfo.next_scanline) * b.width * 3]};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

std::unique_ptr<Bitmap> BitmapCodecs::DecodeJpeg(std::span<const uint8_t> bytes, std::string* error) {
  Buffers b;
  ErrorManager err{};
  if (!Decode(bytes, b, err)) {
    Fail(error, b.sizeError.empty() ? std::string("Damaged JPEG image: ") + err.message : b.sizeError);
    return nullptr;
  }
  return FromRgba(b.rgba.data(), b.width, b.height, size_t(b.width) * 4, b.dpiX, b.dpiY);
}

bool BitmapCodecs::EncodeJpeg(const Bitmap& bitmap, std::vector<uint8_t>& out, std::string* error) {
  Buffers b;
  b.width = bitmap.GetWidth();
  b.height = bitmap.GetHeight();
  b.dpiX = bitmap.GetDpiX();
  b.dpiY = bitmap.GetDpiY();
  // JPEG has no alpha: transparent pixels are flattened onto white.
  std::vector<uint8_t> rgba = ToRgba(bitmap);
  b.row.resize(size_t(b.width) * b.height * 3);
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4) {
    uint32_t a = rgba[i + 3];
    for (int c = 0; c < 3; ++c) b.row[j++] = uint8_t((rgba[i + c] * a + 255 * (255 - a) + 127) / 255);
  }
  ErrorManager err{};
  bool ok = Encode(b, err);
  if (ok) out.assign(b.mem, b.mem + b.size);
  std::free(b.mem);
  if (!ok) return Fail(error, std::string("Cannot write JPEG: ") + err.message);
  return true;
}

}  // namespace zt
