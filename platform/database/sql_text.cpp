/*
 * Scans and rewrites SQL text by character position, without building a parse tree. A scanner that
 * steps over quoted text, bracketed names and comments drives both the date conversion and the
 * select check, so a '#', ';' or INTO inside those has no effect there. The dialect rewrite runs
 * in two passes: date literals first, then a leading TOP clause on the result. Text that a pass
 * doesn't recognise goes through unchanged instead of raising an error.
 */
#include "platform/database/sql_text.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/core/text.h"

namespace zt {

namespace {
// Calls visit(position) for each character outside quotes, brackets and comments.
template <typename F>
void ForEachBareChar(std::string_view s, F visit) {
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\'' || c == '"' || c == '`') {
      size_t j = i + 1;
      while (j < s.size()) {
        if (s[j] == c) {
          // A doubled quote stands for one quote inside the text, so 'it''s' is skipped as a
          // single run.
          if (j + 1 < s.size() && s[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      i = j + 1;
    } else if (c == '[') {
      size_t j = s.find(']', i + 1);
      // An unclosed bracket swallows the rest of the text, and the scan ends there.
      i = j == std::string_view::npos ? s.size() : j + 1;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      size_t j = s.find('\n', i);
      i = j == std::string_view::npos ? s.size() : j + 1;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      size_t j = s.find("*/", i + 2);
      i = j == std::string_view::npos ? s.size() : j + 2;
    } else {
      // The callback stops the whole scan by returning false.
      if (!visit(i)) return;
      ++i;
    }
  }
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Matches whole words, ignoring case: INTO is found in "a INTO b" but not in "INTO_LOG", since '_'
// counts as a word character.
bool WordAt(std::string_view s, size_t i, std::string_view word) {
  if (i + word.size() > s.size()) return false;
  if (i > 0 && IsWordChar(s[i - 1])) return false;
  if (!EqualsNoCase(s.substr(i, word.size()), word)) return false;
  return i + word.size() == s.size() || !IsWordChar(s[i + word.size()]);
}

size_t SkipSpace(std::string_view s, size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// "#3/12/2011 2:05:09 PM#" or "#2011-03-12#" as an ISO literal.
bool AccessDateToIso(std::string_view inner, std::string& iso) {
  std::string text = Trim(inner);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
  std::string rest;
  // %n stores how many characters were read and isn't counted in the result, hence the 3. Dashes
  // mean year first, slashes month first.
  if (std::sscanf(text.c_str(), "%d-%d-%d%n", &y, &mo, &d, &n) == 3 ||
      (std::sscanf(text.c_str(), "%d/%d/%d%n", &mo, &d, &y, &n) == 3)) {
    rest = Trim(text.substr(static_cast<size_t>(n)));
  } else {
    return false;
  }
  // Two-digit years pivot at 30: 29 becomes 2029, 30 becomes 1930.
  if (y < 100) y += y < 30 ? 2000 : 1900;
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return false;
  bool hasTime = false;
  if (!rest.empty()) {
    int m = 0;
    if (std::sscanf(rest.c_str(), "%d:%d%n", &h, &mi, &m) != 2) return false;
    rest = rest.substr(static_cast<size_t>(m));
    if (!rest.empty() && rest[0] == ':') {
      int k = 0;
      if (std::sscanf(rest.c_str() + 1, "%d%n", &s, &k) != 1) return false;
      rest = rest.substr(1 + static_cast<size_t>(k));
    }
    rest = Trim(rest);
    // 2 PM becomes 14, 12 PM stays 12 and 12 AM becomes 0. Any other trailing text rejects the
    // date.
    if (EqualsNoCase(rest, "PM") && h < 12) h += 12;
    else if (EqualsNoCase(rest, "AM") && h == 12) h = 0;
    else if (!rest.empty() && !EqualsNoCase(rest, "AM") && !EqualsNoCase(rest, "PM")) return false;
    hasTime = true;
  }
  iso = hasTime ? Format("'%04d-%02d-%02d %02d:%02d:%02d'", y, mo, d, h, mi, s) : Format("'%04d-%02d-%02d'", y, mo, d);
  return true;
}
}  // namespace

std::string ToSqliteDialect(std::string_view sql) {
  // dates first: they never hold the TOP clause
  std::string out;
  size_t copied = 0;
  std::string text(sql);
  ForEachBareChar(text, [&](size_t i) {
    // Positions below copied belong to a literal already replaced, so its closing '#' can't open
    // another one.
    if (text[i] != '#' || i < copied) return true;
    size_t close = text.find('#', i + 1);
    if (close == std::string::npos) return true;
    std::string iso;
    if (AccessDateToIso(std::string_view(text).substr(i + 1, close - i - 1), iso)) {
      out += text.substr(copied, i - copied) + iso;
      copied = close + 1;
    }
    return true;
  });
  out += text.substr(copied);

  size_t i = SkipSpace(out, 0);
  if (!WordAt(out, i, "SELECT")) return out;
  size_t after = SkipSpace(out, i + 6);
  if (WordAt(out, after, "DISTINCT")) after = SkipSpace(out, after + 8);
  else if (WordAt(out, after, "ALL")) after = SkipSpace(out, after + 3);
  if (!WordAt(out, after, "TOP")) return out;
  size_t num = SkipSpace(out, after + 3);
  size_t numEnd = num;
  while (numEnd < out.size() && std::isdigit(static_cast<unsigned char>(out[numEnd]))) ++numEnd;
  if (numEnd == num || numEnd >= out.size() || !IsSpace(out[numEnd])) return out;
  size_t next = SkipSpace(out, numEnd);
  // LIMIT takes a row count, not a share, so TOP n PERCENT stays as written.
  if (WordAt(out, next, "PERCENT")) return out;
  std::string count = out.substr(num, numEnd - num);
  std::string rewritten = out.substr(0, after) + out.substr(next);
  // LIMIT must come before a final semicolon: "SELECT TOP 5 a FROM t;" becomes "SELECT a FROM t
  // LIMIT 5;".
  size_t end = rewritten.size();
  while (end > 0 && (IsSpace(rewritten[end - 1]) || rewritten[end - 1] == ';')) --end;
  return rewritten.substr(0, end) + " LIMIT " + count + rewritten.substr(end);
}

bool ReadAccessDate(std::string_view text, std::string& iso) {
  std::string quoted;
  if (!AccessDateToIso(text, quoted)) return false;
  // Drops the single quotes that AccessDateToIso puts around its literal.
  iso = quoted.substr(1, quoted.size() - 2);
  return true;
}

bool IsSingleSelectStatement(std::string_view sql) {
  std::string text(sql);
  // With trailing semicolons cut off first, a bare one found later means more text follows it.
  size_t end = text.size();
  while (end > 0 && (IsSpace(text[end - 1]) || text[end - 1] == ';')) --end;
  text.resize(end);
  size_t first = 0;
  while (first < text.size() && (IsSpace(text[first]) || text[first] == '(')) ++first;
  if (!WordAt(text, first, "SELECT")) return false;
  bool ok = true;
  ForEachBareChar(text, [&](size_t i) {
    if (text[i] == ';' || WordAt(text, i, "INTO")) {
      ok = false;
      return false;
    }
    return true;
  });
  return ok;
}

std::string QuoteTableName(std::string_view name, char quote) {
  std::string bare(name);
  if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  // A space or zero as the quote character means no quoting, so the bare name is returned.
  if (quote == ' ' || quote == 0) return bare;
  return quote + Replace(bare, std::string(1, quote), std::string(2, quote)) + quote;
}

}  // namespace zt
