// What label objects ask of the design view that holds or prints them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;

class LabelViewServices {
 public:
  virtual ~LabelViewServices() = default;

  // Record grouping of the print options (on when 1) and the ascending record-number boundaries of a job.
  virtual int32_t RecordGrouping() const = 0;
  virtual const std::vector<int32_t>& RecordGroupBoundaries() const = 0;

  // Printer capability flags of the label's printer driver, the two values after them, and whether the
  // printer is of the program's own driver family.
  virtual int32_t PrinterFlags() const = 0;
  virtual int32_t PrinterValue2() const = 0;
  virtual int32_t PrinterValue3() const = 0;
  virtual int32_t OwnDriverFamily() const = 0;

  // 0 when the name is empty or acceptable, 1 when an object other than `except` already uses it,
  // 2 when it holds a character that is not a letter or digit.
  virtual int CheckFieldName(const CLabelObject* except, const std::string& name) const = 0;
};

}  // namespace zt
