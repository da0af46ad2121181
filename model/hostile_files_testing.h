// Files that must not open as labels, made on the spot: small label files that would take much memory, and
// things that are no label file at all. Shared by the document tests and the load benchmark.
#pragma once

#include <png.h>
#include <zlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/label_file.h"
#include "model/label_object.h"
#include "model/label_read_context.h"
#include "platform/core/archive.h"

namespace zt::testing {

inline std::vector<uint8_t> LabelFileBytes(const LabelState& state) {
  std::vector<uint8_t> bytes;
  CArchive ar(CArchive::store, bytes);
  WriteLabelFile(ar, state);
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An empty label whose object list holds `count` records of version 0.99, eight bytes each.
inline std::vector<uint8_t> ManyObjectsLabel(int32_t count) {
  std::vector<uint8_t> bytes = LabelFileBytes(LabelState());
  const size_t countAt = 8 + 4 + 200 * 4;  // version, reserved count, reserved values
  std::memcpy(bytes.data() + countAt, &count, 4);
  std::vector<uint8_t> records(static_cast<size_t>(count) * 8);
  const double version = 0.99;
  for (size_t i = 0; i < records.size(); i += 8) std::memcpy(records.data() + i, &version, 8);
  bytes.insert(bytes.begin() + countAt + 4, records.begin(), records.end());
  return bytes;
}

// A white PNG of any size in a few kilobytes: one bit a pixel, written row by row.
inline std::vector<uint8_t> BlankPng(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> row((width + 7) / 8, 0xFF);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

inline std::vector<uint8_t> PngStream(const std::vector<uint8_t>& png) {
  std::vector<uint8_t> stream(4);
  const auto size = static_cast<int32_t>(png.size());
  std::memcpy(stream.data(), &size, 4);
  stream.insert(stream.end(), png.begin(), png.end());
  return stream;
}

// What carries the pictures of LabelWithImages: rectangles (which hold a picture but never draw it), or image
// objects as a user places them, each 3 inches square at the top left of a 4 x 6 in label, one on the other.
enum class PictureHolder { rectangle, imageObject };

// A label of one object for each PNG file, carrying it as its image. The objects are written with a small
// stand-in image whose streams are then swapped for the PNG files, so that no big image is ever decoded.
// Texts: that many text objects more, after the images.
inline std::vector<uint8_t> LabelWithImages(const std::vector<std::vector<uint8_t>>& pngs, int texts = 0,
                                            PictureHolder holder = PictureHolder::rectangle) {
  LabelState state;
  if (holder == PictureHolder::imageObject) {
    CLabelStockTemplate& stock = state.stock;
    stock.PaperWidth = stock.ShapeWidth = 4.0f;
    stock.PaperHeight = stock.ShapeHeight = 6.0f;
    stock.NumberOfColumns = stock.NumberOfRows = 1;
    stock.LeftMarginSpacing = stock.TopMarginSpacing = 0.0f;
    state.pageSize = state.printableSize = {4 * 1440, 6 * 1440};
  }
  auto standIn = CLabelImage::Create(3, 3);
  const std::vector<uint8_t> small = PngStream(*standIn->EncodePng());
  for (size_t i = 0; i < pngs.size(); ++i) {
    auto object = std::make_unique<CLabelObject>();
    if (holder == PictureHolder::imageObject) {
      object->kind = kindImage;
      object->left = 360, object->top = -360, object->width = 3 * 1440, object->height = -3 * 1440;
    }
    object->image = standIn->Clone();
    state.objects.push_back(std::move(object));
  }
  for (int i = 0; i < texts; ++i) {
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindText;
    text->left = 100 * (i % 50), text->top = -200 * (i / 50), text->width = 1440, text->height = 300;
    text->data = "Text " + std::to_string(i);
    state.objects.push_back(std::move(text));
  }
  std::vector<uint8_t> bytes = LabelFileBytes(state);
  size_t next = 0;
  for (size_t at = 0; next < pngs.size() && at + small.size() <= bytes.size();) {
    if (std::memcmp(bytes.data() + at, small.data(), small.size()) != 0) {
      ++at;
      continue;
    }
    const std::vector<uint8_t> stream = PngStream(pngs[next++]);
    bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at + small.size()));
    bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at), stream.begin(), stream.end());
    at += stream.size();
  }
  return bytes;
}

// The two hostile files: one object more than a label may hold, of eight bytes each, and four blank
// 8000 x 8000 images.
inline std::vector<uint8_t> HostileObjectsLabel() {
  return ManyObjectsLabel(int32_t(LabelReadContext::kMaxLabelObjects + 1));
}
inline std::vector<uint8_t> HostileImagesLabel() {
  const std::vector<uint8_t> png = BlankPng(8000, 8000);
  return LabelWithImages({png, png, png, png});
}

