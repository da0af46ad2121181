#include "ui/view/label_canvas.h"

#include <cairo.h>
#include <wx/artprov.h>
#include <wx/dnd.h>
#include <wx/graphics.h>
#include <wx/mstream.h>
#include <wx/wx.h>

#include <memory>
#include <span>
#include <string>

#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/win_app.h"
#include "platform/graphics/graphics.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "ui/core/icon_cursor.h"
#include "ui/core/text.h"
#include "ui/framework/frame.h"
#include "view/label_view.h"
#include "view/mouse_tools.h"

namespace zt {
namespace {

// The design view's tracking cursors; wxCURSOR_NONE for its icons.
wxStockCursor StockCursor(int cursorId) {
  switch (cursorId) {
    case cursorArrow:
      return wxCURSOR_ARROW;
    case cursorFourWay:
      return wxCURSOR_SIZING;
    case cursorNorthSouth:
      return wxCURSOR_SIZENS;
    case cursorWestEast:
      return wxCURSOR_SIZEWE;
    case cursorNorthWestSouthEast:
      return wxCURSOR_SIZENWSE;
    case cursorNorthEastSouthWest:
      return wxCURSOR_SIZENESW;
    default:
      return wxCURSOR_NONE;
  }
}

// The icon of a cursor resource id as the program draws it; a cross when there is none.
wxCursor IconCursor(int cursorId) {
  wxCursor cursor;
  return LoadIconCursor(cursorId, cursor) ? cursor : wxCursor(wxCURSOR_CROSS);
}

// Menu images of the commands the toolkit has art for, where the program's own toolbar gave none.
void AddMenuArt(wxMenu& menu) {
  static const struct {
    uint32_t command;
    const char* art;
  } kArt[] = {
      {ID_EDIT_CUT, wxART_CUT},      {ID_EDIT_COPY, wxART_COPY},     {ID_EDIT_PASTE, wxART_PASTE},
      {ID_POPUP_PASTE, wxART_PASTE}, {ID_EDIT_DELETE, wxART_DELETE}, {ID_EDIT_UNDO, wxART_UNDO},
      {ID_EDIT_REDO, wxART_REDO},
  };
  for (size_t position = 0; position < menu.GetMenuItemCount(); ++position) {
    wxMenuItem* item = menu.FindItemByPosition(position);
    if (item->IsSubMenu()) {
      AddMenuArt(*item->GetSubMenu());
      continue;
    }
    if (item->IsSeparator() || item->IsCheckable() || item->GetBitmap().IsOk()) continue;
    for (const auto& art : kArt) {
      if (WxIdFromCommand(art.command) != item->GetId()) continue;
      const wxBitmap bitmap = wxArtProvider::GetBitmap(art.art, wxART_MENU);
      if (!bitmap.IsOk()) break;
      // The toolkit takes an item's image only when the item is put into the menu.
      const bool enabled = item->IsEnabled();
      menu.Remove(item);
      item->SetBitmap(bitmap);
      menu.Insert(position, item);
      item->Enable(enabled);
      break;
    }
  }
}

// Toolbox drags: the drag's text goes to the view as the toolbox wrote it; only copies.
class ToolboxDropTarget : public wxTextDropTarget {
 public:
  explicit ToolboxDropTarget(LabelCanvas& canvas) : m_canvas(canvas) {}

  wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult) override { return m_canvas.View() ? wxDragCopy : wxDragNone; }

  bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override {
    auto* view = dynamic_cast<CLabelView*>(m_canvas.View());
    if (!view) return false;
    const std::string bytes = FromWx(text);
    const std::span<const uint8_t> drag(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (view->OnDragOver(drag) != 1) return false;
    return view->OnDrop(drag, x, y);
  }

 private:
  LabelCanvas& m_canvas;
};

}  // namespace

unsigned MouseFlags(const wxMouseEvent& event) {
  unsigned flags = 0;
  if (event.LeftIsDown()) flags |= 0x1;
  if (event.RightIsDown()) flags |= 0x2;
  if (event.ShiftDown()) flags |= kMouseShift;
  if (event.ControlDown()) flags |= kMouseControl;
  if (event.MiddleIsDown()) flags |= 0x10;
  return flags;
}

LabelCanvas::LabelCanvas(wxWindow* parent, CView& view, std::function<void(std::string_view)> statusText)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS | wxHSCROLL | wxVSCROLL),
      m_view(&view),
      m_statusText(std::move(statusText)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The view draws at its own scroll position: the window is repainted, never shifted.
  EnableScrolling(false, false);
  SetScrollRate(1, 1);
  view.SetHost(this);
  Bind(wxEVT_PAINT, &LabelCanvas::OnPaint, this);
  Bind(wxEVT_SIZE, &LabelCanvas::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    wxWindow::SetFocus();
    MoveTo(e);
    Forward(e, &CView::OnLButtonDown);
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { Forward(e, &CView::OnLButtonUp); });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    MoveTo(e);
    Forward(e, &CView::OnLButtonDblClk);
  });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
    MoveTo(e);
    Forward(e, &CView::OnRButtonDown);
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { MoveTo(e); });
  // X reports no motion when a window appears under a pointer at rest or a dialog above it closes: the view is
  // told of the pointer then, as it is on entering, so that a click there without a move hits what it is on.
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
    MoveTo(e);
    e.Skip();
  });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    m_pointerKnown = false;
    e.Skip();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    if (CLabelView* view = LabelView(); view && view->GetDocument()) view->OnSetFocus();
    e.Skip();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const unsigned key = VirtualKeyFromWx(e.GetKeyCode());
    if (m_view) m_view->OnKeyDown(key, 1, 0);
    if (CLabelView* view = LabelView();
        view && view->GetDocument() && !e.ControlDown() && view->OnSelectionKey(key, e.ShiftDown(), e.AltDown()))
      return;
    if (!RouteAccelerator(e, key)) e.Skip();
  });
  RegisterDropTarget();
}

LabelCanvas::~LabelCanvas() { Detach(); }

void LabelCanvas::Detach() {
  if (m_view) m_view->SetHost(nullptr);
  m_view = nullptr;
}

CLabelView* LabelCanvas::LabelView() const { return dynamic_cast<CLabelView*>(m_view); }

void LabelCanvas::RegisterDropTarget() {
  auto* target = new ToolboxDropTarget(*this);
  SetDropTarget(target);
  m_acceptsDrops = GetDropTarget() == target;
  if (m_acceptsDrops) return;
  // The label stays open without toolbox drops; the other open labels are not lost.
  if (CLabelView* view = LabelView())
    view->ShowMessage("Cannot register drop target", "Error", MB_OK | MB_ICONEXCLAMATION);
}

void LabelCanvas::Invalidate() {
  if (m_syncing) return;
  SyncScrollbars();
  Refresh(false);
}

void LabelCanvas::SetCursor(int cursorId) {
  m_cursorSet = true;
  if (cursorId == m_cursorId) return;
  m_cursorId = cursorId;
  const wxStockCursor stock = StockCursor(cursorId);
  if (stock != wxCURSOR_NONE) {
    wxWindow::SetCursor(wxCursor(stock));
    return;
  }
  auto it = m_iconCursors.find(cursorId);
  if (it == m_iconCursors.end()) it = m_iconCursors.emplace(cursorId, IconCursor(cursorId)).first;
  wxWindow::SetCursor(it->second);
}

void LabelCanvas::SetCapture() {
  if (!HasCapture()) CaptureMouse();
}

void LabelCanvas::ReleaseCapture() {
  if (HasCapture()) ReleaseMouse();
}

void LabelCanvas::SetStatusText(std::string_view text) {
  if (m_statusText) m_statusText(text);
}

void LabelCanvas::GetClientSize(int& width, int& height) const { wxWindow::GetClientSize(&width, &height); }

void LabelCanvas::SetFocus() { wxWindow::SetFocus(); }

uint32_t LabelCanvas::TrackPopup(uint32_t menuId, const std::vector<uint32_t>& greyed, int x, int y) {
  std::unique_ptr<wxMenu> menu = CreateContextMenu(menuId, greyed);
  if (!menu) return 0;
  AddMenuArt(*menu);
  const int chosen = GetPopupMenuSelectionFromUser(*menu, wxPoint(x, y));
  return chosen == wxID_NONE ? 0 : CommandFromWxId(chosen);
}

