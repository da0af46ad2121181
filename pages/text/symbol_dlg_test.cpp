/*
 * Drives the symbol dialog's logic with no window: each test opens a dialog on the same four
 * fonts, moves the selection by writing the public fields, calls the handler the user's action
 * would trigger, and reads the results back from the fields. Ordinary text is checked on its 16 by
 * 16 grid, where a cell's code is row * 16 + column. OCR kinds are checked on 8 columns, where a
 * cell's index points into that kind's list of allowed codes. The handlers act on the fields as
 * they stand, so row, column or font selection has to be set before the call.
 */
#include "pages/text/symbol_dlg.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/text.h"

namespace zt {
namespace {

// Not in alphabetical order, so an index here differs from one in the sorted combo: Verdana is 0
// here and 3 there. The dialog keeps pointers to this list and the next, which must therefore
// outlive it.
const std::vector<std::string> kFonts = {"Verdana", "Symbol", "Arial", "OCRB"};
const std::vector<uint8_t> kCharsets = {0, 2, 0, 0};

// The kind is set before OnInitDialog, since the grid's size and the codes in its cells depend on
// it.
CSymbolDlg Opened(int32_t ocrKind, const std::string& initial = "Arial") {
  CSymbolDlg dlg;
  dlg.SetFonts(&kFonts, &kCharsets, initial);
  dlg.m_ocrKind = ocrKind;
  dlg.OnInitDialog();
  return dlg;
}

TEST(SymbolDlg, OrdinaryGridPicksTheCodeOfTheCell) {
  CSymbolDlg dlg = Opened(0);
  EXPECT_EQ(dlg.m_rows, 16);
  EXPECT_EQ(dlg.m_columns, 16);
  EXPECT_EQ(dlg.m_cellWidth, 26);
  EXPECT_EQ(dlg.m_cellHeight, 23);
  EXPECT_EQ(dlg.m_cellFont.height, 16);
  EXPECT_EQ(dlg.m_fontItems, (std::vector<std::string>{"Arial", "OCRB", "Symbol", "Verdana"}));
  EXPECT_EQ(dlg.m_fontItems[size_t(dlg.m_fontSelection)], "Arial");
  EXPECT_EQ(dlg.CellText(0, 0), "");    // code 0
  EXPECT_EQ(dlg.CellText(15, 15), "");  // code 255
  // 14 * 16 + 9 = 233.
  EXPECT_EQ(dlg.CellText(14, 9), "\u00E9");  // code 233 in Windows-1252

  // Row 4, column 1 is 4 * 16 + 1 = 65, the letter A.
  dlg.m_selectedRow = 4;
  dlg.m_selectedColumn = 1;
  dlg.OnCellSelected();
  EXPECT_EQ(dlg.m_status, "");  // ordinary text has no status line
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_chosenCharacter, "A");
  EXPECT_EQ(dlg.m_chosenCode, 65);
  EXPECT_EQ(dlg.m_chosenFont, "Arial");
  EXPECT_EQ(dlg.m_chosenCharset, 0);
}

TEST(SymbolDlg, CellsThatShowNothingOrNoFontKeepTheDialogOpen) {
  struct Case {
    const char* name;
    int32_t ocrKind;
    std::string initial;
    int32_t row, column;
  } cases[] = {
      {"code 0", 0, "Arial", 0, 0},      {"code 255", 0, "Arial", 15, 15},
      {"no cell", 0, "Arial", -1, -1},   {"past the end of an OCR list", 23, "OCRB", 6, 7},
      {"no font selected", 0, "", 4, 1}, {"a font that is not listed", 0, "Missing", 4, 1},
  };
  // In the OCR case row 6, column 7 is index 55, inside the grid but beyond the 25 codes of kind
  // 23.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSymbolDlg dlg = Opened(c.ocrKind, c.initial);
    dlg.m_selectedRow = c.row;
    dlg.m_selectedColumn = c.column;
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(dlg.m_chosenCharacter, "");
  }
  CSymbolDlg missing = Opened(0, "Missing");
  EXPECT_EQ(missing.m_fontSelection, -1);
  EXPECT_EQ(missing.m_fontText, "Missing");
}

