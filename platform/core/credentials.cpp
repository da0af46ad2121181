/*
 * Builds one settings value name from kind, source and user, and stores or looks up a password
 * under it.
 */
#include "platform/core/credentials.h"

#include "platform/core/settings.h"
#include "platform/core/text.h"

namespace zt {

namespace {
// A value name holds no brackets, "=", line breaks or outer blanks; paths and connect strings may.
std::string EscapeEntryPart(std::string_view text) {
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    // The percent sign is not plain, so it is escaped too and different texts never become the
    // same one: "100%|x" gives "100%25%7Cx".
    bool plain = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                 std::string_view("._-/\\:").find(c) != std::string_view::npos;
    out += plain ? std::string(1, c) : Format("%%%02X", u);
  }
  return out;
}
}  // namespace

// Bars inside the parts are escaped, so the two added here alone separate them.
std::string CredentialEntryName(int32_t kind, std::string_view source, std::string_view user) {
  return Format("%d|", kind) + EscapeEntryPart(source) + "|" + EscapeEntryPart(user);
}

bool StoreCredential(int32_t kind, std::string_view source, std::string_view user, std::string_view password) {
  return WriteProfileString(kCredentialsSection, CredentialEntryName(kind, source, user), password);
}

// The name has to be built just as StoreCredential builds it, or passwords already kept are no
// longer found.
std::optional<std::string> FindCredential(int32_t kind, std::string_view source, std::string_view user) {
  return FindProfileString(kCredentialsSection, CredentialEntryName(kind, source, user));
}

}  // namespace zt
