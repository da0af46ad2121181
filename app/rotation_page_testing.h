// A turn on the Rotation page, as a user makes it: the page of an object's sheet (a text's, a picture's, a
// shape's) or of a symbol's, set to the angle and closed by OK, after Apply when asked.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "pages/barcode/barcode_rotate_page.h"
#include "pages/object/rotation_page.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_sheet.h"

namespace zt::testing {

// Turns to angle (a multiple of 45 degrees) on the Rotation page of the sheet that `open` shows; false when that
// sheet has no Rotation page.
inline bool TurnOnRotationPage(int angle, bool applyFirst, const std::function<void()>& open) {
  bool found = false;
  CScopedDialogRunner<CPropertySheet> window([&](CPropertySheet& sheet) {
    sheet.Open();
    for (int i = 0; i < sheet.Pages().Count(); ++i) {
      CPropertyPage& page = sheet.Pages().Page(i);
      if (auto* dial = dynamic_cast<CRotationPS*>(&page)) {
        EXPECT_TRUE(sheet.Pages().Activate(i));
        dial->OnPresetAngle(angle);
        found = true;
      } else if (auto* symbol = dynamic_cast<CBarcodeRotatePS*>(&page)) {
        EXPECT_TRUE(sheet.Pages().Activate(i));
        symbol->OnPresetClicked(angle / 45);
        found = true;
      }
    }
    if (applyFirst) sheet.PressButton(kSheetApplyNow);
    sheet.PressButton(kSheetOk);
    return sheet.IsEnded() && sheet.ModalResult() == kSheetOk;
  });
  open();
  return found;
}

}  // namespace zt::testing
