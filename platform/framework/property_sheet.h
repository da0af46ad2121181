// The modal property sheets without their window. CPropertySheet carries the framework's part: pages, buttons
// and the modal result. CBarcodePropertySheet (objects, print and database sheets, the set-up wizard) adds
// Apply that shows the edits while the sheet stays open, checks before OK or Finish in the modes that have
// them, and Alt+letter tabs; CApplyPropertySheet's Apply only repaints. The window (ui/framework) presses the
// buttons and forwards Alt+keys; with no window registered a sheet ends with Cancel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/property_page_set.h"

namespace zt {

inline constexpr int32_t kSheetOk = 1;
inline constexpr int32_t kSheetCancel = 2;
inline constexpr int32_t kSheetApplyNow = 12321;
inline constexpr int32_t kSheetWizardBack = 12323;
inline constexpr int32_t kSheetWizardNext = 12324;
inline constexpr int32_t kSheetWizardFinish = 12325;

// The wizard's buttons: Back, Next, Finish in place of Next, and Finish shown but disabled.
inline constexpr int32_t kWizardBack = 0x1;
inline constexpr int32_t kWizardNext = 0x2;
inline constexpr int32_t kWizardFinish = 0x4;
inline constexpr int32_t kWizardDisabledFinish = 0x8;

// The object that the sheet's Apply marks.
class ISheetObject {
 public:
  virtual ~ISheetObject() = default;
  // True when Apply is to write the pages but neither mark the object nor repaint.
  virtual bool HoldsApply() const = 0;
  virtual void MarkApplied() = 0;
};

// The view that Apply repaints. The sheet calls it once the pages have written back.
class ISheetView {
 public:
  virtual ~ISheetView() = default;
  virtual void Invalidate() = 0;
};

// The checks of OK (modes 1 and 3) and Finish (mode 2), answered by the sheet's pages. False refuses; the
// checks have told the user why.
class ISheetChecks {
 public:
  virtual ~ISheetChecks() = default;
  virtual bool Passes(int32_t mode) = 0;
};

class CPropertySheet {
 public:
  explicit CPropertySheet(std::string caption, int startPage = 0);
  virtual ~CPropertySheet() = default;
  CPropertySheet(const CPropertySheet&) = delete;
  CPropertySheet& operator=(const CPropertySheet&) = delete;

  const std::string& Caption() const { return m_caption; }
  void AddPage(std::unique_ptr<CPropertyPage> page) { m_pages.Add(std::move(page)); }
  CPropertyPageSet& Pages() { return m_pages; }
  const CPropertyPageSet& Pages() const { return m_pages; }

  // Forms of the window: the Apply button (on by default) and the wizard's Back/Next/Finish.
  bool HasApplyButton() const { return m_applyButton; }
  void SetApplyButton(bool shown) { m_applyButton = shown; }
  bool IsWizard() const { return m_wizard; }
  void SetWizardMode(bool wizard) { m_wizard = wizard; }
  // The window has a parent (the program's frame); Apply repaints only then.
  void SetHasParentWindow(bool hasParent) { m_hasParent = hasParent; }
  bool HasParentWindow() const { return m_hasParent; }

  // Shows the first page; the window calls it once it is built.
  void Open();
  // A button or command: the sheet's OnCommand first, then, unless it took the command, the framework's
  // processing (OK and Finish write the pages and end, Apply writes them, Cancel ends).
  void PressButton(int32_t id);
  bool ApplyEnabled() const { return m_pages.AnyModified(); }
  // The wizard buttons of the page showing: what it asked for, else Back past the first page and Next before
  // the last, Finish on it.
  int32_t WizardButtons() const;
  bool IsEnded() const { return m_ended; }
  int32_t ModalResult() const { return m_modalResult; }

  // Alt+key from the window; true when the sheet took it.
  virtual bool PreTranslateSysKey(int keyCode) {
    (void)keyCode;
    return false;
  }

  // Runs the sheet through its registered window; the modal result, Cancel when no window ran it to an end.
  int32_t DoModal();

  // A sheet that gives its controls the dialog font once more itself, once the window has given it: the font's
  // height in pixels; 0 for none.
  virtual int32_t OwnDialogFontHeight() const { return 0; }

 protected:
  // Returns non-zero when the command was handled, so that the framework does nothing more. The base records
  // the id of a clicked button as the modal result and handles nothing.
  virtual int32_t OnCommand(int32_t id, int32_t code);
  void SetModalResult(int32_t id) { m_modalResult = id; }
  // A repaint that runs after the framework's processing of the current command.
  void QueueRepaint(ISheetView* view) { m_queuedRepaint = view; }

 private:
  void FrameworkCommand(int32_t id);

  std::string m_caption;
  int m_startPage;
  CPropertyPageSet m_pages;
  bool m_applyButton = true;
  bool m_wizard = false;
  bool m_hasParent = true;
  bool m_ended = false;
  int32_t m_modalResult = kSheetCancel;
  ISheetView* m_queuedRepaint = nullptr;
};

class CBarcodePropertySheet : public CPropertySheet {
 public:
  // What OK or Finish checks; a mode outside 0 to 3 checks nothing.
  enum SheetMode : int32_t { plainSheet = 0, barcodeSheet = 1, wizardSheet = 2, textSheet = 3 };

  using CPropertySheet::CPropertySheet;

  int32_t SetObject(ISheetObject* object) {
    m_object = object;
    return 0;
  }
  ISheetObject* Object() const { return m_object; }

  int32_t m_mode = plainSheet;
  ISheetView* m_view = nullptr;
  ISheetChecks* m_checks = nullptr;

  bool PreTranslateSysKey(int keyCode) override;

 protected:
  int32_t OnCommand(int32_t id, int32_t code) override;

 private:
  ISheetObject* m_object = nullptr;
};

class CApplyPropertySheet : public CPropertySheet {
 public:
  using CPropertySheet::CPropertySheet;
  ISheetView* m_view = nullptr;

 protected:
  int32_t OnCommand(int32_t id, int32_t code) override;
};

}  // namespace zt
