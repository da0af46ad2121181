#include "print/prompt_data_reader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

#include "model/label_object.h"
#include "model/label_types.h"
#include "platform/core/bytes.h"
#include "platform/core/regular_file.h"
#include "platform/core/stop_signals.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "print/print_job_request.h"
#include "print/prompt_quantity.h"

namespace zt {

namespace {

// What "%d" reads: blanks, a sign and digits; nullopt-like false when no digit follows.
bool ReadLeadingInt(const std::string& text, int64_t* value) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  int64_t n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if (n <= int64_t(1) << 40) n = n * 10 + (text[i] - '0');
  *value = negative ? -n : n;
  return true;
}

// A line as a message quotes it: its first 80 bytes (whole letters), "..." when there is more.
std::string QuotedLine(const std::string& line) {
  const std::string_view head = LeftBytes(line, 80);
  return head.size() < line.size() ? std::string(head) + "..." : line;
}

bool IsCounterFromPrompt(const CLabelObject& o) {
  return o.dataSource == sourceCounter && o.startFromPrompt && !o.startPromptName.empty();
}

}  // namespace

bool PathLiesInFolders(const std::string& path, const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
  if (ec) return false;
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    const fs::path root = fs::weakly_canonical(fs::path(folder), ec);
    if (ec) continue;
    auto r = resolved.begin();
    bool inside = true;
    for (auto f = root.begin(); f != root.end(); ++f, ++r) {
      if (f->empty()) continue;
      if (r == resolved.end() || *r != *f) {
        inside = false;
        break;
      }
    }
    if (inside && r != resolved.end()) return true;
  }
  return false;
}

PromptDataReader::PromptDataReader(std::vector<std::unique_ptr<CLabelObject>>& objects, PromptDataOptions options)
    : m_objects(objects), m_options(std::move(options)) {}

bool PromptDataReader::ImagePathAllowed(const std::string& path) const {
  return PathLiesInFolders(path, m_options.imageFolders);
}

int32_t PromptDataReader::ApplyPromptDataLine(const std::string& line, PromptAnswerSet* set, bool fromDropFile) {
  if (!set || line.empty()) return -1;
  const std::string& separator = m_options.separator;
  const std::string& enclose = fromDropFile ? m_options.dropFileEnclose : m_options.enclose;
  if (!m_options.newLabelKeyword.empty() && line.find(m_options.newLabelKeyword) != std::string::npos) return 1;

  size_t p = 0;
  if (!enclose.empty()) {
    p = line.find(enclose);
    if (p == std::string::npos) return -1;
  }
  std::string text = fromDropFile ? line.substr(p) : (enclose.empty() ? line : line.substr(p + enclose.size()));
  if (separator.empty()) return -1;
  const size_t s = text.find(separator);
  if (s == std::string::npos) return -1;
  const std::string name = text.substr(0, s);
  const std::string rest = text.substr(s + separator.size());
  std::string value = rest;
  if (!enclose.empty()) {
    const size_t e = rest.find(enclose);
    if (e == std::string::npos) {
      // Where the value ends cannot be told: it is not guessed.
      m_lineError = "has no closing \"" + enclose + "\", so where its value ends cannot be told";
      return 0;
    }
    value = rest.substr(0, e);
  }

  if (name == m_options.quantityKeyword || name == m_options.quantityLineKeyword) {
    int64_t n = 1;
    if (!ReadLeadingInt(value, &n) || n < 1) n = 1;
    if (n > kMaxLabelCount) {
      m_lineError = "asks for more than " + std::to_string(kMaxLabelCount) + " labels";
      return 0;
    }
    m_repeatCount = static_cast<int32_t>(n);
    return 2;
  }

  // An image prompt of outside data must name a file in the permitted folders; the image lookup takes the first
  // answer of the name, so the whole line goes.
  if (fromDropFile) {
    for (const auto& object : m_objects) {
      if (!object || IsCounterFromPrompt(*object)) continue;
      if (object->kind == kindImage && object->dataSource == sourcePrompt && object->promptName == name &&
          !ImagePathAllowed(value)) {
        std::cerr << "Zentagra: the image \"" << value << "\" of prompt \"" << name
                  << "\" lies outside the Images folder and the label's folder; it is not printed.\n";
        return 1;
      }
    }
  }

  // Within one set of answers the first answer of a name holds (a later line of it is not kept); a set after a
  // quantity line starts from the answers before it, and its own lines replace them. The answers gathered stay
  // as many as the label's prompts, however long the data.
  if (std::find(m_answeredInSet.begin(), m_answeredInSet.end(), name) != m_answeredInSet.end()) return 1;
  m_answeredInSet.push_back(name);
  bool replaced = false;
  for (PromptAnswer& answer : *set)
    if (answer.first == name) answer.second = value, replaced = true;
  for (const auto& object : m_objects) {
    if (!object) continue;
    if (IsCounterFromPrompt(*object)) {
      if (object->startPromptName == name) {
        if (object->IsValidCounterText(value)) object->counterStartText = value;
        if (!replaced) set->emplace_back(name, value);
      }
    } else if (object->dataSource == sourcePrompt && object->promptName == name && !replaced) {
      set->emplace_back(name, value);
    }
  }
  return 1;
}

