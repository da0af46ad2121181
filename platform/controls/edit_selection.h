// A saved selection of an edit control, put back when the object goes out of scope, so that a handler that
// replaces the whole text keeps the caret where it was.
#pragma once

namespace zt {

class CFormatEdit;

class CEditSelection {
 public:
  explicit CEditSelection(CFormatEdit* control);
  CEditSelection(CFormatEdit* control, int start, int end) : m_control(control), m_start(start), m_end(end) {}
  ~CEditSelection();
  CEditSelection(const CEditSelection&) = delete;
  CEditSelection& operator=(const CEditSelection&) = delete;

  void Set(int start, int end) {
    m_start = start;
    m_end = end;
  }
  void Shift(int dStart, int dEnd) {
    m_start += dStart;
    m_end += dEnd;
  }
  void Shift(int d) { Shift(d, d); }
  CEditSelection& operator+=(int d) {
    Shift(d);
    return *this;
  }
  int GetStart() const { return m_start; }
  int GetEnd() const { return m_end; }
  void Update();
  void Cancel() { m_control = nullptr; }

 private:
  CFormatEdit* m_control;
  int m_start = 0;
  int m_end = 0;
};

}  // namespace zt
