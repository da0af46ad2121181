// JPEG through libjpeg(-turbo), with its errors turned into messages instead of an exit.
// libjpeg reports errors by longjmp; the functions that set the jump point own no objects with destructors,
// everything lives in the caller's Buffers.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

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

// Warnings are passed over, but for a scan that repeats what earlier scans gave (decoded again and again, such
// scans make a small file cost seconds, and no encoder writes them) and for data that ends or breaks off early:
// libjpeg fills the rest with grey, and a picture with part of it missing would pass for the whole.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level != -1) return;
  const int code = cinfo->err->msg_code;
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (code == JWRN_BOGUS_PROGRESSION) {
    std::snprintf(err->message, sizeof err->message, "its progressive scans repeat what earlier scans gave");
  } else if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC) {
    (*cinfo->err->format_message)(cinfo, err->message);
  } else {
    return;
  }
  std::longjmp(err->jump, 1);
}

// Each scan of a progressive picture is a pass over all its blocks. Encoders write about ten; a file of many
// small scans costs time out of proportion to its size.
constexpr int kMaxScans = 100;

struct ScanLimit {
  jpeg_progress_mgr pub;
  ErrorManager* err;
};

void CountScans(j_common_ptr cinfo) {
  auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans) return;
  std::snprintf(limit->err->message, sizeof limit->err->message, "it has more than %d scans", kMaxScans);
  std::longjmp(limit->err->jump, 1);
}

// What decoding takes beyond the picture's own pixels: a progressive picture keeps the coefficients of all its
// blocks (two bytes each, 64 a block) until its last scan; a sequential one a few rows.
int64_t CoefficientBytes(const jpeg_decompress_struct& cinfo) {
  if (!cinfo.progressive_mode) return 0;
  int64_t bytes = 0;
  for (int i = 0; i < cinfo.num_components; ++i) {
    const jpeg_component_info& c = cinfo.comp_info[i];
    const int64_t h = std::max(c.h_samp_factor, 1), v = std::max(c.v_samp_factor, 1);
    const int64_t w = (int64_t(c.width_in_blocks) + h - 1) / h * h, t = (int64_t(c.height_in_blocks) + v - 1) / v * v;
    bytes += w * t * int64_t(DCTSIZE2) * int64_t(sizeof(JCOEF));
  }
  return bytes;
}

double Dpi(int unit, int density) {
  if (density <= 0) return 96;
  if (unit == 1) return density;
  if (unit == 2) return density * 2.54;
  return 96;
}

struct Buffers {
  std::unique_ptr<Bitmap> bitmap;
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
  if (const int64_t coefficients = CoefficientBytes(cinfo); coefficients > Bitmap::kMaxDecodeBytes) {
    b.sizeError = "The progressive JPEG image of " + std::to_string(cinfo.image_width) + " x " +
                  std::to_string(cinfo.image_height) + " pixels takes " + std::to_string(coefficients) +
                  " bytes to decode beside its pixels, more than the " + std::to_string(Bitmap::kMaxDecodeBytes) +
                  " a picture may take";
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  ScanLimit limit{{}, &err};
  limit.pub.progress_monitor = CountScans;
  cinfo.progress = &limit.pub;
  // Opaque ARGB words, written by the decoder into the bitmap itself.
  cinfo.out_color_space = BitmapCodecs::kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(&cinfo);
  b.width = int(cinfo.output_width);
  b.height = int(cinfo.output_height);
  b.dpiX = Dpi(cinfo.density_unit, cinfo.X_density);
  b.dpiY = Dpi(cinfo.density_unit, cinfo.Y_density);
  b.bitmap = BitmapCodecs::NewPixels(b.width, b.height, b.dpiX, b.dpiY);
  if (!b.bitmap || cinfo.output_components != 4) {
    b.sizeError = "Not enough memory for the image";
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  uint8_t* pixels = reinterpret_cast<uint8_t*>(BitmapCodecs::Pixels(*b.bitmap));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {pixels + size_t(cinfo.output_scanline) * size_t(b.width) * 4};
    jpeg_read_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Reads the header only; nothing is allocated for the pixels.
bool ReadSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height, int64_t* decodeBytes,
              ErrorManager& err) {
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
  width = cinfo.image_width;
  height = cinfo.image_height;
  if (decodeBytes) *decodeBytes = CoefficientBytes(cinfo);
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

bool BitmapCodecs::JpegHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height,
                                  int64_t* decodeBytes) {
  ErrorManager err{};
  return ReadSize(bytes, width, height, decodeBytes, err);
}

std::unique_ptr<Bitmap> BitmapCodecs::DecodeJpeg(std::span<const uint8_t> bytes, std::string* error) {
  Buffers b;
  ErrorManager err{};
  if (!Decode(bytes, b, err)) {
    Fail(error, b.sizeError.empty() ? std::string("Damaged JPEG image: ") + err.message : b.sizeError);
    return nullptr;
  }
  PixelsWritten(*b.bitmap);
  return std::move(b.bitmap);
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
