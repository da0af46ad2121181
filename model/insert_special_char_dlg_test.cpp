/*
 * Checks which rows the dialog offers for a symbology and which name and code OK hands back,
 * driving the class directly without a window.
 */
#include "model/insert_special_char_dlg.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(InsertSpecialCharDlg, ListsFollowTheSymbology) {
  struct Case {
    const char* name;
    int32_t symbology;
    size_t rows;
    const char *first, *last;
  };
  // The row counts follow from the entry range, both ends included: 0 to 32 gives 33 rows, 0 to 36
  // gives 37, and 1 to 32 gives 32.
  const Case cases[] = {
      {"printer commands: NUL to US and DEL", CInsertSpecialCharDlg::kPrinterCommandList, 33, "NUL", "DEL"},
      {"Code 128 adds FNC1 to FNC4", 2, 37, "NUL", "FNC4"},
      {"HIBC adds FNC1 to FNC4", 29, 37, "NUL", "FNC4"},
      {"Data Matrix starts at SOH", 27, 32, "SOH", "DEL"},
      {"Code 39", 0, 33, "NUL", "DEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CInsertSpecialCharDlg dlg;
    dlg.m_symbology = c.symbology;
    ASSERT_TRUE(dlg.OnInitDialog());
    // Stops the case on a wrong count, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(dlg.m_rows.size(), c.rows);
    EXPECT_EQ(dlg.m_rows.front().abbreviation, c.first);
    EXPECT_EQ(dlg.m_rows.back().abbreviation, c.last);
    EXPECT_EQ(dlg.m_selectedRow, 0);
  }
}

TEST(InsertSpecialCharDlg, InsertGivesTheSelectedEntry) {
  CInsertSpecialCharDlg dlg;
  // This list leaves out NUL, so the preselected row 0 must resolve to table entry 1.
  dlg.m_symbology = 27;
  dlg.OnInitDialog();
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_chosenName, "SOH");
  EXPECT_EQ(dlg.m_chosenCode, 1);

  CInsertSpecialCharDlg code128;
  code128.m_symbology = 2;
  code128.OnInitDialog();
  // Rows 0 to 32 hold NUL to US and DEL, which makes 33 the first function character.
  code128.m_selectedRow = 33;
  code128.OnOK();
  EXPECT_EQ(code128.m_chosenName, "FNC1");
  EXPECT_EQ(code128.m_chosenCode, 0);  // the table's code; the name is what callers insert

  CInsertSpecialCharDlg none;
  none.m_symbology = CInsertSpecialCharDlg::kPrinterCommandList;
  none.OnInitDialog();
  // Undoes the preselection of row 0; OnOK then skips the lookup and the results keep their
  // initial values.
  none.m_selectedRow = -1;
  EXPECT_TRUE(none.OnOK());
  EXPECT_EQ(none.m_chosenName, "");
  EXPECT_EQ(none.m_chosenCode, -1);
}

TEST(InsertSpecialCharDlg, OpensOnTheCode128ListByDefault) {
  CInsertSpecialCharDlg dlg;
  EXPECT_EQ(dlg.m_chosenCode, -1);
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.m_rows.size(), 37u);
  const std::vector<std::string> functions = {dlg.m_rows[33].abbreviation, dlg.m_rows[34].abbreviation,
                                              dlg.m_rows[35].abbreviation, dlg.m_rows[36].abbreviation};
  EXPECT_EQ(functions, (std::vector<std::string>{"FNC1", "FNC2", "FNC3", "FNC4"}));
}

}  // namespace
}  // namespace zt
