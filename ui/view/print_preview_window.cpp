/*
 * Builds the preview panel, a bar of buttons over a scrolled canvas, and swaps it with a view's
 * design canvas. Paging and zooming, by button or key, go through Act, which changes the shared
 * PrintPreviewState, then updates the bar and asks for a repaint. PaintPages takes page bitmaps
 * from that state at a scale worked out from the canvas size. Leaving goes the other way round:
 * the window sends a command to the view, and the shell's ClosePreview detaches the window, shows
 * the canvas again and destroys the window later. View and state are borrowed, so Detach cuts both
 * pointers first.
 */
#include "ui/view/print_preview_window.h"

#include <cairo.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "platform/core/user_messages.h"
#include "platform/graphics/graphics.h"
#include "print/print_preview.h"
#include "resources/button_strip_images.h"
#include "resources/command_ids.h"
#include "ui/app/child_frame.h"
#include "ui/controls/mapped_bitmap_button.h"
#include "ui/core/text.h"
#include "view/label_view.h"
#include "view/print_preview_shell.h"

namespace zt {

namespace {

// Pixels of grey ground left of, between, above and below the sheets.
constexpr int kGap = 8;
// NumPageBitmap() goes straight to the button as a strip picture, so the state's two constants
// have to match the strip ids or the button would show the wrong picture.
static_assert(PrintPreviewState::kOnePageBitmap == kPreviewOnePageStrip &&
              PrintPreviewState::kTwoPagesBitmap == kPreviewTwoPagesStrip);

}  // namespace

// The buttons are children of this panel, so their events travel up to it and are bound here by
// id. UpdateBar comes last because it needs the buttons and the caption to exist.
CPrintPreviewWindow::CPrintPreviewWindow(wxWindow* parent, CLabelView& view, PrintPreviewState& state)
    : wxPanel(parent, wxID_ANY), m_view(&view), m_state(&state) {
  auto* bar = new wxBoxSizer(wxHORIZONTAL);
  auto button = [&](uint32_t id, int32_t bitmap, const char* tip) {
    auto* b = new CMappedBitmapButtonWindow(this, PreviewBarId(id), bitmap);
    b->SetToolTip(tip);
    bar->Add(b, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    return b;
  };
  button(AFX_ID_PREVIEW_PRINT, kPreviewPrintStrip, "Print");
  button(AFX_ID_PREVIEW_NEXT, kPreviewNextStrip, "Next Page");
  button(AFX_ID_PREVIEW_PREV, kPreviewPrevStrip, "Previous Page");
  m_numPages = button(AFX_ID_PREVIEW_NUMPAGE, state.NumPageBitmap(), "One Page / Two Pages");
  button(AFX_ID_PREVIEW_ZOOMIN, kPreviewZoomInStrip, "Zoom In");
  button(AFX_ID_PREVIEW_ZOOMOUT, kPreviewZoomOutStrip, "Zoom Out");
  bar->Add(new wxButton(this, PreviewBarId(AFX_ID_PREVIEW_CLOSE), "&Close"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
  m_caption = new wxStaticText(this, 1300, "Printer :");
  bar->Add(m_caption, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 12);

  m_pages = new wxScrolledCanvas(this, wxID_ANY);
  // The toolkit no longer erases the background itself, so PaintPages has to fill the whole area
  // before it draws.
  m_pages->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_pages->SetScrollRate(16, 16);
  m_pages->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPages(); });
  // The pages take the keys when the preview opens, and show it by a focus frame.
  for (auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
    m_pages->Bind(type, [this](wxFocusEvent& e) {
      // The focus frame is drawn only while the canvas has the focus, so both gaining and losing
      // it need a repaint. Skip lets the toolkit's own focus handling run too.
      m_pages->Refresh();
      e.Skip();
    });
  // The scale depends on the canvas size, so a resize repaints everything and not just the newly
  // uncovered strip.
  m_pages->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    m_pages->Refresh();
    e.Skip();
  });

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(bar, 0, wxEXPAND);
  column->Add(m_pages, 1, wxEXPAND);
  SetSizer(column);

  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act([](PrintPreviewState& s) { s.NextPage(); }); },
      PreviewBarId(AFX_ID_PREVIEW_NEXT));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act([](PrintPreviewState& s) { s.PrevPage(); }); },
      PreviewBarId(AFX_ID_PREVIEW_PREV));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act([](PrintPreviewState& s) { s.ChangeNumPages(); }); },
      PreviewBarId(AFX_ID_PREVIEW_NUMPAGE));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act([](PrintPreviewState& s) { s.ZoomIn(); }); },
      PreviewBarId(AFX_ID_PREVIEW_ZOOMIN));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act([](PrintPreviewState& s) { s.ZoomOut(); }); },
      PreviewBarId(AFX_ID_PREVIEW_ZOOMOUT));
  // Close and Print end the preview through the view, which takes this window away.
  for (uint32_t id : {AFX_ID_PREVIEW_CLOSE, AFX_ID_PREVIEW_PRINT})
    Bind(
        wxEVT_BUTTON,
        [this, id](wxCommandEvent&) {
          // The view is null between Detach and the delayed destruction, when an event can still
          // arrive.
          if (m_view) m_view->OnCmdMsg(id, nullptr);
        },
        PreviewBarId(id));
  // Escape leaves the preview as Close does, wherever in it the focus is; Page Down, Page Up, Home and End page it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // This hook sees a key before the focused child does. Keys that are not skipped stop here, so
    // Page Down turns the sheet and does not also scroll the canvas.
    if (event.HasAnyModifiers() || !m_view) {
      event.Skip();
      return;
    }
    switch (event.GetKeyCode()) {
      case WXK_ESCAPE: m_view->OnCmdMsg(AFX_ID_PREVIEW_CLOSE, nullptr); return;
      case WXK_PAGEDOWN:
      case WXK_NUMPAD_PAGEDOWN: Act([](PrintPreviewState& s) { s.NextPage(); }); return;
      case WXK_PAGEUP:
      case WXK_NUMPAD_PAGEUP: Act([](PrintPreviewState& s) { s.PrevPage(); }); return;
      case WXK_HOME:
      case WXK_NUMPAD_HOME: Act([](PrintPreviewState& s) { s.FirstPage(); }); return;
      case WXK_END:
      case WXK_NUMPAD_END: Act([](PrintPreviewState& s) { s.LastPage(); }); return;
      default: event.Skip();
    }
  });
  UpdateBar();
}