// Bilevel TIFF of one deflated strip of white: 8192 x 8192 pixels in a few kilobytes.
inline std::vector<uint8_t> BlankTiff(uint32_t width, uint32_t height) {
  const std::vector<uint8_t> rows(size_t((width + 7) / 8) * height, 0);
  uLongf packedSize = compressBound(uLong(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 9) != Z_OK) return {};
  packed.resize(packedSize);
  std::vector<uint8_t> t = {'I', 'I', 42, 0, 8, 0, 0, 0};
  auto put = [&](uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) t.push_back(uint8_t(v >> (8 * k)));
  };
  const uint32_t dataAt = 8 + 2 + 9 * 12 + 4;
  const std::pair<uint16_t, uint32_t> entries[] = {{256, width}, {257, height}, {258, 1}, {259, 8}, {262, 0},
                                                   {273, dataAt}, {277, 1}, {278, height}, {279, uint32_t(packed.size())}};
  put(9, 2);
  for (auto [tag, value] : entries) {
    const bool isLong = tag == 256 || tag == 257 || tag == 273 || tag == 278 || tag == 279;
    put(tag, 2);
    put(isLong ? 4 : 3, 2);
    put(1, 4);
    put(value, 4);
  }
  put(0, 4);
  t.insert(t.end(), packed.begin(), packed.end());
  return t;
}

// A small JPEG whose frame header claims width x height: the decoder fills in the pixels the data lacks.
inline std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height) {
  std::vector<uint8_t> j;
  if (!Bitmap(16, 16).Encode("image/jpeg", j)) return {};
  for (size_t i = 2; i + 9 < j.size(); ++i)
    if (j[i] == 0xFF && j[i + 1] == 0xC0) {
      j[i + 5] = uint8_t(height >> 8), j[i + 6] = uint8_t(height), j[i + 7] = uint8_t(width >> 8), j[i + 8] = uint8_t(width);
      break;
    }
  return j;
}

// Labels of one image that one bitmap could hold, but not a label: refused from the image's header.
inline std::vector<uint8_t> HugeTiffLabel() { return LabelWithImages({BlankTiff(8192, 8192)}); }
inline std::vector<uint8_t> HugeJpegLabel() { return LabelWithImages({JpegClaiming(8192, 8192)}); }

inline std::vector<uint8_t> LabelWithVersion(double version) {
  std::vector<uint8_t> bytes = LabelFileBytes(LabelState());
  std::memcpy(bytes.data(), &version, 8);
  return bytes;
}

// Things named as label files that are none, each made under folder, with the start of the load error
// that each gives (empty: whichever a damaged file gives).
struct NotALabel {
  std::string name;
  std::string path;
  std::string message;
};

inline std::vector<NotALabel> MakeNotLabels(const std::string& folder) {
  std::vector<NotALabel> made;
  const std::string format = "Unexpected file format.";
  auto file = [&](const std::string& name, const std::vector<uint8_t>& bytes, const std::string& message) {
    WriteBytes(folder + "/" + name, bytes);
    made.push_back({name, folder + "/" + name, message});
  };
  std::filesystem::create_directories(folder + "/folder.lbx");
  made.push_back({"folder", folder + "/folder.lbx", folder + "/folder.lbx is not a file"});
  ::mkfifo((folder + "/fifo.lbx").c_str(), 0600);
  made.push_back({"fifo", folder + "/fifo.lbx", folder + "/fifo.lbx is not a file"});
  made.push_back({"device", "/dev/zero", "/dev/zero is not a file"});
  file("zeros.lbx", std::vector<uint8_t>(8, 0), format);
  file("picture.png", BlankPng(16, 16), format);
  file("nan.lbx", LabelWithVersion(std::nan("")), format);
  file("negative.lbx", LabelWithVersion(-1.0), format);
  file("infinite.lbx", LabelWithVersion(HUGE_VAL), format);
  file("below_oldest.lbx", LabelWithVersion(0.5), format);
  std::mt19937 random(7);
  std::vector<uint8_t> noise(1 << 20);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  file("noise.lbx", noise, "");
  // Above the size cap, without taking the disk space: a file with a hole.
  const std::string large = folder + "/large.lbx";
  WriteBytes(large, LabelFileBytes(LabelState()));
  std::filesystem::resize_file(large, (uintmax_t{256} << 20) + 1);
  made.push_back({"large", large, large + " is too large"});
  return made;
}

}  // namespace zt::testing
