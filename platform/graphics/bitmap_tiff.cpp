// TIFF through libtiff, read from and written to memory, with the resolution tags.
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "platform/core/c_callback.h"
#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

// A byte buffer that libtiff reads, seeks and (when writing) grows.
struct MemoryFile {
  // Null while reading, when in holds the data; set while writing. ReadProc and WriteProc each
  // return 0 in the other's mode.
  std::vector<uint8_t>* out = nullptr;
  // A view, not a copy: the caller's bytes must stay in place until TIFFClose.
  std::span<const uint8_t> in;
  // May lie past the end, since SeekProc sets no upper limit.
  size_t pos = 0;
  size_t Size() const { return out ? out->size() : in.size(); }
};

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  if (size < 0 || f->out) return 0;
  // Clamping pos first keeps the subtraction from wrapping. With 100 bytes, a read of 50 at 90
  // yields 10, and at 120 yields 0.
  size_t n = std::min(size_t(size), f->in.size() - std::min(f->pos, f->in.size()));
  std::memcpy(buf, f->in.data() + f->pos, n);
  f->pos += n;
  return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t h, void* buf, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  if (size < 0 || !f->out) return 0;
  // libtiff takes a short count as the failure it reports
  CallbackFault fault;
  return RunCallback(fault, tmsize_t(0), [&] {
    // Grows only when the write passes the end, so libtiff can seek back and overwrite offsets it
    // wrote earlier. A gap left by a seek past the end is filled with zeros.
    if (f->pos + size_t(size) > f->out->size()) f->out->resize(f->pos + size_t(size));
    std::memcpy(f->out->data() + f->pos, buf, size_t(size));
    f->pos += size_t(size);
    return size;
  });
}

toff_t SeekProc(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  // toff_t is unsigned, so the cast below recovers negative offsets: with 100 bytes, SEEK_END and
  // -4 give 96.
  int64_t base = whence == SEEK_CUR ? int64_t(f->pos) : whence == SEEK_END ? int64_t(f->Size()) : 0;
  int64_t pos = base + int64_t(off);
  if (pos < 0) return toff_t(-1);
  f->pos = size_t(pos);
  return toff_t(pos);
}

// Nothing to release: the buffers belong to the callers of Open.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return toff_t(static_cast<MemoryFile*>(h)->Size()); }
// Returning 0 says that mapping is unavailable, so libtiff goes through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

void QuietHandler(const char*, const char*, va_list) {}

// The handle keeps the address of f, so f must outlive the TIFF. The handlers set here are global
// to libtiff, not tied to this one file.
TIFF* Open(MemoryFile& f, const char* mode) {
  // libtiff would print warnings and errors to stderr; failures come back as results instead.
  TIFFSetWarningHandler(QuietHandler);
  TIFFSetErrorHandler(QuietHandler);
  return TIFFClientOpen("memory", mode, &f, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc, UnmapProc);
}

}  // namespace

// If the open fails, width and height are left untouched; if a tag is missing, they are still
// assigned, with 0 for what was not read.
bool BitmapCodecs::TiffHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height) {
  MemoryFile f;
  f.in = bytes;
  TIFF* tif = Open(f, "rm");
  if (!tif) return false;
  uint32_t w = 0, h = 0;
  const bool known = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) == 1 && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) == 1;
  TIFFClose(tif);
  width = w;
  height = h;
  return known;
}

