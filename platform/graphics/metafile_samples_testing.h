// Small valid metafiles made in tests: a placeable Windows metafile that fills its picture with one colour,
// and an enhanced metafile of a given frame with no drawing.
#pragma once

#include <cstdint>
#include <vector>

namespace zt::testing {

namespace metafile_detail {
inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, uint16_t(v));
  Put16(out, uint16_t(v >> 16));
}
}  // namespace metafile_detail

// width x height logical units, unitsPerInch of them to the inch; colorRef is 0x00BBGGRR.
inline std::vector<uint8_t> SampleWmf(int16_t width, int16_t height, uint16_t unitsPerInch, uint32_t colorRef) {
  using namespace metafile_detail;
  std::vector<uint8_t> out;
  Put32(out, 0x9AC6CDD7);
  Put16(out, 0);
  for (int16_t v : {int16_t(0), int16_t(0), width, height}) Put16(out, uint16_t(v));
  Put16(out, unitsPerInch);
  Put32(out, 0);
  uint16_t checksum = 0;
  for (size_t i = 0; i < 20; i += 2) checksum ^= uint16_t(out[i] | out[i + 1] << 8);
  Put16(out, checksum);

  std::vector<uint8_t> records;
  auto record = [&records](uint16_t function, std::vector<uint16_t> params) {
    Put32(records, uint32_t(3 + params.size()));
    Put16(records, function);
    for (uint16_t p : params) Put16(records, p);
  };
  record(0x020B, {0, 0});                                                // window origin (y, x)
  record(0x020C, {uint16_t(height), uint16_t(width)});                   // window extent (y, x)
  record(0x02FC, {0, uint16_t(colorRef), uint16_t(colorRef >> 16), 0});  // solid brush
  record(0x012D, {0});                                                   // select it
  record(0x041B, {uint16_t(height), uint16_t(width), 0, 0});             // rectangle (bottom, right, top, left)
  record(0x0000, {});                                                    // end of file

  Put16(out, 1);
  Put16(out, 9);
  Put16(out, 0x0300);
  Put32(out, uint32_t(9 + records.size() / 2));
  Put16(out, 1);
  Put32(out, 7);
  Put16(out, 0);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

// Frame in hundredths of a millimetre on a 96 dpi reference device.
inline std::vector<uint8_t> SampleEmf(int32_t frameWidth, int32_t frameHeight) {
  using namespace metafile_detail;
  std::vector<uint8_t> out;
  const int32_t pixelsX = frameWidth * 96 / 2540, pixelsY = frameHeight * 96 / 2540;
  Put32(out, 1);
  Put32(out, 88);
  for (int32_t v : {0, 0, pixelsX - 1, pixelsY - 1, 0, 0, frameWidth, frameHeight}) Put32(out, uint32_t(v));
  Put32(out, 0x464D4520);  // " EMF"
  Put32(out, 0x00010000);
  Put32(out, 108);
  Put32(out, 2);
  Put16(out, 1);
  Put16(out, 0);
  for (uint32_t v : {0u, 0u, 0u, 960u, 960u, 254u, 254u}) Put32(out, v);
  Put32(out, 14);  // end of file record
  Put32(out, 20);
  Put32(out, 0);
  Put32(out, 16);
  Put32(out, 20);
  return out;
}

}  // namespace zt::testing
