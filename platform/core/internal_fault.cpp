/*
 * Prints the fault to standard error, then calls the registered handler; with none set, it aborts
 * if the environment variable reads exactly "abort" and otherwise returns to the caller.
 */
#include "platform/core/internal_fault.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zt {
namespace {

std::atomic<InternalFaultHandler> handler{nullptr};

}  // namespace

void ReportInternalFault(const std::string& what) {
  std::fprintf(stderr, "Zentagra: internal error: %s\n", what.c_str());
  if (const InternalFaultHandler call = handler.load())
    call(what);
  else if (const char* how = std::getenv("ZENTAGRA_INTERNAL_FAULTS"); how && std::strcmp(how, "abort") == 0)
    std::abort();
}

void SetInternalFaultHandler(InternalFaultHandler call) { handler.store(call); }

}  // namespace zt
