// The grid model of the GS1 rows on the barcode Data page: row 0 the header, row 1 the object's single AI
// block, rows 2 and on its further rows. The window (a toolkit grid) shows it and forwards clicks and edits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the grid asks of the Data page.
class IBarcodeDataGridOwner {
 public:
  virtual ~IBarcodeDataGridOwner() = default;
  // Edits one AI row through a builder; 0 after OK, 1 after Cancel.
  virtual int EditAIRow(int row, int column) = 0;
  // Drops the object's rows that the grid no longer shows.
  virtual void TruncateAIRows() = 0;
};

// The grid's window.
class IBarcodeDataGridHost {
 public:
  virtual ~IBarcodeDataGridHost() = default;
  virtual void Repaint() = 0;
  virtual bool HasVerticalScrollBar() const = 0;
  // Width of the toolkit's vertical scroll bar, pixels.
  virtual int ScrollBarWidth() const = 0;
  virtual void MoveWindow(int x, int y, int width, int height) = 0;
};

struct GridRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class CBarcodeDataGrid {
 public:
  static constexpr uint32_t kReadOnly = 0x0001;
  enum class CellType { plain, combo, button };

  struct Cell {
    std::string text;
    uint32_t state = 0;
    CellType type = CellType::plain;
    int image = -1;  // -1 none
  };

  int SetOwnerPage(IBarcodeDataGridOwner* owner);
  void SetHost(IBarcodeDataGridHost* host) { m_host = host; }

  void SetRowCount(int rows);
  int GetRowCount() const { return static_cast<int>(m_cells.size()); }
  void SetColumnCount(int columns);
  int GetColumnCount() const { return m_columns; }
  void SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;
  void SetRowHeight(int row, int height);
  int GetRowHeight(int row) const;
  void SetFixedRowCount(int rows) { m_fixedRows = rows; }
  int GetFixedRowCount() const { return m_fixedRows; }
  void SetItemText(int row, int column, const std::string& text);
  std::string GetItemText(int row, int column) const;
  void SetItemState(int row, int column, uint32_t state);
  uint32_t GetItemState(int row, int column) const;
  void SetCellType(int row, int column, CellType type);
  Cell* GetCell(int row, int column);
  // Appends a row with `heading` in column 0; returns its index.
  int InsertRow(const std::string& heading);
  // Removes a row; the rows below move up.
  void DeleteRow(int row);

  // Start of in-place editing; true when the grid's own editor is to open.
  bool OnEditCell(int row, int column);
  void OnEndEditCell(int row, int column, const std::string& text);
  // End of a left-button press anywhere in the grid.
  void OnLButtonDownDone();
  int OnComboSelection(const std::string& text);
  int OnButtonCellClick(int row, int column);

  void SetRecordedRect(const GridRect& rect) { m_recorded = rect; }
  const GridRect& GetRecordedRect() const { return m_recorded; }
  void FitToScrollBar();
  bool HasVerticalScrollBar() const { return m_host && m_host->HasVerticalScrollBar(); }

  int EditedRow() const { return m_editedRow; }
  int EditedColumn() const { return m_editedColumn; }

 private:
  bool IsCell(int row, int column) const;
  void Repaint();

  IBarcodeDataGridOwner* m_owner = nullptr;
  IBarcodeDataGridHost* m_host = nullptr;
  int m_editedRow = 0;
  int m_editedColumn = 0;
  GridRect m_recorded;
  int m_columns = 0;
  int m_fixedRows = 0;
  std::vector<std::vector<Cell>> m_cells;
  std::vector<int> m_rowHeights;
  std::vector<int> m_columnWidths;
};
