#include "platform/core/text_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/regular_file.h"
#include "platform/core/settings.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// File bytes as the tests write them.
BytesView B(std::string_view bytes) { return BytesViewOf(bytes); }

// Bytes read from a file are decoded before they are text: neither passes for the other without a conversion
// that names its encoding, so a border that forgets one does not compile.
static_assert(!std::is_convertible_v<const std::string&, BytesView>);
static_assert(!std::is_convertible_v<const Bytes&, std::string_view>);
static_assert(!std::is_invocable_v<decltype(&TextOfBytes), const std::string&, std::string*, int, bool*>);
static_assert(!std::is_invocable_v<decltype(&DecodeTextFile), const std::string&, std::string_view, std::string*, int>);
static_assert(std::is_invocable_v<decltype(&DecodeTextFile), const Bytes&, std::string_view, std::string*, int>);
static_assert(std::is_same_v<decltype(ReadRegularFile(std::string(), 0, std::declval<Bytes&>())), RegularFileError>);

struct Case {
  std::string bytes;
  FoundEncoding found;
  std::string text;  // when found is not mixed
};

TEST(TextFile, EncodingByMarkElseByItsBytes) {
  const Case cases[] = {
      {"Name\r\n\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n", FoundEncoding::utf8, "Name\r\n\u0141\u00F3d\u017A\r\n"},
      {std::string("a\0\xC3\xA9", 4), FoundEncoding::utf8, std::string("a\0\u00E9", 4)},  // a NUL is UTF-8 too
      // UTF-16 without its mark, found by the zero bytes on one side: Latin letters, and Chinese ones whose only
      // zero bytes are those of the separators and line ends
      {std::string("N\0a\0m\0e\0\n\0", 10), FoundEncoding::utf16le, "Name\n"},
      {std::string("\x2D\x4E\x87\x65,\0\x0D\x54\x57\x5B\n\0", 12), FoundEncoding::utf16le, "\u4E2D\u6587,\u540D\u5B57\n"},
      {std::string("\0N\0a\0m\0e", 8), FoundEncoding::utf16be, "Name"},
      {"plain ASCII", FoundEncoding::utf8, "plain ASCII"},
      {"caf\xE9 \x80", FoundEncoding::ansi, "caf\u00E9 \u20AC"},
      {"\xEF\xBB\xBFx\xE4\xB8\xAD", FoundEncoding::utf8, "x\u4E2D"},
      {std::string("\xFF\xFEQ\0\x3D\xD8\x00\xDE", 8), FoundEncoding::utf16le, "Q\U0001F600"},
      {std::string("\xFE\xFF\0Q\x4E\x2D", 6), FoundEncoding::utf16be, "Q\u4E2D"},
      {"", FoundEncoding::utf8, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindTextEncoding(B(c.bytes)), c.found) << c.bytes;
    EXPECT_EQ(DecodeTextFile(B(c.bytes), "f.csv"), c.text) << c.bytes;
  }
}

TEST(TextFile, MixedBytesAreRefusedNamingTheFileAndTheFirstBadByte) {
  std::string why;
  uint64_t bad = 0;
  EXPECT_EQ(FindTextEncoding(B("\xC5\x81 ok\ncaf\xE9"), nullptr, &bad), FoundEncoding::mixed);
  EXPECT_EQ(bad, 9u);
  EXPECT_FALSE(DecodeTextFile(B("caf\xE9\n\xC5\x81"), "data.csv", &why));
  EXPECT_EQ(why, "'data.csv' mixes UTF-8 text with bytes that are not UTF-8 (the first at byte 3): its encoding "
                 "cannot be told, so it is not read.");
  // A mark that says UTF-8 over bytes that are not.
  EXPECT_EQ(FindTextEncoding(B("\xEF\xBB\xBF" "caf\xE9")), FoundEncoding::mixed);
  // UTF-8 cut by the end of the file.
  EXPECT_EQ(FindTextEncoding(B("\xC5\x81\xC3\xB3" "d\xC5\xBA \xE4\xB8"), nullptr, &bad), FoundEncoding::mixed);
  EXPECT_EQ(bad, 8u);
  // UTF-8 of Latin letters beside Windows-1252 ones.
  EXPECT_EQ(FindTextEncoding(B("Item,caf\xC3\xA9\r\nName,caf\xE9\r\n"), nullptr, &bad), FoundEncoding::mixed);
  EXPECT_EQ(bad, 20u);
}