std::unique_ptr<Bitmap> BitmapCodecs::DecodeTiff(std::span<const uint8_t> bytes, std::string* error) {
  MemoryFile f;
  f.in = bytes;
  TIFF* tif = Open(f, "rm");
  if (!tif) {
    Fail(error, "Damaged TIFF image");
    return nullptr;
  }
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  // From here on tif is open, so each early return closes it first.
  if (!CheckSize(w, h, error)) {
    TIFFClose(tif);
    return nullptr;
  }
  // Unread strips or tiles come back blank rather than as an error, so the pixel data must all be in the file
  // before the image is allocated; plain samples must fill the whole image.
  const bool tiled = TIFFIsTiled(tif);
  const uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  uint64_t stored = 0;
  bool present = pieces > 0;
  for (uint32_t i = 0; i < pieces && present; ++i) {
    uint64_t offset = TIFFGetStrileOffset(tif, i), count = TIFFGetStrileByteCount(tif, i);
    // Comparing with the bytes left after offset avoids a sum that could wrap. In a 130-byte file,
    // a strip at 122 that states 12 bytes fails, as only 8 remain.
    present = count > 0 && offset <= bytes.size() && count <= bytes.size() - offset;
    stored += count;
  }
  uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, samples = 1;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  // Only uncompressed data has a size that follows from the dimensions; for other schemes the
  // range check above has to do.
  if (present && compression == COMPRESSION_NONE) {
    uint64_t needed = 0;
    // Tiles count at full size, padding included. Separate planes store each row once per sample.
    // A 4 x 3 grey image at 8 bits needs 4 * 3 = 12 bytes, so 8 stored bytes are refused.
    bool tooLarge = tiled ? __builtin_mul_overflow(TIFFTileSize64(tif), uint64_t(pieces), &needed)
                          : __builtin_mul_overflow(TIFFScanlineSize64(tif),
                                                   uint64_t(h) * (planar == PLANARCONFIG_SEPARATE ? samples : 1), &needed);
    present = !tooLarge && needed > 0 && stored >= needed;
  }
  if (!present) {
    TIFFClose(tif);
    Fail(error, "Damaged TIFF image");
    return nullptr;
  }
  float xres = 0, yres = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
  TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres);
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  // The bitmap wants dots per inch: 118.11 per centimetre * 2.54 is about 300. A missing or zero
  // resolution becomes 96 below.
  double scale = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
  const double dpiX = xres > 0 ? xres * scale : 96, dpiY = yres > 0 ? yres * scale : 96;
  // libtiff writes its raster into the bitmap itself: words of the same size, premultiplied as the bitmap's.
  std::unique_ptr<Bitmap> bitmap = NewPixels(int(w), int(h), dpiX, dpiY);
  if (!bitmap) {
    TIFFClose(tif);
    Fail(error, "Not enough memory for the image");
    return nullptr;
  }
  uint32_t* raster = Pixels(*bitmap);
  // Top-left orientation puts the top row first, as in the bitmap. The final 0 tells libtiff not
  // to stop at a decoding error.
  const bool ok = TIFFReadRGBAImageOriented(tif, w, h, raster, ORIENTATION_TOPLEFT, 0) == 1;
  TIFFClose(tif);
  if (!ok) {
    Fail(error, "Damaged TIFF image");
    return nullptr;
  }
  // Its words hold red in the low byte; no colour may exceed its alpha in the bitmap's form.
  for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
    const uint32_t p = raster[i], a = TIFFGetA(p);
    // Swaps red and blue in place: 0x80402010 (alpha 80, blue 40, green 20, red 10) becomes
    // 0x80102040. A red of 0x90 under alpha 0x80 is lowered to 0x80.
    raster[i] = a << 24 | std::min<uint32_t>(TIFFGetR(p), a) << 16 | std::min<uint32_t>(TIFFGetG(p), a) << 8 |
                std::min<uint32_t>(TIFFGetB(p), a);
  }
  PixelsWritten(*bitmap);
  return bitmap;
}

bool BitmapCodecs::EncodeTiff(const Bitmap& b, std::vector<uint8_t>& out, std::string* error) {
  std::vector<uint8_t> rgba = ToRgba(b);
  MemoryFile f;
  f.out = &out;
  TIFF* tif = Open(f, "w");
  if (!tif) return Fail(error, "Cannot write TIFF");
  // RGB accounts for three of the four samples; this declares the fourth as alpha that the colours
  // are not multiplied by.
  uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
  // TIFFSetField is variadic, so the casts must give exactly the type libtiff expects for each
  // tag.
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(b.GetWidth()));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(b.GetHeight()));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // libtiff derives the default from the row size, so width, bits and samples must be set before
  // this.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(b.GetDpiX()));
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(b.GetDpiY()));
  bool ok = true;
  // Rows go in order from the top, as LZW strips are written sequentially. At a width of 24, row 2
  // starts at byte 2 * 24 * 4 = 192.
  for (int y = 0; y < b.GetHeight() && ok; ++y)
    ok = TIFFWriteScanline(tif, &rgba[size_t(y) * b.GetWidth() * 4], uint32_t(y), 0) == 1;
  // Closing flushes the last strip and writes the directory through f, so out is not a complete
  // file before this. It also frees the handle after a failed row.
  TIFFClose(tif);
  if (!ok) return Fail(error, "Cannot write TIFF");
  return true;
}

}  // namespace zt
