/*
 * Builds the About dialog from the texts that CAboutBox prepares, and runs it modally on request.
 * The logo is a window of its own that paints its bitmap and passes clicks to CAboutBox.
 */
#include "ui/framework/about_dialog.h"

#include <wx/dcbuffer.h>
#include <wx/wx.h>

#include <memory>

#include "app/about_box.h"
#include "platform/graphics/bitmap.h"
#include "ui/core/bitmap_image.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// The logo: its picture, a pointing hand, and the maker's page on a click.
class CLogoWindow : public wxWindow {
 public:
  explicit CLogoWindow(wxWindow* parent)
      : wxWindow(parent, CAboutBox::kLogoControl), m_logo(ToWxImage(CAboutBox::DrawLogo())) {
    // wxAutoBufferedPaintDC requires this style; the paint handler then has to cover the whole
    // window, which is why the window takes the bitmap's size.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(m_logo.GetSize());
    SetSize(m_logo.GetSize());
    SetCursor(wxCursor(wxCURSOR_HAND));
    SetToolTip(ToWx(CAboutBox::LogoAddress()));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      dc.DrawBitmap(m_logo, 0, 0, false);
    });
    Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent& event) {
      CAboutBox::OnLogoClicked();
      event.Skip();
    });
  }

 private:
  wxBitmap m_logo;
};

}  // namespace

wxDialog* CreateAboutDialog(wxWindow* parent, std::string_view title, std::string_view text) {
  const CAboutBox box{std::string(title), std::string(text)};
  auto* dialog = new wxDialog(parent, wxID_ANY, ToWx(box.Title()));
  wxFont font;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new CLogoWindow(dialog), 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 16);
  sizer->Add(new wxStaticText(dialog, wxID_ANY, ToWx(box.Text())), 0, wxLEFT | wxRIGHT | wxBOTTOM, 16);
  sizer->Add(dialog->CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 8);
  // Comes before the fit, so the dialog is measured with the text in its final font.
  ApplyDialogFont(dialog, font, 13);
  dialog->SetSizerAndFit(sizer);
  return dialog;
}

void RunAboutDialog(wxWindow* parent, std::string_view title, std::string_view text) {
  // ShowModal returns only after the dialog has ended, so deleting it directly at the end of the
  // scope is in order.
  std::unique_ptr<wxDialog> dialog(CreateAboutDialog(parent, title, text));
  dialog->ShowModal();
}

}  // namespace zt
