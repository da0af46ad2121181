// Number fields: the numeric edit (digits before and after the point), the integer edit and the money field.
#pragma once

#include <functional>
#include <memory>

#include "platform/controls/currency_behavior.h"
#include "platform/controls/numeric_behavior.h"
#include "ui/controls/format_edit.h"

namespace zt {

class CNumericEdit : public CFormatEditWindow {
 public:
  // A negative whole-digit count also forbids negative values.
  CNumericEdit(wxWindow* parent, wxWindowID id, int wholeDigits = 9, int decimalPlaces = 4)
      : CNumericEdit(parent, id, [=](CFormatEdit* core) {
          return std::make_unique<CNumericBehavior>(core, wholeDigits, decimalPlaces);
        }) {}
  ~CNumericEdit() override { Core().SetBehavior(nullptr); }

  CNumericBehavior& Behavior() { return *m_behavior; }

 protected:
  using MakeBehavior = std::function<std::unique_ptr<CNumericBehavior>(CFormatEdit*)>;
  CNumericEdit(wxWindow* parent, wxWindowID id, const MakeBehavior& make)
      : CFormatEditWindow(parent, id), m_behavior(make(&Core())) {
    AttachCore();
  }

 private:
  std::unique_ptr<CNumericBehavior> m_behavior;
};

class CIntegerEdit : public CNumericEdit {
 public:
  CIntegerEdit(wxWindow* parent, wxWindowID id, int wholeDigits = 9) : CNumericEdit(parent, id, wholeDigits, 0) {}
};

// Reads the user's monetary conventions when it is made.
class CCurrencyEdit : public CNumericEdit {
 public:
  CCurrencyEdit(wxWindow* parent, wxWindowID id)
      : CNumericEdit(parent, id, [](CFormatEdit* core) { return std::make_unique<CCurrencyBehavior>(core); }) {}
};

}  // namespace zt
