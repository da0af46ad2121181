// The date, time, date-time and picture edits: the family's window with Up and Down handed to the core as well,
// which steps the field under the caret.
#pragma once

#include <string_view>

#include "platform/controls/date_behavior.h"
#include "platform/controls/date_time_behavior.h"
#include "platform/controls/picture_edit.h"
#include "platform/controls/time_behavior.h"
#include "ui/controls/format_edit.h"

namespace zt {

// Base of the edits below. It does not attach the core itself: each derived constructor calls
// AttachCore() once its own behavior, built on Core(), exists.
class CSteppingEditWindow : public CFormatEditWindow {
 public:
  CSteppingEditWindow(wxWindow* parent, wxWindowID id);
  ~CSteppingEditWindow() override;

 private:
  // The arrows it handles are not skipped, so the text control does not move its caret for them.
  void OnArrowKey(wxKeyEvent& event);
};

class CDateEdit : public CSteppingEditWindow {
 public:
  CDateEdit(wxWindow* parent, wxWindowID id) : CSteppingEditWindow(parent, id), m_behavior(&Core()) { AttachCore(); }
  // Members are destroyed before the base, so the core, which lives on in the base, has to let go
  // of m_behavior first. The classes below do the same.
  ~CDateEdit() override { Core().SetBehavior(nullptr); }
  CDateBehavior& Behavior() { return m_behavior; }

 private:
  CDateBehavior m_behavior;
};

class CTimeEdit : public CSteppingEditWindow {
 public:
  CTimeEdit(wxWindow* parent, wxWindowID id) : CSteppingEditWindow(parent, id), m_behavior(&Core()) { AttachCore(); }
  ~CTimeEdit() override { Core().SetBehavior(nullptr); }
  CTimeBehavior& Behavior() { return m_behavior; }

 private:
  CTimeBehavior m_behavior;
};

class CDateTimeEdit : public CSteppingEditWindow {
 public:
  CDateTimeEdit(wxWindow* parent, wxWindowID id) : CSteppingEditWindow(parent, id), m_behavior(&Core()) {
    AttachCore();
  }
  ~CDateTimeEdit() override { Core().SetBehavior(nullptr); }
  CDateTimeBehavior& Behavior() { return m_behavior; }

 private:
  CDateTimeBehavior m_behavior;
};

class CPictureEditWindow : public CSteppingEditWindow {
 public:
  CPictureEditWindow(wxWindow* parent, wxWindowID id, std::string_view picture = {})
      : CSteppingEditWindow(parent, id), m_picture(&Core()) {
    // The format is set before the core is attached. An empty picture leaves m_picture as its
    // constructor made it.
    if (!picture.empty()) m_picture.SetFormat(picture);
    AttachCore();
  }
  ~CPictureEditWindow() override { Core().SetBehavior(nullptr); }
  // Valid only while the window lives.
  CPictureEdit& Picture() { return m_picture; }

 private:
  CPictureEdit m_picture;
};

}  // namespace zt
