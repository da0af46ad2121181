/*
 * Runs the page on which the options of one barcode symbology are set. Opening the dialog fills
 * the lists and shows the object's values; each activation then shows, hides and locks controls
 * for the working symbology. Some handlers write to the object at once, and OK writes whatever the
 * user changed. Without an object the lists are still filled, but nothing is stored.
 */
#include "pages/barcode/barcode_code_type_page.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"

namespace zt {

namespace {

// In the order of the error list's entries, so a list position is an index here: position 2 is Q.
const char kQrLetters[] = {'L', 'M', 'Q', 'H'};
constexpr const char* kIsmnExplanation =
    "The International Standard Music Number (ISMN) identifies music publications from all over the world with a "
    "unique number. These publications may also be a score, printed lyrics, pop folios, song books,  or (part of) "
    "a media kit. It consists of 13 digits starting with 979-0. The leading M of exisitng 10-digit ISMN is "
    "replaced by 0.";

// Position 0 is "1X", so a stored position is one less than the multiple: 4 shows "5X".
std::vector<std::string> Multiples() {
  std::vector<std::string> items;
  for (int i = 1; i <= 15; ++i) items.push_back(std::to_string(i) + "X");
  return items;
}

// What OK stores: the list's position, or the stored value when nothing is selected.
int32_t Chosen(const PageChoice& list, int32_t stored) { return list.selection >= 0 ? list.selection : stored; }

}  // namespace

// m_initializing stays set while the controls are filled, which makes OnCircularClicked do nothing
// meanwhile; both ways out clear it.
bool CBarcodeCodeTypePS::OnInitDialog() {
  m_initializing = 1;
  bearerType.items = {"None", "Rectangle", "Top/Bottom"};
  bearerThickness.items = Multiples();
  quietZone.items = Multiples();
  // With Auto first, a position equals the version number. In the mask list Auto comes last, at 8,
  // so positions 0 to 7 equal the mask numbers.
  version.items = {"Auto"};
  for (int i = 1; i <= 40; ++i) version.items.push_back(std::to_string(i));
  mask.items = {"0", "1", "2", "3", "4", "5", "6", "7", "Auto"};
  error.items = {"L - Recovery 7%", "M - Recovery 15%", "Q - Recovery  25%", "H - Recovery 30%"};
  startMode.items = {"Auto", "Numeric", "Alphanumeric", "Kanji", "Binary", "Manual"};
  addOn.items = {"None", "2 Digit", "5 Digit"};
  // Auto takes position 0, so level 2 is stored as 3.
  ecc.items = {"Auto", "0", "1", "2", "3", "4", "5", "6", "7", "8"};
  prefix.items = {"None", "UCC/EAN  FNC1", "05 Macro", "06 Macro", "Reader Programming"};
  // The template shows these two and lets nobody change them.
  version.enabled = startMode.enabled = false;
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
  // A stored position that a list lacks selects nothing; every control remembers what it showed, so that OK
  // writes back only what the user changed.
  bearerType.ShowStored(o.bearerBarType);
  quietZone.ShowStored(o.quietZone);
  bearerThickness.ShowStored(o.bearerBarThickness);
  version.ShowStored(o.qrVersion);
  mask.ShowStored(o.qrMask);
  // A stored letter other than L, M, Q or H leaves -1, which selects nothing, and StoreQrSettings
  // then keeps that letter.
  int letter = -1;
  for (int i = 0; i < 4; ++i)
    if (o.qrErrorLevel == kQrLetters[i]) letter = i;
  error.ShowStored(letter);
  startMode.ShowStored(o.qrStartMode);
  includeCheckDigit.ShowStored(o.checkDigit != 0);
  addOn.ShowStored(int32_t(o.addOn));
  ecc.ShowStored(o.eccLevel);
  truncated.ShowStored(o.truncated != 0);
  prefix.ShowStored(o.dataMatrixFunction);
  hibc.ShowStored(o.hibcCheck != 0);
  isbn13.ShowStored(o.isbn13 != 0);
  circular.ShowStored(o.circular != 0);
  // An aperture the list lacks shows as the first entry and stays as stored until one is chosen.
  int apertureShown = 0;
  // The values are compared exactly, so an aperture that merely prints the same with two decimals
  // is not found.
  for (size_t i = 0; i < m_environment.apertures.size(); ++i)
    if (m_environment.apertures[i] == o.aperture) {
      apertureShown = int(i);
      break;
    }
  aperture.ShowStored(apertureShown);
  hyphens.ShowStored(o.useHyphens != 0);
  strictGs1.ShowStored(o.strictGs1 != 0);
  m_initializing = 0;
  return true;
}

// Works from the symbology copy, which can change while the object is edited, so the layout is
// decided anew on each activation. Without an object the symbology is -1 and the explanation is
// left as it is.
bool CBarcodeCodeTypePS::OnSetActive() {
  const int32_t s = m_object ? SymbologyCopy(*m_object) : -1;
  const bool ismn = m_object && m_object->isbnOption != 0;
  const SymbologyInfo* info = ProgramSymbologyTable().Find(s);
  auto show = [](std::initializer_list<PageState*> controls, bool shown) {
    for (PageState* control : controls) control->visible = shown;
  };
  show({&bearerGroup, &bearerType, &bearerThickness, &quietZone}, s == kSymI2OF5);
  show({&qrGroup, &version, &mask, &error, &startMode}, s == kSymQRCode || s == kSymMicroQR);
  show({&circularGroup, &circular, &aperture}, s == kSymI2OF5);
  show({&prefix}, s == kSymDataMatrix);
  show({&hibc}, s == kSymHIBC);
  show({&isbn13}, s == kSymISBN && !ismn);
  show({&hyphens}, s == kSymISBN && ismn);
  show({&includeCheckDigit},
       s != kSymPDF417 && s != kSymDataMatrix && s != kSymQRCode && s != kSymMicroQR && s != kSymMicroPDF417);
  show({&ecc, &truncated}, s == kSymPDF417);
  show({&addOn}, info && info->addOnAllowed == 1);
  show({&strictGs1}, s == kSymGS1_128);

  if (s == kSymI2OF5) LayOutCircular();

  if (info && m_object) {
    explanation.text = s == kSymISBN && ismn ? kIsmnExplanation : info->description;
    // What the symbology fixes is shown, never stored: the symbol draws it whatever the object holds, and a
    // value another program stored stays as it was.
    if (info->checkDigitOption == kCheckAlways || info->checkDigitOption == kCheckNever) {
      const bool fixedValue = info->checkDigitOption == kCheckAlways;
      // ShowStored keeps the box from counting as changed by the user, so OK leaves checkDigit
      // alone.
      if (includeCheckDigit.checked != fixedValue) includeCheckDigit.ShowStored(fixedValue);
      includeCheckDigit.enabled = false;
    } else {
      includeCheckDigit.enabled = true;
    }
    if (info->addOnAllowed != 1 && addOn.selection != 0) addOn.ShowStored(0);
  }
  SetModified();
  return true;
}

// Circular on enables the aperture and locks the bearer and quiet zone controls; off reverses
// both. Runs on activation for one symbology and after a click on the circular box.
void CBarcodeCodeTypePS::LayOutCircular() {
  aperture.enabled = circular.checked;
  for (PageState* control : std::initializer_list<PageState*>{&bearerGroup, &bearerType, &bearerThickness, &quietZone})
    control->enabled = !circular.checked;
  // Circular printing draws no bearers: the list shows "None", stored only when the user turned circular on.
  if (circular.checked && bearerType.selection != 0) {
    // Ticking circular on an object with bearer type 1 makes OK store 0; an object that was
    // already circular shows "None" but keeps its 1.
    if (circular.Changed())
      bearerType.Select(0);
    else
      bearerType.ShowStored(0);
  }
}

// Stores just the check digit choice, so it is in the object before OK; leaving the page is never
// refused.
bool CBarcodeCodeTypePS::OnKillActive() {
  if (m_object) StoreIfChanged(includeCheckDigit, m_object->checkDigit, includeCheckDigit.checked ? 1 : 0);
  return true;
}

// Needs an object; both callers check for one. The error level goes through the letter table, so
// its position is range-checked and an empty selection keeps the stored letter.
void CBarcodeCodeTypePS::StoreQrSettings() {
  CLabelObject& o = *m_object;
  if (version.Changed()) o.qrVersion = Chosen(version, o.qrVersion);
  if (mask.Changed()) o.qrMask = Chosen(mask, o.qrMask);
  if (error.Changed() && error.selection >= 0 && error.selection < 4) o.qrErrorLevel = kQrLetters[error.selection];
  if (startMode.Changed()) o.qrStartMode = Chosen(startMode, o.qrStartMode);
}

// Settings with their own handler are usually in the object already; the bearer, quiet zone,
// prefix, HIBC, ISBN-13, aperture, hyphen and GS1 settings reach it only here.
void CBarcodeCodeTypePS::OnOK() {
  if (!m_object) return;
  CLabelObject& o = *m_object;
  StoreIfChanged(includeCheckDigit, o.checkDigit, includeCheckDigit.checked ? 1 : 0);
  if (addOn.Changed()) o.addOn = uint32_t(Chosen(addOn, int32_t(o.addOn)));
  StoreQrSettings();
  if (ecc.Changed()) o.eccLevel = Chosen(ecc, o.eccLevel);
  StoreIfChanged(truncated, o.truncated, truncated.checked ? 1 : 0);
  if (prefix.Changed()) o.dataMatrixFunction = Chosen(prefix, o.dataMatrixFunction);
  StoreIfChanged(hibc, o.hibcCheck, hibc.checked ? 1 : 0);
  StoreIfChanged(isbn13, o.isbn13, isbn13.checked ? 1 : 0);
  if (bearerType.Changed()) o.bearerBarType = Chosen(bearerType, o.bearerBarType);
  if (quietZone.Changed()) o.quietZone = Chosen(quietZone, o.quietZone);
  if (bearerThickness.Changed()) o.bearerBarThickness = Chosen(bearerThickness, o.bearerBarThickness);
  StoreIfChanged(circular, o.circular, circular.checked ? 1 : 0);
  // The object holds the aperture's value, not its position, so the position must lie inside the
  // list that filled the control.
  if (aperture.Changed() && aperture.selection >= 0 && aperture.selection < int32_t(m_environment.apertures.size()))
    o.aperture = m_environment.apertures[aperture.selection];
  StoreIfChanged(hyphens, o.useHyphens, hyphens.checked ? 1 : 0);
  StoreIfChanged(strictGs1, o.strictGs1, strictGs1.checked ? 1 : 0);
}

// Writes at once, without waiting for OK. For the four symbologies below, ticking the box also
// sets hrShowCheckDigit; unticking leaves that setting as it is.
void CBarcodeCodeTypePS::OnCheckDigitClicked() {
  if (!m_object) return;
  const bool checked = includeCheckDigit.checked;
  m_object->checkDigit = checked ? 1 : 0;
  const int32_t s = SymbologyCopy(*m_object);
  if (checked && (s == kSymCode39 || s == kSymCode39ASCII || s == kSymI2OF5 || s == kSymS2OF5))
    m_object->hrShowCheckDigit = 1;
}

void CBarcodeCodeTypePS::OnEccChanged() {
  if (m_object) m_object->eccLevel = Chosen(ecc, m_object->eccLevel);
}

void CBarcodeCodeTypePS::OnTruncatedClicked() {
  if (m_object) m_object->truncated = truncated.checked ? 1 : 0;
}

// Raises the add-on mark even when the same entry is chosen again.
void CBarcodeCodeTypePS::OnAddOnChanged() {
  if (!m_object) return;
  m_object->addOn = uint32_t(Chosen(addOn, int32_t(m_object->addOn)));
  AddOnChangedFlag(*m_object) = 1;
}

void CBarcodeCodeTypePS::OnQrSettingChanged() {
  if (m_object) StoreQrSettings();
}

// Stores the choice at once and relocks the dependent controls, which would otherwise wait for the
// next activation.
void CBarcodeCodeTypePS::OnCircularClicked() {
  if (m_initializing || !m_object) return;
  m_object->circular = circular.checked ? 1 : 0;
  LayOutCircular();
}

}  // namespace zt
