/*
 * Returns 2.0 from a constant that the unnamed namespace keeps file-local.
 */
namespace {
constexpr double kModule = 2.0;
}
double Module() { return kModule; }
