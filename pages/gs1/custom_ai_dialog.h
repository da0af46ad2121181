// Logic of the custom application identifier dialog: a free AI and its data typed for one row.
#pragma once

#include <string>

#include "platform/controls/alphanumeric_behavior.h"
#include "platform/controls/format_edit.h"

namespace zt {
class CLabelObject;
}  // namespace zt

class CCustomAIDlg {
 public:
  CCustomAIDlg();
  CCustomAIDlg(const CCustomAIDlg&) = delete;
  CCustomAIDlg& operator=(const CCustomAIDlg&) = delete;

  int SetObject(zt::CLabelObject* object);

  // Set by the caller before the run, read after OK.
  std::string m_aiText;
  std::string m_dataText;
  int m_dataBarExpanded = 0;

  void OnInitDialog();
  // Reads both edits into the texts; Cancel reads nothing.
  void OnOK();

  const std::string& Title() const { return m_title; }
  zt::CFormatEdit& AIEdit() { return m_aiEdit; }
  zt::CFormatEdit& DataEdit() { return m_dataEdit; }
  zt::CAlphanumericBehavior& AIFilter() { return m_aiFilter; }
  zt::CAlphanumericBehavior& DataFilter() { return m_dataFilter; }

 private:
  zt::CLabelObject* m_object = nullptr;
  std::string m_title = "Custom AI for UCC/EAN";
  zt::CFormatEdit m_dataEdit;
  zt::CFormatEdit m_aiEdit;
  zt::CAlphanumericBehavior m_dataFilter;
  zt::CAlphanumericBehavior m_aiFilter;
};
