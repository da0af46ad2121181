// The program folder: the user's own copy of the program's working files (temp, export, premade, Images,
// headers), created on first use and seeded from the read-only data installed with the program.
// Paths returned here are native (UTF-8, "/" separators).
#pragma once

#include <string>
#include <string_view>

namespace zt {

// ZENTAGRA_HOME when set, else $XDG_DATA_HOME/zentagra (default ~/.local/share/zentagra); looked up at
// every call. The folder is created and seeded the first time a process uses it.
std::string ProgramFolder();

// A program-style name such as "\temp\defaultlabelprint.lbx" as a path below the program folder.
std::string ProgramFolderPath(std::string_view programName);

// A path read from a file or the command line as a native path: backslashes are separators.
std::string ToNativePath(std::string_view programPath);

// The data installed with the program: <prefix>/share/zentagra beside its <prefix>/bin; empty when there is none
// (a program run from its build tree).
std::string DataFolderBesideProgram();

// The read-only data: the data installed beside the program, else the source tree's data folder while it
// exists, else the share/zentagra of the prefix the program was built for.
std::string ReadOnlyDataFolder();

// A file that the build makes and installs with the data (the stock catalogue, the splash, the guide): the
// installed copy beside the program, else the build tree's (built, may be null), else the data folder's.
std::string InstalledDataFile(const std::string& name, const char* built);

// Creates the folder and its subfolders and copies every file of the data folder that the folder lacks;
// files already there are kept. An SQL script "name.sql" is not copied: it builds the SQLite database
// "name.mdb" when that is missing. False, with the reason in error, when a folder or file could not be made.
bool PrepareProgramFolder(const std::string& folder, const std::string& dataFolder, std::string* error = nullptr);

// Gives the program folder (native path) its own copy of an installed file, named name, when it has none; one
// already there is kept, as the user may have put their own. False when the copy could not be made.
bool SeedProgramFile(const std::string& programFolder, const std::string& name, const std::string& installed);

}  // namespace zt