wxWindow* CPrintPreviewWindow::Pages() const { return m_pages; }

// After this the handlers that use the view or state return early, and a late paint leaves just
// the grey ground.
void CPrintPreviewWindow::Detach() {
  m_view = nullptr;
  m_state = nullptr;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Scrolling to
// the origin shows the new page or zoom from its top left corner.
void CPrintPreviewWindow::Act(void (*action)(PrintPreviewState&)) {
  if (!m_state) return;
  action(*m_state);
  m_pages->Scroll(0, 0);
  UpdateBar();
  m_pages->Refresh();
}

void CPrintPreviewWindow::UpdateBar() {
  if (!m_state) return;
  auto enable = [this](uint32_t id, bool on) {
    if (wxWindow* w = FindWindow(PreviewBarId(id))) w->Enable(on);
  };
  enable(AFX_ID_PREVIEW_NEXT, m_state->CanNextPage());
  enable(AFX_ID_PREVIEW_PREV, m_state->CanPrevPage());
  enable(AFX_ID_PREVIEW_NUMPAGE, m_state->CanChangeNumPages());
  enable(AFX_ID_PREVIEW_ZOOMIN, m_state->CanZoomIn());
  enable(AFX_ID_PREVIEW_ZOOMOUT, m_state->CanZoomOut());
  // The picture is loaded again only when the state reports a change.
  if (m_state->UpdateNumPageButton()) {
    m_numPages->LoadBitmaps(m_state->NumPageBitmap());
  }
  m_caption->SetLabel(ToWx(PrintPreviewState::PrinterCaption()));
}

void CPrintPreviewWindow::PaintPages() {
  wxPaintDC dc(m_pages);
  // Shifts the drawing origin by the scroll position, so everything below uses coordinates of the
  // whole scrolled area.
  m_pages->DoPrepareDC(dc);
  dc.SetBackground(wxBrush(wxColour(128, 128, 128)));
  dc.Clear();
  if (!m_state) return;
  const wxSize client = m_pages->GetClientSize();
  const wxSize ppi = dc.GetPPI();
  const double screenDpi = ppi.x > 0 ? ppi.x : 96;
  const double scale = m_state->PixelsPerInch(client.x, client.y, screenDpi);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  // The cast relies on wxWidgets drawing through cairo, where the native context is a cairo_t.
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr) return;
  Graphics graphics(cr, screenDpi, screenDpi);
  int x = kGap, height = 0;
  // Sheets stand side by side. Two of 400 by 500 pixels start at x 8 and 416, and leave a scrolled
  // area 824 wide and 516 high. A missing page ends the row.
  for (int32_t i = 0; i < m_state->PagesShown(); ++i) {
    const Bitmap* page = m_state->Page(m_state->CurrentPage() + i, scale);
    if (!page) break;
    const float w = float(page->GetWidth()), h = float(page->GetHeight());
    // A shadow under the paper.
    graphics.FillRectangle(SolidBrush(Color(64, 64, 64)), float(x + 3), float(kGap + 3), w, h);
    graphics.DrawImage(*page, RectF{float(x), float(kGap), w, h});
    x += int(w) + kGap;
    height = std::max(height, int(h) + 2 * kGap);
  }
  // The sheet sizes are known only once the bitmaps exist, so the scroll range is set here.
  m_pages->SetVirtualSize(x, height);
  if (m_pages->HasFocus()) {
    // The frame has to stay at the edge of the visible part. Scrolled down by 48 pixels, its
    // corner becomes (0, 48) and, after Deflate, (2, 50).
    wxRect frame(m_pages->CalcUnscrolledPosition(wxPoint(0, 0)), client);
    frame.Deflate(2);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SHORT_DASH));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(frame);
  }
  // Not from inside the paint: a message box would paint the pages again under it.
  if (std::string refused = m_state->TakeRefusedData(); !refused.empty())
    CallAfter([refused] { ShowUserMessage(refused, "Print Preview", MB_OK | MB_ICONEXCLAMATION); });
}

