/*
 * Builds printer answers byte by byte, decodes them with FromAnswer and checks what the accessors
 * read from the words. One test covers the class, GS1 flag, level and availability bits of the
 * first two words; the other covers the symbology bits of the third. Both use the Answer helper,
 * so the byte order of the decoding is tested along with the fields.
 */
#include "print/native/driver_capabilities.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "barcode/symbology_table.h"

namespace zt {
namespace {

std::array<uint8_t, 40> Answer(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3 = 0) {
  // The 40 bytes start at zero and four words fill the first 16, lowest byte first, to match the
  // shifts in FromAnswer.
  std::array<uint8_t, 40> a{};
  const uint32_t words[4] = {w0, w1, w2, w3};
  for (size_t w = 0; w < 4; ++w)
    for (size_t i = 0; i < 4; ++i) a[4 * w + i] = static_cast<uint8_t>(words[w] >> (8 * i));
  return a;
}

TEST(DriverCapabilities, TheAnswerDecodesIntoClassGS1FlagLevelAndAvailability) {
  struct Case {
    uint32_t w0, w1;
    int32_t printerClass;
    bool gs1;
    int32_t level;
    bool native, graphics;
  };
  // 0x00020102 reads from the low byte up: class 2, GS1 byte 1, level 2. In 0xFF00FF06 the GS1
  // byte is 0xFF, which is not 1, so the flag is false, and the top byte is ignored. 0x1FFFF sets
  // every bit below the two availability bits.
  const Case cases[] = {
      {0, 0, 0, false, 0, false, false},
      {0x20000, 0x00020102, 2, true, 2, true, false},
      {0x40000, 0x00010003, 3, false, 1, false, true},
      {0x60001, 0x00020201, 1, false, 2, true, true},
      {0xFFFFFFFF, 0xFF00FF06, 6, false, 0, true, true},
      {0x1FFFF, 0x00000104, 4, true, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.w0 << " " << c.w1);
    // The fourth word is all ones and must not show up in any result.
    const auto caps = DriverCapabilities::FromAnswer(Answer(c.w0, c.w1, 0, 0xFFFFFFFF));
    EXPECT_EQ(caps.words[0], c.w0);
    EXPECT_EQ(caps.words[1], c.w1);
    EXPECT_EQ(caps.PrinterClass(), c.printerClass);
    EXPECT_EQ(caps.GS1Start(), c.gs1);
    EXPECT_EQ(caps.DriverLevel(), c.level);
    EXPECT_EQ(caps.NativeAvailable(), c.native);
    EXPECT_EQ(caps.GraphicsAvailable(), c.graphics);
  }
}

TEST(DriverCapabilities, EachSymbologyHasItsBitAndQRCodeToMicroPDF417NeverPrintNatively) {
  struct Case {
    int32_t id;
    int bit;
  };
  const Case cases[] = {
      {kSymEAN13, 6},     {kSymCodabar, 7},       {kSymCode128, 8},     {kSymCode128A, 9},  {kSymCode128B, 10},
      {kSymCode128C, 11}, {kSymCode93, 12},       {kSymPDF417, 2},      {kSymUPCA, 13},     {kSymISSN, 14},
      {kSymISBN, 15},     {kSymGS1_128, 16},      {kSymUPCE, 17},       {kSymUPCExt2, 18},  {kSymUPCExt5, 19},
      {kSymPostnet, 20},  {kSymCode39ASCII, 21},  {kSymEAN8, 22},       {kSymS2OF5, 23},    {kSymI2OF5, 24},
      {kSymCode39, 25},   {kSymMSI, 26},          {kSymDataBar14, 1},   {kSymDataBarTruncated, 1},
      {kSymDataBarStacked, 1}, {kSymDataBarStackedOmni, 1}, {kSymDataBarLimited, 1}, {kSymDataMatrix, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The one bit must be enough by itself, and all the others without it must not be.
    EXPECT_TRUE(DriverCapabilities::FromAnswer(Answer(0, 0, 1u << c.bit)).PrintsSymbology(c.id));
    EXPECT_FALSE(DriverCapabilities::FromAnswer(Answer(0, 0, ~(1u << c.bit))).PrintsSymbology(c.id));
  }
  // Every bit is set here, so a false answer can come only from an id that has no bit.
  for (int32_t id = 28; id <= 35; ++id) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(DriverCapabilities::FromAnswer(Answer(0, 0, 0xFFFFFFFF)).PrintsSymbology(id));
  }
  EXPECT_FALSE(DriverCapabilities::FromAnswer(Answer(0, 0, 0xFFFFFFFF)).PrintsSymbology(36));
  EXPECT_FALSE(DriverCapabilities::FromAnswer(Answer(0, 0, 0xFFFFFFFF)).PrintsSymbology(-1));
}

}  // namespace
}  // namespace zt
