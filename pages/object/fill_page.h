// The Fill page of the rectangle, arrow and ellipse sheets: no fill, a solid colour, a hatch pattern over an
// optional background, or a two-colour gradient in one of eleven directions with a ratio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/object/page_controls.h"
#include "platform/framework/property_page.h"

namespace zt {

class CLabelObject;

// The hatch styles by position (53 is "Total"), and the gradient directions, from the string table.
std::vector<std::string> FillPatternNames();
std::vector<std::string> GradientDirectionNames();
// The directions whose ratio is not used: the centred ones and "Radial".
bool GradientDirectionUsesRatio(int direction);

class CFillPS : public CPropertyPage {
 public:
  enum Style { kNoFill = 0, kSolid = 1, kPattern = 2, kGradient = 3 };

  CFillPS() : CPropertyPage("&Fill") {}

  int32_t SetObject(CLabelObject* object);

  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;

  // A click on the radio button of that style.
  void OnStyleClicked(int style);
  // Checks the style's button and shows its controls.
  void ShowStyleControls(int style);
  void UpdateRatioControls();
  // The slider moved (while dragged too).
  void OnRatioScrolled();

  // "No Fill", "Solid", "Pattern", "Gradient".
  PageCheck styleButtons[4];
  PageColour fillColour;
  PageChoice pattern;
  PageColour backgroundColour;
  PageCheck transparent;
  PageChoice direction;
  PageColour startColour;
  PageColour endColour;
  PageRange ratio;
  PageText ratioValue;
  // The caption "Gradient Ratio :", greyed with the slider.
  PageState ratioCaption;

 private:
  // The checked style button; -1 for none.
  int ChosenStyle() const;

  CLabelObject* m_object = nullptr;
  ShownValue<int> m_shownStyle;
};

}  // namespace zt
