/*
 * Draws a button and passes its input to the core, which keeps the state and decides border,
 * image, layout and click action. OnPaint first gives the core the current state with BeginDraw,
 * then paints the face, the border, the image, the caption and the focus rectangle in that order,
 * each over the one before. A transparent button takes its face from a picture of the parent,
 * which the core keeps as pixels and m_face holds as a drawable bitmap. Mouse release and Space
 * both end in Click, which opens a menu or link if the core says so and then sends wxEVT_BUTTON.
 * One timer and one reused popup serve the tooltip.
 */
#include "ui/controls/styled_button.h"

#include <gtk/gtk.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/wx.h>

#include "platform/framework/shell_launcher.h"
#include "resources/frame_resources.h"
#include "resources/strings.h"
#include "ui/controls/tip_popup.h"
#include "ui/core/icon_cursor.h"
#include "ui/core/text.h"
#include "ui/framework/frame.h"

namespace zt {

wxDEFINE_EVENT(EVT_STYLED_BUTTON_MENU, wxCommandEvent);

namespace {

// The tip pops up after the pointer rested this long on the button.
constexpr int kTooltipDelayMs = 500;

// True while a transparent button has its parent draw into a picture: buttons then draw nothing, so that the
// picture shows only what lies under them.
bool g_capturingParent = false;

// Packs a colour with red in the lowest byte, the pixel order of every ButtonImage here. Red 255,
// green 128, blue 0 gives 0x0080FF. FromRgb is the inverse.
uint32_t ToRgb(const wxColour& colour) {
  return uint32_t(colour.Red()) | uint32_t(colour.Green()) << 8 | uint32_t(colour.Blue()) << 16;
}

wxColour FromRgb(uint32_t rgb) { return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

wxColour System(wxSystemColour index) { return wxSystemSettings::GetColour(index); }

// Images without their own mask take white as transparent, so the face shows through.
ButtonImage FromBitmap(const wxBitmap& bitmap) {
  ButtonImage image;
  // A bitmap that is not valid gives a default ButtonImage without pixels.
  if (!bitmap.IsOk()) return image;
  const wxImage picture = bitmap.ConvertToImage();
  image.width = picture.GetWidth();
  image.height = picture.GetHeight();
  image.pixels.reserve(static_cast<size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // ButtonImage has no alpha channel, so alpha is cut in two: 127 and below becomes white, the
      // value SetImage also passes to the core, while 128 and above keeps the pixel's own colour.
      const bool clear = picture.HasAlpha() && picture.GetAlpha(x, y) < 128;
      image.pixels.push_back(
          clear ? 0xFFFFFF : ToRgb(wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y))));
    }
  return image;
}

// Joins an image and its mask into a bitmap with alpha: a nonzero mask pixel is transparent, zero
// is opaque. Both are indexed row by row by the image's width, so in an image 16 wide pixel (3, 2)
// is number 35, and the mask must have at least as many pixels as the image.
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

// The pixels of a picture as they are (no transparency).
ButtonImage FromPicture(const wxImage& picture) {
  ButtonImage image{picture.GetWidth(), picture.GetHeight(), {}};
  image.pixels.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  // wxImage stores three bytes a pixel with no padding between rows, so one running pointer covers
  // the whole picture.
  const unsigned char* rgb = picture.GetData();
  for (int i = 0; i < image.width * image.height; ++i, rgb += 3)
    image.pixels.push_back(uint32_t(rgb[0]) | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]) << 16);
  return image;
}

}  // namespace

