// The "Initialize Prompt Variables" dialog's logic: one grid row per prompt variable of the label, the answers
// stored per label (or per group of identical copies), either for every label before the job prints or for one
// label while it prints. The window (ui/) shows the rows and texts and calls the handlers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "model/label_stock_template.h"

namespace zt {

class PrintJobView;
struct CPrintInfo;
class CLabelObject;

class PromptTimeDlg {
 public:
  // Controls of the window.
  static constexpr int32_t kGrid = 1164, kOk = 1, kCancel = 2, kHeading = 1258, kPageInfo = 1251, kLabelInfo = 1252,
                           kCurrentPageHidden = 1255, kCurrentLabel = 1256, kPosition = 1257, kCurrentPage = 1259,
                           kPicture = 1248, kPrevLabel = 1253, kStop = 1091, kUseDataForAll = 1254;

  struct Row {
    std::string name, value;
    // An image prompt: its value is a path that the row's button chooses.
    bool image = false;
  };

  void Attach(PrintJobView* view, CPrintInfo* info);

  // Set before the dialog runs.
  int32_t m_perLabel = 0;
  int32_t m_sequence = 1;
  int32_t m_reverseOrder = 0;

  void OnInitDialog();
  // Button 1: true ends the dialog with OK.
  bool OnOK();
  void OnPrevLabel();
  void OnUseDataForAll(bool checked);
  // Cancel asks first; true ends the dialog with Cancel.
  bool OnCancel();

  // The grid: row 0 is the header; the window edits the values of the rows.
  const std::vector<std::string>& Header() const { return m_header; }
  std::vector<Row>& Rows() { return m_rows; }
  const std::vector<Row>& Rows() const { return m_rows; }
  // A third column of image buttons when some prompt is an image.
  bool HasImageColumn() const { return m_imagePrompts; }

  // The texts of the window by control id ("" for none), the caption of button 1 and the title.
  std::string Text(int32_t control) const;
  bool IsShown(int32_t control) const;
  const std::string& OkCaption() const { return m_okCaption; }
  const std::string& Title() const { return m_title; }
  bool UseDataForAll() const { return m_useDataForAll; }

  int32_t Current() const { return m_current; }
  // The cell the sheet picture marks (1-based, in printing order), the sheet and the print options it uses.
  int32_t PictureCell() const;
  CLabelStockTemplate SheetTemplate() const;
  // The view's print options for the picture: one label at PictureCell().
  LabelPrintOptions PictureOptions() const;
  // Raised whenever the picture or the values changed; the window clears it after repainting.
  bool m_repaint = false;
  // Raised when the focus should go to the grid's first value cell.
  bool m_focusGrid = false;

  int32_t GetCopies() const;
  // 1 without cells (first and last unchanged), else 0.
  int32_t GetLabelRange(int32_t* first, int32_t* last) const;
  void UpdatePrintStatus();
  void StoreAnswers(int32_t position, int32_t first);
  void LoadAnswers(int32_t position, int32_t first);
  static bool IsFirstPromptOfName(const std::vector<const CLabelObject*>& objects, size_t index);

 private:
  int32_t Cells() const;
  int32_t StartOf() const;
  int32_t LastIndex(int32_t first, int32_t last) const;

  PrintJobView* m_view = nullptr;
  CPrintInfo* m_info = nullptr;
  int32_t m_current = 1, m_page = 1, m_position = 1;
  bool m_imagePrompts = false;
  bool m_useDataForAll = false;
  std::vector<std::string> m_header;
  std::vector<Row> m_rows;
  std::string m_okCaption = "Next Label", m_title = "Initialize Prompt Variables";
  std::map<int32_t, std::string> m_texts;
  std::map<int32_t, bool> m_hidden;
};

}  // namespace zt
