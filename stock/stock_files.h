// The two label-stock files in the program folder: the catalogue comes from the one installed with the
// program (replaced when the installed one is newer) and the user file is made empty when missing.
#pragma once

#include <string>

namespace zt {

// The catalogue installed with the program: the one the build made while it exists, else the installed data.
std::string InstalledStockCatalogue();

// Brings both files into the folder (native path). False with the reason in error when one could not be made;
// the program then reports the missing database when a stock dialog asks for it.
bool PrepareStockFiles(const std::string& programFolder, const std::string& installedCatalogue,
                       std::string* error = nullptr);

// The user_version of an SQLite file; -1 when it cannot be read.
int ReadStockFileVersion(const std::string& path);

}  // namespace zt
