// File > Print of the design view: the print dialog, then the pages with a status window whose Cancel stops the
// job before its next page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zt {

class PrintJobView;

// The printing status window; the shell provides it (none without a display).
class IPrintStatus {
 public:
  virtual ~IPrintStatus() = default;
  virtual void Begin(const std::string& document, const std::string& printer, int32_t firstPage, int32_t lastPage) = 0;
  // A page is about to print; false when the user pressed Cancel.
  virtual bool Page(int32_t page) = 0;
  virtual void End() = 0;
};

using PrintStatusFactory = std::function<std::unique_ptr<IPrintStatus>()>;
// Sets the maker of status windows; returns the one it replaces.
PrintStatusFactory SetPrintStatusFactory(PrintStatusFactory factory);

enum class FilePrintResult { printed, nothing, cancelled, failed };

// The whole command. failed leaves the reason in view.LastJobError() (or a fixed text when the job gave none).
FilePrintResult RunFilePrint(PrintJobView& view);

}  // namespace zt
