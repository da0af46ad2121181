/*
 * Checks the archive's byte format in memory, both by storing values and comparing the exact bytes
 * and by loading bytes written out by hand. Strings get most of the attention: the length
 * prefixes, the choice between narrow and wide form, and the code page of narrow text. The last
 * tests feed in data that is cut short or claims too much and expect a CArchiveException. The
 * tests with accented text expect code page 1252 without setting it; only the code page test
 * writes that setting, in a folder of its own.
 */
#include "platform/core/archive.h"
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/fixed_text.h"
#include "platform/core/settings.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// Gives the whole stored form, prefix and text. The archive appends to buf at once, so nothing has
// to be flushed or closed before it is returned.
std::vector<uint8_t> Store(const std::string& s) {
  std::vector<uint8_t> buf;
  CArchive ar(CArchive::store, buf);
  ar << s;
  return buf;
}

// The lengths lie on both sides of each change of form. 65534 takes the 32-bit form although it
// would fit in 16 bits, and 70000 is 0x00011170, stored as 70 11 01 00.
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
    // Must hold before the comparison below, which reads as many bytes of buf as the prefix has.
    ASSERT_EQ(buf.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), buf.begin())) << c.length;
    CArchive in(CArchive::load, buf);
    EXPECT_EQ(in.ReadString(), s) << c.length;
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

// Values are stored without type marks or padding, so they have to be read back in the same order
// and with the same types. The bytes are copied unchanged, which is why 5.9 can be compared
// exactly.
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

// The wide prefix says 4 for three letters, because U+1F600 takes the two units 0xD83D and 0xDE00.
TEST(Archive, NarrowStringsAreWindows1252AndWideOnesUtf16) {
  // 0xFF 0xFFFE marks UTF-16; then the usual prefix counts UTF-16 units.
  std::vector<uint8_t> wide = {0xFF, 0xFE, 0xFF, 0x04, 'A', 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE};
  CArchive in(CArchive::load, wide);
  EXPECT_EQ(in.ReadString(), "A\u20AC\U0001F600");
  std::vector<uint8_t> narrow = {0x05, 'C', 'a', 'f', 0xE9, 0x81};
  CArchive in2(CArchive::load, narrow);
  EXPECT_EQ(in2.ReadString(), "Caf\u00E9\u0081");  // every byte is a letter, 0x81 included
}

// One letter outside the code page makes the whole string wide: in the last case the plain a is
// stored in two bytes as well, and the count is 3 units.
TEST(Archive, TextWithinWindows1252IsWrittenNarrowAndOtherTextWide) {
  struct Case {
    std::string text;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"Caf\u00E9 \u20AC", {0x06, 'C', 'a', 'f', 0xE9, ' ', 0x80}},
      {"\u0081" "141\u0081", {0x05, 0x81, '1', '4', '1', 0x81}},  // data, not an escape
      {"\u03A9", {0xFF, 0xFE, 0xFF, 0x01, 0xA9, 0x03}},
      {"a\U0001F600", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> buf;
    CArchive out(CArchive::store, buf);
    out << c.text;
    EXPECT_EQ(buf, c.bytes) << c.text;
    CArchive in(CArchive::load, buf);
    EXPECT_EQ(in.ReadString(), c.text);
  }
  // A wide string longer than 254 units takes the 16-bit length after its marker.
  std::vector<uint8_t> buf;
  CArchive out(CArchive::store, buf);
  // 301 units are 0x012D, so after the marker FF FE FF comes the 16-bit length form FF 2D 01.
  out << std::string(300, 'x') + "\u4E2D";
  EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 6), (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0x2D, 0x01}));
  CArchive in(CArchive::load, buf);
  EXPECT_EQ(in.ReadString(), std::string(300, 'x') + "\u4E2D");
}

