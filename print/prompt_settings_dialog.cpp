/*
 * Loads the prompt name, number and input source of an object into a map of controls, keeps those
 * controls consistent while the user edits, and writes them back. SetDocumentContext must come
 * before OnInitDialog, and SaveSettings compares with the texts shown then. The two name edits
 * hold one name: the edit of the chosen input source is copied to the other, so saving reads the
 * keyboard edit alone. SaveSettings does not validate the name; the caller runs
 * ValidateVariableName for that.
 */
#include "print/prompt_settings_dialog.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "resources/strings.h"

namespace zt {

// The object is not owned and must outlive the dialog's use of it. It may be null, in which case
// defaults are shown and saving changes no object.
int32_t CPromptDlg::SetDocumentContext(CLabelObject* object, int32_t nextPromptNumber, int32_t imagePage) {
  m_object = object;
  m_nextPromptNumber = nextPromptNumber;
  m_imagePage = imagePage;
  return 0;
}

void CPromptDlg::OnInitDialog() {
  m_initialising = true;
  if (m_imagePage == 1) Ctl(kGroup).text = LoadProgramString(371);
  if (m_object) m_inputSource = m_object->promptInputSource;
  Ctl(kFileInput).checked = m_inputSource == 1;
  // Any stored source other than 1 is shown as keyboard input, so one of the two choices is always
  // checked.
  Ctl(kKeyboardInput).checked = m_inputSource != 1;
  UpdateEnabling();
  const std::string name = m_object ? m_object->promptName : std::string();
  Ctl(kKeyboardName).text = name;
  Ctl(kFileName).text = name;
  Ctl(kPromptNumber).text = std::to_string(m_object ? m_object->promptOption : 1);
  m_shownName = name;
  m_shownNumber = Ctl(kPromptNumber).text;
  m_initialising = false;
}

void CPromptDlg::UpdateEnabling() {
  const bool keyboard = Ctl(kKeyboardInput).checked;
  Ctl(kKeyboardLabel).enabled = Ctl(kKeyboardName).enabled = keyboard;
  Ctl(kFileLabel).enabled = Ctl(kFileName).enabled = !keyboard;
}

void CPromptDlg::OnChangeKeyboardName() {
  if (Ctl(kKeyboardInput).checked) Ctl(kFileName).text = Ctl(kKeyboardName).text;
}

void CPromptDlg::OnChangeFileName() {
  if (!Ctl(kKeyboardInput).checked) Ctl(kKeyboardName).text = Ctl(kFileName).text;
}

void CPromptDlg::OnKeyboardInput() {
  Ctl(kKeyboardInput).checked = true;
  Ctl(kFileInput).checked = false;
  UpdateEnabling();
}

void CPromptDlg::OnFileInput() {
  Ctl(kFileInput).checked = true;
  Ctl(kKeyboardInput).checked = false;
  UpdateEnabling();
}

int32_t CPromptDlg::ValidateVariableName() {
  if (!Trim(Ctl(kKeyboardName).text).empty()) return 0;
  ShowUserMessage(LoadProgramString(178), LoadProgramString(179), MB_ICONEXCLAMATION);
  return 1;
}

int32_t CPromptDlg::SaveSettings() {
  m_inputSource = Ctl(kKeyboardInput).checked ? 0 : 1;
  if (!m_object) return 0;
  m_object->promptInputSource = m_inputSource;
  // A name or number another program stored (none, or 0) stays unless the user typed another.
  if (Ctl(kPromptNumber).text != m_shownNumber) {
    const std::string number = Trim(Ctl(kPromptNumber).text);
    int32_t value = 1;
    if (!number.empty()) {
      char* end = nullptr;
      const long n = std::strtol(number.c_str(), &end, 10);
      // Text without leading digits, such as "x", gives 0, which is raised to 1 below; "12abc"
      // gives 12.
      value = end == number.c_str() ? 0 : (n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n));
    }
    m_object->promptOption = value < 1 ? 1 : value;
  }
  if (Ctl(kKeyboardName).text != m_shownName) m_object->promptName = Ctl(kKeyboardName).text;
  return 0;
}

}  // namespace zt
