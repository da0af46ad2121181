// Compiles GS1's Barcode Syntax Dictionary and the code lists of its checks into constant data:
//   make_gs1_ai_table DICTIONARY COUNTRIES CURRENCIES PACKAGE_TYPES OUTPUT.cpp
// A line it cannot read, a check the program does not know, an AI out of order or the prefix of another ends the
// build with the line named: the table is only ever what the dictionary says.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/gs1/gs1_ai.h"

namespace {

struct Component {
  char type = 'N';
  int min = 0;
  int max = 0;
  bool optional = false;
  std::vector<std::string> linters;
};

struct Entry {
  std::string first, last;
  bool fnc1 = true;
  std::vector<Component> components;
  std::vector<std::vector<std::vector<std::string>>> required;  // req= : alternatives of groups of patterns
  std::vector<std::string> excluded;
};

std::string g_file;
int g_line = 0;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << g_file << ":" << g_line << ": " << why << "\n";
  std::exit(1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(const std::string& s) {
  if (!AllDigits(s) || s.size() > 3) Fail("\"" + s + "\" is not a length");
  return std::atoi(s.c_str());
}

bool IsPattern(const std::string& s) {
  return s.size() >= 2 && s.size() <= 4 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == 'n'; });
}

Component ReadComponent(const std::string& token) {
  std::vector<std::string> parts = Split(token, ',');
  Component c;
  std::string type = parts[0];
  if (type.size() > 2 && type.front() == '[' && type.back() == ']') {
    c.optional = true;
    type = type.substr(1, type.size() - 2);
  }
  if (type.empty() || std::string("NXYZ").find(type[0]) == std::string::npos) Fail("unknown type in " + token);
  c.type = type[0];
  if (type.compare(1, 2, "..") == 0) {
    c.min = 1;
    c.max = Number(type.substr(3));
  } else {
    c.min = c.max = Number(type.substr(1));
  }
  if (c.max < 1 || c.max > 99) Fail("length out of range in " + token);
  for (size_t i = 1; i < parts.size(); ++i) {
    if (std::find(std::begin(gs1::kLinterNames), std::end(gs1::kLinterNames), parts[i]) ==
        std::end(gs1::kLinterNames))
      Fail("the check \"" + parts[i] + "\" is not one the program knows");
    c.linters.push_back(parts[i]);
  }
  if (c.linters.size() > gs1::kMaxLinters) Fail("too many checks in " + token);
  return c;
}

Entry ReadLine(std::string line) {
  if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  Entry e;
  if (tokens.empty()) return e;
  const std::vector<std::string> range = Split(tokens[0], '-');
  if (range.size() > 2 || !AllDigits(range[0]) || range[0].size() < 2 || range[0].size() > 4)
    Fail("\"" + tokens[0] + "\" is not an AI or range");
  e.first = range[0];
  e.last = range.size() == 2 ? range[1] : range[0];
  if (!AllDigits(e.last) || e.last.size() != e.first.size() || e.last < e.first) Fail("bad range " + tokens[0]);
  size_t t = 1;
  static const std::string kFlagChars = "*!?\"$%&'()+,-./:;<=>@[\\]^_`{|}~";
  if (t < tokens.size() && tokens[t].find_first_not_of(kFlagChars) == std::string::npos &&
      tokens[t].front() != '[') {
    e.fnc1 = tokens[t].find('*') == std::string::npos;
    ++t;
  }
  for (; t < tokens.size() && (std::string("NXYZ").find(tokens[t][0]) != std::string::npos || tokens[t][0] == '[');
       ++t) {
    e.components.push_back(ReadComponent(tokens[t]));
    const Component& c = e.components.back();
    if (e.components.size() > 1) {
      const Component& before = e.components[e.components.size() - 2];
      if (before.min != before.max) Fail("a variable-length component is not the last");
      if (before.optional && !c.optional) Fail("a mandatory component follows an optional one");
    }
  }
  if (e.components.empty()) Fail("no data component");
  for (; t < tokens.size(); ++t) {
    const std::string& a = tokens[t];
    if (a.rfind("req=", 0) == 0) {
      std::vector<std::vector<std::string>> alternatives;
      for (const std::string& group : Split(a.substr(4), ',')) {
        std::vector<std::string> all = Split(group, '+');
        for (const std::string& p : all)
          if (!IsPattern(p)) Fail("\"" + p + "\" is not an AI pattern");
        alternatives.push_back(all);
      }
      e.required.push_back(alternatives);
    } else if (a.rfind("ex=", 0) == 0) {
      for (const std::string& p : Split(a.substr(3), ',')) {
        if (!IsPattern(p)) Fail("\"" + p + "\" is not an AI pattern");
        e.excluded.push_back(p);
      }
    } else if (a != "dlpkey" && a.rfind("dlpkey=", 0) != 0) {
      Fail("unknown attribute " + a);
    }
  }
  return e;
}

