// What the date and time settings share: a list of sample pictures or a custom pattern, three exclusive offset
// spins, prefix and suffix, and a preview from the program's clock in the user's LC_TIME.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "pages/object/page_controls.h"
#include "platform/core/date_time_formatter.h"

namespace zt {

class CLabelObject;

class CDateTimeFieldDlg {
 public:
  static constexpr int32_t kSpinLimit = 1200;
  static constexpr int32_t kAffixLimit = 10;
  // The spins in the order that decides the offset: the smallest unit first.
  enum Spin : int32_t { kSmallSpin = 0, kMiddleSpin = 1, kLargeSpin = 2 };
  struct Offset {
    int32_t mode = 0, amount = 0, unit = 0;
  };

  virtual ~CDateTimeFieldDlg() = default;

  int32_t SetObject(CLabelObject* object);
  void OnInitDialog();
  virtual int32_t SaveToObject() = 0;
  // Rewrites the preview line; nothing while initialising.
  void UpdatePreview();

  void OnFormatChanged();
  void OnPatternChanged();
  void OnCustomizeCheck();
  // A spin is about to move: the other two go back to 0.
  void OnSpin(Spin spin);
  // A spin's box shows a new position.
  void OnSpinChanged(Spin spin);

  // Days, months, years (date); seconds, minutes, hours (time).
  Offset OffsetFromSpins() const;
  // True once a spin no longer shows the stored offset: an offset the spins cannot show (an amount without a
  // plus or minus mode, beyond 1200) is written back only then.
  bool OffsetChanged() const;
  // The picture, the offset and the prefix and suffix into the object's fields of the kind, each where the user
  // changed its control.
  void SaveShared(std::string& picture, int32_t& mode, int32_t& amount, int32_t& unit);

  PageText m_prefix, m_suffix, m_pattern, m_preview;
  PageChoice m_format;
  PageCheck m_customize;
  PageRange m_spins[3];
  const std::vector<std::string>& Pictures() const { return m_pictures; }

 protected:
  virtual std::vector<std::string> ListPictures() const = 0;
  // The list's text of a picture at the moment given.
  virtual std::string ListEntry(const std::string& picture, std::chrono::local_seconds now) = 0;
  // The picture a list entry stands for.
  virtual std::string PictureOfEntry(const std::string& entry) const { return entry; }
  virtual int32_t FindPicture(const std::string& picture) const;
  virtual std::string PreviewText(std::chrono::local_seconds now, const Offset& offset) = 0;
  // Reads the object's own settings (picture, offset, prefix, suffix, case) at initialisation.
  virtual void LoadObject(std::string& picture, Offset& offset) = 0;

  CLabelObject* m_object = nullptr;
  DateTimeFormatter m_formatter;
  bool m_initialising = false;

 private:
  std::vector<std::string> m_pictures;
};

}  // namespace zt
