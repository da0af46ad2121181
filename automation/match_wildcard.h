// The subject filter of mailbox scanning: "*" matches any run of characters (also none), "?" exactly one, every
// other character only itself; case-sensitive, over the whole text.
#pragma once

#include <string_view>

namespace zt {

bool MatchWildcard(std::string_view pattern, std::string_view text);

}  // namespace zt
