// The "Insert Symbol" dialog's logic: the characters of a font in a grid (for OCR text only those its character
// set allows, in larger cells); Insert hands back the character, its code, its font and the font's character set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CSymbolDlg {
 public:
  static constexpr int32_t kTemplate = 207;
  static constexpr int32_t kFontComboId = 1160;
  static constexpr int32_t kGridId = 1164;
  static constexpr int32_t kStatusId = 1606;
  static constexpr int32_t kSymbolCharset = 2;

  struct CellFont {
    std::string face;
    int32_t height = 0;
    int32_t charset = 0;
  };

  // The caller's font list and the character set of each name (same index); neither owned, either may be null.
  int32_t SetFonts(const std::vector<std::string>* fontNames, const std::vector<uint8_t>* fontCharsets,
                   const std::string& initialFont);

  bool OnInitDialog();
  // Insert or a double click: false keeps the dialog open (no cell, an empty cell, no font chosen).
  bool OnOK();
  bool DoModal();
  // A font was chosen in the combo: every cell takes it.
  void OnFontChanged();
  // The selected cell moved: the status line shows its code (OCR text only).
  void OnCellSelected();

  // The character set of the first list entry named exactly `name`; 1 when there is none.
  int32_t GetFontCharset(const std::string& name) const;
  // The code a cell stands for; -1 for a cell that shows no character.
  int32_t CodeOfCell(int32_t row, int32_t column) const;
  const std::string& CellText(int32_t row, int32_t column) const;
  // The codes an OCR kind's font allows, in increasing order; empty for other kinds.
  static std::vector<int32_t> AllowedOcrCodes(int32_t ocrKind);

  // Set by the caller before DoModal: 0 for ordinary text, else the text object's OCR kind.
  int32_t m_ocrKind = 0;

  // The grid: size, cell size in pixels, the cells' texts in reading order, and the selected cell (-1 none).
  int32_t m_rows = 0, m_columns = 0;
  int32_t m_cellWidth = 0, m_cellHeight = 0;
  std::vector<std::string> m_cells;
  int32_t m_selectedRow = -1, m_selectedColumn = -1;
  // The cells' font; an empty face leaves the grid's own.
  CellFont m_cellFont;

  // The font combo (sorted) and its selection (-1 none); its text when the initial font is not listed.
  std::vector<std::string> m_fontItems;
  int32_t m_fontSelection = -1;
  std::string m_fontText;
  std::string m_status;

  // Results after Insert.
  std::string m_chosenFont;
  std::string m_chosenCharacter;
  int32_t m_chosenCharset = 0;
  int32_t m_chosenCode = 0;

 private:
  const std::vector<std::string>* m_fontNames = nullptr;
  const std::vector<uint8_t>* m_fontCharsets = nullptr;
  std::string m_initialFont;
  std::vector<int32_t> m_ocrCodes;
};

}  // namespace zt
