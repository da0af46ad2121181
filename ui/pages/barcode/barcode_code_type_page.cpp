#include "ui/pages/barcode/barcode_code_type_page.h"

#include <wx/treectrl.h>
#include <wx/wx.h>

#include "ui/pages/barcode/barcode_colour_page.h"
#include "ui/pages/barcode/barcode_dimension_page.h"
#include "ui/pages/barcode/barcode_human_readable_page.h"
#include "ui/pages/barcode/barcode_rotate_page.h"
#include "ui/pages/barcode/border_page.h"
#include "ui/pages/data/barcode_data_page_window.h"

namespace zt {

CBarcodeCodeTypeWindow::CBarcodeCodeTypeWindow(wxWindow* parent, CBarcodeCodeTypePS& logic)
    : CPropertyPageWindow(parent, logic), m_page(logic) {
  using P = CBarcodeCodeTypePS;
  auto id = [](int32_t control) { return kIdBase + control; };
  auto choice = [&](wxWindow* owner, int32_t control) {
    auto* list = new wxChoice(owner, id(control));
    Link(list, control);
    return list;
  };
  auto check = [&](wxWindow* owner, int32_t control, const char* text) {
    auto* box = new wxCheckBox(owner, id(control), text);
    Link(box, control);
    return box;
  };
  auto label = [&](wxWindow* owner, int32_t control, const char* text) {
    auto* caption = new wxStaticText(owner, id(control), text);
    Link(caption, control);
    return caption;
  };
  auto row = [](wxSizer* sizer, wxWindow* caption, wxWindow* control) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    line->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(line, 0, wxALL, 3);
  };

  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* tree = new wxTreeCtrl(this, id(P::kSymbologyTree), wxDefaultPosition, wxSize(180, 90));
  tree->AddRoot("1D Barcode");
  left->Add(tree, 0, wxALL, 3);
  auto* explanation = new wxStaticText(this, id(P::kExplanation), "", wxDefaultPosition, wxSize(260, 90));
  Link(explanation, P::kExplanation);
  left->Add(explanation, 0, wxALL, 3);

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(check(this, P::kIncludeCheckDigit, "Include Check Digit"), 0, wxALL, 3);
  row(right, label(this, P::kAddOnLabel, "UPC/EAN Extension"), choice(this, P::kAddOn));
  row(right, label(this, P::kEccLabel, "Ecc Level"), choice(this, P::kEcc));
  right->Add(check(this, P::kTruncated, "Truncated"), 0, wxALL, 3);
  row(right, label(this, P::kPrefixLabel, "Prefix"), choice(this, P::kPrefix));
  right->Add(check(this, P::kHibc, "HIBC Check Character"), 0, wxALL, 3);
  right->Add(check(this, P::kIsbn13, "ISBN13"), 0, wxALL, 3);
  right->Add(check(this, P::kHyphens, "Use Hyphens for Text"), 0, wxALL, 3);
  right->Add(check(this, P::kStrictGs1, "Strict GS1 128"), 0, wxALL, 3);

  auto* bearer = new wxStaticBoxSizer(wxVERTICAL, this, "Bearer's Bar");
  Link(bearer->GetStaticBox(), P::kBearerGroup);
  wxWindow* bearerBox = bearer->GetStaticBox();
  row(bearer, label(bearerBox, P::kBearerTypeLabel, "Type"), choice(bearerBox, P::kBearerType));
  row(bearer, label(bearerBox, P::kBearerThicknessLabel, "Thickness"), choice(bearerBox, P::kBearerThickness));
  row(bearer, label(bearerBox, P::kQuietZoneLabel, "Quiet Zone"), choice(bearerBox, P::kQuietZone));
  right->Add(bearer, 0, wxEXPAND | wxALL, 3);

  auto* circular = new wxStaticBoxSizer(wxVERTICAL, this, "Circular Barcode");
  wxWindow* circularBox = circular->GetStaticBox();
  Link(circularBox, P::kCircularGroup);
  circular->Add(check(circularBox, P::kCircular, "Circular Barcode"), 0, wxALL, 3);
  row(circular, label(circularBox, P::kApertureLabel, "Aperture Percentage"), choice(circularBox, P::kAperture));
  right->Add(circular, 0, wxEXPAND | wxALL, 3);

  auto* qr = new wxStaticBoxSizer(wxVERTICAL, this, "QR Code");
  wxWindow* qrBox = qr->GetStaticBox();
  Link(qrBox, P::kQrGroup);
  row(qr, label(qrBox, P::kVersionLabel, "Version"), choice(qrBox, P::kVersion));
  row(qr, label(qrBox, P::kMaskLabel, "Mask"), choice(qrBox, P::kMask));
  row(qr, label(qrBox, P::kErrorLabel, "Error Correction"), choice(qrBox, P::kError));
  row(qr, label(qrBox, P::kStartModeLabel, "Start Mode"), choice(qrBox, P::kStartMode));
  right->Add(qr, 0, wxEXPAND | wxALL, 3);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 0, wxALL, 6);
  top->Add(right, 1, wxALL, 6);
  SetSizer(top);

  auto on = [this](int32_t control, const wxEventTypeTag<wxCommandEvent>& type, void (CBarcodeCodeTypePS::*handler)()) {
    Linked(control)->Bind(type, [this, control, handler](wxCommandEvent&) {
      Forward(control, [this, handler] { (m_page.*handler)(); });
    });
  };
  on(P::kIncludeCheckDigit, wxEVT_CHECKBOX, &CBarcodeCodeTypePS::OnCheckDigitClicked);
  on(P::kEcc, wxEVT_CHOICE, &CBarcodeCodeTypePS::OnEccChanged);
  on(P::kTruncated, wxEVT_CHECKBOX, &CBarcodeCodeTypePS::OnTruncatedClicked);
  on(P::kAddOn, wxEVT_CHOICE, &CBarcodeCodeTypePS::OnAddOnChanged);
  for (int32_t control : {P::kVersion, P::kMask, P::kError, P::kStartMode})
    on(control, wxEVT_CHOICE, &CBarcodeCodeTypePS::OnQrSettingChanged);
  on(P::kCircular, wxEVT_CHECKBOX, &CBarcodeCodeTypePS::OnCircularClicked);
  // The rest is read back on OK.
  for (int32_t control : {P::kPrefix, P::kBearerType, P::kBearerThickness, P::kQuietZone, P::kAperture})
    Linked(control)->Bind(wxEVT_CHOICE, [this, control](wxCommandEvent&) { Forward(control, [] {}); });
  for (int32_t control : {P::kHibc, P::kIsbn13, P::kHyphens, P::kStrictGs1})
    Linked(control)->Bind(wxEVT_CHECKBOX, [this, control](wxCommandEvent&) { Forward(control, [] {}); });
}

void RegisterBarcodePageWindows() {
  RegisterPageWindow<CBarcodeCodeTypePS, CBarcodeCodeTypeWindow>();
  RegisterPageWindow<CBarcodeColorPS, CBarcodeColorWindow>();
  RegisterPageWindow<CBarcodeRotatePS, CBarcodeRotateWindow>();
  RegisterPageWindow<CBorderPS, CBorderWindow>();
  RegisterPageWindow<CBarcodeDimensionPS, CBarcodeDimensionWindow>();
  RegisterPageWindow<CBarcodeHumanReadablePS, CBarcodeHumanReadableWindow>();
  RegisterBarcodeDataPageWindow();
}

}  // namespace zt
