/*
 * Builds the sentences that tell why a data source gave nothing to print. The functions name the
 * source through ConnectionSourceName, or only the field when no source is set. Failures that come
 * with a database reason pass through WithReason, which shortens it to one line, except that a
 * missing text file gets a sentence of its own.
 */
#include "database/source_failure.h"

#include "platform/core/text.h"
#include "platform/database/connection_string.h"

namespace zt {
namespace {

// Trimming comes first so that a trailing line break cannot make the last line empty: "A\nB\n"
// gives "B". A blank reason ends the sentence with a period; otherwise the reason follows a colon
// as it stands.
std::string WithReason(const std::string& what, const std::string& reason) {
  std::string text = Trim(reason);
  // One line: a layer's description may carry the connection above the error itself.
  if (const size_t lf = text.rfind('\n'); lf != std::string::npos) text = Trim(std::string_view(text).substr(lf + 1));
  return text.empty() ? what + "." : what + ": " + text;
}

}  // namespace

std::string SourceOpenFailure(const std::string& connectionString, const std::string& reason) {
  return WithReason("The data source \"" + ConnectionSourceName(connectionString) + "\" cannot be opened", reason);
}

// Matches only a single line that ends in the phrase and has something before it. "products.csv is
// not there" has 25 characters, and its last 13 are the phrase. The size test also keeps the
// subtraction below from wrapping on short texts.
bool SourceFileMissing(const std::string& reason) {
  constexpr std::string_view kNotThere = " is not there";
  const std::string said = Trim(reason);
  return said.size() > kNotThere.size() && said.find('\n') == std::string::npos &&
         said.compare(said.size() - kNotThere.size(), kNotThere.size(), kNotThere) == 0;
}

// For a missing file the reason already names the file, so tableName goes unused.
std::string SourceReadFailure(const std::string& connectionString, const std::string& tableName,
                              const std::string& reason) {
  // A file of a folder of text files that is not there is named as the file, in its folder.
  if (SourceFileMissing(reason)) return Trim(reason) + " in \"" + ConnectionSourceName(connectionString) + "\".";
  const std::string what = tableName.empty() ? std::string("The query of") : "The table \"" + tableName + "\" of";
  return WithReason(what + " the data source \"" + ConnectionSourceName(connectionString) + "\" cannot be read",
                    reason);
}

std::string SourceWithoutRecords(const std::string& connectionString, const std::string& tableName) {
  const std::string source = "the data source \"" + ConnectionSourceName(connectionString) + "\"";
  if (tableName.empty()) return "The query of " + source + " gives no records to print.";
  return "The table \"" + tableName + "\" of " + source + " has no records to print.";
}

std::string SourceFieldMissing(const std::string& connectionString, const std::string& tableName,
                               const std::string& fieldName) {
  const std::string source = "the data source \"" + ConnectionSourceName(connectionString) + "\"";
  if (tableName.empty()) return "The query of " + source + " gives no field \"" + fieldName + "\".";
  return "The table \"" + tableName + "\" of " + source + " has no field \"" + fieldName + "\".";
}

std::string SourceUndefined(const std::string& fieldName) {
  return "No data source is set to read the field \"" + fieldName + "\" from (Database Settings chooses one).";
}

}  // namespace zt
