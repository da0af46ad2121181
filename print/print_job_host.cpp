/*
 * Holds the process's print job host in an atomic pointer, unowned and null until one is
 * installed.
 */
#include "print/print_job_host.h"

#include <atomic>

namespace zt {

namespace {
std::atomic<PrintJobHost*> g_host{nullptr};
}  // namespace

PrintJobHost* CurrentPrintJobHost() { return g_host.load(); }

PrintJobHost* SetPrintJobHost(PrintJobHost* host) { return g_host.exchange(host); }

}  // namespace zt
