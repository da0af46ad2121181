// "Code &Type" of the barcode sheet: the explanation of the barcode's symbology and the options that belong to
// it (check digit, add-on, PDF417, Data Matrix, QR, Interleaved 2 of 5 bearers and circular printing, HIBC,
// ISBN-13 and ISMN hyphens, strict GS1-128). It never changes the symbology; every rule follows the working
// symbology.
#pragma once

#include <cstdint>

#include "pages/object/page_controls.h"
#include "pages/sheet/page_environment.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

class CBarcodeCodeTypePS : public CPropertyPage {
 public:
  // The controls' window ids, counted from the window's id base.
  enum Control : int32_t {
    kExplanation = 1,
    kSymbologyTree,
    kIncludeCheckDigit,
    kAddOnLabel,
    kAddOn,
    kEccLabel,
    kEcc,
    kTruncated,
    kPrefixLabel,
    kPrefix,
    kBearerGroup,
    kBearerTypeLabel,
    kBearerType,
    kBearerThicknessLabel,
    kBearerThickness,
    kQuietZoneLabel,
    kQuietZone,
    kQrGroup,
    kVersionLabel,
    kVersion,
    kMaskLabel,
    kMask,
    kErrorLabel,
    kError,
    kStartModeLabel,
    kStartMode,
    kCircularGroup,
    kCircular,
    kApertureLabel,
    kAperture,
    kHibc,
    kIsbn13,
    kHyphens,
    kStrictGs1,
  };

  explicit CBarcodeCodeTypePS(const PageEnvironment& environment)
      : CPropertyPage("Code &Type"), m_environment(environment) {}
  int32_t SetContext(CLabelObject* object) {
    m_object = object;
    return 0;
  }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnOK() override;

  // Handlers; the control's new check or selection is already in its member.
  void OnCheckDigitClicked();
  void OnEccChanged();
  void OnTruncatedClicked();
  void OnAddOnChanged();
  void OnQrSettingChanged();
  void OnCircularClicked();

  // The symbology's description.
  PageText explanation;
  PageCheck includeCheckDigit;
  // Each list is shown and enabled with its label.
  PageChoice addOn;
  PageChoice ecc;
  PageCheck truncated;
  PageChoice prefix;
  // Interleaved 2 of 5: the "Bearer's Bar" group and its lists.
  PageState bearerGroup;
  PageChoice bearerType;
  PageChoice bearerThickness;
  PageChoice quietZone;
  // The "QR Code" group and its lists.
  PageState qrGroup;
  PageChoice version;
  PageChoice mask;
  PageChoice error;
  PageChoice startMode;
  // The "Circular Barcode" group.
  PageState circularGroup;
  PageCheck circular;
  PageChoice aperture;
  PageCheck hibc;
  PageCheck isbn13;
  PageCheck hyphens;
  PageCheck strictGs1;

 private:
  void LayOutCircular();
  void StoreQrSettings();

  const PageEnvironment& m_environment;
  CLabelObject* m_object = nullptr;
  int32_t m_initializing = 0;
};

}  // namespace zt
