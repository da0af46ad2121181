// The design view of one label. It edits the label its document owns and reaches its window, when it has
// one, through the framework's host interface; command-line and unattended printing use it without a window.
#pragma once

#include <cstdint>
#include <span>

#include "model/label_state.h"
#include "platform/framework/view.h"
#include "platform/printing/escape_sink.h"
#include "print/native/driver_capabilities.h"

namespace zt {

class CLabelDoc;

class CLabelView : public CView {
 public:
  CLabelView();
  ~CLabelView() override = default;

  CLabelDoc* GetLabelDoc() const;
  // The label of the view's document. A view is always attached to a document before it is used.
  LabelState& State() const;

  // File/Password Protection: the users of the label edited in place through the password dialogs.
  void OnFilePasswordProtection();

  // Zeroes the answer, then hands the driver a query block with the function and argument.
  void SendPrinterEscape(int32_t function, EscapeSink* printer, int32_t argument, EscapeAnswerBytes answer);
  // Asks the printer's driver what it can do and keeps its answer; returns capability word 0. A printer
  // that does not answer yields all words 0. No printer at all returns 0 and keeps what the view had.
  uint32_t QueryPrinterDriver(EscapeSink* printer);

  // Not stored: whether the view shows its print preview.
  int32_t m_printPreview = 0;

  // The printer driver's answer to the last query, and what the view draws from it.
  DriverCapabilities m_driverCaps;
  int32_t m_nativeAvailable = 0;
  int32_t m_graphicsAvailable = 0;
  int32_t m_driverLevel = 0;
};

}  // namespace zt
