// The window of a design view: it paints the view, scrolls over the view's scroll extent, forwards mouse,
// keys and toolbox drops to it, and shows its menus, cursors and status text.
#pragma once

#include <wx/cursor.h>
#include <wx/scrolwin.h>

#include <functional>
#include <map>

#include "platform/framework/view.h"

namespace zt {

class CLabelView;

class LabelCanvas : public wxScrolledCanvas, public IViewHost {
 public:
  // statusText shows the view's status text (the pointer position).
  LabelCanvas(wxWindow* parent, CView& view, std::function<void(std::string_view)> statusText);
  ~LabelCanvas() override;

  CView* View() const { return m_view; }
  // The view goes before the window: the window lets go of it and shows nothing more.
  void Detach();
  // Whether toolbox drops reach the view.
  bool AcceptsDrops() const { return m_acceptsDrops; }

  void Invalidate() override;
  void SetCursor(int cursorId) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void SetStatusText(std::string_view text) override;
  void GetClientSize(int& width, int& height) const override;
  using wxScrolledCanvas::GetClientSize;
  void SetFocus() override;
  uint32_t TrackPopup(uint32_t menuId, const std::vector<uint32_t>& greyed, int x, int y) override;
  void Post(std::function<void()> call) override;

 private:
  CLabelView* LabelView() const;
  void RegisterDropTarget();
  void SyncScrollbars();
  void SyncScrollPosition();
  bool RouteAccelerator(const wxKeyEvent& event, unsigned key);
  // Tells the view where the pointer is (a mouse move) unless it was told already.
  void MoveTo(wxMouseEvent& event);
  void Forward(wxMouseEvent& event, void (CView::*handler)(unsigned, int, int));
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  CView* m_view;
  std::function<void(std::string_view)> m_statusText;
  // The icon cursors made so far, by resource id.
  std::map<int, wxCursor> m_iconCursors;
  int m_cursorId = -1;
  bool m_cursorSet = false;
  // Where the view was last told the pointer is; a press elsewhere is told as a move first.
  wxPoint m_pointerSeen{-1, -1};
  bool m_pointerKnown = false;
  bool m_acceptsDrops = false;
  bool m_syncing = false;
};

// Mouse flags of the view (buttons, Shift, Ctrl) of a toolkit mouse event.
unsigned MouseFlags(const wxMouseEvent& event);

}  // namespace zt