CStyledButtonWindow::CStyledButtonWindow(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, bool checkButton)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS),
      m_core(ToRgb(System(wxSYS_COLOUR_BTNFACE)), ToRgb(System(wxSYS_COLOUR_BTNTEXT))) {
  SetLabel(caption);
  // Needed by wxAutoBufferedPaintDC; OnPaint covers the whole area itself, which is why the
  // repaints here pass false for erasing.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_core.Attach(checkButton ? 0x3 : 0x0);
  // Lets the core ask for a repaint when its own state changes, without knowing the window.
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
  // New system colours give new default state colours and a new picture of the parent; the images, check
  // state and options stay.
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
    m_core.OnSysColorChange(ToRgb(System(wxSYS_COLOUR_BTNFACE)), ToRgb(System(wxSYS_COLOUR_BTNTEXT)));
    // With m_face gone, the next PaintFace builds it again, from the core's background if there is
    // one and otherwise from the parent.
    m_face = wxNullBitmap;
    Refresh(false);
    e.Skip();
  });
  m_tipTimer.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    // Checked again because things can change during the delay: the tip may have been switched off
    // or the pointer may have gone elsewhere.
    if (!m_core.TooltipShows() || !GetScreenRect().Contains(wxGetMousePosition())) return;
    // The popup is made on first need; later HideTooltip only hides it and it is used again.
    if (!m_tip) m_tip = new CTipPopup(this);
    const CStyledButton::Tooltip& tip = m_core.GetTooltip();
    const wxPoint pointer = wxGetMousePosition();
    m_tip->ShowTip(ToWx(tip.text), tip.balloon, tip.maxWidth, wxPoint(pointer.x, pointer.y + 18));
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

void CStyledButtonWindow::SetTooltipText(const wxString& text, bool activate) {
  // The core takes the text; the popup gets it the next time the timer shows the tip.
  m_core.SetTooltipText(FromWx(text).c_str(), activate);
  if (!m_core.TooltipShows()) HideTooltip();
}

void CStyledButtonWindow::SetTooltipText(uint32_t stringId, bool activate) {
  const std::string text = LoadProgramString(stringId);
  if (!text.empty()) SetTooltipText(ToWx(text), activate);
}

CTipPopup* CStyledButtonWindow::ShownTooltip() const { return m_tip && m_tip->IsShown() ? m_tip : nullptr; }

void CStyledButtonWindow::HideTooltip() {
  // Without stopping the timer, a tip still waiting would appear after the hiding.
  m_tipTimer.Stop();
  if (m_tip) m_tip->Hide();
}

int32_t CStyledButtonWindow::SetButtonCursor(uint32_t cursorId) {
  wxCursor cursor;
  // Id 0 loads nothing. The core hears both the id and whether loading worked, and its answer
  // decides between this cursor and the standard one.
  const bool loaded = cursorId != 0 && LoadIconCursor(static_cast<int>(cursorId), cursor);
  const int32_t result = m_core.SetButtonCursor(cursorId, loaded);
  SetCursor(m_core.ButtonCursor() ? cursor : wxNullCursor);
  return result;
}

void CStyledButtonWindow::SetTransparent() {
  m_core.SetTransparent();
  m_face = wxNullBitmap;
}

// Takes the button's background from a picture the caller has drawn. Only the part under the
// button is converted, and the button's rectangle is then expressed relative to that part. m_face
// changes only if the core accepts the picture.
int32_t CStyledButtonWindow::CaptureBackground(wxDC* parentDC) {
  auto* memory = wxDynamicCast(parentDC, wxMemoryDC);
  if (!memory || !memory->GetSelectedBitmap().IsOk()) return buttonBadParam;
  const wxBitmap& picture = memory->GetSelectedBitmap();
  const wxRect under(GetPosition(), GetSize());
  // The button may reach beyond the picture, and GetSubBitmap needs a rectangle that lies within
  // it.
  const wxRect area = under.Intersect(wxRect(picture.GetSize()));
  const ButtonImage part = area.IsEmpty() ? ButtonImage{} : FromPicture(picture.GetSubBitmap(area).ConvertToImage());
  const wxPoint origin = area.IsEmpty() ? under.GetPosition() : area.GetPosition();
  // For a button at (-5, 10) of size 40 x 20 over a picture of 200 x 100, the part is 35 x 20 from
  // (0, 10) and the rectangle passed is -5, 0, 35, 20. The + 1 is there because wxRect::GetRight
  // and GetBottom name the last pixel inside, while ButtonRect's right and bottom lie one past it.
  const int32_t result =
      m_core.CaptureBackground(&part, ButtonRect{under.x - origin.x, under.y - origin.y,
                                                 under.GetRight() + 1 - origin.x, under.GetBottom() + 1 - origin.y});
  if (result == buttonOk) SetFaceBitmap();
  return result;
}

