/*
 * Turns a count of modules into a width by multiplying by kModule.
 */
#include "module_width.h"
namespace zt {
double Width(int modules) { return modules * kModule; }
}
