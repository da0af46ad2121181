// Where the output file of a drop-file job goes: a plain file name inside the output folder of the settings
// (section "Printing", value "OutputFolder"; "output" in the program folder when unset).
#pragma once

#include <string>

namespace zt {

// The path of name in the output folder (made when missing); false with a message for a name that is not a
// plain file name (empty, ".", "..", or holding "/") or a folder that cannot be used.
bool DropFileOutputPath(const std::string& name, std::string* path, std::string* error);

}  // namespace zt
