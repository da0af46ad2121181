/*
 * Exercises the singleton through its whole life: creation on first use, the state it keeps, and
 * what goes away with it. The instance outlives a single test within one process, so the tests
 * destroy it where they need a fresh start and again when they are done. The path helpers are
 * checked on their own.
 */
#include "app/app_globals.h"

#include <gtest/gtest.h>

#include "model/label_object.h"
#include "stock/stock_commands.h"
#include "stock/stock_database.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

TEST(AppGlobalsTest, OneInstanceCreatedOnFirstUseWithInchesAndClearFlags) {
  // Drops whatever instance earlier code in this process left, so that the next check starts from
  // none.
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
  // Packs the three values into one number, so a swapped pair would show: 3 * 100 + 4 * 10 + 5 =
  // 345.
  EXPECT_EQ(a * 100 + b * 10 + c, 345);
  CAppGlobals::DestroyInstance();
  EXPECT_EQ(CAppGlobals::PeekInstance(), nullptr);
  // The units set to 2 above are back at 0, which shows that this is a new instance.
  EXPECT_EQ(CAppGlobals::GetInstance()->GetUnits(), 0);
  CAppGlobals::DestroyInstance();
}

TEST(AppGlobalsTest, TheStockDatabaseHolderIsMadeOnceAndClosedWithTheSingleton) {
  testing::TempFolder temp;
  testing::ScopedEnv home("ZENTAGRA_HOME", temp.path().c_str());
  ASSERT_TRUE(CreateStockDatabaseFile(temp / kCatalogueFileName, false));
  // The holder must be made after ZENTAGRA_HOME points at the temporary folder with its new
  // catalogue, so an older instance has to go first.
  CAppGlobals::DestroyInstance();
  CStockDatabase* holder = CAppGlobals::GetInstance()->GetStockDatabase();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(CAppGlobals::GetInstance()->GetStockDatabase(), holder);
  EXPECT_EQ(GetCurrentStockDatabase(), holder);
  EXPECT_EQ(holder->GetActiveDatabase(), CStockDatabase::kCatalogue);
  ASSERT_NE(holder->GetConnection(), nullptr);
  CAppGlobals::DestroyInstance();
  EXPECT_EQ(GetCurrentStockDatabase(), nullptr);
  // with no holder a command finds no connection and reads nothing
  CTemplateQuery families(0);
  families.Run();
  EXPECT_TRUE(families.GetTemplates().IsEmpty());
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
  // The raw pointer is taken before the move; finding the same address afterwards proves that the
  // object was handed over and not copied.
  CLabelObject* kept = second->front().get();
  globals->SetClipboard(std::move(second));
  ASSERT_EQ(globals->GetClipboard()->size(), 1u);
  EXPECT_EQ(globals->GetClipboard()->front().get(), kept);
  // The views reach the same clipboard through the program's environment.
  EXPECT_EQ(globals->Clipboard().Get(), globals->GetClipboard());
  EXPECT_TRUE(globals->Clipboard().HasObjects());
  globals->SetClipboard(nullptr);
  EXPECT_EQ(globals->GetClipboard(), nullptr);
  // Leaves an array without objects in the clipboard, so that destroying the singleton has one to
  // free.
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

}  // namespace
}  // namespace zt
