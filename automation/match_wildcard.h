// The subject filter of mailbox scanning, over the decoded subject (UTF-8): "*" matches any run of letters (also
// none), "?" exactly one letter (a code point, or one byte that is no UTF-8), every other letter only itself;
// case-sensitive, over the whole text.
#pragma once

#include <string_view>

namespace zt {

bool MatchWildcard(std::string_view pattern, std::string_view text);

}  // namespace zt
