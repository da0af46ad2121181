// The widgets of GS1-128's single-row AI entry on the barcode Data page window: the AI box with its "..."
// picker button, the AI digit, the second part, the data check digit and their captions and legend lines,
// placed and shown as the page's layout says (the data box and the other legend lines are the page's own).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "pages/data/barcode_data_page.h"

class wxTextCtrl;
class wxWindow;

namespace zt {

class CMaskedEdit;
class PageBinder;

class CGs1SingleRowEntryControls {
 public:
  // Runs a logic handler as the page window runs those of its other widgets.
  using ChangedFn = std::function<void(const std::function<void()>&)>;

  CGs1SingleRowEntryControls(wxWindow* page, CBarcodeDataPS& logic, PageBinder& binder, ChangedFn changed);

  // After every layout: rectangles, captions, enabled and shown state, the second part's mask.
  void Apply();

  wxWindow* Control(AIEntryControl id) const { return m_controls[static_cast<size_t>(id)]; }

 private:
  CBarcodeDataPS& m_logic;
  std::array<wxWindow*, kAIEntryControlCount> m_controls{};
  CMaskedEdit* m_second = nullptr;
  std::string m_secondMask;
};

}  // namespace zt
