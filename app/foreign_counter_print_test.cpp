// A counter another writer stored counting up to 99999 in one digit goes on printing past 9 after an OK on its
// sheet, as it printed before: 5 labels from 7 read 7 8 9 10 11, never 7 8 9 1 2 with its duplicate numbers.
// The sheet is the designer's; the print is `zentagra -p` of the label as saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "pages/sheet/object_sheet_builder.h"
#include "pages/text/text_text_page.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_sheet.h"
#include "testsupport/file_bytes.h"
#include "testsupport/foreign_corpus.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

// The text of each page, without its blanks.
std::vector<std::string> PageTexts(const testing::LabelPdf& printed) {
  std::vector<std::string> pages(1);
  for (char c : printed.Lines()) {
    if (c == '\f')
      pages.emplace_back();
    else if (c != ' ' && c != '\n')
      pages.back() += c;
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

TEST(ForeignCounterPrint, FiveLabelsFromSevenPrintPastNineAfterAnOkOnItsSheet) {
  const struct {
    const char* name;
    std::function<void(CTextTextPS&)> onTextPage;
  } cases[] = {
      {"every page shown, nothing changed", [](CTextTextPS&) {}},
      {"the text colour changed",
       [](CTextTextPS& page) {
         page.Editor().Buffer().SetSel(0, -1);
         page.m_toolbar.textColour.colorRef = 0x0000C0;
         page.m_toolbar.OnTextColour();
       }},
  };
  InstallObjectSheets();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder temp;
    const std::vector<testing::ForeignCorpusRow> corpus = testing::ForeignCorpus(temp.path());
    const auto counter = std::find_if(corpus.begin(), corpus.end(), [](const testing::ForeignCorpusRow& row) {
      return row.name.starts_with("counter in MS Gothic");
    });
    ASSERT_NE(counter, corpus.end());
    const std::vector<uint8_t> written = testing::WriteForeignLabel(testing::ForeignLabelOf(counter->object));
    testing::WriteFileBytes(temp / "counter.lbx", std::string(written.begin(), written.end()));

    testing::DesignViewFixture f;
    ASSERT_TRUE(f.doc.OnOpenDocument(temp / "counter.lbx"));
    ASSERT_EQ(f.view.State().objects.size(), 1u);
    CScopedDialogRunner<CPropertySheet> window([&](CPropertySheet& sheet) {
      sheet.Open();
      for (int i = 0; i < sheet.Pages().Count(); ++i) EXPECT_TRUE(sheet.Pages().Activate(i));
      auto* text = dynamic_cast<CTextTextPS*>(&sheet.Pages().Page(0));
      EXPECT_NE(text, nullptr);
      if (text) c.onTextPage(*text);
      sheet.PressButton(kSheetOk);
      return sheet.IsEnded() && sheet.ModalResult() == kSheetOk;
    });
    f.view.ShowObjectProperties(f.view.State().objects[0].get());
    ASSERT_TRUE(f.doc.OnSaveDocument(temp / "saved.lbx"));

    const testing::LabelPdf printed = testing::PrintLabelFileToPdf(temp, temp / "saved.lbx", {}, {"-num=5"});
    ASSERT_TRUE(printed.Printed()) << printed.ending.standardError;
    EXPECT_EQ(PageTexts(printed), (std::vector<std::string>{"7", "8", "9", "10", "11"}));
  }
}

}  // namespace
}  // namespace zt
