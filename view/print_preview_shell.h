// What the window shell does for the print preview of a design view: the rulers of the view's frame, and the
// preview window that takes the place of the view's canvas. Without a shell (no display) there is no preview.
#pragma once

namespace zt {

class CLabelView;
class PrintPreviewState;

class PrintPreviewShell {
 public:
  virtual ~PrintPreviewShell() = default;
  virtual void ShowRulers(CLabelView& view, bool show) = 0;
  // Shows the preview of state in the view's frame; false when it cannot.
  virtual bool OpenPreview(CLabelView& view, PrintPreviewState& state) = 0;
  // Takes the preview window away (later, when it is in the middle of an event) and shows the canvas again.
  virtual void ClosePreview(CLabelView& view) = 0;
};

// The shell of the process (null: none); SetPrintPreviewShell returns the one it replaces.
PrintPreviewShell* CurrentPrintPreviewShell();
PrintPreviewShell* SetPrintPreviewShell(PrintPreviewShell* shell);

}  // namespace zt
