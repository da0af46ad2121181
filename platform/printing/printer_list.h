// The printers that CUPS offers, by index, as they were when the list was made; and what one of them can do.
// All calls go to the default server (CUPS_SERVER, the client configuration, else localhost).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/printing/printer_settings.h"

namespace zt {

// One paper a printer offers. Sizes and margins in tenths of a millimetre.
struct PrinterPaper {
  int32_t code = 256;  // standard paper code of its PWG name, else 256
  std::string name;    // PWG media name
  int32_t width = 0, length = 0;
  int32_t left = 0, bottom = 0, right = 0, top = 0;
  // The printable area: the paper less its margins.
  int32_t PrintableWidth() const { return width - left - right; }
  int32_t PrintableLength() const { return length - top - bottom; }
};

// What a printer can do, in place of the driver's capability queries.
struct PrinterCapabilities {
  std::vector<PrinterPaper> papers;
  std::string defaultMedia;  // PWG name; empty when the printer names none
  int32_t dpi = 300;         // "printer-resolution-default", else 300
  bool dpiReported = false;  // the printer reported its resolution
  bool pdf = false;          // takes PDF documents
  bool postscript = false;   // takes PostScript documents
};

// What the printer of that name can do; false with a message when CUPS does not know it.
bool QueryPrinterCapabilities(const std::string& printerName, PrinterCapabilities* out, std::string* error = nullptr);
// The name of the server's default destination; empty when there is none.
std::string DefaultPrinterName();
// The default server as lines name it (host:port, or its socket's path), and whether it takes a connection now.
std::string PrintServerAddress();
bool PrintServerAnswers();
// Why the print server did not do what it was last asked, as the user mends it: "the print server at ... cannot
// be reached" while it is down (libcups then tells only of the socket it lost), else what it answered.
std::string DescribePrintServerFailure();
// Why a job finds no printer, one line: the print server cannot be reached, or has no printer of that name (empty:
// the job asked for none) and no default.
std::string DescribeMissingPrinter(const std::string& printerName);
// The paper of the given size (tenths of a millimetre, portrait) among the printer's, exactly or within one
// tenth of a millimetre each way; -1 when there is none.
int32_t FindPaperOfSize(const std::vector<PrinterPaper>& papers, int32_t width, int32_t length);

class CPrinterList {
 public:
  // Enumerates the destinations of the default server.
  CPrinterList();
  virtual ~CPrinterList();

  int32_t GetCount() const { return int32_t(m_names.size()); }
  // Index 0 or below gives the first entry; past the end (or no printers) gives "Error".
  std::string GetPrinterName(int32_t index) const;
  std::string GetPrinterLocation(int32_t index) const;
  std::string GetPrinterShareName(int32_t index) const;  // the queue's description
  std::string GetPrinterPort(int32_t index) const;       // its device URI
  // Index of the server's default destination, -1 when none is marked default.
  int32_t GetDefaultIndex() const { return m_default; }

  // Makes settings the current settings of printer index (its session settings when it has some, else its
  // defaults); false, settings untouched, when the index names no printer or CUPS does not know it any more.
  bool GetPrinterDevice(PrinterSettings* settings, int32_t index) const;
  bool BuildDeviceHandles(PrinterSettings* settings, const std::string& printerName, const std::string& driverName,
                          const std::string& portName) const;
  // 1 portrait or 2 landscape; false for other values or without settings.
  static bool SetOrientation(PrinterSettings* settings, int32_t orientation);

  // Profile section "PrinterConfig" (nothing calls them).
  bool SavePrinterChoice(const PrinterSettings* settings) const;
  bool RestorePrinterChoice(PrinterSettings* settings) const;

 private:
  static std::string Entry(const std::vector<std::string>& list, int32_t index);
  std::vector<std::string> m_names, m_locations, m_shareNames, m_ports;
  int32_t m_default = -1;
};

// The printer's current settings: the session's (ApplyDevModeToPrinter) when set, else its defaults from CUPS
// (its default media, portrait, one copy). False when CUPS does not know the printer.
bool GetCurrentPrinterSettings(const std::string& printerName, PrinterSettings* out);
// Makes the settings the printer's current settings for the rest of the session; no queue is changed. 1, or 0
// when CUPS does not know the printer.
int32_t ApplyDevModeToPrinter(const std::string& printerName, const PrinterSettings& settings);

// Facts of a CUPS destination as the print dialog's lines show them; empty for an unknown printer.
struct PrinterFacts {
  std::string status, type, where, comment;
};
PrinterFacts ReadPrinterFacts(const std::string& printerName);

}  // namespace zt
