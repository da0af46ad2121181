// Prompt values of an unattended job: a prompt file (PROMPTFILE=) or the data lines that a drop file carried.
// Lines name a prompt variable and its value; which labels a quantity line counts is print/prompt_quantity.h's.
// A line that cannot be read as written (its closing mark missing, a quantity beyond what a job takes) stops
// the reading: its answers would print as something nobody wrote.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "print/prompt_answers.h"

namespace zt {

class CLabelObject;

// The most labels a job prints: prompt data whose quantities add up to more stops the job.
constexpr int64_t kMaxPromptAnswerSets = 2147483647;
// The largest prompt file read: a few hundred thousand labels' answers.
constexpr uint64_t kMaxPromptFileBytes = uint64_t(16) << 20;

struct PromptDataOptions {
  std::string separator = ",";
  // Encloses name and value in a line of a prompt file.
  std::string enclose = "~";
  // Takes the place of enclose for drop-file data.
  std::string dropFileEnclose;
  std::string newLabelKeyword = "*NEWLABEL";
  std::string quantityKeyword = "*QUANT";
  std::string quantityLineKeyword = "*QUANTITY";
  // Drop-file data comes from outside: an image prompt's path must lie in one of these folders (links resolved).
  std::vector<std::string> imageFolders;
  // Reads without a word on standard error: the same data read again (its answer sets counted) says nothing twice.
  bool quiet = false;
  // The drop-file data was read in the ANSI code page.
  bool dropFileDataInAnsiCodePage = false;
};

class PromptDataReader {
 public:
  // objects: the label's top-level objects; counters that start from a prompt variable get their start text.
  PromptDataReader(std::vector<std::unique_ptr<CLabelObject>>& objects, PromptDataOptions options);

  // -1 the line is ignored, 0 it cannot be read (LineError() says why), 1 handled (a new-label line too), 2 a
  // quantity line set RepeatCount().
  int32_t ApplyPromptDataLine(const std::string& line, PromptAnswerSet* set, bool fromDropFile);
  // Why the last line that ApplyPromptDataLine could not read cannot be read, as said after the line.
  const std::string& LineError() const { return m_lineError; }
  // Reads the drop-file data when given, else the file at path (a regular file of at most kMaxPromptFileBytes),
  // and appends its answer sets to store; a prompt of the label that a set does not answer is named on standard
  // error. 1 when data was read (even none), 0 when there was nothing to read or the file or one of its lines
  // cannot be read (ReadError() then says why, naming the line and, in a file, its number), -1 when its
  // quantities add up to more than kMaxPromptAnswerSets (the store then holds what was read so far).
  int32_t LoadPromptAnswers(const std::string& path, const std::string* dropFileData, PromptAnswerStore* store);
  // Why the last LoadPromptAnswers could not read its file; empty when it could.
  const std::string& ReadError() const { return m_readError; }

  int32_t RepeatCount() const { return m_repeatCount; }
  // The answers of the last LoadPromptAnswers were read in the ANSI code page (not as Unicode: UTF-8 or UTF-16).
  bool AnswersInAnsiCodePage() const { return m_answersInAnsiCodePage; }

 private:
  bool ImagePathAllowed(const std::string& path) const;
  // Says on standard error, once for each prompt of the label, the first label from `from` on whose answers lack
  // it (it prints its default); source names where the answers came from.
  void NameMissingAnswers(const PromptAnswerStore& store, int64_t from, const std::string& source) const;

  std::vector<std::unique_ptr<CLabelObject>>& m_objects;
  PromptDataOptions m_options;
  int32_t m_repeatCount = 1;
  std::string m_readError;
  std::string m_lineError;
  bool m_answersInAnsiCodePage = false;
  // The names answered since the last quantity line: the first answer of a name in a set holds.
  std::vector<std::string> m_answeredInSet;
};

// True when path, with its links resolved, names something inside one of the folders.
bool PathLiesInFolders(const std::string& path, const std::vector<std::string>& folders);

}  // namespace zt