// ANSI text of the program's files is in the user's ANSI code page: a narrow string and a fixed field of a
// Cyrillic system read as its letters, text the page holds is written back narrow, and bytes the page leaves
// undefined are the archive error, not other letters.
TEST(Archive, NarrowTextIsInTheUsersAnsiCodePage) {
  testing::TempFolder temp;
  // Points the settings at the temporary folder, so that the code page written below does not end
  // up in the user's own settings.
  testing::ScopedEnv config{"XDG_CONFIG_HOME", temp.path().c_str()};
  const struct {
    int codePage;
    std::string bytes;
    const char* text;  // null: not text in the code page
  } cases[] = {
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "\u041f\u0440\u0438\u0432\u0435\u0442"},
      {1252, "\xCF\xF0\xE8", "\u00CF\u00F0\u00E8"},
      {932, "\x82\xA0", "\u3042"},
      {1251, "a\x98", nullptr},
      {932, "\x82", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.codePage) + " " + c.bytes);
    // Written before the archives of this case are built: each archive asks for the page when it
    // first needs it and then keeps it.
    ASSERT_TRUE(WriteProfileInt("Text", "AnsiCodePage", c.codePage));
    // A single length byte is enough, as the texts are far shorter than 255 bytes.
    std::vector<uint8_t> stored{uint8_t(c.bytes.size())};
    stored.insert(stored.end(), c.bytes.begin(), c.bytes.end());
    Bytes field = BytesOf(c.bytes);
    // The fixed field holds the same bytes without a length, filled up with zeros to 32.
    field.resize(32, 0);
    CArchive in(CArchive::load, stored);
    // In these rows the bytes are not text: 0x98 has no letter in page 1251, and 0x82 in page 932
    // is the first half of a pair whose second byte is absent.
    if (!c.text) {
      EXPECT_THROW(in.ReadString(), CArchiveException);
      EXPECT_THROW(FixedText::FromField(field), CArchiveException);
      continue;
    }
    EXPECT_EQ(in.ReadString(), c.text);
    EXPECT_EQ(FixedText::FromField(field).Text(), c.text);
    std::vector<uint8_t> written;
    CArchive out(CArchive::store, written);
    out.WriteString(c.text);
    EXPECT_EQ(written, stored);
    EXPECT_EQ(FixedText(c.text).Field(32), std::optional<Bytes>(field));
  }
}

// The narrow bytes come back without any conversion, so they can be written again unchanged. The
// wide string follows in the same buffer, which also shows that the first read stopped exactly at
// its end.
TEST(Archive, AStoredStringGivesABytesStringAsTheFileHoldsIt) {
  std::vector<uint8_t> buf = {0x02, 0x92, 0x86, 0xFF, 0xFE, 0xFF, 0x01, 0x2D, 0x4E};
  CArchive in(CArchive::load, buf);
  const CArchive::StoredString narrow = in.ReadStoredString();
  EXPECT_FALSE(narrow.wide);
  EXPECT_EQ(narrow.bytes, (Bytes{0x92, 0x86}));
  const CArchive::StoredString wide = in.ReadStoredString();
  EXPECT_TRUE(wide.wide);
  EXPECT_EQ(wide.text, "\u4E2D");
  std::vector<uint8_t> out;
  CArchive store(CArchive::store, out);
  store.WriteNarrowString(narrow.bytes);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x02, 0x92, 0x86}));
}

// The stored form is 303 bytes, cut at 0, 37 and so on up to 296. With no bytes the prefix itself
// cannot be read; at the later cuts the prefix says 300 but fewer bytes follow. Both ways must end
// in the same exception type.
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
  // The prefix claims 0x7FFFFFFF bytes, about two thousand million, while one is left.
  std::vector<uint8_t> buf = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
  CArchive in(CArchive::load, buf);
  try {
    in.ReadString();
    FAIL();
  } catch (const CArchiveException& e) {
    // The cause tells where it failed: badCount comes from the check of the length, while
    // endOfFile would mean that a read had been tried.
    EXPECT_EQ(e.GetCause(), CArchiveException::badCount);
  }
  std::vector<uint8_t> small = {5, 'a', 'b', 'c', 'd', 'e'};
  CArchive bounded(CArchive::load, small);
  // All five bytes are there, but the caller's limit of 4 refuses them.
  EXPECT_THROW(bounded.ReadString(4), CArchiveException);
  CArchive counted(CArchive::load, small);
  // Six bytes hold one element of 4 bytes but not two, and exactly one element of 6.
  EXPECT_THROW(counted.CheckCount(2, 4), CArchiveException);
  EXPECT_NO_THROW(counted.CheckCount(1, 6));
}

}  // namespace
}  // namespace zt
