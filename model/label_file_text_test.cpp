// The label file as the border of the program's text: its Windows-1252 strings, its Unicode string form and a
// QR Code's Shift JIS data become UTF-8 on reading and the same bytes again on writing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/label_doc_testing.h"
#include "model/label_file.h"
#include "model/qr_stored_data.h"
#include "model/record_testing.h"
#include "platform/core/text.h"

namespace zt {
namespace {

using testing::LoadObject;
using testing::StoreLabel;
using testing::StoreObject;

namespace fs = std::filesystem;

std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool Holds(const std::vector<uint8_t>& bytes, std::string_view part) {
  return std::search(bytes.begin(), bytes.end(), part.begin(), part.end(),
                     [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }) != bytes.end();
}

// The archive's string of these bytes: the one-byte length, then the bytes.
std::string Narrow(std::string_view bytes) { return std::string(1, static_cast<char>(bytes.size())) + std::string(bytes); }

TEST(LabelFileText, EveryFixtureSavesBackByteForByte) {
  const fs::path root(ZENTAGRA_TESTDATA_DIR);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(root / "label_file")) {
    if (entry.path().extension() != ".lbx") continue;
    const std::vector<uint8_t> bytes = FileBytes(entry.path());
    LabelState state;
    CArchive in(CArchive::load, std::span<const uint8_t>(bytes));
    ReadLabelFile(in, state);
    EXPECT_EQ(StoreLabel(state), bytes) << entry.path();
    ++files;
  }
  // An object record saves in the current version: saved/ holds the bytes each fixture saved as while the
  // program held its text as Windows-1252.
  for (const auto& entry : fs::directory_iterator(root / "label_object" / "saved")) {
    const std::string name = entry.path().filename().string();
    const std::vector<uint8_t> bytes = FileBytes(root / "label_object" / name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(StoreObject(*LoadObject(bytes)), FileBytes(entry.path())) << name;
    ++files;
  }
  EXPECT_GE(files, 8);
}

TEST(LabelFileText, Windows1252StringsAreTextAndWrittenAsTheyWere) {
  CLabelObject o;
  o.kind = kindText;
  // Bytes that the previous build read as an escape are the letters they are.
  o.text = "\u0081" "141\u0081";
  o.plainText = "Caf\u00E9 \u20AC5";
  o.prefix = "\u0081" "10";
  o.suffix = "\u0081";
  const std::vector<uint8_t> bytes = StoreObject(o);
  EXPECT_TRUE(Holds(bytes, Narrow("\x81" "141\x81")));
  EXPECT_TRUE(Holds(bytes, Narrow("Caf\xE9 \x80" "5")));
  EXPECT_TRUE(Holds(bytes, Narrow("\x81" "10")));
  const auto back = LoadObject(bytes);
  EXPECT_EQ(back->text, "\u0081" "141\u0081");
  EXPECT_EQ(back->plainText, "Caf\u00E9 \u20AC5");
  EXPECT_EQ(back->prefix, "\u0081" "10");
  EXPECT_EQ(StoreObject(*back), bytes);
}

TEST(LabelFileText, ALetterBeyondWindows1252IsWrittenInTheUnicodeForm) {
  CLabelObject o;
  o.kind = kindText;
  o.plainText = "\u03A9";
  o.text = "\u0141\u00F3d\u017A \u4E2D \U0001F600";
  const std::vector<uint8_t> bytes = StoreObject(o);
  EXPECT_TRUE(Holds(bytes, std::string("\xFF\xFE\xFF\x01\xA9\x03", 6)));  // Ω as the format's wide string
  const auto back = LoadObject(bytes);
  EXPECT_EQ(back->plainText, "\u03A9");
  EXPECT_EQ(back->text, "\u0141\u00F3d\u017A \u4E2D \U0001F600");
  EXPECT_EQ(StoreObject(*back), bytes);
}

// A QR Code object in Auto mode whose stored data bytes are `stored`, as an older file would hold them.
std::vector<uint8_t> QrRecord(std::string_view stored, int32_t mode) {
  CLabelObject o;
  o.kind = kindBarcode;
  o.symbology = 28;
  o.qrStartMode = 4;  // Binary: the data goes as Windows-1252 bytes
  o.data = Cp1252ToUtf8(stored);
  std::vector<uint8_t> bytes = StoreObject(o);
  // Then the mode the test asks for, in place in the record (qrMask, qrVersion and qrErrorLevel before it).
  const std::string before = std::string("\x08\0\0\0\0\0\0\0M\x04\0\0\0", 13);
  auto at = std::search(bytes.begin(), bytes.end(), before.begin(), before.end(),
                        [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
  EXPECT_NE(at, bytes.end());
  if (at != bytes.end()) std::memcpy(&*(at + 9), &mode, 4);
  return bytes;
}

TEST(LabelFileText, QrDataInShiftJisIsReadAsItsLettersAndSavedAsItWas) {
  const std::string text = "\u6570\u91CF\uFF1A12\u3001\u5358\u4FA1";
  const std::string sjis(CharsOf(EncodeText(text, "CP932").value()));
  for (int32_t mode : {0, 3}) {  // Auto and Kanji store Shift JIS
    const std::vector<uint8_t> bytes = QrRecord(sjis, mode);
    const auto back = LoadObject(bytes);
    EXPECT_EQ(back->data, text) << mode;
    EXPECT_EQ(StoreObject(*back), bytes) << mode;
  }
  // Other modes hold Windows-1252 as every other string.
  const auto binary = LoadObject(QrRecord(sjis, 4));
  EXPECT_EQ(binary->data, Cp1252ToUtf8(sjis));
}

TEST(LabelFileText, QrDataThatIsNoShiftJisIsAnOlderFilesWindows1252AndSavedAsItWas) {
  // "café ÷": its é and ÷ are lead bytes without a trail; ÷ alone would be Shift JIS as 0x8180 written back.
  for (const std::string& stored : {std::string("caf\xE9"), std::string("\xF7"), std::string("x\x82")}) {
    const std::vector<uint8_t> bytes = QrRecord(stored, 0);
    const auto back = LoadObject(bytes);
    EXPECT_EQ(back->data, Cp1252ToUtf8(stored)) << stored;
    EXPECT_EQ(StoreObject(*back), bytes) << stored;
  }
}

// Shift JIS with a damaged byte is still Shift JIS: the letters around the byte read as themselves, the byte
// as U+FFFD, and the file keeps its bytes.
TEST(LabelFileText, QrDataInShiftJisWithADamagedByteKeepsItsOtherLetters) {
  std::string sjis(CharsOf(EncodeText("\u6570\u91CF\uFF1A12\u3001\u5358\u4FA1", "CP932").value()));
  sjis[2] = '\xFF';  // the lead byte of the second letter; its trail byte is a half-width katakana
  const QrDataReading reading = ReadQrData(BytesOf(sjis));
  EXPECT_EQ(reading.text, "\u6570\uFFFD\uFF8A\uFF1A12\u3001\u5358\u4FA1");
  EXPECT_EQ(reading.damagedByte, 2u);
  const std::vector<uint8_t> bytes = QrRecord(sjis, 0);
  const auto back = LoadObject(bytes);
  EXPECT_EQ(back->data, reading.text);
  EXPECT_EQ(StoreObject(*back), bytes);
}

TEST(LabelFileText, ChangedQrDataIsStoredInTheFormThatReadsBackAsIt) {
  CLabelObject o;
  o.kind = kindBarcode;
  o.symbology = 28;
  o.qrStartMode = 0;
  struct Case {
    std::string text;
    std::string stored;  // empty: the Unicode string form
  } cases[] = {
      {"ABC123", "ABC123"},
      {"\u6570\u91CF", "\x90\x94\x97\xCA"},
      {"caf\u00E9", "caf\xE9"},  // Shift JIS has no é; these bytes read back as it
      {"\u0141\u00F3d\u017A", ""},
      // Windows-1252 holds these, but its bytes 90 94 97 CA are the Shift JIS of another text
      {"\u0090\u201D\u2014\u00CA", ""},
  };
  for (const Case& c : cases) {
    o.data = c.text;
    const std::vector<uint8_t> bytes = StoreObject(o);
    if (c.stored.empty())
      EXPECT_TRUE(Holds(bytes, "\xFF\xFE\xFF")) << c.text;
    else
      EXPECT_TRUE(Holds(bytes, Narrow(c.stored))) << c.text;
    EXPECT_EQ(LoadObject(bytes)->data, c.text);
  }
}

TEST(LabelFileText, CommentsOfTheStockKeepTheirBytesAndNeverOverrunTheirField) {
  LabelState s;
  s.stock.SetCommentsText("Pr\u00EEs");
  std::vector<uint8_t> bytes = StoreLabel(s);
  EXPECT_TRUE(Holds(bytes, Narrow("Pr\xEEs")));
  // A comment longer than its field keeps what the field holds.
  s.stock.SetCommentsText(std::string(300, 'c'));
  LabelState back;
  {
    std::vector<uint8_t> stored = StoreLabel(s);
    CArchive in(CArchive::load, std::span<const uint8_t>(stored));
    ReadLabelFile(in, back);
  }
  EXPECT_EQ(back.stock.GetCommentsText(), std::string(255, 'c'));
}

}  // namespace
}  // namespace zt
