// The text page's formatting toolbar as widgets: toggle buttons with the program's icons, the colour button,
// the face and size lists and "Use Printer Fonts", over a CTextFormatToolbar acting on a rich-edit window.
#pragma once

#include <wx/panel.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "pages/text/text_format_toolbar.h"

class wxBitmapToggleButton;
class wxBitmapButton;
class wxCheckBox;
class wxComboBox;

namespace zt {

class CColourPickerButton;
class CFormattedRichEditWindow;

class CTextFormatToolbarWindow : public wxPanel {
 public:
  // Neither owned; the toolbar's context names the editor window's core (editor->Edit()).
  CTextFormatToolbarWindow(wxWindow* parent, CTextFormatToolbar& toolbar, CFormattedRichEditWindow* editor);

  // The widgets show the toolbar's states.
  void ToWindows();
  // A size typed into the size box and not yet applied goes to the text now: Return there presses the sheet's
  // OK and Tab only leaves the box, so neither chooses it from the list.
  void ApplyTypedSize();
  // So too a face typed into the face box: Tab applies it as Return does.
  void ApplyTypedFace();
  // Each command runs inside `around`, which the page gives so that it is shown as any change of the page is.
  void RunThrough(std::function<void(const std::function<void()>&)> around) { m_around = std::move(around); }

  wxBitmapToggleButton* BoldButton() const { return m_effects[0]; }
  wxComboBox* SizeList() const { return m_size; }
  wxComboBox* FaceList() const { return m_face; }

 private:
  // Runs a toolbar command on the editor window's present text and shows the result.
  void Run(void (CTextFormatToolbar::*command)());
  void Run(const std::function<void(CTextFormatToolbar&)>& command);
  void FromWindows();

  CTextFormatToolbar& m_toolbar;
  CFormattedRichEditWindow* m_editor;
  std::array<wxBitmapToggleButton*, 3> m_effects{};
  std::array<wxBitmapToggleButton*, 3> m_aligns{};
  wxBitmapButton* m_symbol = nullptr;
  CColourPickerButton* m_colour = nullptr;
  wxComboBox* m_face = nullptr;
  wxComboBox* m_size = nullptr;
  wxCheckBox* m_printerFonts = nullptr;
  std::vector<std::string> m_faceItems, m_sizeItems;  // what the lists hold
  wxString m_sizeShown;  // what the size box showed last; anything else in it was typed since
  wxString m_faceShown;  // the same of the face box
  bool m_showing = false;  // widgets being set from the toolbar: their events are not commands
  std::function<void(const std::function<void()>&)> m_around;
};

}  // namespace zt
