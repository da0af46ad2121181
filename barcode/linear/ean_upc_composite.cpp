#include "barcode/linear/ean_upc_composite.h"

#include "barcode/linear/ean_upc.h"
#include "barcode/linear/ean_upc_addon.h"
#include "barcode/linear/ean_upc_book.h"
#include "barcode/linear/ean_upc_book_rules.h"
#include "barcode/linear/ean_upc_composite_rules.h"
#include "barcode/linear/ean_upc_rules.h"
#include "barcode/linear/ean_upc_upce.h"
#include "barcode/linear/ean_upc_verdict.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"

using namespace zt::eanupc;

CEANUPCAddOnEncoder::~CEANUPCAddOnEncoder() {
  // The parts point at the records held here; they go first, main before add-on.
  m_pMain.reset();
  m_pAddOn.reset();
}

void CEANUPCAddOnEncoder::SetISBNType(int32_t type) {
  m_nISBNType = type;
  if (auto* isbn = dynamic_cast<CISBNEncoder*>(m_pMain.get())) isbn->SetISBNType(type);
}

bool CEANUPCAddOnEncoder::HasValidMainType() const {
  return m_nMainSymbolType >= kMainEAN13 && m_nMainSymbolType <= kMainEAN8;
}

zt::DataVerdict CEANUPCAddOnEncoder::ReadData(std::string_view data) const {
  return ReadMainWithAddOn(m_nMainSymbolType, m_nAddOnKind, data,
                           {.isbnType = m_nISBNType, .isbnInputFormat = m_nISBNInputFormat,
                            .issnInputFormat = m_nISSNInputFormat});
}

zt::DataVerdict CEANUPCAddOnEncoder::CheckData() {
  if (!HasValidMainType()) return zt::DataVerdict::Refuses("the main symbol of the add-on is not an EAN or UPC symbol");
  return ReadData(m_strData);
}

std::string CEANUPCAddOnEncoder::CheckPrintSize() {
  if (!m_pMain || !m_pAddOn) return {};
  if (std::string why = m_pMain->CheckPrintSize(); !why.empty()) return why;
  return m_pAddOn->CheckPrintSize();
}

void CEANUPCAddOnEncoder::SetData(std::string data, int32_t mainSymbolType, int32_t addOnKind) {
  m_nMainSymbolType = mainSymbolType;
  m_nAddOnKind = addOnKind;
  CBarcodeEncoder::SetData(std::move(data));
}

void CEANUPCAddOnEncoder::PrepareMainParams(const BarcodeDrawParams& caller) {
  m_mainParams = caller;
  m_mainParams.textBrush = nullptr;
  m_mainParams.deviceResolution = 0;
  m_mainParams.dotAperture = 0.0;
  m_mainParams.antiAlias = 0;
  m_mainParams.textHeight = 0;
  if (caller.stretchToFit) {
    const double share = MainWidthShare(m_nMainSymbolType, m_nAddOnKind);
    m_mainParams.bounds.right =
        caller.bounds.left + static_cast<int32_t>(static_cast<double>(caller.bounds.right - caller.bounds.left) * share);
  }
}

void CEANUPCAddOnEncoder::PrepareAddOnParams(const BarcodeDrawParams& caller, const zt::RectL& bounds,
                                             int32_t placement) {
  BarcodeDrawParams p;
  p.graphics = caller.graphics;
  p.barBrush = caller.barBrush;
  p.backgroundBrush = caller.backgroundBrush;
  p.rotation = caller.rotation;
  p.reserved1 = caller.reserved1;
  p.showText = caller.showText;
  p.font = caller.font;
  p.logicalFont = caller.logicalFont;
  for (int i = 0; i < 3; ++i) p.reserved2[i] = caller.reserved2[i];
  p.horizontalTextOffset = caller.horizontalTextOffset;
  p.verticalTextOffset = caller.verticalTextOffset;
  // Never stretched, no check value, no start/stop, always the "Standard" layout, centred.
  p.textBrush = nullptr;
  p.textStyle = textStyleStandard;
  p.stretchToFit = 0;
  p.showCheckDigit = 0;
  p.showStartStop = 0;
  p.textAlignment = textAlignCenter;
  p.deviceResolution = 0;
  // Printed on the same dots as the main symbol.
  p.printerResolution = caller.printerResolution;
  p.textPlacement = placement;
  p.bounds = bounds;
  m_addOnParams = p;
}

