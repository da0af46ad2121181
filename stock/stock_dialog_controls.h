// How the logic of a stock dialog reaches its controls by id: the window implements it over its toolkit
// controls, tests over plain values. Writes never raise change notifications; the logic runs its own handler
// where a write is meant to count as a change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class IStockDialogControls {
 public:
  virtual ~IStockDialogControls() = default;

  virtual std::string GetText(int32_t id) = 0;
  virtual void SetText(int32_t id, const std::string& text) = 0;
  virtual void Enable(int32_t id, bool enable) = 0;
  virtual void Show(int32_t id, bool show) = 0;
  virtual void SetFocus(int32_t id) = 0;

  // The selected entry of a drop list, list or tab control; -1 for none.
  virtual int32_t GetSelection(int32_t id) = 0;
  virtual void SetSelection(int32_t id, int32_t index) = 0;
  // The entries of a drop list or list.
  virtual void SetItems(int32_t id, const std::vector<std::string>& items) = 0;
  virtual void InsertItem(int32_t id, int32_t index, const std::string& text) = 0;
  virtual void DeleteItem(int32_t id, int32_t index) = 0;
  virtual int32_t GetItemCount(int32_t id) = 0;
  virtual std::string GetItemText(int32_t id, int32_t index) = 0;

  // A colour button's colour, 0x00BBGGRR.
  virtual uint32_t GetColour(int32_t id) = 0;
  virtual void SetColour(int32_t id, uint32_t colour) = 0;

  // Draws the sheet preview again now.
  virtual void RedrawPreview() = 0;
  // Closes the dialog with IDOK or IDCANCEL.
  virtual void EndDialog(int32_t result) = 0;
};

}  // namespace zt
