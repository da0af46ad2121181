// What the design view asks of the program around it: the open documents, how the program runs, the bars of
// the main frame and the rulers of the view's frame. The application supplies it; without one the view asks
// nothing.
#pragma once

#include <cstdint>

namespace zt {

class CBarItemInterface;
class CThermalPrinterTables;

class DesignViewEnvironment {
 public:
  virtual ~DesignViewEnvironment() = default;
  // Documents open through the first document template, this view's included.
  virtual int32_t OpenDocumentCount() const = 0;
  virtual bool PrintingFromCommandLine() const = 0;
  virtual bool IntegrationMode() const = 0;
  // Null when the main frame has no such bar.
  virtual CBarItemInterface* FontBar() = 0;
  virtual CBarItemInterface* PropertyBar() = 0;
  // The program-wide measurement unit and the unit of the rulers of the view's frame.
  virtual void SetProgramUnit(int32_t unit) = 0;
  virtual void SetRulerUnit(int32_t unit) = 0;
  // The colour bar's swatches of the program-wide colours changed.
  virtual void InvalidateColourSwatches() = 0;
  // Whether the program-wide object clipboard holds objects to paste.
  virtual bool HasClipboardObjects() const = 0;
  // The program's thermal-printer tables; null before they are built.
  virtual const CThermalPrinterTables* ThermalTables() const = 0;
};

}  // namespace zt
