// Test support: a printer driver of the program's own family that keeps what it is sent, and a printer
// device that logs its document calls and escapes in one order.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printing/escape_sink.h"
#include "platform/printing/printer_device.h"

namespace zt::testing {

using BlockCopy = std::array<uint8_t, kPassThroughBlockSize>;

class RecordingEscapeSink final : public EscapeSink {
 public:
  void Send(EscapeBlockBytes block) override {
    sent.emplace_back();
    std::copy(block.begin(), block.end(), sent.back().begin());
    if (log) log->push_back("escape");
  }
  void Query(EscapeBlockBytes block, EscapeAnswerBytes out) override {
    queried.emplace_back();
    std::copy(block.begin(), block.end(), queried.back().begin());
    std::copy(answer.begin(), answer.end(), out.begin());
    if (log) log->push_back("query");
  }

  std::vector<BlockCopy> sent;
  std::vector<BlockCopy> queried;
  // What the driver writes into every answer.
  std::array<uint8_t, kEscapeAnswerSize> answer{};
  std::vector<std::string>* log = nullptr;
};

class RecordingPrinterDevice final : public PrinterDevice {
 public:
  RecordingPrinterDevice() { sink.log = &log; }
  RecordingPrinterDevice(const RecordingPrinterDevice&) = delete;
  RecordingPrinterDevice& operator=(const RecordingPrinterDevice&) = delete;
  EscapeSink& Escapes() override { return sink; }
  void StartDoc(const std::string& documentName) override { log.push_back("StartDoc " + documentName); }
  void StartPage() override { log.push_back("StartPage"); }
  void EndPage() override { log.push_back("EndPage"); }
  void EndDoc() override { log.push_back("EndDoc"); }

  RecordingEscapeSink sink;
  std::vector<std::string> log;
};

}  // namespace zt::testing