std::vector<std::string> ReadCodes(const std::string& path, bool firstOnly, size_t column) {
  g_file = path;
  g_line = 0;
  std::ifstream in(path);
  if (!in) Fail("cannot be read");
  std::vector<std::string> codes;
  for (std::string line; std::getline(in, line);) {
    ++g_line;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (firstOnly) {
      if (fields.size() <= column) Fail("too few fields");
      codes.push_back(fields[column]);
    } else {
      codes.insert(codes.end(), fields.begin(), fields.end());
    }
  }
  std::sort(codes.begin(), codes.end());
  if (std::adjacent_find(codes.begin(), codes.end()) != codes.end()) Fail("a code is listed twice");
  return codes;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Patterns(const std::vector<std::string>& patterns) {
  std::string text = "{";
  for (const std::string& p : patterns) text += "{" + Quoted(p) + "}, ";
  return text + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: make_gs1_ai_table DICTIONARY COUNTRIES CURRENCIES PACKAGE_TYPES OUTPUT.cpp\n";
    return 2;
  }
  g_file = argv[1];
  std::ifstream in(argv[1]);
  if (!in) Fail("cannot be read");
  std::vector<Entry> entries;
  for (std::string line; std::getline(in, line);) {
    ++g_line;
    Entry e = ReadLine(line);
    if (e.first.empty()) continue;
    if (!entries.empty() && !(entries.back().first < e.first)) Fail("AI " + e.first + " is out of order");
    for (const Entry& other : entries)
      if (other.first.size() < e.first.size() && e.first.compare(0, other.first.size(), other.first) >= 0 &&
          e.first.compare(0, other.first.size(), other.last) <= 0)
        Fail("AI " + e.first + " begins with the AI " + other.first);
    entries.push_back(std::move(e));
  }
  const std::vector<std::string> numeric = ReadCodes(argv[2], true, 0);
  const std::vector<std::string> letters = ReadCodes(argv[2], true, 1);
  const std::vector<std::string> currencies = ReadCodes(argv[3], true, 0);
  const std::vector<std::string> packages = ReadCodes(argv[4], false, 0);

  std::ostringstream out;
  out << "// Generated by tools/make_gs1_ai_table.cpp from barcode/gs1/data/: do not edit.\n"
      << "#include \"barcode/gs1/gs1_ai.h\"\n\nnamespace gs1 {\nnamespace {\n\nusing L = Linter;\nusing C = Charset;\n\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    out << "constexpr AiComponent kComponents" << i << "[] = {";
    for (const Component& c : e.components) {
      out << "{C::" << c.type << ", " << c.min << ", " << c.max << ", " << (c.optional ? "true" : "false") << ", "
          << c.linters.size() << ", {";
      for (const std::string& l : c.linters) out << "L::" << l << ", ";
      out << "}}, ";
    }
    out << "};\n";
    if (!e.excluded.empty()) out << "constexpr AiPattern kExcluded" << i << "[] = " << Patterns(e.excluded) << ";\n";
    for (size_t r = 0; r < e.required.size(); ++r) {
      for (size_t g = 0; g < e.required[r].size(); ++g)
        out << "constexpr AiPattern kPatterns" << i << "_" << r << "_" << g << "[] = " << Patterns(e.required[r][g])
            << ";\n";
      out << "constexpr AiGroup kGroups" << i << "_" << r << "[] = {";
      for (size_t g = 0; g < e.required[r].size(); ++g) out << "{kPatterns" << i << "_" << r << "_" << g << "}, ";
      out << "};\n";
    }
    if (!e.required.empty()) {
      out << "constexpr AiRequirement kRequired" << i << "[] = {";
      for (size_t r = 0; r < e.required.size(); ++r) out << "{kGroups" << i << "_" << r << "}, ";
      out << "};\n";
    }
  }
  out << "\nconstexpr AiEntry kEntries[] = {\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    out << "    {" << Quoted(e.first) << ", " << Quoted(e.last) << ", " << (e.fnc1 ? "true" : "false")
        << ", kComponents" << i << ", " << (e.required.empty() ? "{}" : "kRequired" + std::to_string(i)) << ", "
        << (e.excluded.empty() ? "{}" : "kExcluded" + std::to_string(i)) << "},\n";
  }
  out << "};\n\nconstexpr uint16_t kCountryNumbers[] = {";
  for (const std::string& c : numeric) out << std::stoi(c) << ", ";
  out << "};\nconstexpr std::string_view kCountryLetters[] = {";
  for (const std::string& c : letters) out << Quoted(c) << ", ";
  out << "};\nconstexpr uint16_t kCurrencyNumbers[] = {";
  for (const std::string& c : currencies) out << std::stoi(c) << ", ";
  out << "};\nconstexpr std::string_view kPackageTypes[] = {";
  for (const std::string& c : packages) out << Quoted(c) << ", ";
  out << "};\n\n}  // namespace\n\n"
      << "std::span<const AiEntry> AiTable() { return kEntries; }\n"
      << "std::span<const uint16_t> CountryNumbers() { return kCountryNumbers; }\n"
      << "std::span<const std::string_view> CountryLetters() { return kCountryLetters; }\n"
      << "std::span<const uint16_t> CurrencyNumbers() { return kCurrencyNumbers; }\n"
      << "std::span<const std::string_view> PackageTypes() { return kPackageTypes; }\n\n"
      << "}  // namespace gs1\n";

  // Written only when it changes, so that a rebuild of the tool does not recompile the table.
  const std::string text = out.str();
  std::ifstream old(argv[5]);
  std::stringstream before;
  before << old.rdbuf();
  if (old && before.str() == text) return 0;
  std::ofstream file(argv[5], std::ios::trunc);
  file << text;
  if (!file.flush()) {
    std::cerr << argv[5] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
