// A button whose caption is one character drawn in a font of its own (the tip of the day's arrows). Symbol-font
// arrows are shown as the Unicode arrows they stand for, since the symbol fonts are not installed here.
#pragma once

#include <wx/button.h>

namespace zt {

class CFontLabel : public wxButton {
 public:
  CFontLabel(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString);

  void SetFontChar(int pointSize, const wxString& faceName, unsigned character);
  unsigned GetFontChar() const { return m_character; }

  // The character a symbol-font code stands for.
  static wxString CharacterFor(const wxString& faceName, unsigned character);

 private:
  unsigned m_character = 180;
};

}  // namespace zt
