// The one reading of "[[NAME]]" tokens in the program's texts: the field tokens of a Database object's text, the
// field variables of a query, the fields that messages name. A token is "[[", a name and the next "]]"; of
// several "[[" before one "]]" the last starts the name, so no name holds "[[" or "]]". A span longer than
// kMaxTokenNameLength is no token. Only the text given is read: a value put in a token's place is data and is
// never read for tokens, so nothing a record holds can stand in for another field.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// A field name, in a rich text's notation too, is far shorter: a longer span is no token.
inline constexpr size_t kMaxTokenNameLength = 4096;

struct FieldToken {
  size_t begin = 0;  // byte offset of its "[["
  size_t end = 0;    // byte offset after its "]]"
  std::string name;  // the field name it spells (read from the rich text's notation in rich text)
};

// A text is rich text when it is an RTF document: its token names are in RTF's notation.
inline bool IsRichTextSource(std::string_view text) { return text.substr(0, 5) == "{\\rtf"; }

// The tokens of the text, in order; linear in the text.
std::vector<FieldToken> FieldTokens(std::string_view text, bool rich);
inline std::vector<FieldToken> FieldTokens(std::string_view text) { return FieldTokens(text, IsRichTextSource(text)); }
// How much of the text stands before any token: whatever values its tokens are given, the text begins with it.
inline size_t TokenFreeLength(std::string_view text) { return std::min(text.find("[["), text.size()); }
// The field name that a token's text between "[[" and "]]" spells; in rich text its notation (\u escapes, \'
// bytes of Windows-1252, formatting words and groups) is read.
std::string FieldNameOfToken(std::string_view between, bool rich);

// The text with each token whose name `value` gives a value for replaced by it; the other tokens stay as
// written. Replacing stops where the text would grow past maxSize bytes; cutAt, when given, then receives the
// name of the first token left as written for that reason (it is left alone when nothing was cut).
std::string ReplaceFieldTokens(std::string_view text, bool rich,
                               const std::function<std::optional<std::string>(const std::string&)>& value,
                               size_t maxSize = SIZE_MAX, std::string* cutAt = nullptr);

}  // namespace zt
