/*
 * Shows a grid of characters in a chosen font and hands back the one picked. OnInitDialog sizes
 * the grid by m_ocrKind and fills the font list and the cells, so the kind and the fonts must be
 * set before it runs. OnFontChanged and OnCellSelected then follow the user, and OnOK puts the
 * result into the m_chosen fields. CodeOfCell ties a grid position to its character code for the
 * cell texts, the status line and the result.
 */
#include "pages/text/symbol_dlg.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/text.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

namespace {

constexpr int32_t kOcrColumns = 8;
constexpr int32_t kPlainColumns = 16;

void AppendRange(std::vector<int32_t>& codes, int32_t first, int32_t last) {
  for (int32_t code = first; code <= last; ++code) codes.push_back(code);
}

}  // namespace

// The codes are ascending and fill the grid row by row, so their order here is their order on
// screen. An unknown kind gives an empty list and so an empty grid.
std::vector<int32_t> CSymbolDlg::AllowedOcrCodes(int32_t ocrKind) {
  std::vector<int32_t> codes;
  switch (ocrKind) {
    case 1:
    case 12:
    case 20:
      AppendRange(codes, 32, 127);
      break;
    case 11:
    case 13:
    case 14:
      AppendRange(codes, 32, 126);
      codes.insert(codes.end(), {163, 165, 168, 196, 197, 198, 209, 214, 216, 220, 223});
      break;
    case 21:
    case 24:
      AppendRange(codes, 32, 126);
      codes.insert(codes.end(), {163, 164, 165, 167, 168, 174, 176, 178, 179, 180, 182, 184,
                                 196, 197, 198, 209, 214, 216, 220, 223, 229, 230, 247, 248});
      // Kind 24 is kind 21 without code 174. That code was inserted just above, so find cannot
      // return end, which erase must not be given.
      if (ocrKind == 24) codes.erase(std::find(codes.begin(), codes.end(), 174));
      break;
    case 23:
      codes = {32, 43};
      AppendRange(codes, 48, 57);
      codes.insert(codes.end(), {60, 62, 67, 69, 78, 83, 84, 88, 90, 124, 164, 167, 182});
      break;
    default:
      break;
  }
  return codes;
}

int32_t CSymbolDlg::SetFonts(const std::vector<std::string>* fontNames, const std::vector<uint8_t>* fontCharsets,
                             const std::string& initialFont) {
  // Only pointers are kept, so the caller's two vectors must stay alive while the dialog uses
  // them.
  m_fontNames = fontNames;
  m_fontCharsets = fontCharsets;
  m_initialFont = initialFont;
  return 0;
}

// Searches the caller's list, because the charsets are matched to it by index; the sorted
// m_fontItems no longer lines up with them. The result is 1 when the font or its charset is not
// found.
int32_t CSymbolDlg::GetFontCharset(const std::string& name) const {
  if (!m_fontNames) return 1;
  for (size_t i = 0; i < m_fontNames->size(); ++i)
    if ((*m_fontNames)[i] == name) return m_fontCharsets && i < m_fontCharsets->size() ? (*m_fontCharsets)[i] : 1;
  return 1;
}