// Text that is neither marked nor UTF-8 is in the code page the user sets; a mark and valid UTF-8 still win.
TEST(TextFile, AnsiTextIsReadInTheUsersCodePage) {
  struct AnsiCase {
    int codePage;
    std::string bytes;
    std::optional<std::string> text;  // nothing: refused
  };
  const std::string thai = "\xCA\xC7\xD1\xCA\xB4\xD5\xA4\xC3\xD1\xBA \xBA\xD2\xB7";  // D1 BA looks like UTF-8
  const AnsiCase cases[] = {
      {1256, "Item,\xD3\xE1\xC7\xE3", "Item,سلام"},
      {1255, "Item,\xF9\xEC\xE5\xED", "Item,שלום"},
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
      {874, thai, "สวัสดีครับ บาท"},
      {874, "\xBA\xD2\xB7", "บาท"},
      // Sequences text in a code page makes by chance: read in that code page, not refused as damaged UTF-8.
      {874, "\xA1\xC3\xD8\xA7\xE0\xB7\xBE \xE0\xA2\xB5 \xBA\xD2\xA7\xC3\xD1\xA1", "กรุงเทพ เขต บางรัก"},
      {932, "Item,\xDB\xB0\xD9\r\nName,\xC3\xB0\xCC\xDE\xD9\xB8\xDB\xBD\r\n", "Item,ﾛｰﾙ\r\nName,ﾃｰﾌﾞﾙｸﾛｽ\r\n"},
      {1252, "\x84" "Fu\xDF\x93 Gr\xF6\xDF" "e", "„Fuß“ Größe"},
      {1252, "N\xC4\xD6\xDC\x85", "NÄÖÜ…"},
      // With the setting unset, Thai text reads as Windows-1252 letters: only the setting tells the two apart.
      {1252, thai, "ÊÇÑÊ´Õ¤ÃÑº ºÒ·"},
      {874, "ok \xDB", std::nullopt},  // no letter of code page 874
      {874, "caf\xC3\xA9 \xC5\x81\xC3\xB3" "d\xC5\xBA \xE9", std::nullopt},  // damaged UTF-8 still
      {1256, "\xEF\xBB\xBF\xD8\xB3", "س"},
      {1256, "\xD8\xB3\xD9\x84", "سل"},
  };
  for (const AnsiCase& c : cases) {
    std::string reason;
    EXPECT_EQ(TextOfBytes(B(c.bytes), &reason, c.codePage), c.text) << c.codePage << " " << c.bytes;
    if (!c.text) {
      EXPECT_FALSE(reason.empty());
    }
  }
  std::string why;
  EXPECT_FALSE(DecodeTextFile(B("ok \xDB"), "thai.dft", &why, 874));
  EXPECT_EQ(why, "'thai.dft' is not text in the ANSI code page 874 (byte 3): it is not read.");
}

TEST(TextFile, TheCodePageIsTheUsersSetting) {
  testing::TempFolder temp;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", temp.path().c_str()};
  EXPECT_EQ(AnsiCodePage(), 1252);
  ASSERT_TRUE(WriteProfileInt("Text", "AnsiCodePage", 1256));
  EXPECT_EQ(AnsiCodePage(), 1256);
  EXPECT_EQ(DecodeTextFile(B("\xD3\xE1\xC7\xE3"), "a.dft"), "سلام");
  // Code pages that are not ANSI code pages (Unicode forms, ISO-2022-JP) or none at all are no reading of the
  // text: it is refused rather than read as Windows-1252.
  for (int unusable : {65001, 1200, 12000, 12001, 50220, 12345, -1}) {
    ASSERT_TRUE(WriteProfileInt("Text", "AnsiCodePage", unusable));
    EXPECT_EQ(AnsiCodePage(), 0) << unusable;
    std::string why;
    EXPECT_FALSE(DecodeTextFile(B("Caf\xE9"), "a.dft", &why)) << unusable;
    EXPECT_EQ(why, "'a.dft' is neither marked nor UTF-8, and the setting AnsiCodePage of settings.ini names no ANSI "
                   "code page to read it in: it is not read.");
    EXPECT_EQ(DecodeTextFile(B("Cafe"), "a.dft"), "Cafe") << "ASCII needs no code page";
  }
}