TEST(SymbolDlg, SymbolFaceGivesCharacterSet2) {
  CSymbolDlg dlg = Opened(0, "Symbol");
  EXPECT_EQ(dlg.m_cellFont.charset, 2);
  // 6 * 16 + 1 = 97.
  dlg.m_selectedRow = 6;
  dlg.m_selectedColumn = 1;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_chosenCharset, 2);
  EXPECT_EQ(dlg.m_chosenCode, 97);

  // Choosing another font takes its set for the cells and the result.
  dlg.m_fontSelection = 3;  // "Verdana"
  // Writing the selection alone changes no cell; this call carries the new face and its character
  // set over to the cell font.
  dlg.OnFontChanged();
  EXPECT_EQ(dlg.m_cellFont.face, "Verdana");
  EXPECT_EQ(dlg.m_cellFont.charset, 0);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_chosenFont, "Verdana");
  EXPECT_EQ(dlg.m_chosenCharset, 0);
  EXPECT_EQ(dlg.GetFontCharset("nothing"), 1);
}

TEST(SymbolDlg, OcrCellsFollowEachKindsCodes) {
  std::vector<int32_t> kind21Extras = {163, 164, 165, 167, 168, 174, 176, 178, 179, 180, 182, 184,
                                       196, 197, 198, 209, 214, 216, 220, 223, 229, 230, 247, 248};
  std::vector<int32_t> kind24Extras = kind21Extras;
  // Entry 5 is 174, the one extra code kind 21 has and kind 24 lacks.
  kind24Extras.erase(kind24Extras.begin() + 5);
  struct Case {
    int32_t kind;
    int32_t lastOrdinary;
    std::vector<int32_t> extras;
  } cases[] = {
      {1, 127, {}},
      {12, 127, {}},
      {20, 127, {}},
      {11, 126, {163, 165, 168, 196, 197, 198, 209, 214, 216, 220, 223}},
      {13, 126, {163, 165, 168, 196, 197, 198, 209, 214, 216, 220, 223}},
      {14, 126, {163, 165, 168, 196, 197, 198, 209, 214, 216, 220, 223}},
      {21, 126, kind21Extras},
      {24, 126, kind24Extras},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CSymbolDlg dlg = Opened(c.kind, "OCRB");
    EXPECT_EQ(dlg.m_rows, 16);
    EXPECT_EQ(dlg.m_columns, 8);
    EXPECT_EQ(dlg.m_cellWidth, 52);
    EXPECT_EQ(dlg.m_cellHeight, 46);
    EXPECT_EQ(dlg.m_cellFont.height, 32);
    std::vector<int32_t> expected;
    // Ending at 126 gives 95 codes, so the extras start at index 95; ending at 127 gives 96.
    for (int32_t code = 32; code <= c.lastOrdinary; ++code) expected.push_back(code);
    expected.insert(expected.end(), c.extras.begin(), c.extras.end());
    std::vector<int32_t> shown;
    // Walks all 128 cells in reading order. Kind 21 fills 95 + 24 = 119 of them, and the last 9
    // must report a negative code and an empty text.
    for (int32_t i = 0; i < dlg.m_rows * dlg.m_columns; ++i) {
      const int32_t code = dlg.CodeOfCell(i / 8, i % 8);
      if (code < 0) {
        EXPECT_EQ(dlg.CellText(i / 8, i % 8), "");
        continue;
      }
      EXPECT_EQ(dlg.CellText(i / 8, i % 8), Cp1252ToUtf8(std::string(1, char(code))));
      shown.push_back(code);
    }
    EXPECT_EQ(shown, expected);
  }
}

TEST(SymbolDlg, OcrCodesOfNamedCells) {
  struct Case {
    int32_t kind, index, code;
  } cases[] = {{23, 0, 32}, {23, 16, 78}, {23, 24, 182}, {21, 95, 163}, {21, 118, 248}, {1, 0, 32}, {12, 95, 127}};
  // Index 118 of kind 21, for example, is row 14, column 6: the last of its 24 extras, code 248.
  for (const Case& c : cases) {
    CSymbolDlg dlg = Opened(c.kind, "OCRB");
    dlg.m_selectedRow = c.index / 8;
    dlg.m_selectedColumn = c.index % 8;
    dlg.OnCellSelected();
    EXPECT_EQ(dlg.m_status, "ASC Decimal Value (" + std::to_string(c.code) + ")") << c.kind << " " << c.index;
    ASSERT_TRUE(dlg.OnOK()) << c.kind << " " << c.index;
    EXPECT_EQ(dlg.m_chosenCode, c.code);
  }
  CSymbolDlg kind23 = Opened(23, "OCRB");
  // The 25 codes end at row 3, column 0, yet the grid has 7 rows, so a user can select cells that
  // hold nothing.
  EXPECT_EQ(kind23.m_rows, 7);
  EXPECT_EQ(CSymbolDlg::AllowedOcrCodes(23).size(), 25u);
  kind23.m_selectedRow = 3;
  kind23.m_selectedColumn = 1;  // index 25: past the list
  kind23.OnCellSelected();
  EXPECT_EQ(kind23.m_status, "");
}

}  // namespace
}  // namespace zt
