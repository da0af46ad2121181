#include "ui/controls/styled_button.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/wx.h>

#include "platform/framework/shell_launcher.h"
#include "resources/frame_resources.h"
#include "ui/core/text.h"
#include "ui/framework/frame.h"

namespace zt {

namespace {

uint32_t ToRgb(const wxColour& colour) {
  return uint32_t(colour.Red()) | uint32_t(colour.Green()) << 8 | uint32_t(colour.Blue()) << 16;
}

wxColour FromRgb(uint32_t rgb) { return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

wxColour System(wxSystemColour index) { return wxSystemSettings::GetColour(index); }

// Images without their own mask take white as transparent, so the face shows through.
ButtonImage FromBitmap(const wxBitmap& bitmap) {
  ButtonImage image;
  if (!bitmap.IsOk()) return image;
  const wxImage picture = bitmap.ConvertToImage();
  image.width = picture.GetWidth();
  image.height = picture.GetHeight();
  image.pixels.reserve(static_cast<size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const bool clear = picture.HasAlpha() && picture.GetAlpha(x, y) < 128;
      image.pixels.push_back(
          clear ? 0xFFFFFF : ToRgb(wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y))));
    }
  return image;
}

wxBitmap ToBitmap(const ButtonImage& image, const ButtonImage& mask, bool disabled) {
  wxImage picture(image.width, image.height);
  picture.InitAlpha();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.pixels[static_cast<size_t>(y * image.width + x)];
      picture.SetRGB(x, y, p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
      picture.SetAlpha(x, y, mask.pixels[static_cast<size_t>(y * image.width + x)] ? 0 : 255);
    }
  wxBitmap bitmap(picture);
  return disabled ? bitmap.ConvertToDisabled() : bitmap;
}

// Breaks the caption at spaces so that each line fits the width (a single long word stays whole).
wxString WrapWords(wxDC& dc, const wxString& text, int width) {
  wxString result, line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
      result += line + "\n";
      line = word;
    } else {
      line = candidate;
    }
  }
  return result + line;
}

}  // namespace

CStyledButtonWindow::CStyledButtonWindow(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, bool checkButton)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS),
      m_core(ToRgb(System(wxSYS_COLOUR_BTNFACE)), ToRgb(System(wxSYS_COLOUR_BTNTEXT))) {
  SetLabel(caption);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_core.Attach(checkButton ? 0x3 : 0x0);
  m_core.SetRepaint([this] { Refresh(false); });
  Bind(wxEVT_PAINT, &CStyledButtonWindow::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CStyledButtonWindow::OnLeftDown, this);
  // A double click is one more press.
  Bind(wxEVT_LEFT_DCLICK, &CStyledButtonWindow::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CStyledButtonWindow::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CStyledButtonWindow::OnMotion, this);
  Bind(wxEVT_ENTER_WINDOW, &CStyledButtonWindow::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CStyledButtonWindow::OnLeave, this);
  Bind(wxEVT_KILL_FOCUS, &CStyledButtonWindow::OnKillFocus, this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    Refresh(false);
    e.Skip();
  });
  Bind(wxEVT_KEY_UP, &CStyledButtonWindow::OnKey, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
    m_core = CStyledButton(ToRgb(System(wxSYS_COLOUR_BTNFACE)), ToRgb(System(wxSYS_COLOUR_BTNTEXT)));
    m_core.SetRepaint([this] { Refresh(false); });
    Refresh(false);
    e.Skip();
  });
  if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)))
    top->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
      m_core.OnActivate(e.GetActive());
      e.Skip();
    });
}

void CStyledButtonWindow::SetImage(const wxBitmap& image, int32_t generatedOut) {
  m_core.SetImages(FromBitmap(image), std::nullopt, generatedOut, 0xFFFFFF);
  Refresh(false);
}

void CStyledButtonWindow::SetCheck(bool checked) {
  m_core.SetCheck(checked);
  Refresh(false);
}

bool CStyledButtonWindow::Enable(bool enable) {
  const bool hadFocus = HasFocus();
  if (!wxControl::Enable(enable)) return false;
  if (m_core.OnEnable(enable) && hadFocus) Navigate();
  Refresh(false);
  return true;
}

wxSize CStyledButtonWindow::DoGetBestSize() const {
  const ButtonImage* image = const_cast<CStyledButton&>(m_core).Image(0);
  wxSize size = image ? wxSize(image->width + 6, image->height + 6) : wxSize(22, 22);
  if (!GetLabel().empty()) size.x += GetTextExtent(GetLabel()).x + 8;
  return size;
}

void CStyledButtonWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  m_core.BeginDraw(m_core.IsHeld(), HasFocus(), !IsEnabled());
  const wxSize size = GetClientSize();
  ButtonRect item{0, 0, size.x, size.y};
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(FromRgb(m_core.BackgroundColour())));
  dc.DrawRectangle(0, 0, size.x, size.y);

  auto edge = [&](wxSystemColour topLeft, wxSystemColour bottomRight, int inset) {
    const int l = inset, t = inset, r = size.x - 1 - inset, b = size.y - 1 - inset;
    dc.SetPen(wxPen(System(topLeft)));
    dc.DrawLine(l, b, l, t);
    dc.DrawLine(l, t, r, t);
    dc.SetPen(wxPen(System(bottomRight)));
    dc.DrawLine(r, t, r, b);
    dc.DrawLine(r, b, l - 1, b);
  };
  switch (m_core.Border()) {
    case ButtonBorder::raised3d:
      edge(wxSYS_COLOUR_BTNHIGHLIGHT, wxSYS_COLOUR_3DDKSHADOW, 0);
      edge(wxSYS_COLOUR_3DLIGHT, wxSYS_COLOUR_BTNSHADOW, 1);
      break;
    case ButtonBorder::raisedFlat:
      edge(wxSYS_COLOUR_BTNHIGHLIGHT, wxSYS_COLOUR_BTNSHADOW, 0);
      break;
    case ButtonBorder::pressedFrame:
      dc.SetPen(wxPen(System(wxSYS_COLOUR_BTNSHADOW)));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawRectangle(0, 0, size.x, size.y);
      break;
    case ButtonBorder::sunkenFlat:
      edge(wxSYS_COLOUR_BTNSHADOW, wxSYS_COLOUR_BTNHIGHLIGHT, 0);
      break;
    case ButtonBorder::none:
      break;
  }

  const wxString caption = GetLabel();
  ButtonRect captionRect = item;
  if (const ButtonImage* image = m_core.CurrentImage()) {
    const ButtonRect at = m_core.LayoutImage(!caption.empty(), item, captionRect, image->width, image->height);
    dc.DrawBitmap(ToBitmap(*image, *m_core.Mask(m_core.CurrentSlot()), m_core.Disabled()), at.left, at.top, true);
  }
  if (!caption.empty()) {
    const ButtonRect r = m_core.CaptionRect(captionRect);
    const wxRect area(r.left, r.top, r.Width(), r.Height());
    const wxString wrapped = WrapWords(dc, caption, area.width);
    if (m_core.Disabled()) {
      dc.SetTextForeground(System(wxSYS_COLOUR_3DHIGHLIGHT));
      wxRect shadow = area;
      shadow.Offset(1, 1);
      dc.DrawLabel(wrapped, shadow, wxALIGN_CENTRE);
      dc.SetTextForeground(System(wxSYS_COLOUR_3DSHADOW));
    } else {
      dc.SetTextForeground(FromRgb(m_core.TextColour()));
    }
    dc.DrawLabel(wrapped, wxRect(r.left, r.top, r.Width(), r.Height()), wxALIGN_CENTRE);
  }
  if (m_core.DrawsFocusRect()) {
    dc.SetPen(wxPen(System(wxSYS_COLOUR_BTNTEXT), 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(3, 3, size.x - 6, size.y - 6);
  }
}

void CStyledButtonWindow::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  if (!HasCapture()) CaptureMouse();
  m_core.OnLeftDown();
  event.Skip();
}

void CStyledButtonWindow::OnLeftUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  const bool held = m_core.IsHeld();
  m_core.OnLeftUp(false);
  if (held && inside) Click();
  event.Skip();
}

void CStyledButtonWindow::Click() {
  const CStyledButton::ClickAction action = m_core.OnClicked();
  if (action == CStyledButton::ClickAction::openMenu) {
    if (const FrameResource* resource = FindPopupMenu(m_core.DropDownMenu())) {
      m_core.SetMenuShowing(true);
      std::unique_ptr<wxMenu> menu = CreatePopupMenu(*resource);
      if (menu) PopupMenu(menu.get(), 0, GetClientSize().y);
      m_core.SetMenuShowing(false);
    }
  } else if (action == CStyledButton::ClickAction::openLink) {
    ShellLauncher().OpenUri(m_core.LinkTarget());
  }
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  click.SetInt(m_core.GetCheck() ? 1 : 0);
  ProcessWindowEvent(click);
  Refresh(false);
}

void CStyledButtonWindow::OnMotion(wxMouseEvent& event) {
  const bool over = wxRect(GetClientSize()).Contains(event.GetPosition());
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  const bool active = top && top->IsActive();
  m_core.OnMouseMove(over, event.LeftIsDown(), active);
  event.Skip();
}

void CStyledButtonWindow::OnLeave(wxMouseEvent& event) {
  m_core.OnMouseLeave();
  event.Skip();
}

void CStyledButtonWindow::OnKillFocus(wxFocusEvent& event) {
  m_core.OnKillFocus();
  Refresh(false);
  event.Skip();
}

void CStyledButtonWindow::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_SPACE) {
    Click();
    return;
  }
  event.Skip();
}

}  // namespace zt
