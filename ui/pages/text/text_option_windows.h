// Windows of the text and currency Options pages and of the text pickers (symbols, variables, words).
#pragma once

namespace zt {

class CDialogRegistry;

void RegisterTextOptionWindows(CDialogRegistry& registry);

}  // namespace zt