bool CSymbolDlg::OnInitDialog() {
  const bool ocr = m_ocrKind != 0;
  // The rows must hold all codes of a kind. Kind 21 has the most, 95 + 24 = 119, and 16 rows of 8
  // hold 128; kind 23 has 25, and 7 rows hold 56.
  m_rows = ocr && m_ocrKind == 23 ? 7 : 16;
  m_columns = ocr ? kOcrColumns : kPlainColumns;
  m_cellWidth = ocr ? 52 : 26;
  m_cellHeight = ocr ? 46 : 23;

  m_fontItems = m_fontNames ? *m_fontNames : std::vector<std::string>();
  std::sort(m_fontItems.begin(), m_fontItems.end());
  m_fontSelection = -1;
  m_fontText.clear();
  int32_t charset = 0;
  if (!m_initialFont.empty()) {
    const auto found = std::find(m_fontItems.begin(), m_fontItems.end(), m_initialFont);
    if (found == m_fontItems.end()) {
      // A font outside the list is shown by name but not selected, so OnOK refuses until a listed
      // one is chosen.
      m_fontText = m_initialFont;
    } else {
      m_fontSelection = static_cast<int32_t>(found - m_fontItems.begin());
      m_fontText = *found;
      charset = GetFontCharset(m_initialFont);
    }
  }
  m_cellFont = {m_initialFont, ocr ? 32 : 16, charset == kSymbolCharset ? kSymbolCharset : 0};

  m_ocrCodes = ocr ? AllowedOcrCodes(m_ocrKind) : std::vector<int32_t>();
  m_cells.assign(static_cast<size_t>(m_rows * m_columns), std::string());
  for (int32_t i = 0; i < m_rows * m_columns; ++i) {
    const int32_t code = CodeOfCell(i / m_columns, i % m_columns);
    // A cell shows the letter of its code in the font's code page, Windows-1252.
    if (code > 0) AppendCodePoint(m_cells[static_cast<size_t>(i)], Cp1252ToUnicode(static_cast<unsigned char>(code)));
  }
  // Row and column -1 lie outside the grid, where CellText is empty, so OnOK also refuses until a
  // cell is picked.
  m_selectedRow = m_selectedColumn = -1;
  m_status.clear();

  m_chosenFont = m_initialFont;
  m_chosenCharacter.clear();
  m_chosenCharset = 1;
  return true;
}

// Gives -1 where there is no character. Without an OCR kind the index is the code: row 4, column 1
// is 4 * 16 + 1 = 65, the letter A. With one, the index picks from the allowed codes: for kind 1,
// row 1, column 0 is index 8, code 40.
int32_t CSymbolDlg::CodeOfCell(int32_t row, int32_t column) const {
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return -1;
  const int32_t index = row * m_columns + column;
  if (m_ocrKind == 0) return index > 0 && index < 255 ? index : -1;
  return index < static_cast<int32_t>(m_ocrCodes.size()) ? m_ocrCodes[static_cast<size_t>(index)] : -1;
}

const std::string& CSymbolDlg::CellText(int32_t row, int32_t column) const {
  // The function returns a reference, so the empty text must outlive the call.
  static const std::string none;
  if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return none;
  return m_cells[static_cast<size_t>(row * m_columns + column)];
}

void CSymbolDlg::OnFontChanged() {
  if (m_fontSelection < 0 || m_fontSelection >= static_cast<int32_t>(m_fontItems.size())) return;
  const std::string& face = m_fontItems[static_cast<size_t>(m_fontSelection)];
  m_fontText = face;
  const int32_t charset = GetFontCharset(face);
  // OCR cells keep their larger characters.
  m_cellFont = {face, m_ocrKind != 0 ? 32 : 16, charset == kSymbolCharset ? kSymbolCharset : 0};
}

void CSymbolDlg::OnCellSelected() {
  if (m_ocrKind == 0) return;
  // Starts empty, so selecting a cell without a character clears the former status.
  char text[48] = "";
  if (!CellText(m_selectedRow, m_selectedColumn).empty())
    std::snprintf(text, sizeof text, "ASC Decimal Value (%d)", CodeOfCell(m_selectedRow, m_selectedColumn));
  m_status = text;
}

bool CSymbolDlg::OnOK() {
  const std::string& cell = CellText(m_selectedRow, m_selectedColumn);
  // An empty cell stands for no character: nothing to insert.
  if (cell.empty()) return false;
  if (m_fontSelection < 0 || m_fontSelection >= static_cast<int32_t>(m_fontItems.size())) return false;
  // Results are written only after both checks, so a refused OK changes none of them.
  m_chosenCharacter = cell;
  m_chosenFont = m_fontItems[static_cast<size_t>(m_fontSelection)];
  m_chosenCharset = GetFontCharset(m_chosenFont);
  m_chosenCode = CodeOfCell(m_selectedRow, m_selectedColumn);
  return true;
}

bool CSymbolDlg::DoModal() { return RunDialog(*this); }

}  // namespace zt
