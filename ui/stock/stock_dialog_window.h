// The toolkit side of IStockDialogControls: a dialog that keeps its controls by the logic's ids and answers
// the logic's reads and writes on them. Writes never raise change events.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "stock/stock_dialog_controls.h"

namespace zt {

class Graphics;

class CStockDialogWindow : public wxDialog, public IStockDialogControls {
 public:
  CStockDialogWindow(wxWindow* parent, const wxString& title);

  // The window that shows a control of the logic, or null.
  wxWindow* Control(int32_t id) const;

  std::string GetText(int32_t id) override;
  void SetText(int32_t id, const std::string& text) override;
  void Enable(int32_t id, bool enable) override;
  void Show(int32_t id, bool show) override;
  void SetFocus(int32_t id) override;
  int32_t GetSelection(int32_t id) override;
  void SetSelection(int32_t id, int32_t index) override;
  void SetItems(int32_t id, const std::vector<std::string>& items) override;
  void InsertItem(int32_t id, int32_t index, const std::string& text) override;
  void DeleteItem(int32_t id, int32_t index) override;
  int32_t GetItemCount(int32_t id) override;
  std::string GetItemText(int32_t id, int32_t index) override;
  uint32_t GetColour(int32_t id) override;
  void SetColour(int32_t id, uint32_t colour) override;
  void RedrawPreview() override;
  void EndDialog(int32_t result) override;

 protected:
  // Keeps the control under the logic's id.
  template <class W>
  W* Keep(int32_t id, W* window) {
    m_controls[id] = window;
    return window;
  }
  // The preview panel: painted by draw with the panel's client area (grown by 5 pixels by the drawing).
  wxPanel* MakePreview(wxWindow* parent, const wxSize& size, std::function<void(Graphics&, LabelRect)> draw);
  // Suppresses change events while the logic writes.
  bool Writing() const { return m_writing > 0; }

  std::map<int32_t, wxWindow*> m_controls;
  wxPanel* m_preview = nullptr;
  int m_writing = 0;
};

}  // namespace zt
