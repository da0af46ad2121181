#include "app/app_globals.h"

#include <gtest/gtest.h>

#include "model/label_object.h"

namespace zt {
namespace {

TEST(AppGlobalsTest, OneInstanceCreatedOnFirstUseWithInchesAndClearFlags) {
  CAppGlobals::DestroyInstance();
  EXPECT_EQ(CAppGlobals::PeekInstance(), nullptr);
  CAppGlobals* first = CAppGlobals::GetInstance();
  EXPECT_EQ(CAppGlobals::GetInstance(), first);
  EXPECT_EQ(first->GetUnits(), 0);
  EXPECT_EQ(first->IsStarted(), 0);
  EXPECT_EQ(first->IsDocumentPoolReady(), 0);
  EXPECT_EQ(first->IsDocumentPoolFilling(), 0);
  EXPECT_EQ(first->GetSplashThread(), nullptr);
  EXPECT_EQ(first->GetToolboxView(), nullptr);
  first->SetUnits(2);
  EXPECT_EQ(first->SetNewDocumentDefaults(3, 4, 5), 0);
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(first->GetNewDocumentDefaults(a, b, c), 0);
  EXPECT_EQ(a * 100 + b * 10 + c, 345);
  CAppGlobals::DestroyInstance();
  EXPECT_EQ(CAppGlobals::PeekInstance(), nullptr);
  EXPECT_EQ(CAppGlobals::GetInstance()->GetUnits(), 0);
  CAppGlobals::DestroyInstance();
}

TEST(AppGlobalsTest, ClipboardChangesHandsWhole) {
  CAppGlobals* globals = CAppGlobals::GetInstance();
  EXPECT_EQ(globals->GetClipboard(), nullptr);
  auto first = std::make_unique<LabelObjectArray>();
  first->push_back(std::make_unique<CLabelObject>());
  first->push_back(nullptr);  // a null entry is allowed and skipped
  globals->SetClipboard(std::move(first));
  ASSERT_NE(globals->GetClipboard(), nullptr);
  EXPECT_EQ(globals->GetClipboard()->size(), 2u);
  auto second = std::make_unique<LabelObjectArray>();
  second->push_back(std::make_unique<CLabelObject>());
  CLabelObject* kept = second->front().get();
  globals->SetClipboard(std::move(second));
  ASSERT_EQ(globals->GetClipboard()->size(), 1u);
  EXPECT_EQ(globals->GetClipboard()->front().get(), kept);
  globals->SetClipboard(nullptr);
  EXPECT_EQ(globals->GetClipboard(), nullptr);
  globals->SetClipboard(std::make_unique<LabelObjectArray>());
  CAppGlobals::DestroyInstance();  // frees what the clipboard holds
}

TEST(AppGlobalsTest, FolderOfAPath) {
  EXPECT_EQ(ExtractFolderPath("C:\\labels\\a.lbx"), "C:\\labels");
  EXPECT_EQ(ExtractFolderPath("/home/me/a.lbx"), "/home/me");
  EXPECT_EQ(ExtractFolderPath("a.lbx"), "");
  EXPECT_EQ(ExtractFolderPath(""), "");
  EXPECT_EQ(GetInstallFolder(), GetProgramFolder());
}

TEST(AppGlobalsTest, CodePagesOfCharacterSets) {
  const int expected[] = {0, -1, 932, 936, 950, 949, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CodePageFromCharsetIndex(i), expected[i]) << i;
  EXPECT_EQ(CodePageFromCharsetIndex(16), 0);
  EXPECT_EQ(CodePageFromCharsetIndex(-1), 0);
}

TEST(AppGlobalsTest, WideTextInTheCallersBuffer) {
  std::unique_ptr<char16_t[]> wide;
  int count = -5;
  EXPECT_EQ(AnsiToWideCoTaskMem(nullptr, wide, 1252, count), 0);
  EXPECT_EQ(wide, nullptr);
  EXPECT_EQ(count, -5);

  EXPECT_EQ(AnsiToWideCoTaskMem("", wide, 1252, count), 0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(wide[0], u'\0');

  EXPECT_EQ(AnsiToWideCoTaskMem("Caf\xE9 \x80", wide, 0, count), 0);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(std::u16string(wide.get()), u"Caf\u00E9 \u20AC");

  EXPECT_EQ(AnsiToWideCoTaskMem("\x82\xA0" "A", wide, 932, count), 0);  // Shift-JIS hiragana a
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::u16string(wide.get()), u"\u3042A");

  EXPECT_EQ(AnsiToWideCoTaskMem("\xC0\xE0", wide, 1251, count), 0);
  EXPECT_EQ(std::u16string(wide.get()), u"\u0410\u0430");

  // Code page -1 is no code page: the invalid-parameter error, nothing returned, the count unchanged.
  count = 99;
  EXPECT_EQ(static_cast<uint32_t>(AnsiToWideCoTaskMem("abc", wide, -1, count)), 0x80070057u);
  EXPECT_EQ(wide, nullptr);
  EXPECT_EQ(count, 99);
}

}  // namespace
}  // namespace zt