// The parent draws itself, as it does on the screen, into a picture from which the part under the button is
// kept; a sibling transparent button does not recapture meanwhile.
bool CStyledButtonWindow::CaptureParentPicture() {
  wxWindow* parent = GetParent();
  // A capture already running means this call comes from within a parent's drawing; starting
  // another would nest them.
  if (g_capturingParent || !parent) return false;
  // m_wxwindow is the widget wxGTK draws a window's client area on; windows without one have only
  // m_widget.
  GtkWidget* widget = parent->m_wxwindow ? parent->m_wxwindow : parent->m_widget;
  const wxSize size = parent->GetClientSize();
  // GTK cannot draw a widget that is not realized yet. PaintFace then falls back to the parent's
  // plain background colour and tries again at the next painting.
  if (!widget || !gtk_widget_get_realized(widget) || size.x <= 0 || size.y <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
  cairo_t* cr = cairo_create(surface);
  // A new image surface starts out black, so the parent's colour goes in first for the places its
  // drawing leaves untouched.
  const wxColour base = parent->GetBackgroundColour();
  cairo_set_source_rgb(cr, base.Red() / 255.0, base.Green() / 255.0, base.Blue() / 255.0);
  cairo_paint(cr);
  // gtk_widget_draw also draws the parent's children before it returns, this button among them.
  // The flag makes their OnPaint stop early; without it the button would paint itself into its own
  // background and start the capture over again.
  g_capturingParent = true;
  gtk_widget_draw(widget, cr);
  g_capturingParent = false;
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels of a surface are read directly.
  cairo_surface_flush(surface);
  ButtonImage picture;
  // A surface that could not be created or drawn leaves the picture empty, and the method returns
  // false below.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    picture.width = size.x, picture.height = size.y;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    picture.pixels.reserve(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    for (int y = 0; y < size.y; ++y) {
      // The stride is in bytes and may exceed the row's pixels, so each row is found from the
      // start of the data.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < size.x; ++x) {
        const uint32_t p = row[x];  // 0xXXRRGGBB
        // Swaps red and blue, as ButtonImage keeps red lowest: 0x112233 becomes 0x332211.
        picture.pixels.push_back((p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16);
      }
    }
  }
  cairo_surface_destroy(surface);
  if (picture.Empty()) return false;
  // Here the picture is the parent's whole client area, so the button's position in the parent
  // serves directly as the rectangle.
  const wxRect under(GetPosition(), GetSize());
  if (m_core.CaptureBackground(&picture, ButtonRect{under.x, under.y, under.GetRight() + 1, under.GetBottom() + 1}) !=
      buttonOk)
    return false;
  SetFaceBitmap();
  return true;
}

// Turns the core's background pixels into m_face, or clears m_face when there are none. The loop
// writes three bytes for each stored pixel into a buffer sized from width and height, so the pixel
// count must match them.
void CStyledButtonWindow::SetFaceBitmap() {
  const ButtonImage* background = m_core.Background();
  if (!background) {
    m_face = wxNullBitmap;
    return;
  }
  wxImage picture(background->width, background->height);
  unsigned char* rgb = picture.GetData();
  for (uint32_t p : background->pixels) {
    *rgb++ = p & 0xFF;
    *rgb++ = (p >> 8) & 0xFF;
    *rgb++ = (p >> 16) & 0xFF;
  }
  m_face = wxBitmap(picture);
}

bool CStyledButtonWindow::FitToImage() {
  const auto size = m_core.FitToImage();
  if (!size) return false;
  SetSize(wxSize(size->first, size->second));
  // The best size kept by wxWidgets from before is dropped, so that sizers ask DoGetBestSize
  // again.
  InvalidateBestSize();
  return true;
}

// The core holds only the pointer, and Click sends to it each time a menu opens, so the handler
// must live until another is set.
void CStyledButtonWindow::SetMenuNotify(wxEvtHandler* window, int message, long lParam) {
  m_core.SetMenuNotify(window, static_cast<uint32_t>(message), lParam);
}

