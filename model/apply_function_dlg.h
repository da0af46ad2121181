// Logic of the Apply Function dialog: one text function with its count, pad text and start for one field
// value. The caller presets it with SetFunction, runs it with RunDialog and reads the four members after OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/format_edit.h"
#include "platform/controls/numeric_behavior.h"

namespace zt {

class CApplyFunctionDlg {
 public:
  static constexpr int32_t kTemplate = 331;
  static constexpr int32_t kPadLimit = 1;

  // A control's shown state and caption.
  struct Parameter {
    bool visible = true;
    std::string label;
  };
  // The combo box with its edit field.
  struct FunctionCombo {
    std::vector<std::string> items;
    int32_t selection = -1;
    std::string text;
  };

  CApplyFunctionDlg();
  CApplyFunctionDlg(const CApplyFunctionDlg&) = delete;
  CApplyFunctionDlg& operator=(const CApplyFunctionDlg&) = delete;

  void SetFunction(int32_t function, int32_t count, std::string padText, int32_t start);

  // Read by the caller after OK.
  int32_t m_function = 0;
  int32_t m_count = 5;
  std::string m_padText = "0";
  int32_t m_start = 0;

  void OnInitDialog();
  // After the window put the new choice into Function().selection.
  void OnSelchangeFunction();
  // After the window put typed text into Function().text: it chooses the item it names, else nothing.
  void OnEditchangeFunction();
  // False keeps the dialog open (decimal places of Round out of range; the members already hold the values).
  bool OnOK();

  FunctionCombo& Function() { return m_functionCombo; }
  const Parameter& CountParameter() const { return m_countParameter; }
  const Parameter& PadParameter() const { return m_padParameter; }
  const Parameter& StartParameter() const { return m_startParameter; }
  CFormatEdit& CountEdit() { return m_countEdit; }
  CFormatEdit& StartEdit() { return m_startEdit; }
  std::string& PadText() { return m_padEdit; }

 private:
  void ShowParameters(int32_t function);

  FunctionCombo m_functionCombo;
  Parameter m_countParameter{true, "Number of Characters"};
  Parameter m_padParameter{true, "Pad Character "};
  Parameter m_startParameter{true, "Start Character"};
  CFormatEdit m_countEdit;
  CFormatEdit m_startEdit;
  CNumericBehavior m_countNumber;
  CNumericBehavior m_startNumber;
  std::string m_padEdit;
  bool m_initialising = false;
};

}  // namespace zt
