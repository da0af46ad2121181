// The window of the text sheet's Text page (pages/text/text_text_page.h): the source list, the rich-text editor
// with its formatting toolbar, the preview, the source's child settings over their placeholder, the field name
// and the options of single variants, and the RFID tag lists.
#pragma once

#include "pages/text/text_text_page.h"
#include "ui/pages/object/shape_page_window.h"

class wxBitmapButton;
class wxSizerItem;
class wxStaticText;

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
  // The editor's size in multi-line form.
  static constexpr int kEditorWidth = 520;
  static constexpr int kEditorHeight = 110;

  CTextTextPageWindow(wxWindow* parent, CTextTextPS& logic);

  void Mirror() override;
  void ReadBack() override;
  wxWindow* FirstField() override;
  // After the sizer's layout, MICR, CMC7 and RFID text place the editor (and the RFID help) by their own rules.
  bool Layout() override;

  CFormattedRichEditWindow* EditorWindow() const { return m_editor; }
  CTextFormatToolbarWindow* Toolbar() const { return m_toolbar; }
  CFormattedRichEditWindow* PreviewWindow() const { return m_preview; }
  CChildSerialPanel* CounterPanel() const { return m_counterPanel; }
  wxBitmapButton* SymbolButton(int index) const { return m_symbolButtons[index]; }
  wxStaticText* RfidDescription() const { return m_description; }
  wxStaticText* RfidExample() const { return m_example; }
  // The editor's form: one line (Enter adds no paragraph) or several.
  bool SingleLineForm() const { return m_singleLineForm; }

 private:
  // Runs a page handler on the editor's present text.
  void Handle(const std::function<void()>& handler);
  void CreateChildren();
  void ShowChildren();
  void ShowSymbolButtons();
  void ApplyEditorForm();
  int OneLineHeight();
  void PlaceEditor();

  CTextTextPS& m_page;
  wxBitmapButton* m_symbolButtons[CTextTextPS::kSymbolButtons] = {};
  TextVariant m_symbolsShown = TextVariant::kPlain;
  CFormattedRichEditWindow* m_editor = nullptr;
  CFormattedRichEditWindow* m_preview = nullptr;
  // The re-formings of the editor shown so far (the page counts the ones it asked for).
  int m_editorForms = 0;
  bool m_singleLineForm = false;
  // The room of the template's font row above the editor, which MICR and CMC7 editors take.
  wxSizerItem* m_fontRowRoom = nullptr;
  wxSizerItem* m_exampleRoom = nullptr;
  wxStaticText* m_description = nullptr;
  wxStaticText* m_example = nullptr;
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