void LabelCanvas::Post(std::function<void()> call) {
  CallAfter([this, call = std::move(call)] {
    if (m_view) call();
  });
}

void LabelCanvas::SyncScrollbars() {
  CLabelView* view = LabelView();
  if (!view || !view->GetDocument()) return;
  const LabelPoint extent = view->Geometry().scrollExtentPx;
  m_syncing = true;
  if (GetVirtualSize() != wxSize(extent.x, extent.y)) SetVirtualSize(extent.x, extent.y);
  const LabelPoint position = view->ScrollPosition();
  int x = 0, y = 0;
  GetViewStart(&x, &y);
  if (x != position.x || y != position.y) Scroll(position.x, position.y);
  m_syncing = false;
}

void LabelCanvas::SyncScrollPosition() {
  CLabelView* view = LabelView();
  if (!view || !view->GetDocument()) return;
  int x = 0, y = 0;
  GetViewStart(&x, &y);
  const LabelPoint position = view->ScrollPosition();
  if (x == position.x && y == position.y) return;
  m_syncing = true;
  view->SetScrollPosition(x, y);
  m_syncing = false;
}

// The keys of the designer's accelerator table, those without a menu item too (the arrows, the second keys
// of Cut, Copy, Paste and Undo). The window has the key before the menus do; a disabled command is not run.
bool LabelCanvas::RouteAccelerator(const wxKeyEvent& event, unsigned key) {
  const FrameResource* frame = FindFrameResource(IDR_MAINFRAME);
  CWinApp* app = GetCurrentApp();
  if (!frame || !app || key == 0) return false;
  uint8_t modifiers = 0;
  if (event.ShiftDown()) modifiers |= kAccelShift;
  if (event.ControlDown()) modifiers |= kAccelControl;
  if (event.AltDown()) modifiers |= kAccelAlt;
  const Accelerator* accel = FindAccelerator(*frame, modifiers, static_cast<uint16_t>(key));
  if (!accel) return false;
  CCmdUI ui(accel->command);
  if (app->UpdateCommandUI(ui) && ui.m_bEnabled) app->RouteCommand(accel->command);
  return true;
}

void LabelCanvas::MoveTo(wxMouseEvent& event) {
  // A press tells the view where it is even when the pointer has not moved since: what lies under the pointer may
  // have (a zoom chosen by keys), and the view's press takes what the last move found.
  const bool press = event.ButtonDown() || event.ButtonDClick();
  if (!press && m_pointerKnown && event.GetPosition() == m_pointerSeen && event.GetEventType() != wxEVT_MOTION)
    return;
  m_pointerSeen = event.GetPosition();
  m_pointerKnown = true;
  // As the window class's cursor would: a move that the view gives no cursor shows the arrow.
  m_cursorSet = false;
  if (m_view) m_view->OnMouseMove(MouseFlags(event), event.GetX(), event.GetY());
  if (!m_cursorSet) SetCursor(cursorArrow);
  if (event.GetEventType() == wxEVT_MOTION) event.Skip();
}

void LabelCanvas::Forward(wxMouseEvent& event, void (CView::*handler)(unsigned, int, int)) {
  if (m_view) (m_view->*handler)(MouseFlags(event), event.GetX(), event.GetY());
  event.Skip();
}

void LabelCanvas::OnSize(wxSizeEvent& event) {
  if (CLabelView* view = LabelView(); view && view->GetDocument()) {
    int width = 0, height = 0;
    wxWindow::GetClientSize(&width, &height);
    view->OnSize(width, height);
    if (!m_syncing) SyncScrollbars();
  }
  event.Skip();
}

void LabelCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!m_view) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    return;
  }
  SyncScrollPosition();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr) return;
  // Only the update box is drawn: the view paints what the clip leaves.
  const wxRect box = GetUpdateRegion().GetBox();
  cairo_reset_clip(cr);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_clip(cr);
  const wxSize dpi = dc.GetPPI();
  Graphics graphics(cr, dpi.x > 0 ? dpi.x : 96, dpi.y > 0 ? dpi.y : 96);
  m_view->OnDraw(graphics);
}

}  // namespace zt
