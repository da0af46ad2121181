/*
 * Returns 1 from an external function by calling a file-local one.
 */
namespace {
int Unrelated() { return 1; }
}
int Exported() { return Unrelated(); }
