// The print preview window: the preview bar (print, next and previous page, one or two pages, zoom in and out,
// Close and the printer's name) over the pages of the job. It takes the place of the design view's canvas in the
// view's frame while the preview lasts.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <cstdint>

class wxStaticText;

namespace zt {

class CLabelView;
class CMappedBitmapButtonWindow;

// The bar's command ids as toolkit window ids (which lie below 0x8000).
inline int PreviewBarId(uint32_t command) { return command >= 0x8000 ? int(command - 0x8000) : int(command); }
class PrintPreviewState;

class CPrintPreviewWindow : public wxPanel {
 public:
  CPrintPreviewWindow(wxWindow* parent, CLabelView& view, PrintPreviewState& state);
  // The preview ended: the window shows nothing more until it is destroyed.
  void Detach();
  // The bar's buttons enabled by the preview's rules, the caption and the page-count picture.
  void UpdateBar();
  wxWindow* Pages() const;

 private:
  void Act(void (*action)(PrintPreviewState&));
  void PaintPages();

  CLabelView* m_view;
  PrintPreviewState* m_state;
  wxScrolledCanvas* m_pages = nullptr;
  CMappedBitmapButtonWindow* m_numPages = nullptr;
  wxStaticText* m_caption = nullptr;
};

// Makes the window shell of the print preview the process's (rulers, canvas swap).
void InstallPrintPreviewShell();

}  // namespace zt
