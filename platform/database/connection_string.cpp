/*
 * One scanner, Split, cuts a connection string into keys and values and also notes where each
 * value stood. Parsing uses the values, masking uses the positions, and the lookups work on the
 * parsed pairs in their original order.
 */
#include "platform/database/connection_string.h"

#include "platform/core/text.h"

namespace zt {

namespace {
// valueBegin and valueEnd are offsets into the source text, the end exclusive, with braces or
// quotes included.
struct Piece {
  std::string key;
  std::string value;
  size_t valueBegin = 0;
  size_t valueEnd = 0;
};

std::vector<Piece> Split(std::string_view text) {
  std::vector<Piece> pieces;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ';' || IsSpace(text[i]))) ++i;
    if (i >= text.size()) break;
    size_t eq = text.find('=', i);
    size_t semi = text.find(';', i);
    // In "Trusted;Server=x" the ";" at 7 comes before the "=" at 14, so "Trusted" is skipped and
    // the scan resumes at 8.
    if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
      // a word without a value
      i = semi == std::string_view::npos ? text.size() : semi + 1;
      continue;
    }
    Piece p;
    p.key = Trim(text.substr(i, eq - i));
    size_t v = eq + 1;
    while (v < text.size() && text[v] == ' ') ++v;
    p.valueBegin = v;
    if (v < text.size() && (text[v] == '{' || text[v] == '"' || text[v] == '\'')) {
      char close = text[v] == '{' ? '}' : text[v];
      size_t j = v + 1;
      std::string value;
      bool closed = false;
      while (j < text.size()) {
        if (text[j] == close) {
          // A doubled closing character stands for itself: {a}}b} gives a}b.
          if (j + 1 < text.size() && text[j + 1] == close) {
            value += close;
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        value += text[j++];
      }
      // With no closing character the value is the whole rest of the string, later keys included.
      if (!closed) value = std::string(text.substr(v + 1));
      p.value = value;
      // Text between the closing character and the next ";" is dropped from the value but lies
      // within its range, so masking covers it.
      size_t end = text.find(';', j);
      p.valueEnd = end == std::string_view::npos ? text.size() : end;
      i = p.valueEnd;
    } else {
      size_t end = text.find(';', v);
      if (end == std::string_view::npos) end = text.size();
      p.value = TrimRight(text.substr(v, end - v));
      p.valueEnd = end;
      i = end;
    }
    pieces.push_back(std::move(p));
  }
  return pieces;
}

bool IsSecretKey(std::string_view key) { return EqualsNoCase(key, "PWD") || EqualsNoCase(key, "Password"); }
}  // namespace

ConnectionAttributes ParseConnectionString(std::string_view text) {
  ConnectionAttributes out;
  for (auto& p : Split(text)) out.emplace_back(std::move(p.key), std::move(p.value));
  return out;
}

// An empty value looks the same as an absent key here; HasConnectionKey tells them apart.
std::string FindConnectionValue(const ConnectionAttributes& attributes, std::string_view key) {
  for (const auto& [k, v] : attributes)
    if (EqualsNoCase(k, key)) return v;
  return {};
}

bool HasConnectionKey(const ConnectionAttributes& attributes, std::string_view key) {
  for (const auto& kv : attributes)
    if (EqualsNoCase(kv.first, key)) return true;
  return false;
}

// Split undoes this: a;b} is written as {a;b}}} and read back as a;b}.
std::string QuoteConnectionValue(std::string_view value) {
  if (value.find_first_of(";\"'") == std::string_view::npos && (value.empty() || value[0] != '{'))
    return std::string(value);
  return "{" + Replace(value, "}", "}}") + "}";
}

std::string MaskConnectionString(std::string_view text) {
  std::string out(text);
  auto pieces = Split(text);
  // Goes from last to first because "***" may change the length, which would shift the offsets of
  // any later value.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
    if (IsSecretKey(it->key) && it->valueEnd > it->valueBegin)
      out.replace(it->valueBegin, it->valueEnd - it->valueBegin, "***");
  return out;
}

// Files come before DSNs, and an empty value falls through to the next key.
std::string ConnectionSourceName(std::string_view text) {
  const ConnectionAttributes attributes = ParseConnectionString(text);
  for (const char* key : {"Dbq", "Data Source", "Database"}) {
    std::string value = FindConnectionValue(attributes, key);
    if (!value.empty()) return value;
  }
  // a provider that passes its string on (MSDASQL) names the files inside it: dBASE's folder, not its DSN
  const ConnectionAttributes inner = ParseConnectionString(FindConnectionValue(attributes, "Extended Properties"));
  for (const char* key : {"Dbq", "DefaultDir", "Database"}) {
    std::string value = FindConnectionValue(inner, key);
    if (!value.empty()) return value;
  }
  for (const char* key : {"DSN", "FILEDSN"}) {
    std::string value = FindConnectionValue(attributes, key);
    if (!value.empty()) return value;
  }
  return MaskConnectionString(text);
}

}  // namespace zt
