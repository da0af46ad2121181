#include "platform/framework/sheet_mnemonics.h"

#include <cctype>

#include "platform/core/text.h"

namespace zt {

int FindMnemonicTab(const std::vector<std::string>& captions, int keyCode) {
  if (keyCode <= 32) return -1;
  const unsigned char c = static_cast<unsigned char>(keyCode & 0xFF);
  const std::string upper = {'&', char(std::toupper(c))}, lower = {'&', char(std::tolower(c))};
  for (size_t i = 0; i < captions.size(); ++i) {
    // The caption is read into a buffer of 79 characters, its terminator included.
    const std::string caption = Left(captions[i], 78);
    if (caption.find(upper) != std::string::npos || caption.find(lower) != std::string::npos) return int(i);
  }
  return -1;
}

}  // namespace zt
