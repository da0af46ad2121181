// The base of the shape pages' windows: the page binder mirrors the logic's controls, and every user event
// takes the widgets back into the logic before the logic's handler runs.
#pragma once

#include <wx/sizer.h>

#include <functional>
#include <string>

#include "ui/framework/property_sheet_window.h"
#include "ui/pages/object/page_binder.h"

class wxCheckBox;
class wxStaticText;
class wxChoice;
class wxSlider;
class wxSpinButton;
class wxTextCtrl;

namespace zt {

class CNumericEdit;
class CColourPickerButton;

class CShapePageWindow : public CPropertyPageWindow {
 public:
  CShapePageWindow(wxWindow* parent, CPropertyPage& logic);

  void Mirror() override;
  // What the bound controls hold, before another page comes or a button runs.
  void ReadBack() override { m_binder.FromWindows(); }

 protected:
  // Takes the widgets into the logic, runs the handler (may be empty), then shows the logic again.
  void Changed(const std::function<void()>& handler = {});

  // Widgets that report their changes through Changed.
  wxStaticText* Label(const std::string& text);
  // A bold label over a group of controls.
  wxStaticText* Heading(const char* text);
  // Named after its text (mnemonic dropped), so that tests find it.
  wxCheckBox* Check(const char* text, const std::function<void()>& handler = {});
  CNumericEdit* NumberEdit(int wholeDigits, int decimals, const std::function<void()>& handler = {});
  wxChoice* Choice(const std::function<void()>& handler = {});
  wxSlider* Slider(const std::function<void()>& handler = {});
  wxSpinButton* Spin(wxTextCtrl*& buddy);
  CColourPickerButton* ColourButton();

  // A row of the page: label, control and what follows it, left to right.
  wxBoxSizer* Row(std::initializer_list<wxWindow*> windows);

  PageBinder m_binder;
  wxBoxSizer* m_column;

 private:
  bool m_syncing = false;
};

}  // namespace zt
