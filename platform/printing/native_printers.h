// Thermal printers of the program's own command family on CUPS. A queue is one when the profile section
// "NativePrinters" lists it: key = the queue's name, value = "personality, class, word0, word1, word2" (numbers
// decimal or 0x hex). Such a queue reports that personality, answers the capability query with the three words
// (the class in the low byte of word 1), prints at its class's resolution and takes the pass-through blocks as
// raw data. Every other queue has no personality and answers nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/escape_sink.h"

namespace zt {

struct NativePrinterEntry {
  std::string personality;
  int32_t printerClass = 0;
  uint32_t words[3] = {0, 0, 0};  // word 1 carries the class in its low byte
};

constexpr char kNativePrintersSection[] = "NativePrinters";

// The entry of a profile value; nullopt with a reason when it does not read as one.
std::optional<NativePrinterEntry> ParseNativePrinterEntry(std::string_view value, std::string* error = nullptr);
// The queue's entry; nullopt when it is not listed, or (with a line on standard error) when its value is bad.
std::optional<NativePrinterEntry> FindNativePrinter(const std::string& queueName);
// The printer's personality strings as a driver reports them: one for a listed queue, none otherwise.
std::vector<std::string> PrinterPersonalities(const std::string& queueName);

// 203, 300 or 192 dots per inch for classes 1 to 3; 0 for every other class.
int32_t GetNativeDpi(int32_t printerClass);

// The answer a listed queue gives to the capability query: the three words, little-endian, then zeros.
void WriteCapabilityAnswer(const NativePrinterEntry& entry, EscapeAnswerBytes answer);

}  // namespace zt