// UTF-16 without its mark: the zero high halves of its Latin letters tell it, whole, past its first zero byte.
TEST(TextFile, Utf16WithoutItsMarkIsReadWhole) {
  std::string le, be;
  for (char16_t u : std::u16string(u"~Lot,Привет~\r\n~Code,12~\r\n")) {
    le += {char(u & 0xFF), char(u >> 8)};
    be += {char(u >> 8), char(u & 0xFF)};
  }
  EXPECT_EQ(FindTextEncoding(B(le)), FoundEncoding::utf16le);
  EXPECT_EQ(FindTextEncoding(B(be)), FoundEncoding::utf16be);
  bool cut = true;
  EXPECT_EQ(TextOfBytes(B(le), nullptr, 1252, &cut), "~Lot,Привет~\r\n~Code,12~\r\n");
  EXPECT_FALSE(cut);
  EXPECT_EQ(TextOfBytes(B(be), nullptr, 1252), "~Lot,Привет~\r\n~Code,12~\r\n");
  // One zero in eight-bit text ends it, as before.
  EXPECT_EQ(TextOfBytes(B(std::string("ab\0\xE9", 4)), nullptr, 1252, &cut), "ab");
  EXPECT_TRUE(cut);
}

TEST(TextFile, TheScanFedInPiecesJudgesAsTheWholeDoes) {
  const std::string bytes = std::string(5000, 'a') + "\xE4\xB8\xAD" + std::string(3000, 'b') + "\xFF";
  for (size_t piece : {1u, 2u, 3u, 7u, 4096u}) {
    TextEncodingScan scan;
    for (size_t at = 0; at < bytes.size(); at += piece) scan.Feed(B(std::string_view(bytes).substr(at, piece)));
    EXPECT_EQ(scan.Finish(), FoundEncoding::mixed) << piece;
    EXPECT_EQ(scan.BadOffset(), bytes.size() - 1) << piece;
  }
  TextEncodingScan mark;
  mark.Feed(B("\xFF"));
  mark.Feed(B("\xFE" "a"));
  EXPECT_EQ(mark.Finish(), FoundEncoding::utf16le);
  EXPECT_EQ(mark.MarkLength(), 2u);
}

TEST(TextFile, TheDecoderTakesCharactersCutBetweenPieces) {
  const std::string utf8 = "\u0141\u00F3d\u017A \u4E2D\U0001F600";
  for (const char* charset : {"UTF-8", "UTF-16LE", "CP1250"}) {
    std::string bytes = utf8;
    if (std::string(charset) == "UTF-16LE") {
      bytes.clear();
      for (char16_t u : std::u16string(u"\u0141\u00F3d\u017A \u4E2D\U0001F600")) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
      }
    } else if (std::string(charset) == "CP1250") {
      bytes = "\xA3\xF3" "d\x9F";
    }
    const std::string expected = std::string(charset) == "CP1250" ? "\u0141\u00F3d\u017A" : utf8;
    TextDecoder decoder(charset);
    ASSERT_TRUE(decoder.Known());
    std::string out;
    for (char c : bytes) ASSERT_TRUE(decoder.Decode(B(std::string_view(&c, 1)), out)) << charset;
    EXPECT_TRUE(decoder.Finish(out));
    EXPECT_EQ(out, expected) << charset;
  }
  TextDecoder cut("UTF-8");
  std::string out;
  EXPECT_TRUE(cut.Decode(B("ab\xE4\xB8"), out));
  EXPECT_FALSE(cut.Finish(out));
  TextDecoder bad("UTF-8");
  EXPECT_FALSE(bad.Decode(B("abc\xFF"), out));
  EXPECT_EQ(bad.BadOffset(), 3u);
  EXPECT_FALSE(TextDecoder("NO-SUCH-CHARSET").Known());
}

}  // namespace
}  // namespace zt