namespace {

class WxPrintPreviewShell : public PrintPreviewShell {
 public:
  void ShowRulers(CLabelView& view, bool show) override {
    wxWindow* frame = Frame(view);
    if (!frame) return;
    for (int id : {kHorizontalRulerId, kVerticalRulerId})
      if (wxWindow* ruler = frame->FindWindow(id)) ruler->Show(show);
    // Showing or hiding a ruler does not move its neighbours; the layout gives away or takes back
    // its room.
    frame->Layout();
  }

  // Returns false, with nothing changed, when the view's host is not a window or has no parent.
  bool OpenPreview(CLabelView& view, PrintPreviewState& state) override {
    wxWindow* canvas = Canvas(view);
    wxWindow* frame = Frame(view);
    if (!canvas || !frame) return false;
    auto* window = new CPrintPreviewWindow(frame, view, state);
    if (wxSizer* sizer = canvas->GetContainingSizer()) {
      sizer->Insert(size_t(sizer->GetItemCount()), window, 1, wxEXPAND);
    } else {
      // Without a sizer nothing would place the window, so it takes over the canvas's rectangle.
      window->SetSize(canvas->GetRect());
    }
    // A hidden window gets no room from its sizer, so the canvas is hidden before the layout.
    canvas->Hide();
    m_windows[&view] = window;
    frame->Layout();
    window->Pages()->SetFocus();
    return true;
  }

  // Does nothing for a view without an open preview, so a second call is harmless. The entry
  // leaves the map first, and the window loses its pointers before anything else happens to it.
  void ClosePreview(CLabelView& view) override {
    auto found = m_windows.find(&view);
    if (found == m_windows.end()) return;
    CPrintPreviewWindow* window = found->second;
    m_windows.erase(found);
    window->Detach();
    window->Hide();
    // Taken out of the sizer so that the layout below gives its room back to the canvas.
    if (wxSizer* sizer = window->GetContainingSizer()) sizer->Detach(window);
    if (wxWindow* canvas = Canvas(view)) {
      canvas->Show();
      if (canvas->GetParent()) canvas->GetParent()->Layout();
      canvas->SetFocus();
    }
    // The window may be in the middle of its own button's event.
    window->CallAfter([window] { window->Destroy(); });
  }

 private:
  static wxWindow* Canvas(CLabelView& view) { return dynamic_cast<wxWindow*>(view.GetHost()); }
  static wxWindow* Frame(CLabelView& view) {
    wxWindow* canvas = Canvas(view);
    return canvas ? canvas->GetParent() : nullptr;
  }
  // Open previews by view. The windows belong to their parent frame, not to this map.
  std::map<CLabelView*, CPrintPreviewWindow*> m_windows;
};

}  // namespace

// The shell is registered by address, so it is static and outlives the call; calling again
// registers the same object.
void InstallPrintPreviewShell() {
  static WxPrintPreviewShell shell;
  SetPrintPreviewShell(&shell);
}

}  // namespace zt
