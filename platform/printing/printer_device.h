// A printer device context: the document calls of a print job and the printer's escape channel.
#pragma once

#include <string>

#include "platform/printing/escape_sink.h"

namespace zt {

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual EscapeSink& Escapes() = 0;
  virtual void StartDoc(const std::string& documentName) = 0;
  virtual void StartPage() = 0;
  virtual void EndPage() = 0;
  virtual void EndDoc() = 0;
};

}  // namespace zt
