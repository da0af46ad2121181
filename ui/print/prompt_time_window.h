// The "Initialize Prompt Variables" window over PromptTimeDlg: the grid of prompt values (with a folder button
// for image paths), the print status and the sheet picture marking the label being asked for.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

class wxButton;
class wxCheckBox;
class wxGrid;
class wxWindow;

namespace zt {

class PromptTimeDlg;

class CPromptTimeWindow : public wxDialog {
 public:
  static constexpr int kImageColumn = 2;
  CPromptTimeWindow(wxWindow* parent, PromptTimeDlg& logic);
  // The image row's button: a file chooser for the path in the value cell.
  void BrowseImagePath(int row);

 private:
  void ShowLogic();
  void GridToLogic();
  void PaintPicture();

  PromptTimeDlg& m_logic;
  wxFont m_dialogFont, m_gridFont, m_valueFont;
  wxGrid* m_grid = nullptr;
  wxWindow* m_picture = nullptr;
  wxCheckBox* m_useForAll = nullptr;
  wxButton* m_ok = nullptr;
  wxButton* m_prev = nullptr;
};

bool RunPromptTimeDialog(PromptTimeDlg& logic);

}  // namespace zt
