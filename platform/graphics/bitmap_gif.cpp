// GIF through giflib: the first image of a file; written as one 256-colour image.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/core/c_callback.h"
#include "platform/graphics/bitmap_codecs.h"

namespace zt {

namespace {

// Stands in for a file: giflib keeps a pointer to it in UserData, so it must outlive the
// GifFileType opened on it. pos never passes the end of bytes.
struct Reader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

// Hands out at most what is left. At the end of the data it returns 0, a short count that giflib
// treats as a read error, so a file cut short surfaces as GIF_ERROR in the calls below.
int ReadFunc(GifFileType* gif, GifByteType* buf, int len) {
  auto* r = static_cast<Reader*>(gif->UserData);
  size_t n = std::min(size_t(std::max(len, 0)), r->bytes.size() - r->pos);
  std::memcpy(buf, r->bytes.data() + r->pos, n);
  r->pos += n;
  return int(n);
}

int WriteFunc(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  // giflib takes a short count as the failure it reports
  CallbackFault fault;
  // Growing the vector can throw, and an exception must not travel through giflib's C code.
  return RunCallback(fault, 0, [&] {
    out->insert(out->end(), buf, buf + len);
    return len;
  });
}

// Reads records up to the first image and decodes it into a bitmap; opaque colours and transparent pixels need
// no premultiplying.
bool ReadFirstImage(GifFileType* gif, std::unique_ptr<Bitmap>& bitmap, std::string* error) {
  // -1 matches no colour index, so without a graphics control extension every listed colour stays
  // opaque.
  int transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Fail(error, "Damaged GIF image");
    if (type == TERMINATE_RECORD_TYPE) return Fail(error, "The GIF file holds no image");
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) return Fail(error, "Damaged GIF image");
      // The first byte of an extension block is its length, and the data follows it. A graphics
      // control block needs four bytes of data; a shorter one is passed over.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
      }
      // The remaining sub-blocks must be read to the end, marked by a null ext, or the next record
      // would be looked for in the middle of this one.
      while (ext)
        if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) return Fail(error, "Damaged GIF image");
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return Fail(error, "Damaged GIF image");
    const GifImageDesc& d = gif->Image;
    if (!BitmapCodecs::CheckSize(d.Width, d.Height, error)) return false;
    // The image's own colour table goes before the one shared by the whole file.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map) return Fail(error, "The GIF image has no colours");
    // No LZW code is shorter than 3 bits nor stands for more than 4096 pixels: an image larger than that
    // many pixels for each byte left cannot be in the file, however well it compresses.
    const auto* reader = static_cast<const Reader*>(gif->UserData);
    // The division comes before the last multiplication, so it rounds down to whole codes: 10
    // bytes left give 80 / 3 = 26 codes, at most 106496 pixels.
    if (int64_t(d.Width) * d.Height > int64_t(reader->bytes.size() - reader->pos) * 8 / 3 * 4096)
      return Fail(error, "Damaged GIF image");
    const int w = d.Width, h = d.Height;
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    // Starts as all zeros, which is a transparent premultiplied pixel. An index beyond the colour
    // table therefore reads a valid entry and draws nothing.
    uint32_t colours[256] = {};
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
      if (i != transparent)
        colours[i] = 0xFF000000u | uint32_t(map->Colors[i].Red) << 16 | uint32_t(map->Colors[i].Green) << 8 |
                     map->Colors[i].Blue;
    bool rowsFailed = false;
    // Expects line to hold the row just read. It returns nothing, so rowsFailed tells the loops
    // that the bitmap could not be made.
    auto putRow = [&](int y) {
      // The canvas once the first row has been read: a file that ends after its header takes no memory.
      if (!bitmap) bitmap = BitmapCodecs::NewPixels(w, h, 96, 96);
      if (!bitmap) {
        rowsFailed = true;
        return;
      }
      uint32_t* dst = BitmapCodecs::Pixels(*bitmap) + size_t(y) * w;
      for (int x = 0; x < w; ++x) dst[x] = colours[line[size_t(x)]];  // unlisted and transparent: transparent
    };
    if (d.Interlace) {
      // Interlaced rows come in four passes. With h = 10 they are rows 0 and 8, then 4, then 2 and
      // 6, then 1, 3, 5, 7 and 9.
      const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < h; y += step[pass]) {
          if (DGifGetLine(gif, line.data(), w) == GIF_ERROR) return Fail(error, "Damaged GIF image");
          putRow(y);
          if (rowsFailed) return Fail(error, "Not enough memory for the image");
        }
    } else {
      for (int y = 0; y < h; ++y) {
        if (DGifGetLine(gif, line.data(), w) == GIF_ERROR) return Fail(error, "Damaged GIF image");
        putRow(y);
        if (rowsFailed) return Fail(error, "Not enough memory for the image");
      }
    }
    // The bitmap exists here: CheckSize refused a height of 0, so putRow has run at least once.
    BitmapCodecs::PixelsWritten(*bitmap);
    return true;
  }
}

}  // namespace

