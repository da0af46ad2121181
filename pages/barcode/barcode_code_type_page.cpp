#include "pages/barcode/barcode_code_type_page.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"

namespace zt {

namespace {

const char kQrLetters[] = {'L', 'M', 'Q', 'H'};
constexpr const char* kIsmnExplanation =
    "The International Standard Music Number (ISMN) identifies music publications from all over the world with a "
    "unique number. These publications may also be a score, printed lyrics, pop folios, song books,  or (part of) "
    "a media kit. It consists of 13 digits starting with 979-0. The leading M of exisitng 10-digit ISMN is "
    "replaced by 0.";

std::vector<std::string> Multiples() {
  std::vector<std::string> items;
  for (int i = 1; i <= 15; ++i) items.push_back(std::to_string(i) + "X");
  return items;
}

// A stored position that the list lacks selects nothing.
void Select(PropertyControl& list, int32_t position) {
  list.selection = position >= 0 && position < int32_t(list.items.size()) ? position : -1;
}

// What OK stores: the list's position, or the stored value when nothing is selected.
int32_t Chosen(const PropertyControl& list, int32_t stored) { return list.selection >= 0 ? list.selection : stored; }

}  // namespace

bool CBarcodeCodeTypePS::OnInitDialog() {
  m_initializing = 1;
  Ctl(kBearerType).items = {"None", "Rectangle", "Top/Bottom"};
  Ctl(kBearerThickness).items = Multiples();
  Ctl(kQuietZone).items = Multiples();
  PropertyControl& version = Ctl(kVersion);
  version.items = {"Auto"};
  for (int i = 1; i <= 40; ++i) version.items.push_back(std::to_string(i));
  Ctl(kMask).items = {"0", "1", "2", "3", "4", "5", "6", "7", "Auto"};
  Ctl(kError).items = {"L - Recovery 7%", "M - Recovery 15%", "Q - Recovery  25%", "H - Recovery 30%"};
  Ctl(kStartMode).items = {"Auto", "Numeric", "Alphanumeric", "Kanji", "Binary", "Manual"};
  Ctl(kAddOn).items = {"None", "2 Digit", "5 Digit"};
  Ctl(kEcc).items = {"Auto", "0", "1", "2", "3", "4", "5", "6", "7", "8"};
  Ctl(kPrefix).items = {"None", "UCC/EAN  FNC1", "05 Macro", "06 Macro", "Reader Programming"};
  Ctl(kSymbologyTree).items = {"1D Barcode"};
  // The template shows these two and lets nobody change them.
  Ctl(kVersion).enabled = Ctl(kStartMode).enabled = false;
  PropertyControl& aperture = Ctl(kAperture);
  aperture.items.clear();
  for (double value : m_environment.apertures) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    aperture.items.push_back(text);
  }
  if (!m_object) {
    m_initializing = 0;
    return true;
  }
  const CLabelObject& o = *m_object;
  Select(Ctl(kBearerType), o.bearerBarType);
  Select(Ctl(kQuietZone), o.quietZone);
  Select(Ctl(kBearerThickness), o.bearerBarThickness);
  Select(version, o.qrVersion);
  Select(Ctl(kMask), o.qrMask);
  Ctl(kError).selection = -1;
  for (int i = 0; i < 4; ++i)
    if (o.qrErrorLevel == kQrLetters[i]) Ctl(kError).selection = i;
  Select(Ctl(kStartMode), o.qrStartMode);
  Ctl(kIncludeCheckDigit).checked = o.checkDigit ? 1 : 0;
  Select(Ctl(kAddOn), int32_t(o.addOn));
  Select(Ctl(kEcc), o.eccLevel);
  Ctl(kTruncated).checked = o.truncated ? 1 : 0;
  Select(Ctl(kPrefix), o.dataMatrixFunction);
  Ctl(kHibc).checked = o.hibcCheck ? 1 : 0;
  Ctl(kIsbn13).checked = o.isbn13 ? 1 : 0;
  Ctl(kCircular).checked = o.circular ? 1 : 0;
  aperture.selection = aperture.items.empty() ? -1 : 0;
  for (size_t i = 0; i < m_environment.apertures.size(); ++i)
    if (m_environment.apertures[i] == o.aperture) {
      aperture.selection = int32_t(i);
      break;
    }
  Ctl(kHyphens).checked = o.useHyphens ? 1 : 0;
  Ctl(kStrictGs1).checked = o.strictGs1 ? 1 : 0;
  m_initializing = 0;
  return true;
}

