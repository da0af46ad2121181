// Tab and Return in the fields of a dialog, as a user of the platform's dialogs presses them. Tab in a multi-line
// edit moves on to the next control (Shift+Tab back), as in every other field. Return presses the dialog's
// default button (OK), wherever the keys are, but on a push button, which it presses, and in an edit that takes
// Return itself (wxTE_PROCESS_ENTER: a text that holds paragraphs, a list that applies what was typed).
#pragma once

#include <functional>

class wxTopLevelWindow;
class wxWindow;

namespace zt {

struct DialogEditKeys {
  // Ctrl+Tab types a TAB into the text (as in the platform's multi-line edits); else the toolkit has it.
  bool ctrlTabTypesTab = false;
  // Whether the text may hold a TAB now; always when not given.
  std::function<bool()> takesTab;
  // Return starts a new paragraph; else Return is the dialog's, and Ctrl+Return starts a new line.
  bool takesReturn = false;
};

void UseDialogEditKeys(wxWindow* edit, DialogEditKeys keys);

// Return pressed in the dialog, whose focus is where the keys are: presses its default button unless the focus
// keeps Return for itself (see above). True when it pressed it.
bool ReturnPressesDefaultButton(wxTopLevelWindow& dialog);

// Return on a closed drop-down list of any dialog presses the dialog's default button, as anywhere else in it;
// the list opens by a click or Alt+Down. Once, when the toolkit has started.
void ReturnOnListsPressesDefaultButton();

}  // namespace zt
