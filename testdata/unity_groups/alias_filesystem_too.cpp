/*
 * Wraps fs::is_directory, with the fs alias kept local to the file.
 */
#include <filesystem>
namespace {
namespace fs = std::filesystem;
}
bool IsFolder(const char* path) { return fs::is_directory(path); }
