// The window of the Rotation page (pages/object/rotation_page.h).
#pragma once

#include "pages/object/rotation_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxRadioButton;

namespace zt {

class CRotationPageWindow : public CShapePageWindow {
 public:
  CRotationPageWindow(wxWindow* parent, CRotationPS& logic);
  void Mirror() override;

 private:
  CRotationPS& m_rotation;
  // A hidden member of the presets' group: checked when the angle is none of them, as a toolkit group cannot
  // show none checked otherwise.
  wxRadioButton* m_noPreset = nullptr;
};

}  // namespace zt
