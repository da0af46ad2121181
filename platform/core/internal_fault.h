// A state the program's own code must never reach: a fault of the program, not of the user's input or of the
// machine. It is said on standard error and the program carries on as well as it can (a label still prints).
// Tests hold every road to it: a test program fails the test that met one (SetInternalFaultHandler, which the
// tests' main sets), and a program a test started stops at once when its environment says so
// (ZENTAGRA_INTERNAL_FAULTS=abort, which the tests' main puts in the environment its children inherit).
#pragma once

#include <string>

namespace zt {

void ReportInternalFault(const std::string& what);

// Called for each fault from then on, on the thread that met it, after it is said, in place of the stop the
// environment may ask for; null: none.
using InternalFaultHandler = void (*)(const std::string& what);
void SetInternalFaultHandler(InternalFaultHandler handler);

}  // namespace zt
