// The lines of a drop file read into the prints they ask for. A drop file is outside input: its lines only set
// what is printed, never where the program reads or writes beyond the rules of the print that carries them out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bytes.h"

namespace zt {

// The keywords and separator of drop files (the job options' defaults; integration mode never changes them).
struct DropFileKeywords {
  std::string separator = ",";
  std::string print = "*PRINTLABEL";
  std::string quantity = "*QUANTITY";
  std::string duplicates = "*DUPLICATES";
  std::string format = "*FORMAT";
  std::string jobName = "*JOBNAME";
  std::string printerName = "*PRINTERNAME";
  std::string printerNumber = "*PRINTERNUM";
  std::string printToFile = "*PRINTTOFILE";
};

// One print of a drop file, with the job options its section set.
struct DropFilePrint {
  std::string label;           // native path: a relative name joined to the drop file's folder
  int32_t numberOfLabels = 0;  // 0: the label's own count
  int32_t identicalCopies = 0;
  std::string printer;         // PRINTER=
  std::string printToPrinter;  // overrides the label's printer; empty for none
  int32_t printToFile = 0;
  std::string outputFile;
  std::string jobName;
  std::string printerNumber;
  // The section's lines between its "*FORMAT" line and its print line: the prompt data of the print.
  std::string promptData;
  // The file was read in the ANSI code page: its data's answers are that page's letters.
  bool promptDataInAnsiCodePage = false;
  // Set by the claim as it sends the print: the name of its job at a print queue, the same whichever server
  // sends it (see QueueJobNameOf).
  std::string queueJobName;

  bool operator==(const DropFilePrint&) const = default;
};

struct DropFileJob {
  std::vector<DropFilePrint> prints;
  // What was wrong with lines, one message each (the caller writes them where its messages go).
  std::vector<std::string> notes;
  // A note says why the file, or its rest, is not carried out: nothing more needs saying of it.
  bool refused = false;
};

// The printer that a printer number names ("" for none): the number is read as at the start of the text (1 when
// the text holds none); below 1, or a number nobody has, gives "".
std::string GetPrinterNameByNumber(std::string_view text, const std::vector<std::string>& names,
                                   const std::vector<int>& numbers);

// Reads the file's bytes up to the first zero byte as a text file (text_file.h), line by line. A print line without a "*FORMAT" line of its
// own before it ends the job: later lines are not carried out. folder is the drop file's own folder (native).
DropFileJob ParseDropFileText(BytesView bytes, const std::string& folder,
                              const std::function<std::string(const std::string&)>& printerByNumber,
                              const DropFileKeywords& keywords = {});

}  // namespace zt
