// The Options page of a text object's sheet: how the text fills its box (stretched, wrapped or on a circle, with
// or without a border), the border, the circle's angle, direction and spacing, and the automatic fitting of
// variable data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

// "%.1f" whatever the locale's decimal point.
std::string FormatOneDecimal(double value);

class CTextOptionsPS : public CPropertyPage {
 public:
  enum Style { kStretch = 0, kWrap = 1, kCircular = 2 };
  static constexpr int kMinFontSize = 4;
  static constexpr int kMaxFontSize = 96;

  CTextOptionsPS();

  int32_t SetObject(CLabelObject* object, int32_t unit);

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnOK() override;

  // The radio button of (style, bordered) is checked and the controls of that style shown.
  void ApplyStyle(int style, int bordered);
  // The button of StyleButton(style, bordered) was clicked.
  void OnStyleClicked(int button);
  void OnFixedSpacingClicked();
  void OnEnhancedSeparationClicked();
  // Writes the resize-variable-data flag into the object at once.
  void OnResizeVariableDataClicked();
  void OnAutoWrapClicked();
  void OnWrapAtSpaceClicked();
  void OnBorderShapeChanged();
  void OnSpacingFactorScrolled();

  // Buttons in the template's order: stretch, wrap, circular, then the same three with borders.
  static constexpr int StyleButton(int style, int bordered) { return bordered * 3 + style; }
  PageCheck styleButtons[6];
  // Caption of the stretch button, which depends on the data source.
  std::string stretchCaption;

  // Wrapping group.
  PageState wrappingFrame;
  PageCheck wordWrap;

  // Circle group.
  PageState circleFrame;
  PageNumber startAngle{3, 0};
  PageChoice direction;
  PageState spacingFactorCaption;
  PageRange spacingFactor;
  PageText spacingFactorValue;
  PageCheck fixedSpacing;
  PageNumber spacingDistance{3, 3};
  PageText unitLabel;
  PageCheck enhancedSeparation;
  PageNumber separationFactor{3, 1};

  // Auto-fit group.
  PageState autoFitFrame;
  PageCheck resizeVariableData;

  // Fit-with-wrapping group; each size combo carries its caption.
  PageState fitWrapFrame;
  PageCheck autoWrap;
  PageChoice minFontSize;
  PageChoice maxFontSize;
  PageCheck wrapAtSpace;
  PageCheck spaceFilling;

  // Border.
  PageChoice borderShape;
  PageRange roundness;
  PageRange borderWidth;
  PageRange borderDistance;
  PageColour borderColour;

 private:
  void ShowWrappingGroup(bool shown);
  void ShowCircleGroup(bool shown);
  void ShowAutoFitGroup(bool shown);
  void ShowFitWrapGroup(bool shown);
  // The min-size, wrap-at-space and space-filling controls follow Auto Wrap.
  void EnableAutoWrapControls();
  // The fit-with-wrapping controls follow the resize box.
  void EnableFitWrapGroup();
  void EnableSpacingControls();
  // The checked radio button as (style, bordered); false when none is checked.
  bool CheckedStyle(int& style, int& bordered) const;
  // The style and bordered flag of the radio buttons, once the user chose another.
  bool StyleChanged() const;
  void StoreStyle();

  CLabelObject* m_object = nullptr;
  // The object as the sheet opened it: what the other pages changed governs this page's rules.
  std::shared_ptr<const CLabelObject> m_stored;
  int32_t m_unit = 0;
  bool m_initialising = false;
};

}  // namespace zt
