/*
 * Adds login keys to a connection string and blanks the passwords among keys added later. The two
 * Insert functions check that the string is of their kind, parse it once, and let SetKeyOnce
 * append what is missing. EmptyAppendedSecrets works on their result: it compares it with the
 * original string and rewrites only the tail.
 */
#include "database/connection_credentials.h"

#include "platform/core/text.h"
#include "platform/database/connection_string.h"

namespace zt {

namespace {

// Covers both spellings appended below, "Password" for Oracle and "Pwd" for a file DSN. A further
// spelling must be added here too, or its value would stay in the text.
bool IsSecretKey(std::string_view key) { return EqualsNoCase(key, "Password") || EqualsNoCase(key, "Pwd"); }

// Appends "key=value;" unless the string holds the key or there is no value.
void SetKeyOnce(std::string& text, const ConnectionAttributes& held, std::string_view key, const std::string& value) {
  if (value.empty() || HasConnectionKey(held, key)) return;
  if (!text.empty() && text.back() != ';') text += ';';
  text += std::string(key) + "=" + QuoteConnectionValue(value) + ";";
}

}  // namespace

std::string InsertOracleCredentials(const std::string& text, const std::string& password, const std::string& user) {
  if (text.find("OraOLEDB") == std::string::npos) return {};
  // Parsed before anything is appended; that suffices because the two keys added differ.
  ConnectionAttributes held = ParseConnectionString(text);
  std::string result = text;
  SetKeyOnce(result, held, "Password", password);
  SetKeyOnce(result, held, "User ID", user);
  return result;
}

std::string InsertFileDsnCredentials(const std::string& text, const std::string& user, const std::string& password,
                                     int32_t kind) {
  if (kind != 6) return {};
  ConnectionAttributes held = ParseConnectionString(text);
  if (!HasConnectionKey(held, "FILEDSN")) return {};
  std::string result = text;
  SetKeyOnce(result, held, "Pwd", password);
  SetKeyOnce(result, held, "Uid", user);
  return result;
}

std::string EmptyAppendedSecrets(std::string_view original, std::string_view completed) {
  // Without the original as its exact prefix there is no telling what was appended, so all of
  // completed is dropped.
  if (completed.substr(0, original.size()) != original) return std::string(original);
  std::string result(original);
  // Only the tail is parsed, so a password typed into the original stays as it was.
  for (const auto& [key, value] : ParseConnectionString(completed.substr(original.size()))) {
    if (!result.empty() && result.back() != ';') result += ';';
    result += key + "=" + (IsSecretKey(key) ? std::string() : QuoteConnectionValue(value)) + ";";
  }
  return result;
}

}  // namespace zt
