#include "automation/drop_file_job.h"

#include <cctype>
#include <optional>

#include "platform/core/program_folder.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "print/print_job_request.h"

namespace zt {
namespace {

// The integer at the start of text after blanks, saturated beyond the int range; false without digits.
bool ReadLeadingNumber(std::string_view text, int64_t* value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  int64_t n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    n = n > 1'000'000'000'000 ? n : n * 10 + (text[i] - '0');
  *value = negative ? -n : n;
  return true;
}

// A count line's value: no number or one below 1 is 1; more than a request takes is no count (nullopt): printing
// some other number of labels would report a success for labels nobody got.
std::optional<int32_t> CountOf(std::string_view value) {
  int64_t n = 1;
  if (!ReadLeadingNumber(value, &n) || n < 1) return 1;
  if (n > kMaxLabelCount) return std::nullopt;
  return static_cast<int32_t>(n);
}

std::string LabelPathOf(const std::string& value, const std::string& folder) {
  const std::string native = ToNativePath(value);
  if (native.starts_with('/') || folder.empty()) return native;
  return (folder.ends_with('/') ? folder : folder + "/") + native;
}

}  // namespace

std::string GetPrinterNameByNumber(std::string_view text, const std::vector<std::string>& names,
                                   const std::vector<int>& numbers) {
  int64_t n = 1;
  if (!ReadLeadingNumber(text, &n)) n = 1;
  if (n < 1) return {};
  for (size_t i = 0; i < numbers.size() && i < names.size(); ++i)
    if (numbers[i] == n) return names[i];
  return {};
}

DropFileJob ParseDropFileText(BytesView bytes, const std::string& folder,
                              const std::function<std::string(const std::string&)>& printerByNumber,
                              const DropFileKeywords& keywords) {
  DropFileJob job;
  // The file's text by the rule of text files, up to its first zero; one whose encoding cannot be told is not
  // carried out.
  std::string reason;
  bool cut = false;
  FoundEncoding found = FoundEncoding::utf8;
  const std::optional<std::string> read = TextOfBytes(bytes, &reason, 0, &cut, &found);
  if (!read) {
    job.notes.push_back("The drop file cannot be read: " + reason + "; it is not carried out.");
    job.refused = true;
    return job;
  }
  if (cut) job.notes.push_back("The drop file holds a zero; what follows it is not read.");
  const std::string& decoded = *read;
  const std::string_view text = decoded;
  DropFilePrint current;
  bool haveLabel = false;
  std::vector<std::string> dataLines;
  // Why the section's print cannot be carried out as asked: a count beyond what a request takes.
  std::string countRefused;
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    if (lf == std::string_view::npos) lf = text.size();
    const std::string line = Trim(text.substr(at, lf - at));
    at = lf + 1;
    if (line.empty()) continue;

    if (line.find(keywords.print) != std::string::npos) {
      if (!haveLabel) {
        job.notes.push_back("A print line has no \"" + keywords.format +
                            "\" line of its own before it; the rest of "
                            "the drop file is not carried out.");
        job.refused = true;
        return job;
      }
      if (!countRefused.empty()) {
        job.notes.push_back("\"" + current.label + "\" is not printed: " + countRefused);
        haveLabel = false;
        current.label.clear();
        dataLines.clear();
        countRefused.clear();
        continue;
      }
      if (current.identicalCopies > 1 && current.identicalCopies < 10000)
        current.numberOfLabels *= current.identicalCopies;
      for (size_t i = 0; i < dataLines.size(); ++i) current.promptData += (i ? "\n" : "") + dataLines[i];
      current.promptDataInAnsiCodePage = found == FoundEncoding::ansi;
      job.prints.push_back(current);
      // The label path lives up to its print; the job options stay until the next "*FORMAT".
      haveLabel = false;
      current.label.clear();
      current.promptData.clear();
      dataLines.clear();
      continue;
    }
    if (haveLabel) dataLines.push_back(line);

    const size_t sep = keywords.separator.empty() ? std::string::npos : line.find(keywords.separator);
    if (sep == std::string::npos) continue;
    const std::string keyword = MakeUpper(Trim(line.substr(0, sep)));
    const std::string value = line.substr(sep + keywords.separator.size());
    if (keyword == keywords.quantity || keyword == keywords.duplicates) {
      const std::optional<int32_t> count = CountOf(value);
      if (!count)
        countRefused = keyword + " " + Trim(value) + " asks for more than " + std::to_string(kMaxLabelCount) +
                       (keyword == keywords.quantity ? " labels." : " copies of each label.");
      else
        (keyword == keywords.quantity ? current.numberOfLabels : current.identicalCopies) = *count;
    } else if (keyword == keywords.format) {
      current = DropFilePrint{};
      countRefused.clear();
      current.label = LabelPathOf(value, folder);
      haveLabel = true;
      dataLines.clear();
    } else if (keyword == keywords.jobName) {
      current.jobName = value;
    } else if (keyword == keywords.printerName) {
      current.printer = value;
      current.printToPrinter = value;
    } else if (keyword == keywords.printerNumber) {
      current.printerNumber = value;
      if (printerByNumber) {
        const std::string name = printerByNumber(value);
        if (!name.empty()) current.printToPrinter = name;
      }
    } else if (keyword == keywords.printToFile) {
      current.printToFile = 1;
      current.outputFile = value;
    }
  }
  return job;
}

}  // namespace zt