bool CBarcodeCodeTypePS::OnSetActive() {
  const int32_t s = m_object ? SymbologyCopy(*m_object) : -1;
  const bool ismn = m_object && m_object->isbnOption != 0;
  const SymbologyInfo* info = ProgramSymbologyTable().Find(s);
  auto show = [this](std::initializer_list<int32_t> ids, bool shown) {
    for (int32_t id : ids) Ctl(id).visible = shown;
  };
  show({kBearerGroup, kBearerTypeLabel, kBearerType, kBearerThicknessLabel, kBearerThickness, kQuietZoneLabel,
        kQuietZone},
       s == kSymI2OF5);
  show({kQrGroup, kVersionLabel, kVersion, kMaskLabel, kMask, kErrorLabel, kError, kStartModeLabel, kStartMode},
       s == kSymQRCode || s == kSymMicroQR);
  show({kCircularGroup, kCircular, kApertureLabel, kAperture}, s == kSymI2OF5);
  show({kPrefixLabel, kPrefix}, s == kSymDataMatrix);
  show({kHibc}, s == kSymHIBC);
  show({kIsbn13}, s == kSymISBN && !ismn);
  show({kHyphens}, s == kSymISBN && ismn);
  show({kIncludeCheckDigit},
       s != kSymPDF417 && s != kSymDataMatrix && s != kSymQRCode && s != kSymMicroQR && s != kSymMicroPDF417);
  show({kEccLabel, kEcc, kTruncated}, s == kSymPDF417);
  show({kAddOnLabel, kAddOn}, info && info->addOnAllowed == 1);
  show({kStrictGs1}, s == kSymGS1_128);

  if (s == kSymI2OF5) LayOutCircular();

  if (info && m_object) {
    Ctl(kExplanation).text = s == kSymISBN && ismn ? kIsmnExplanation : info->description;
    PropertyControl& box = Ctl(kIncludeCheckDigit);
    if (info->checkDigitOption == kCheckAlways) {
      m_object->checkDigit = 1;
      box.checked = 1;
      box.enabled = false;
    } else if (info->checkDigitOption == kCheckNever) {
      m_object->checkDigit = 0;
      box.checked = 0;
      box.enabled = false;
    } else {
      box.enabled = true;
    }
    if (info->addOnAllowed != 1) {
      m_object->addOn = 0;
      // The hidden list follows, or OK would write the old add-on back.
      Ctl(kAddOn).selection = 0;
    }
  }
  SetModified();
  return true;
}

void CBarcodeCodeTypePS::LayOutCircular() {
  const bool circular = Ctl(kCircular).checked != 0;
  Ctl(kAperture).enabled = circular;
  for (int32_t id : {kBearerGroup, kBearerTypeLabel, kBearerType, kBearerThicknessLabel, kBearerThickness,
                     kQuietZoneLabel, kQuietZone})
    Ctl(id).enabled = !circular;
  if (circular) Ctl(kBearerType).selection = 0;
}

bool CBarcodeCodeTypePS::OnKillActive() {
  if (m_object) m_object->checkDigit = Ctl(kIncludeCheckDigit).checked ? 1 : 0;
  return true;
}

void CBarcodeCodeTypePS::StoreQrSettings() {
  CLabelObject& o = *m_object;
  o.qrVersion = Chosen(Ctl(kVersion), o.qrVersion);
  o.qrMask = Chosen(Ctl(kMask), o.qrMask);
  const int32_t error = Ctl(kError).selection;
  if (error >= 0 && error < 4) o.qrErrorLevel = kQrLetters[error];
  o.qrStartMode = Chosen(Ctl(kStartMode), o.qrStartMode);
}

void CBarcodeCodeTypePS::OnOK() {
  if (!m_object) return;
  CLabelObject& o = *m_object;
  o.checkDigit = Ctl(kIncludeCheckDigit).checked ? 1 : 0;
  o.addOn = uint32_t(Chosen(Ctl(kAddOn), int32_t(o.addOn)));
  StoreQrSettings();
  o.eccLevel = Chosen(Ctl(kEcc), o.eccLevel);
  o.truncated = Ctl(kTruncated).checked ? 1 : 0;
  o.dataMatrixFunction = Chosen(Ctl(kPrefix), o.dataMatrixFunction);
  o.hibcCheck = Ctl(kHibc).checked ? 1 : 0;
  o.isbn13 = Ctl(kIsbn13).checked ? 1 : 0;
  o.bearerBarType = Chosen(Ctl(kBearerType), o.bearerBarType);
  o.quietZone = Chosen(Ctl(kQuietZone), o.quietZone);
  o.bearerBarThickness = Chosen(Ctl(kBearerThickness), o.bearerBarThickness);
  o.circular = Ctl(kCircular).checked ? 1 : 0;
  const int32_t aperture = Ctl(kAperture).selection;
  if (aperture >= 0 && aperture < int32_t(m_environment.apertures.size()))
    o.aperture = m_environment.apertures[aperture];
  o.useHyphens = Ctl(kHyphens).checked ? 1 : 0;
  o.strictGs1 = Ctl(kStrictGs1).checked ? 1 : 0;
}

void CBarcodeCodeTypePS::OnCheckDigitClicked() {
  if (!m_object) return;
  const bool checked = Ctl(kIncludeCheckDigit).checked != 0;
  m_object->checkDigit = checked ? 1 : 0;
  const int32_t s = SymbologyCopy(*m_object);
  if (checked && (s == kSymCode39 || s == kSymCode39ASCII || s == kSymI2OF5 || s == kSymS2OF5))
    m_object->hrShowCheckDigit = 1;
}

void CBarcodeCodeTypePS::OnEccChanged() {
  if (m_object) m_object->eccLevel = Chosen(Ctl(kEcc), m_object->eccLevel);
}

void CBarcodeCodeTypePS::OnTruncatedClicked() {
  if (m_object) m_object->truncated = Ctl(kTruncated).checked ? 1 : 0;
}

void CBarcodeCodeTypePS::OnAddOnChanged() {
  if (!m_object) return;
  m_object->addOn = uint32_t(Chosen(Ctl(kAddOn), int32_t(m_object->addOn)));
  AddOnChangedFlag(*m_object) = 1;
}

void CBarcodeCodeTypePS::OnQrSettingChanged() {
  if (m_object) StoreQrSettings();
}

void CBarcodeCodeTypePS::OnCircularClicked() {
  if (m_initializing || !m_object) return;
  m_object->circular = Ctl(kCircular).checked ? 1 : 0;
  LayOutCircular();
}

}  // namespace zt