int32_t CEANUPCAddOnEncoder::MeasureLineHeight(const BarcodeDrawParams& caller) {
  return CEANUPCFamilyEncoder::MeasureFirstCharHeight(&caller, "56");
}

namespace {

// On the printer's dots the main symbol is drawn its whole dots wide, a little wider or narrower than its width
// in twips: how much, so that the add-on keeps its gap from where the main symbol ends as drawn.
int32_t DriftOnDots(CBarcodeEncoder& main, int32_t dpi) {
  const int32_t module = main.GetModuleWidth();
  if (main.GetModuleDots() <= 0 || dpi <= 0 || module <= 0) return 0;
  const int32_t width = main.GetSymbolWidth();
  return CBarcodeEncoder::RoundToInt(static_cast<double>(width) / module * main.GetModuleDots() * 1440.0 / dpi) -
         width;
}

}  // namespace

void CEANUPCAddOnEncoder::PlaceAddOn(const BarcodeDrawParams& caller) {
  // Fixed or stretched, the add-on stands its gap after the main symbol: a stretched main symbol leaves room for
  // both in the bounds (MainWidthShare), and its whole module may leave some over at the right.
  zt::RectL bounds = caller.bounds;
  bounds.left = caller.bounds.left + m_pMain->GetSymbolWidth() + kAddOnGapModules * m_pMain->GetModuleWidth();
  bounds.left += DriftOnDots(*m_pMain, caller.printerResolution);
  const int32_t h = MeasureLineHeight(caller);
  const AddOnVertical v =
      PlaceAddOnVertically(m_nAddOnTextMode, caller.textPlacement, caller.bounds.top, caller.bounds.bottom, h);
  bounds.top = v.lower;
  bounds.bottom = v.upper;
  PrepareAddOnParams(caller, bounds, v.placement);
}

std::unique_ptr<CBarcodeEncoder> CEANUPCAddOnEncoder::BuildMain(EncoderSetup setup) {
  setup.checkDigit = 1;
  switch (m_nMainSymbolType) {
    case kMainISBN: {
      auto isbn = std::make_unique<CISBNEncoder>();
      isbn->SetInputFormat(m_nISBNInputFormat);
      isbn->SetISBNType(m_nISBNType);
      isbn->Setup(std::move(setup));
      return isbn;
    }
    case kMainISSN: {
      auto issn = std::make_unique<CISSNEncoder>();
      issn->SetInputFormat(m_nISSNInputFormat);
      issn->Setup(std::move(setup));
      return issn;
    }
    case kMainUPCE: {
      auto upce = std::make_unique<CUPCEEncoder>();
      upce->SetInputFormat(m_nUPCEInputFormat);
      upce->Setup(std::move(setup));
      return upce;
    }
    default: {
      std::unique_ptr<CBarcodeEncoder> plain;
      if (m_nMainSymbolType == kMainUPCA)
        plain = std::make_unique<CUPCAEncoder>();
      else if (m_nMainSymbolType == kMainEAN8)
        plain = std::make_unique<CEAN8Encoder>();
      else
        plain = std::make_unique<CEAN13Encoder>();
      plain->Setup(std::move(setup));
      return plain;
    }
  }
}