int32_t PromptDataReader::LoadPromptAnswers(const std::string& path, const std::string* dropFileData,
                                            PromptAnswerStore* store) {
  m_readError.clear();
  if (!dropFileData && path.empty()) return 0;
  PromptAnswerSet answers;
  std::string content;
  // A drop file's data is text already; a prompt file is read as a text file, up to its first zero.
  m_answersInAnsiCodePage = dropFileData && m_options.dropFileDataInAnsiCodePage;
  if (dropFileData) {
    content = *dropFileData;
    if (const size_t zero = content.find('\0'); zero != std::string::npos) content.resize(zero);
  } else {
    Bytes bytes;
    if (const RegularFileError error = ReadRegularFile(path, kMaxPromptFileBytes, bytes);
        error != RegularFileError::none) {
      m_readError = DescribeReadError(error, kMaxPromptFileBytes);
      return 0;
    }
    bool cut = false;
    FoundEncoding found = FoundEncoding::utf8;
    std::optional<std::string> text = TextOfBytes(bytes, &m_readError, 0, &cut, &found);
    if (!text) return 0;
    m_answersInAnsiCodePage = found == FoundEncoding::ansi;
    content = std::move(*text);
  }
  const int64_t before = store->size();
  m_answeredInSet.clear();
  PromptQuantities quantities(dropFileData ? PromptQuantities::Data::oneRequest : PromptQuantities::Data::sets);
  int64_t lineNumber = 0;
  for (size_t start = 0; start < content.size();) {
    size_t lf = content.find('\n', start);
    if (lf == std::string::npos) lf = content.size();
    const std::string line = Trim(std::string_view(content).substr(start, lf - start));
    start = lf + 1;
    ++lineNumber;
    // A job told to stop ends its reading at once, as every reader of its data does.
    if ((lineNumber & 4095) == 0 && StopAsked()) {
      m_readError = "the reading was stopped";
      return 0;
    }
    if (line.empty()) continue;
    m_repeatCount = 1;
    const size_t answered = m_answeredInSet.size();
    const int32_t applied = ApplyPromptDataLine(line, &answers, dropFileData != nullptr);
    if (applied == 0) {
      // A line that cannot be read as written would print labels of answers nobody gave.
      m_readError = (dropFileData ? std::string() : "line " + std::to_string(lineNumber) + " ") + "\"" +
                    QuotedLine(line) + "\" " + m_lineError;
      return 0;
    }
    if (m_answeredInSet.size() > answered) quantities.Answered();
    if (applied != 2) continue;
    const int64_t closed = quantities.Quantity(m_repeatCount);
    if (closed == 0) continue;
    store->Append(answers, closed);
    if (store->size() > kMaxPromptAnswerSets) return -1;
    m_answeredInSet.clear();
  }
  const int64_t last = quantities.End(store->size() > before);
  if (last > 0) store->Append(std::move(answers), last);
  if (dropFileData) m_repeatCount = static_cast<int32_t>(last);
  if (store->size() > kMaxPromptAnswerSets) return -1;
  if (!m_options.quiet)
    NameMissingAnswers(*store, before, dropFileData ? "the drop file's data" : "the prompt file \"" + path + "\"");
  return 1;
}

void PromptDataReader::NameMissingAnswers(const PromptAnswerStore& store, int64_t from,
                                          const std::string& source) const {
  std::vector<std::string> named;
  for (const auto& object : m_objects) {
    if (!object) continue;
    const std::string& name = IsCounterFromPrompt(*object)       ? object->startPromptName
                              : object->dataSource == sourcePrompt ? object->promptName
                                                                   : std::string();
    if (name.empty() || std::find(named.begin(), named.end(), name) != named.end()) continue;
    named.push_back(name);
    for (int64_t k = from; k < store.size(); k = store.NextRun(k)) {
      const PromptAnswerSet& set = store[k];
      if (std::any_of(set.begin(), set.end(), [&](const PromptAnswer& a) { return a.first == name; })) continue;
      // Said once a prompt, at the first label without it: the label prints the prompt's default.
      std::cerr << "Zentagra: " << source << " gives label " << (k - from + 1) << " no answer for the prompt \""
                << name << "\"; it prints as 0.\n";
      break;
    }
  }
}

}  // namespace zt
