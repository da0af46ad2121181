// Command ids of the label designer's own commands; the shell binds its menu items to the same numbers.
#pragma once

#include <cstdint>

namespace zt {

inline constexpr uint32_t ID_FILE_PASSWORD_PROTECTION = 33066;

}  // namespace zt
