// JPEG files that tests and benchmarks write with libjpeg: progressive ones of any scan script, and hostile ones
// whose scans repeat.
#pragma once

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zt::testing {

enum class JpegScans {
  sequential,    // one scan, as baseline encoders write
  progressive,   // libjpeg's own progression (ten scans in colour)
  coefficients,  // one scan a coefficient of a component: 190 scans, each adding what none before gave
};

// A smooth colour gradient of width x height; full: 4:4:4 sampling, else 4:2:0.
inline std::vector<uint8_t> GradientJpeg(int width, int height, JpegScans scans, bool full = true) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &mem, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  for (int c = 0; c < 3; ++c) {
    cinfo.comp_info[c].h_samp_factor = full || c > 0 ? 1 : 2;
    cinfo.comp_info[c].v_samp_factor = full || c > 0 ? 1 : 2;
  }
  std::vector<jpeg_scan_info> script;
  if (scans == JpegScans::progressive) jpeg_simple_progression(&cinfo);
  if (scans == JpegScans::coefficients) {
    script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int c = 0; c < 3; ++c)
      for (int k = 1; k < 64; ++k) script.push_back({1, {c, 0, 0, 0}, k, k, 0, 0});
    cinfo.scan_info = script.data();
    cinfo.num_scans = int(script.size());
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = int(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      row[size_t(x) * 3] = uint8_t(x * 255 / (width > 1 ? width - 1 : 1));
      row[size_t(x) * 3 + 1] = uint8_t(y * 255 / (height > 1 ? height - 1 : 1));
      row[size_t(x) * 3 + 2] = uint8_t((x + y) & 0xFF);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(mem, mem + size);
  std::free(mem);
  return out;
}

// The JPEG with its scan number `scan` (from 0) written `times` times more: each repeat is decoded again, and
// libjpeg warns of a bogus progression.
inline std::vector<uint8_t> RepeatScan(const std::vector<uint8_t>& jpeg, int scan, int times) {
  // A scan runs from its SOS marker to the next marker that is neither a stuffed byte nor a restart marker.
  int seen = -1;
  for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xDA || ++seen != scan) continue;
    size_t end = i + 2;
    while (end + 1 < jpeg.size() &&
           !(jpeg[end] == 0xFF && jpeg[end + 1] != 0x00 && !(jpeg[end + 1] >= 0xD0 && jpeg[end + 1] <= 0xD7)))
      ++end;
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + long(end));
    for (int k = 0; k < times; ++k) out.insert(out.end(), jpeg.begin() + long(i), jpeg.begin() + long(end));
    out.insert(out.end(), jpeg.begin() + long(end), jpeg.end());
    return out;
  }
  return jpeg;
}

}  // namespace zt::testing