void CEANUPCAddOnEncoder::Setup(EncoderSetup setup, int32_t mainSymbolType, int32_t addOnKind, int32_t addOnTextMode) {
  BarcodeDrawParams* params = setup.params;
  m_nMainSymbolType = mainSymbolType;
  m_nAddOnKind = addOnKind;
  m_nAddOnTextMode = addOnTextMode;
  m_pMain.reset();
  m_pAddOn.reset();
  m_bOwnsParts = 0;
  // A main symbol type outside the family builds no parts: the pair then measures and draws nothing.
  if (HasValidMainType()) {
    m_bOwnsParts = 1;
    const BarcodeDrawParams caller = params ? *params : BarcodeDrawParams{};
    PrepareMainParams(caller);
    // Data the pair carries gives each part its own carried digits; other data is split as it stands: the main
    // symbol's digits without their check digit first, the add-on's last.
    EncoderSetup main = setup;
    EncoderSetup addOn = setup;
    if (const zt::DataVerdict verdict = ReadData(setup.data); verdict.ok) {
      const size_t mainLength = CarriedMainLength(m_nMainSymbolType);
      main.data = verdict.carried.substr(0, mainLength);
      addOn.data = verdict.carried.substr(mainLength);
    } else {
      main.data = zt::Left(setup.data, static_cast<int>(CompositeMainLength(m_nMainSymbolType, m_nUPCEInputFormat)));
      addOn.data = zt::Right(setup.data, m_nAddOnKind == kAddOnFive ? 5 : 2);
    }
    main.params = params ? &m_mainParams : nullptr;
    m_pMain = BuildMain(std::move(main));
    PrepareAddOnParams(caller, caller.bounds, caller.textPlacement);
    addOn.checkDigit = 0;
    addOn.moduleWidth = m_pMain->GetModuleWidth();
    addOn.params = params ? &m_addOnParams : nullptr;
    if (m_nAddOnKind == kAddOnFive)
      m_pAddOn = std::make_unique<CUPCExt5Encoder>();
    else
      m_pAddOn = std::make_unique<CUPCExt2Encoder>();
    m_pAddOn->Setup(addOn);
    PlaceAddOn(caller);
    // Again, now in its final place.
    m_pAddOn->Setup(addOn);
    if (m_nMainSymbolType == kMainISBN || m_nMainSymbolType == kMainISSN) {
      if (auto* two = dynamic_cast<CUPCExt2Encoder*>(m_pAddOn.get())) two->ReserveTextSpace();
      if (auto* five = dynamic_cast<CUPCExt5Encoder*>(m_pAddOn.get())) five->ReserveTextSpace();
    }
  }
  // The pair shows no data of its own; its verdict is still asked of the data it was given.
  std::string given = std::move(setup.data);
  setup.data.clear();
  setup.ratio = 1.0;
  CBarcodeEncoder::Setup(std::move(setup));
  m_strData = std::move(given);
}

void CEANUPCAddOnEncoder::Draw() {
  if (!m_pMain || !m_pAddOn) return;
  DrawPattern("");
  // One rotation, set by the main symbol about the object's corner, spans both parts. The add-on's own reset
  // would turn back about its own corner, so the transform in force before the pair is put back here instead.
  zt::Graphics* g = m_pParams ? m_pParams->graphics : nullptr;
  const bool rotated = g && m_pParams->rotation > 0;
  const zt::GraphicsState before = rotated ? g->Save() : zt::GraphicsState{};
  m_pMain->SetSkipRotationEnd(1);
  m_pMain->SetCaption(m_strCaption);
  m_pMain->Draw();
  m_pAddOn->SetSkipRotationStart(1);
  m_pAddOn->SetSkipRotationEnd(rotated ? 1 : 0);
  m_pAddOn->Draw();
  if (rotated) g->Restore(before);
}

void CEANUPCAddOnEncoder::DrawPattern(const std::string&) {
  if (!m_pParams || !m_pParams->graphics || !m_pParams->backgroundBrush) return;
  m_pParams->graphics->FillRectangle(*m_pParams->backgroundBrush, static_cast<float>(m_nOriginX),
                                     static_cast<float>(m_nOriginY), static_cast<float>(GetSymbolWidth()),
                                     static_cast<float>(m_nBarHeight));
}

int32_t CEANUPCAddOnEncoder::GetSymbolWidth() {
  if (!m_pMain || !m_pAddOn) return 0;
  return m_pMain->GetSymbolWidth() + kAddOnGapModules * m_pMain->GetModuleWidth() + m_pAddOn->GetSymbolWidth();
}

int32_t CEANUPCAddOnEncoder::CalcCheckDigit() {
  if (!HasValidMainType()) return 0;
  if (m_pMain) return m_pMain->CalcCheckDigit();
  // The data-only set-up builds no main symbol: the check digit is that of the data the pair carries.
  const zt::DataVerdict verdict = ReadData(m_strData);
  return verdict.ok ? verdict.carried[CarriedMainLength(m_nMainSymbolType) - 1] - '0' : -1;
}
