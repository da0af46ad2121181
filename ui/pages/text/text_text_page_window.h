// The window of the text sheet's Text page (pages/text/text_text_page.h): the source list, the rich-text editor
// with its formatting toolbar, the preview, the source's child settings over their placeholder, the field name
// and the options of single variants, and the RFID tag lists.
#pragma once

#include "pages/text/text_text_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxBitmapButton;

namespace zt {

class CChildDatePanel;
class CChildLinkedFieldPanel;
class CChildPickListPanel;
class CChildSerialPanel;
class CChildTimePanel;
class CFormattedRichEditWindow;
class CPromptSettingsPanel;
class CTextFormatToolbarWindow;

class CTextTextPageWindow : public CShapePageWindow {
 public:
  static constexpr int kEditorId = 1159;
  static constexpr int kPreviewId = 1267;

  CTextTextPageWindow(wxWindow* parent, CTextTextPS& logic);

  void Mirror() override;
  void ReadBack() override;

  CFormattedRichEditWindow* EditorWindow() const { return m_editor; }
  CTextFormatToolbarWindow* Toolbar() const { return m_toolbar; }
  CChildSerialPanel* CounterPanel() const { return m_counterPanel; }

 private:
  // Runs a page handler on the editor's present text.
  void Handle(const std::function<void()>& handler);
  void CreateChildren();
  void ShowChildren();
  void ShowSymbolButtons();

  CTextTextPS& m_page;
  wxBitmapButton* m_symbolButtons[CTextTextPS::kSymbolButtons] = {};
  TextVariant m_symbolsShown = TextVariant::kPlain;
  CFormattedRichEditWindow* m_editor = nullptr;
  CFormattedRichEditWindow* m_preview = nullptr;
  CTextFormatToolbarWindow* m_toolbar = nullptr;
  wxWindow* m_placeholder = nullptr;
  CChildSerialPanel* m_counterPanel = nullptr;
  CPromptSettingsPanel* m_promptPanel = nullptr;
  CChildDatePanel* m_datePanel = nullptr;
  CChildTimePanel* m_timePanel = nullptr;
  CChildLinkedFieldPanel* m_linkedPanel = nullptr;
  CChildPickListPanel* m_pickListPanel = nullptr;
};

void RegisterTextTextPageWindow();

}  // namespace zt