// Fills the area under border, image and caption. A transparent button uses m_face while both it
// and the core's background exist; if not, it rebuilds m_face from the core's pixels or captures
// the parent. When that fails too, a plain rectangle is drawn.
void CStyledButtonWindow::PaintFace(wxDC& dc, const wxSize& size) {
  if (m_core.IsTransparent()) {
    if (!m_core.Background() || !m_face.IsOk()) {
      m_face = wxNullBitmap;
      if (m_core.Background())
        SetFaceBitmap();
      else
        CaptureParentPicture();
    }
    if (m_face.IsOk()) {
      dc.DrawBitmap(m_face, 0, 0, false);
      return;
    }
  }
  // Without a pen the rectangle gets no outline in another colour.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(m_core.IsTransparent() ? GetParent()->GetBackgroundColour() : FromRgb(m_core.BackgroundColour())));
  dc.DrawRectangle(0, 0, size.x, size.y);
}

bool CStyledButtonWindow::Enable(bool enable) {
  // Read beforehand, because disabling the window can take the focus away from it.
  const bool hadFocus = HasFocus();
  if (!wxControl::Enable(enable)) return false;
  // Moves the focus on to the next control when the core asks for it and the button had it.
  if (m_core.OnEnable(enable) && hadFocus) Navigate();
  Refresh(false);
  return true;
}

wxSize CStyledButtonWindow::DoGetBestSize() const {
  const ButtonImage* image = const_cast<CStyledButton&>(m_core).Image(0);
  // An image of 16 x 16 gives 22 x 22, the same as no image at all. A caption then adds its
  // unwrapped width plus 8, and the height stays as it is. The const_cast is there because this
  // method is const and Image is called on a core that is not.
  wxSize size = image ? wxSize(image->width + 6, image->height + 6) : wxSize(22, 22);
  if (!GetLabel().empty()) size.x += GetTextExtent(GetLabel()).x + 8;
  return size;
}

void CStyledButtonWindow::OnPaint(wxPaintEvent&) {
  // Created before the early return, since a paint handler has to make a paint DC even if it draws
  // nothing.
  wxAutoBufferedPaintDC dc(this);
  if (g_capturingParent) return;
  // Must come before the questions about border, image, caption and focus rectangle below, which
  // are answered for the state given here.
  m_core.BeginDraw(m_core.IsHeld(), HasFocus(), !IsEnabled());
  const wxSize size = GetClientSize();
  ButtonRect item{0, 0, size.x, size.y};
  PaintFace(dc, size);

  auto edge = [&](wxSystemColour topLeft, wxSystemColour bottomRight, int inset) {
    // The last pixel lies at size - 1: in a width of 100 with inset 1, r is 98.
    const int l = inset, t = inset, r = size.x - 1 - inset, b = size.y - 1 - inset;
    dc.SetPen(wxPen(System(topLeft)));
    dc.DrawLine(l, b, l, t);
    dc.DrawLine(l, t, r, t);
    dc.SetPen(wxPen(System(bottomRight)));
    dc.DrawLine(r, t, r, b);
    // DrawLine leaves out its end point, so the line runs to l - 1 to cover the corner at l. Drawn
    // last, it gives that corner the bottom-right colour.
    dc.DrawLine(r, b, l - 1, b);
  };
  switch (m_core.Border()) {
    case ButtonBorder::raised3d:
      // Two nested edges, the outer one at the rim and the inner one a pixel further in, make the
      // border two pixels thick.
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
  // The image is laid out before the caption, because captionRect passes through LayoutImage on
  // its way to CaptionRect. Without an image it stays the whole client area.
  if (const ButtonImage* image = m_core.CurrentImage()) {
    const ButtonRect at = m_core.LayoutImage(!caption.empty(), item, captionRect, image->width, image->height);
    dc.DrawBitmap(ToBitmap(*image, *m_core.Mask(m_core.CurrentSlot()), m_core.Disabled()), at.left, at.top, true);
  }
  if (!caption.empty()) {
    const ButtonRect r = m_core.CaptionRect(captionRect);
    const wxRect area(r.left, r.top, r.Width(), r.Height());
    const wxString wrapped = WrapWords(dc, caption, area.width);
    // A disabled caption looks engraved: a light copy one pixel to the right and down, then the
    // darker text over it. In the other order the light copy would cover the text.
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
    // Three pixels in from every side: a button of 80 x 30 gets a rectangle of 74 x 24.
    dc.DrawRectangle(3, 3, size.x - 6, size.y - 6);
  }
}

void CStyledButtonWindow::OnLeftDown(wxMouseEvent& event) {
  HideTooltip();
  SetFocus();
  // With the mouse captured, the release arrives here even if the pointer has left the button by
  // then.
  if (!HasCapture()) CaptureMouse();
  m_core.OnLeftDown();
  event.Skip();
}

void CStyledButtonWindow::OnLeftUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  // Read before the core's OnLeftUp, which may end the held state. A click needs both a press that
  // is still held and a release inside.
  const bool held = m_core.IsHeld();
  m_core.OnLeftUp(false);
  if (held && inside) Click();
  event.Skip();
}

