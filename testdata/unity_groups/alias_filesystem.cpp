/*
 * Wraps fs::exists, with the fs alias kept local to the file.
 */
#include <filesystem>
namespace {
namespace fs = std::filesystem;
}
bool Exists(const char* path) { return fs::exists(path); }
