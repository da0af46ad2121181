// The prompt settings of one object whose data comes from a prompt: its variable name, its prompt number and
// where its value comes from at print time. A child dialog of the barcode data, text and image pages; the
// window (ui/) binds the controls by id and calls the handlers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zt {

class CLabelObject;

class CPromptDlg {
 public:
  static constexpr int32_t kGroup = 1272, kKeyboardInput = 1395, kKeyboardLabel = 1396, kKeyboardName = 1205,
                           kFileInput = 1394, kFileLabel = 1397, kFileName = 1206, kPromptNumber = 1207;
  static constexpr int32_t GetTemplateId() { return 226; }

  struct Control {
    std::string text;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
  };

  // imagePage 1 on the image page (its name is not validated there).
  int32_t SetDocumentContext(CLabelObject* object, int32_t nextPromptNumber, int32_t imagePage);
  void OnInitDialog();
  Control& Ctl(int32_t id) { return m_controls[id]; }

  // The window calls these after it changed a control's text or check.
  void OnChangeKeyboardName();
  void OnChangeFileName();
  void OnKeyboardInput();
  void OnFileInput();
  void UpdateEnabling();

  // 1 when the name is empty or blank (after saying so), else 0.
  int32_t ValidateVariableName();
  // Writes the controls into the edited object; returns 0.
  int32_t SaveSettings();
  // 0 keyboard entry at print time, 1 drop file or prompt file; the edited object's, once initialised.
  int32_t InputSource() const { return m_inputSource; }
  int32_t NextPromptNumber() const { return m_nextPromptNumber; }

 private:
  bool m_initialising = false;
  CLabelObject* m_object = nullptr;
  int32_t m_nextPromptNumber = 0;
  int32_t m_imagePage = 0;
  int32_t m_inputSource = 0;
  // The name and number as shown: SaveSettings writes each only when the user changed it.
  std::string m_shownName, m_shownNumber;
  std::map<int32_t, Control> m_controls{{kGroup, {"Data provided  at print time"}},
                                        {kKeyboardInput, {"Data Input from Keyboard entry at Print Time."}},
                                        {kKeyboardLabel, {"Vairable Name"}},
                                        {kFileInput, {"Data Input from  DropFile/PromptFile at Print Time"}},
                                        {kFileLabel, {"Vairable Name"}},
                                        {kPromptNumber, {"", true, false, false}}};
};

}  // namespace zt
