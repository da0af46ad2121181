#include "ui/app/splash_window.h"

#include <wx/evtloop.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <chrono>

#include "ui/core/text.h"

namespace zt {
namespace {

class CSplashFrame : public wxFrame {
 public:
  explicit CSplashFrame(const wxBitmap& bitmap)
      : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, bitmap.GetSize(),
                wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP),
        m_bitmap(bitmap) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetClientSize(bitmap.GetSize());
    CentreOnScreen();
    Bind(wxEVT_PAINT, &CSplashFrame::OnPaint, this);
    Bind(wxEVT_CLOSE_WINDOW, &CSplashFrame::OnClose, this);
    Bind(wxEVT_LEFT_DOWN, &CSplashFrame::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSplashFrame::OnMotion, this);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { EndDrag(); });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_dragging = false; });
  }

  // Shows the window and lets the toolkit paint it, for at most two seconds.
  void ShowPainted() {
    Show();
    // Shown without children, the toolkit shrinks the window to nothing: give it the bitmap's size again.
    SetClientSize(m_bitmap.GetSize());
    CentreOnScreen();
    Raise();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!m_painted && std::chrono::steady_clock::now() < until) {
      // Only drawing and window events: no input, so nothing of the program runs meanwhile.
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
      } else {
        wxGUIEventLoop temporary;
        temporary.YieldFor(wxEVT_CATEGORY_UI);
      }
      if (!m_painted) wxMilliSleep(5);
    }
    Update();
  }

  void HideForGood() {
    EndDrag();
    m_hideRequested = true;
    Hide();
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0);
    m_painted = true;
  }

  // Nobody closes the splash but start-up, by hiding it.
  void OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && !m_hideRequested) {
      event.Veto();
      return;
    }
    HideForGood();
  }

  void OnLeftDown(wxMouseEvent& event) {
    m_grab = ClientToScreen(event.GetPosition()) - GetPosition();
    m_dragging = true;
    if (!HasCapture()) CaptureMouse();
  }

  void OnMotion(wxMouseEvent& event) {
    if (!m_dragging || !event.LeftIsDown()) return;
    Move(ClientToScreen(event.GetPosition()) - m_grab);
  }

  void EndDrag() {
    m_dragging = false;
    if (HasCapture()) ReleaseMouse();
  }

  wxBitmap m_bitmap;
  bool m_painted = false;
  bool m_hideRequested = false;
  bool m_dragging = false;
  wxPoint m_grab;
};

class CWxSplash : public ISplashWindow {
 public:
  explicit CWxSplash(CSplashFrame* frame) : m_frame(frame) {}
  ~CWxSplash() override {
    if (!m_frame) return;
    m_frame->HideForGood();
    m_frame->Destroy();
  }
  void Hide() override {
    if (m_frame) m_frame->HideForGood();
  }
  bool IsShown() const override { return m_frame && m_frame->IsShown(); }
  wxFrame* Frame() const { return m_frame.get(); }

 private:
  // The toolkit deletes its windows when it ends, perhaps before this goes.
  wxWeakRef<CSplashFrame> m_frame;
};

}  // namespace

std::unique_ptr<ISplashWindow> CreateWxSplashWindow(const std::string& bitmapFile) {
  wxLogNull quiet;
  wxBitmap bitmap;
  if (!bitmap.LoadFile(ToWx(bitmapFile), wxBITMAP_TYPE_BMP) || !bitmap.IsOk() || bitmap.GetWidth() < 1 ||
      bitmap.GetHeight() < 1)
    return std::make_unique<CWxSplash>(nullptr);
  auto* frame = new CSplashFrame(bitmap);
  frame->ShowPainted();
  return std::make_unique<CWxSplash>(frame);
}

wxFrame* SplashFrameOf(ISplashWindow& splash) {
  auto* wx = dynamic_cast<CWxSplash*>(&splash);
  return wx ? wx->Frame() : nullptr;
}

}  // namespace zt
