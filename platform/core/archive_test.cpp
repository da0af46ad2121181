#include "platform/core/archive.h"
#include "platform/core/text.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

std::vector<uint8_t> Store(const std::string& s) {
  std::vector<uint8_t> buf;
  CArchive ar(CArchive::store, buf);
  ar << s;
  return buf;
}

TEST(Archive, StringPrefixesAtEachThreshold) {
  struct Case {
    size_t length;
    std::vector<uint8_t> prefix;
  };
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    std::string s(c.length, 'x');
    auto buf = Store(s);
    ASSERT_EQ(buf.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), buf.begin())) << c.length;
    CArchive in(CArchive::load, buf);
    EXPECT_EQ(in.ReadString(), s) << c.length;
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

TEST(Archive, ValuesAreLittleEndianAndRoundTrip) {
  std::vector<uint8_t> buf;
  CArchive out(CArchive::store, buf);
  out << int8_t(-2) << uint8_t(200) << int16_t(-3) << uint16_t(0xBEEF) << int32_t(-5) << uint32_t(0x01020304)
      << float(1.5f) << double(5.9);
  EXPECT_EQ(buf[10], 0x04);  // low byte of 0x01020304 first, after 10 bytes
  EXPECT_EQ(buf[13], 0x01);
  CArchive in(CArchive::load, buf);
  int8_t a; uint8_t b; int16_t c; uint16_t d; int32_t e; uint32_t f; float g; double h;
  in >> a >> b >> c >> d >> e >> f >> g >> h;
  EXPECT_EQ(a, -2); EXPECT_EQ(b, 200); EXPECT_EQ(c, -3); EXPECT_EQ(d, 0xBEEF);
  EXPECT_EQ(e, -5); EXPECT_EQ(f, 0x01020304u); EXPECT_EQ(g, 1.5f); EXPECT_EQ(h, 5.9);
}

TEST(Archive, WideStringIsReadAsWindows1252WithItsOtherLettersWhole) {
  // 0xFF 0xFFFE marks UTF-16; then the usual prefix counts UTF-16 units.
  std::vector<uint8_t> buf = {0xFF, 0xFE, 0xFF, 0x03, 'A', 0, 0xAC, 0x20, 0x2D, 0x4E};
  CArchive in(CArchive::load, buf);
  const std::string read = in.ReadString();
  EXPECT_EQ(read.substr(0, 2), "A\x80");
  EXPECT_EQ(ToUtf8(read), "A\u20AC\u4E2D");
}

TEST(Archive, TruncatedStreamsRaiseTheArchiveError) {
  auto good = Store(std::string(300, 'y'));
  for (size_t cut = 0; cut < good.size(); cut += 37) {
    std::span<const uint8_t> part(good.data(), cut);
    CArchive in(CArchive::load, part);
    EXPECT_THROW(in.ReadString(), CArchiveException) << cut;
  }
  std::vector<uint8_t> three = {1, 2, 3};
  CArchive in(CArchive::load, three);
  int32_t v;
  EXPECT_THROW(in >> v, CArchiveException);
}

TEST(Archive, LengthBeyondTheEndIsRefusedBeforeAllocating) {
  std::vector<uint8_t> buf = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
  CArchive in(CArchive::load, buf);
  try {
    in.ReadString();
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.GetCause(), CArchiveException::badCount);
  }
  std::vector<uint8_t> small = {5, 'a', 'b', 'c', 'd', 'e'};
  CArchive bounded(CArchive::load, small);
  EXPECT_THROW(bounded.ReadString(4), CArchiveException);
  CArchive counted(CArchive::load, small);
  EXPECT_THROW(counted.CheckCount(2, 4), CArchiveException);
  EXPECT_NO_THROW(counted.CheckCount(1, 6));
}

}  // namespace
}  // namespace zt
