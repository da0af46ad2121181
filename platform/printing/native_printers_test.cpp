/*
 * Checks how profile values are parsed, looked up by queue name and turned into the capability
 * answer and a resolution. Parsing, the answer and the resolutions are tested on plain values,
 * while the lookup test writes a profile under a temporary configuration folder and reads it back
 * by queue name.
 */
#include "platform/printing/native_printers.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/core/settings.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(NativePrinters, ProfileValuesReadAsEntries) {
  struct Case {
    const char* value;
    bool ok;
    const char* personality;
    int32_t printerClass;
    uint32_t w0, w1, w2;
  };
  // The refused values are, in turn, too few and too many parts, an empty personality, a class
  // that is no number or exceeds 255, a bare 0x, a sign, a word over 32 bits and an empty value.
  const Case cases[] = {
      {"MORVELL TX300, 2, 0x60000, 0x20000, 0xFFFFFFFF", true, "MORVELL TX300", 2, 0x60000, 0x20002, 0xFFFFFFFF},
      {"Other,1,0,0,0", true, "Other", 1, 0, 1, 0},
      // The class always replaces the low byte of word 1.
      {"MORVELL,3,393216,0x201FF,7", true, "MORVELL", 3, 393216, 0x20103, 7},
      {"MORVELL,2,0x60000,0x20000", false, "", 0, 0, 0, 0},
      {"MORVELL,2,0x60000,0x20000,0x1,9", false, "", 0, 0, 0, 0},
      {",2,0,0,0", false, "", 0, 0, 0, 0},
      {"MORVELL,two,0,0,0", false, "", 0, 0, 0, 0},
      {"MORVELL,256,0,0,0", false, "", 0, 0, 0, 0},
      {"MORVELL,2,0x,0,0", false, "", 0, 0, 0, 0},
      {"MORVELL,2,-1,0,0", false, "", 0, 0, 0, 0},
      {"MORVELL,2,0x1FFFFFFFF,0,0", false, "", 0, 0, 0, 0},
      {"", false, "", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string why;
    const std::optional<NativePrinterEntry> entry = ParseNativePrinterEntry(c.value, &why);
    // ASSERT, as the checks below dereference the entry.
    ASSERT_EQ(entry.has_value(), c.ok) << why;
    if (!c.ok) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    EXPECT_EQ(entry->personality, c.personality);
    EXPECT_EQ(entry->printerClass, c.printerClass);
    EXPECT_EQ(entry->words[0], c.w0);
    EXPECT_EQ(entry->words[1], c.w1);
    EXPECT_EQ(entry->words[2], c.w2);
  }
}

TEST(NativePrinters, OnlyListedQueuesHaveAPersonality) {
  // Declared before the environment override that points into it, so the folder is destroyed after
  // the override.
  testing::TempFolder home;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", home.path().c_str()};
  ASSERT_TRUE(WriteProfileString(kNativePrintersSection, "label-printer", "MORVELL TX300,2,0x60000,0x20000,0x100"));
  // Two parts instead of five: the queue is listed, but its entry cannot be read.
  ASSERT_TRUE(WriteProfileString(kNativePrintersSection, "broken", "MORVELL TX300,2"));
  EXPECT_EQ(PrinterPersonalities("label-printer"), std::vector<std::string>{"MORVELL TX300"});
  EXPECT_TRUE(PrinterPersonalities("office").empty());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(FindNativePrinter("broken").has_value());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("broken"), std::string::npos) << said;
  EXPECT_TRUE(PrinterPersonalities("").empty());
}

TEST(NativePrinters, TheQueryAnswerCarriesTheThreeWords) {
  const NativePrinterEntry entry = *ParseNativePrinterEntry("MORVELL,2,0x60000,0x20000,0x80000101");
  std::array<uint8_t, kEscapeAnswerSize> answer;
  // A filler other than zero, so bytes the function left alone would show up in the second loop.
  answer.fill(0xEE);
  WriteCapabilityAnswer(entry, answer);
  // Each word goes lowest byte first: 0x20002 gives 02 00 02 00, and 0x80000101 gives 01 01 00 80.
  const std::array<uint8_t, 12> words = {0x00, 0x00, 0x06, 0x00, 0x02, 0x00, 0x02, 0x00, 0x01, 0x01, 0x00, 0x80};
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(answer[i], words[i]) << i;
  for (size_t i = 12; i < answer.size(); ++i) EXPECT_EQ(answer[i], 0) << i;
}

TEST(NativePrinters, ClassResolutions) {
  // Classes on both sides of 1 to 3 give 0.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 203}, {2, 300}, {3, 192}, {4, 0}, {6, 0}};
  for (const auto& [printerClass, dpi] : cases) EXPECT_EQ(GetNativeDpi(printerClass), dpi) << printerClass;
}

}  // namespace
}  // namespace zt