// Carries out a click from mouse or keyboard. The core's OnClicked names the action; whatever it
// is, and even if no menu is found for it, wxEVT_BUTTON follows.
void CStyledButtonWindow::Click() {
  const CStyledButton::ClickAction action = m_core.OnClicked();
  if (action == CStyledButton::ClickAction::openMenu) {
    if (const FrameResource* resource = FindPopupMenu(m_core.DropDownMenu())) {
      m_core.SetMenuShowing(true);
      std::unique_ptr<wxMenu> menu = CreatePopupMenu(*resource);
      if (menu) {
        if (const auto notify = m_core.MenuNotification()) {
          wxCommandEvent before(EVT_STYLED_BUTTON_MENU, static_cast<int>(notify->message));
          before.SetEventObject(this);
          // The menu still belongs to the unique_ptr here, so a receiver may change it but must
          // not delete it or keep the pointer.
          before.SetClientData(menu.get());
          before.SetExtraLong(static_cast<long>(notify->lParam));
          static_cast<wxEvtHandler*>(notify->window)->ProcessEvent(before);
        }
        // Opens along the button's lower edge. PopupMenu returns only once the menu is closed, so
        // the menu outlives its display and the showing flag is cleared at the right time.
        PopupMenu(menu.get(), 0, GetClientSize().y);
      }
      m_core.SetMenuShowing(false);
    }
  } else if (action == CStyledButton::ClickAction::openLink) {
    ShellLauncher().OpenUri(m_core.LinkTarget());
  }
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  // Handlers read the check state from the event's int, 1 for checked, as it stands after
  // OnClicked.
  click.SetInt(m_core.GetCheck() ? 1 : 0);
  ProcessWindowEvent(click);
  // The button must still exist when the handlers return, because it is used once more here.
  Refresh(false);
}

void CStyledButtonWindow::OnMotion(wxMouseEvent& event) {
  // Worked out from the position, since a captured mouse also reports movement outside the button.
  const bool over = wxRect(GetClientSize()).Contains(event.GetPosition());
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  const bool active = top && top->IsActive();
  // The core also hears whether the top-level window is active, which a mouse event does not tell.
  m_core.OnMouseMove(over, event.LeftIsDown(), active);
  // The tip waits until the pointer rests; a tip already up stays while the pointer moves over the button.
  if (over && m_core.TooltipShows() && !ShownTooltip() && !event.LeftIsDown()) m_tipTimer.StartOnce(kTooltipDelayMs);
  if (!over) HideTooltip();
  event.Skip();
}

void CStyledButtonWindow::OnLeave(wxMouseEvent& event) {
  HideTooltip();
  m_core.OnMouseLeave();
  event.Skip();
}

void CStyledButtonWindow::OnKillFocus(wxFocusEvent& event) {
  HideTooltip();
  // Called without any button-up, so the core can react to a focus that leaves in the middle of a
  // press.
  m_core.OnKillFocus();
  Refresh(false);
  event.Skip();
}

void CStyledButtonWindow::OnKey(wxKeyEvent& event) {
  // Bound to the key's release, so the click comes when Space goes up; other keys pass on through
  // Skip().
  if (event.GetKeyCode() == WXK_SPACE) {
    Click();
    return;
  }
  event.Skip();
}

}  // namespace zt