// Walks the records as ReadFirstImage does but stops at the image descriptor, before any pixel is
// decoded. On false, width and height keep what the caller had in them.
bool BitmapCodecs::GifHeaderSize(std::span<const uint8_t> bytes, int64_t& width, int64_t& height) {
  // The decoder's size is its first image's, which follows the extensions before it.
  Reader reader{bytes, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFunc, &err);
  if (!gif) return false;
  bool found = false;
  for (bool more = true; more && !found;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      more = DGifGetExtension(gif, &code, &ext) != GIF_ERROR;
      while (more && ext) more = DGifGetExtensionNext(gif, &ext) != GIF_ERROR;
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      found = DGifGetImageDesc(gif) != GIF_ERROR;
      if (found) {
        // Copied before DGifCloseFile, which frees the structure they are read from.
        width = gif->Image.Width;
        height = gif->Image.Height;
      }
      break;
    }
  }
  DGifCloseFile(gif, &err);
  return found;
}

std::unique_ptr<Bitmap> BitmapCodecs::DecodeGif(std::span<const uint8_t> bytes, std::string* error) {
  Reader reader{bytes, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFunc, &err);
  if (!gif) {
    Fail(error, "Damaged GIF image");
    return nullptr;
  }
  std::unique_ptr<Bitmap> bitmap;
  // Every outcome comes back here, so the file is closed in one place. Rows decoded before a
  // failure are dropped with the local bitmap, and the caller never gets part of a picture.
  const bool ok = ReadFirstImage(gif, bitmap, error);
  DGifCloseFile(gif, &err);
  if (!ok) return nullptr;
  return bitmap;
}

bool BitmapCodecs::EncodeGif(const Bitmap& b, std::vector<uint8_t>& out, std::string* error) {
  const int w = b.GetWidth(), h = b.GetHeight();
  std::vector<uint8_t> rgba = ToRgba(b);
  // Flattened onto white, then reduced to at most 256 colours.
  std::vector<GifByteType> r(size_t(w) * h), g(r.size()), bl(r.size()), indices(r.size());
  for (size_t i = 0; i < r.size(); ++i) {
    uint32_t a = rgba[4 * i + 3];
    // Blends with white and rounds to nearest: black at alpha 128 gives (0 + 255 * 127 + 127) /
    // 255 = 127. Alpha 0 gives pure white.
    auto flat = [a](uint32_t v) { return GifByteType((v * a + 255 * (255 - a) + 127) / 255); };
    r[i] = flat(rgba[4 * i]);
    g[i] = flat(rgba[4 * i + 1]);
    bl[i] = flat(rgba[4 * i + 2]);
  }
  // Zeroed, so entries the quantizer does not use are black. All 256 go into the map, since giflib
  // wants a power of two as its count.
  GifColorType palette[256] = {};
  int colours = 256;
  if (GifQuantizeBuffer(unsigned(w), unsigned(h), &colours, r.data(), g.data(), bl.data(), indices.data(), palette) ==
      GIF_ERROR)
    return Fail(error, "Cannot write GIF");
  ColorMapObject* map = GifMakeMapObject(256, palette);
  int err = 0;
  GifFileType* gif = EGifOpen(&out, WriteFunc, &err);
  if (!gif || !map) {
    GifFreeMapObject(map);
    return Fail(error, "Cannot write GIF");
  }
  // The map is given to the screen descriptor; the image names none of its own and so uses that
  // one.
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
  for (int y = 0; y < h && ok; ++y) ok = EGifPutLine(gif, &indices[size_t(y) * w], w) != GIF_ERROR;
  // Closing also writes the byte that ends the file, so a failure here means the output is
  // incomplete. It is called even after a failed row, to release the encoder.
  if (EGifCloseFile(gif, &err) == GIF_ERROR) ok = false;
  GifFreeMapObject(map);
  if (!ok) return Fail(error, "Cannot write GIF");
  return true;
}

}  // namespace zt
