// Messages to the user as the toolkit's message dialogs.
#pragma once

#include "platform/core/user_messages.h"

namespace zt {

class CWxMessages : public IUserMessages {
 public:
  int Show(std::string_view text, std::string_view title, unsigned style) override;
};

}  // namespace zt
