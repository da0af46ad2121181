// The print server's answers about printers kept for a while: one job prepared and printed asks for the printer
// list, its printer and that printer's capabilities many times over, and each answer is a round trip whose reply
// must be parsed. While a PrinterAnswersScope lives on a thread, each answer is asked once there and lent out;
// when the scope ends they go, so the next job sees the printers as they are then. A job begun in a scope ends
// in it.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

namespace zt {

class PrinterAnswersScope {
 public:
  PrinterAnswersScope();
  ~PrinterAnswersScope();
  PrinterAnswersScope(const PrinterAnswersScope&) = delete;
  PrinterAnswersScope& operator=(const PrinterAnswersScope&) = delete;

  struct Answers;

 private:
  std::unique_ptr<Answers> m_answers;  // empty for a scope inside another: the outer one keeps the answers
};

// The answers of the scope on this thread, nullptr without one. The pointers they lend stay the scope's.
PrinterAnswersScope::Answers* CurrentPrinterAnswers();

// The destinations of the default server (cupsGetDests2), asked once.
int ScopedDestinations(PrinterAnswersScope::Answers& answers, cups_dest_t** dests);
// The named destination (nullptr when the server has none by that name) and its information, asked once each.
cups_dest_t* ScopedNamedDestination(PrinterAnswersScope::Answers& answers, const std::string& utf8Name);
cups_dinfo_t* ScopedDestinationInfo(PrinterAnswersScope::Answers& answers, const std::string& utf8Name);

}  // namespace zt
