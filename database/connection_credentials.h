// Completing a connection string with a login: each key is set once, its value quoted, and a string that holds
// a key already keeps it, so running the completion again adds nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// For an Oracle OLE DB string ("OraOLEDB" in its own letters): adds Password and User ID when missing and
// given. Empty when the string is no such string.
std::string InsertOracleCredentials(const std::string& text, const std::string& password, const std::string& user);
// For a file data source (kind 6, a FILEDSN key): adds Pwd and Uid when missing and given. Empty otherwise.
std::string InsertFileDsnCredentials(const std::string& text, const std::string& user, const std::string& password,
                                     int32_t kind);
// completed is original with keys appended: the appended password keys get empty values, so what is stored
// holds no secret (the password is given to the source when it is opened).
std::string EmptyAppendedSecrets(std::string_view original, std::string_view completed);

}  // namespace zt
