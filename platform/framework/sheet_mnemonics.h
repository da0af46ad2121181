// Alt+letter on a property sheet: the tab whose caption underlines the letter ("&" right before it, either
// case) becomes the active page. The toolkit's tabs drop the "&", so the sheet keeps the raw captions.
#pragma once

#include <string>
#include <vector>

namespace zt {

// The first tab whose caption (as far as its 78 first characters go) holds "&" + the key's letter in upper
// or lower case; -1 when none does or the key code is not above the space key's (32). The key code's low
// byte is the letter.
int FindMnemonicTab(const std::vector<std::string>& captions, int keyCode);

}  // namespace zt
