// What poppler's tools (pdfinfo, pdffonts, pdftotext) say of a PDF file, for tests that check the pages a job wrote.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace zt::testing {

inline std::string ShellQuoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// All a shell command writes; empty when it cannot run.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

// The whole output of pdfinfo (its errors included); empty when it cannot run.
inline std::string PdfInfo(const std::string& path) { return CommandOutput("pdfinfo " + ShellQuoted(path) + " 2>&1"); }

// The value of one "Name: value" line of that output, without the blanks after the colon.
inline std::string PdfInfoField(const std::string& info, const std::string& name) {
  const size_t at = info.find(name + ":");
  if (at == std::string::npos) return {};
  const size_t begin = info.find_first_not_of(' ', at + name.size() + 1);
  if (begin == std::string::npos) return {};
  return info.substr(begin, info.find('\n', begin) - begin);
}

// The font table of pdffonts (one font a line, its name first, errors included); empty when it cannot run.
inline std::string PdfFonts(const std::string& path) {
  return CommandOutput("pdffonts " + ShellQuoted(path) + " 2>&1");
}

// The text pdftotext reads from a PDF file, without blanks, line ends and page breaks.
inline std::string PdfText(const std::string& path) {
  std::string out;
  for (char c : CommandOutput("pdftotext -layout " + ShellQuoted(path) + " - 2>&1"))
    if (c != ' ' && c != '\n' && c != '\f') out += c;
  return out;
}

// The height in points of the first word so written that pdftotext -bbox finds (about 1.1 times the font's
// size); -1 when there is none.
inline double PdfWordHeight(const std::string& path, const std::string& word) {
  const std::string boxes = CommandOutput("pdftotext -bbox " + ShellQuoted(path) + " - 2>/dev/null");
  const size_t end = boxes.find(">" + word + "</word>");
  if (end == std::string::npos) return -1;
  const size_t begin = boxes.rfind("<word ", end);
  if (begin == std::string::npos) return -1;
  const std::string box = boxes.substr(begin, end - begin);
  auto value = [&](const char* name) {  // whatever the locale's decimal mark
    double v = 0.0;
    const size_t at = box.find(std::string(name) + "=\"");
    if (at != std::string::npos) std::from_chars(box.data() + at + std::strlen(name) + 2, box.data() + box.size(), v);
    return v;
  };
  return value("yMax") - value("yMin");
}

}  // namespace zt::testing
