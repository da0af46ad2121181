// Passwords of data sources, kept in the settings file (readable by its owner only) instead of the label files
// that name the sources, so that a label can be passed on without its logins and every way of printing on the
// same account finds them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

inline constexpr char kCredentialsSection[] = "Credentials";

// The name of a source's value: kind, source (a file, a DSN or a connect string) and user, each kept exact.
std::string CredentialEntryName(int32_t kind, std::string_view source, std::string_view user);

// False when the settings file cannot be written (one that failed to load is never written).
bool StoreCredential(int32_t kind, std::string_view source, std::string_view user, std::string_view password);
// Nothing when no password was kept for the source; an empty text when an empty one was.
std::optional<std::string> FindCredential(int32_t kind, std::string_view source, std::string_view user);

}  // namespace zt
