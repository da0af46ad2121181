// The window of the barcode Human Readable page (pages/barcode/barcode_human_readable_page.h).
#pragma once

#include "pages/barcode/barcode_human_readable_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxButton;

namespace zt {

class CBarcodeHumanReadableWindow : public CShapePageWindow {
 public:
  CBarcodeHumanReadableWindow(wxWindow* parent, CBarcodeHumanReadablePS& logic);

  // The "OCR" popup at the pointer; its entry, if one is chosen, goes to the logic.
  void ShowOcrMenu();

 private:
  CBarcodeHumanReadablePS& m_page;
};

}  // namespace zt
