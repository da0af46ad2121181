// What poppler's pdfinfo says of a PDF file, for tests that check the pages a job wrote.
#pragma once

#include <cstdio>
#include <string>

namespace zt::testing {

// The whole output of pdfinfo (its errors included); empty when it cannot run.
inline std::string PdfInfo(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  std::string out;
  if (FILE* p = popen(("pdfinfo " + quoted + " 2>&1").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

// The value of one "Name: value" line of that output, without the blanks after the colon.
inline std::string PdfInfoField(const std::string& info, const std::string& name) {
  const size_t at = info.find(name + ":");
  if (at == std::string::npos) return {};
  const size_t begin = info.find_first_not_of(' ', at + name.size() + 1);
  if (begin == std::string::npos) return {};
  return info.substr(begin, info.find('\n', begin) - begin);
}

// The text pdftotext reads from a PDF file, without blanks, line ends and page breaks.
inline std::string PdfText(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  std::string out;
  if (FILE* p = popen(("pdftotext -layout " + quoted + " - 2>&1").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p))
      for (const char* c = buffer; *c; ++c)
        if (*c != ' ' && *c != '\n' && *c != '\f') out += *c;
    pclose(p);
  }
  return out;
}

}  // namespace zt::testing
