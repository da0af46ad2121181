// The window of the image sheet's Image page (pages/object/image_page.h): the source list, the user's own
// picture with its filter and preview, and the database and prompt children over their placeholder.
#pragma once

#include "pages/object/image_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxSpinButton;

namespace zt {

class CDatabaseFieldPanel;
class CPromptSettingsPanel;

class CImagePageWindow : public CShapePageWindow {
 public:
  static constexpr int kPreviewId = 1248;
  static constexpr int kChildPlaceholderId = 1201;

  CImagePageWindow(wxWindow* parent, CImagePS& logic);

  void Mirror() override;
  void ReadBack() override;

  CPromptSettingsPanel* PromptPanel() const { return m_promptPanel; }
  CDatabaseFieldPanel* DatabasePanel() const { return m_databasePanel; }

 private:
  void CreateChildren();
  void PaintPreview();

  CImagePS& m_page;
  wxWindow* m_preview = nullptr;
  wxWindow* m_placeholder = nullptr;
  wxSpinButton* m_valueSpin = nullptr;
  wxSpinButton* m_thresholdSpin = nullptr;
  CPromptSettingsPanel* m_promptPanel = nullptr;
  CDatabaseFieldPanel* m_databasePanel = nullptr;
};

}  // namespace zt
