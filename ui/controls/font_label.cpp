/*
 * A button that shows a single character, with four Wingdings arrow codes swapped for Unicode
 * arrows.
 */
#include "ui/controls/font_label.h"

namespace zt {

CFontLabel::CFontLabel(wxWindow* parent, wxWindowID id, const wxString& label)
    : wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT) {}

wxString CFontLabel::CharacterFor(const wxString& faceName, unsigned character) {
  if (faceName.CmpNoCase("Wingdings") == 0) {
    // The white arrows of the symbol font: left, right, up, down.
    switch (character) {
      case 239:
        return wxString(wxUniChar(0x21E6));
      case 240:
        return wxString(wxUniChar(0x21E8));
      case 241:
        return wxString(wxUniChar(0x21E7));
      case 242:
        return wxString(wxUniChar(0x21E9));
      default:
        break;
    }
  }
  // Other codes are taken as code points: 65 gives "A" whatever the face.
  return wxString(wxUniChar(character));
}

void CFontLabel::SetFontChar(int pointSize, const wxString& faceName, unsigned character) {
  // Keeps the code as given: after 239 in Wingdings, GetFontChar returns 239 while the label holds
  // U+21E6.
  m_character = character;
  wxFont font = GetFont();
  font.SetPointSize(pointSize);
  SetFont(font);
  SetLabel(CharacterFor(faceName, character));
}

}  // namespace zt
