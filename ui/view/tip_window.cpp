/*
 * Shows a tip window whose texts and states come from a CTipDlg. The constructor lays out the
 * controls, runs the logic's OnInitDialog and only then copies its results into them; each arrow
 * calls the logic and refreshes the texts. RunTipDialog builds the window even when it will not be
 * shown, because the logic's opening runs in that constructor, and ends with OnDestroy.
 */
#include "ui/view/tip_window.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "platform/controls/named_color.h"
#include "ui/controls/font_label.h"
#include "ui/controls/html_static.h"
#include "ui/core/text.h"
#include "view/tip_dialog.h"

namespace zt {
namespace {

// The window tests find the header, the tip and the Next button by these numbers, so a change here
// must be made there too.
constexpr int kSideId = 1000, kNextId = 1006, kStartupId = 1007, kTipId = 1008, kPreviousId = 1009, kHeaderId = 1010;

uint32_t ToColorRef(const wxColour& c) { return RgbColor(c.Red(), c.Green(), c.Blue()); }

// The strip beside the text: button shadow with a light bulb.
class SideStrip : public wxWindow {
 public:
  explicit SideStrip(wxWindow* parent) : wxWindow(parent, kSideId, wxDefaultPosition, wxSize(50, -1)) {
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
      dc.SetBrush(wxBrush(shadow));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(GetClientRect());
      dc.SetBrush(wxBrush(wxColour(255, 255, 160)));
      dc.SetPen(wxPen(*wxBLACK));
      // The bulb spans x 12 to 38 and y 10 to 34. Its base spans x 19 to 31, so both centre on x
      // 25, and it starts at y 33 to overlap the bulb by a pixel.
      dc.DrawEllipse(12, 10, 26, 24);
      dc.SetBrush(wxBrush(wxColour(160, 160, 160)));
      dc.DrawRectangle(19, 33, 12, 9);
    });
  }
};

class TipWindow : public wxDialog {
 public:
  // With a null parent wxWidgets picks the application's top window, if there is a suitable one,
  // so the tips stay above it.
  explicit TipWindow(CTipDlg& logic) : wxDialog(nullptr, wxID_ANY, "Tip of the Day"), m_logic(logic) {
    auto* text = new wxBoxSizer(wxVERTICAL);
    m_header = new CHtmlStatic(this, kHeaderId, wxDefaultPosition, wxSize(340, 90));
    m_tip = new CHtmlStatic(this, kTipId, wxDefaultPosition, wxSize(340, 150));
    text->Add(m_header, 0, wxEXPAND);
    text->Add(m_tip, 1, wxEXPAND);
    auto* framed = new wxBoxSizer(wxHORIZONTAL);
    framed->Add(new SideStrip(this), 0, wxEXPAND);
    framed->Add(text, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_startup = new wxCheckBox(this, kStartupId, "&Show tips at startup");
    m_previous = new CFontLabel(this, kPreviousId, "<<");
    m_next = new CFontLabel(this, kNextId, ">>");
    buttons->Add(m_startup, 1, wxALIGN_CENTER_VERTICAL);
    buttons->Add(m_previous, 0, wxRIGHT, 4);
    buttons->Add(m_next, 0, wxRIGHT, 12);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Close"));

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(framed, 1, wxEXPAND | wxALL, 10);
    outer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(outer);

    m_previous->SetFontChar(16, "Wingdings", 239);
    m_next->SetFontChar(16, "Wingdings", 240);
    m_logic.shadowColour = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    // The callback measures m_tip, so it needs the sizes set by SetSizerAndFit above. A client
    // width of 340 leaves 336 pixels for the path, and the lower limit of 1 keeps the width
    // positive.
    m_logic.OnInitDialog([this](const std::string& path) {
      const int width = std::max(1, m_tip->GetClientSize().x - 4);
      return FromWx(wxControl::Ellipsize(ToWx(path), wxClientDC(m_tip), wxELLIPSIZE_MIDDLE, width));
    });
    m_startup->SetValue(m_logic.StartupChecked());
    m_previous->Enable(m_logic.ArrowsEnabled());
    m_next->Enable(m_logic.ArrowsEnabled());
    m_header->SetMargins(10, 10);
    m_tip->SetMargins(10, 20);
    TaggedFont font;
    const wxFont dialogFont = GetFont().IsOk() ? GetFont() : *wxNORMAL_FONT;
    font.face = Left(FromWx(dialogFont.GetFaceName()), 31);
    font.height = -(std::max(1, dialogFont.GetPixelSize().y) + 2);
    m_tip->SetLogFont(font);
    ShowTexts();

    m_next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_logic.OnNext();
      ShowTexts();
    });
    m_previous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_logic.OnPrevious();
      ShowTexts();
    });
    CentreOnScreen();
  }

  bool StartupTicked() const { return m_startup->GetValue(); }
  CHtmlStatic* Header() const { return m_header; }
  CHtmlStatic* Tip() const { return m_tip; }

 private:
  void ShowTexts() {
    // Moving between tips often keeps the same header, so it is set again only when its text
    // differs.
    if (m_header->GetText() != m_logic.HeaderText()) m_header->SetText(m_logic.HeaderText());
    m_tip->SetText(m_logic.TipText());
  }

  CTipDlg& m_logic;
  CHtmlStatic* m_header;
  CHtmlStatic* m_tip;
  wxCheckBox* m_startup;
  CFontLabel* m_previous;
  CFontLabel* m_next;
};

}  // namespace

bool RunTipDialog(CTipDlg& logic) {
  TipWindow window(logic);
  if (logic.ShowFlag()) window.ShowModal();
  // Runs for a hidden window too. Its checkbox then still holds the value taken from
  // StartupChecked, so the user's setting passes through unchanged.
  logic.OnDestroy(window.StartupTicked());
  return true;
}

}  // namespace zt
