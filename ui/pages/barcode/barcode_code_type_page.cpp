/*
 * Builds the barcode code type page from wx controls and ties them to the states of its
 * CBarcodeCodeTypePS logic through m_binder. Lambdas in the constructor create, hook, place and
 * bind a control in one call, so that the rest of it reads as a list of the page's contents. A
 * control's event goes to Changed(), with a handler where the logic has to react at once and with
 * an empty one otherwise. Mirror() then fits the explanation's height to its text.
 * RegisterBarcodePageWindows() pairs the logic classes of the barcode pages with their window
 * classes.
 */
#include "ui/pages/barcode/barcode_code_type_page.h"

#include <wx/treectrl.h>
#include <wx/wx.h>

#include <algorithm>

#include "ui/pages/barcode/barcode_colour_page.h"
#include "ui/pages/barcode/barcode_dimension_page.h"
#include "ui/pages/barcode/barcode_human_readable_page.h"
#include "ui/pages/barcode/barcode_rotate_page.h"
#include "ui/pages/barcode/border_page.h"
#include "ui/pages/data/barcode_data_page_window.h"

namespace zt {

namespace {
// In pixels. The constructor and Mirror() both use it, so that the width the text wraps at and the
// width the control asks for stay the same.
constexpr int kExplanationWidth = 260;
}  // namespace

// The handlers keep a reference to the logic, so it has to live as long as the window can send
// events.
CBarcodeCodeTypeWindow::CBarcodeCodeTypeWindow(wxWindow* parent, CBarcodeCodeTypePS& logic)
    : CShapePageWindow(parent, logic) {
  using P = CBarcodeCodeTypePS;
  using Handler = std::function<void()>;
  // Adds the page's base to the logic's control number. The GUI test finds a control by the same
  // sum, for example kIdBase + kCircular.
  auto id = [](int32_t control) { return kIdBase + control; };
  auto row = [](wxSizer* sizer, wxWindow* caption, wxWindow* control) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    line->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(line, 0, wxALL, 3);
  };
  // A list with its caption on one row; the caption shows and enables with the list.
  auto choice = [&](wxSizer* sizer, wxWindow* owner, int32_t labelControl, const char* text, int32_t control,
                    PageChoice& state, const Handler& handler) {
    // The owner is the page itself or the static box of a group, whichever the sizer belongs to.
    auto* caption = new wxStaticText(owner, id(labelControl), text);
    auto* list = new wxChoice(owner, id(control));
    // The handler is copied into the lambda, because the constructor's own objects are gone by the
    // time an event comes. An empty handler still goes through Changed().
    list->Bind(wxEVT_CHOICE, [this, handler](wxCommandEvent&) { Changed(handler); });
    row(sizer, caption, list);
    m_binder.Bind(state, list, {caption});
  };
  auto check = [&](wxSizer* sizer, wxWindow* owner, int32_t control, const char* text, PageCheck& state,
                   const Handler& handler) {
    auto* box = new wxCheckBox(owner, id(control), text);
    box->Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { Changed(handler); });
    sizer->Add(box, 0, wxALL, 3);
    m_binder.Bind(state, box);
  };
  auto group = [&](wxSizer* sizer, const char* text, PageState& state) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, text);
    sizer->Add(box, 0, wxEXPAND | wxALL, 3);
    // The group's controls are created as children of this static box, so hiding or disabling the
    // box takes them along.
    m_binder.Bind(state, {box->GetStaticBox()});
    return box;
  };
  // Turns a member function of the logic into a Handler. The pointer is copied and the reference
  // leads to the logic object itself, so nothing in the result depends on the constructor's
  // locals.
  auto handler = [&logic](void (CBarcodeCodeTypePS::*method)()) -> Handler {
    return [&logic, method] { (logic.*method)(); };
  };

  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* tree = new wxTreeCtrl(this, id(P::kSymbologyTree), wxDefaultPosition, wxSize(180, 90));
  tree->AddRoot("1D Barcode");
  left->Add(tree, 0, wxALL, 3);
  auto* explanation = new wxStaticText(this, id(P::kExplanation), "", wxDefaultPosition, wxSize(kExplanationWidth, 90));
  m_explanation = explanation;
  m_binder.Bind(logic.explanation, explanation);
  left->Add(explanation, 0, wxALL, 3);

  auto* right = new wxBoxSizer(wxVERTICAL);
  check(right, this, P::kIncludeCheckDigit, "Include Check Digit", logic.includeCheckDigit,
        handler(&P::OnCheckDigitClicked));
  choice(right, this, P::kAddOnLabel, "UPC/EAN Extension", P::kAddOn, logic.addOn, handler(&P::OnAddOnChanged));
  choice(right, this, P::kEccLabel, "Ecc Level", P::kEcc, logic.ecc, handler(&P::OnEccChanged));
  check(right, this, P::kTruncated, "Truncated", logic.truncated, handler(&P::OnTruncatedClicked));
  // The rest is read back on OK.
  choice(right, this, P::kPrefixLabel, "Prefix", P::kPrefix, logic.prefix, {});
  check(right, this, P::kHibc, "HIBC Check Character", logic.hibc, {});
  check(right, this, P::kIsbn13, "ISBN13", logic.isbn13, {});
  check(right, this, P::kHyphens, "Use Hyphens for Text", logic.hyphens, {});
  check(right, this, P::kStrictGs1, "Strict GS1 128", logic.strictGs1, {});

  wxStaticBoxSizer* bearer = group(right, "Bearer's Bar", logic.bearerGroup);
  wxWindow* bearerBox = bearer->GetStaticBox();
  choice(bearer, bearerBox, P::kBearerTypeLabel, "Type", P::kBearerType, logic.bearerType, {});
  choice(bearer, bearerBox, P::kBearerThicknessLabel, "Thickness", P::kBearerThickness, logic.bearerThickness, {});
  choice(bearer, bearerBox, P::kQuietZoneLabel, "Quiet Zone", P::kQuietZone, logic.quietZone, {});

  wxStaticBoxSizer* circular = group(right, "Circular Barcode", logic.circularGroup);
  wxWindow* circularBox = circular->GetStaticBox();
  check(circular, circularBox, P::kCircular, "Circular Barcode", logic.circular, handler(&P::OnCircularClicked));
  choice(circular, circularBox, P::kApertureLabel, "Aperture Percentage", P::kAperture, logic.aperture, {});

  wxStaticBoxSizer* qr = group(right, "QR Code", logic.qrGroup);
  wxWindow* qrBox = qr->GetStaticBox();
  // One handler serves the four lists: the logic is told that a QR setting changed, not which one.
  const Handler qrChanged = handler(&P::OnQrSettingChanged);
  choice(qr, qrBox, P::kVersionLabel, "Version", P::kVersion, logic.version, qrChanged);
  choice(qr, qrBox, P::kMaskLabel, "Mask", P::kMask, logic.mask, qrChanged);
  choice(qr, qrBox, P::kErrorLabel, "Error Correction", P::kError, logic.error, qrChanged);
  choice(qr, qrBox, P::kStartModeLabel, "Start Mode", P::kStartMode, logic.startMode, qrChanged);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 0, wxALL, 6);
  top->Add(right, 1, wxALL, 6);
  m_column->Add(top, 1, wxEXPAND);
}

// The symbology's explanation is as long as it is (Data Matrix's runs to several lines): wrapped to its column, it
// takes the height it needs.
void CBarcodeCodeTypeWindow::Mirror() {
  // The base goes first, so that the measuring below works on the text it leaves in the control.
  CShapePageWindow::Mirror();
  if (!m_explanation) return;
  // Wrap() puts line breaks into the label; only after it does the best size give the height of
  // the wrapped text.
  m_explanation->Wrap(kExplanationWidth);
  // 90 is the height the control is created with and stays the least: a text needing 60 keeps 90,
  // one needing 150 gets 150.
  const int height = std::max(90, m_explanation->GetBestSize().y);
  // The minimum height remembers the last pass, so the page is laid out again only when the needed
  // height has changed.
  if (m_explanation->GetMinSize().y != height) {
    m_explanation->SetMinSize(wxSize(kExplanationWidth, height));
    Layout();
  }
}

// The logic class comes first, the window class second. The data page's window has a registration
// function of its own, called last.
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
