/*
 * Turns a picture into the choice of one of four behaviours that share one control, then sets the
 * chosen one up from the same picture. SetFormat tests in a fixed order: no '#', an exact date or
 * time picture, then number against mask. Select changes m_current and the control together, so
 * that Current() names the behaviour the control was given.
 */
#include "platform/controls/picture_edit.h"

namespace zt {
namespace {

int IsDecimalDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

CPictureEdit::CPictureEdit(CFormatEdit* control, const DateTimeLocale& locale)
    : m_control(control),
      m_alphanumeric(control, 0, "%'*\"+?><:\\"),
      m_numeric(control, 9, 4),
      m_masked(control, ""),
      m_dateTime(control, locale),
      m_current(&m_alphanumeric) {
  // Without a digit symbol no position of a picture's mask could take a digit.
  m_masked.GetSymbols().emplace_back('#', IsDecimalDigit);
  m_control->SetBehavior(m_current);
}

void CPictureEdit::Select(CEditBehavior& behavior) {
  m_current = &behavior;
  m_control->SetBehavior(m_current);
}

void CPictureEdit::SetFormat(std::string_view picture) {
  m_picture = picture;
  const size_t firstDigit = picture.find('#');
  if (firstDigit == std::string_view::npos) {
    Select(m_alphanumeric);
    m_alphanumeric.SetMaxLength(static_cast<int>(picture.size()));
    return;
  }
  using F = CDateTimeEditBase::Flags;
  const struct {
    std::string_view picture;
    unsigned bits;
  } dateTimePictures[] = {
      {"##/##/#### ##:##:##", F::WithSeconds},    {"##/##/#### ##:##", 0}, {"##/##/####", F::DateOnly},
      {"##:##:##", F::TimeOnly | F::WithSeconds}, {"##:##", F::TimeOnly},
  };
  for (const auto& entry : dateTimePictures) {
    if (picture != entry.picture) continue;
    Select(m_dateTime);
    m_dateTime.ModifyFlags(entry.bits, 0);
    return;
  }
  char decimalPoint = '.', groupSeparator = ',';
  m_numeric.GetSeparators(&decimalPoint, &groupSeparator);
  const std::string_view rest = picture.substr(firstDigit);
  // Only the part from the first '#' on decides: "$###,###.##" stays a number, while the ')' in
  // "(###) ###-####" makes a mask. A picture that ends in a separator, such as "###.", is a mask
  // too.
  bool masked = !rest.empty() && rest.back() != '#';
  for (char c : rest) {
    if (c != '#' && c != decimalPoint && c != groupSeparator) masked = true;
  }
  if (masked) {
    Select(m_masked);
    m_masked.SetMask("");
    m_masked.SetMask(picture);
  } else {
    Select(m_numeric);
    m_numeric.SetMask(picture);
  }
}

}  // namespace zt
