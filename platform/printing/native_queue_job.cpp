/*
 * Sends print jobs to CUPS, each over a connection of its own, so that raw blocks and PDF pages
 * can travel as documents of one job. NativeQueueJob collects both kinds of data in memory between
 * Begin and Finish, and a non-null m_impl marks the job as open. Finish makes the job at the
 * server, sends the documents in order and reads how it ended. NativeCommandDevice collects blocks
 * only and does its sending on destruction.
 */
#include "platform/printing/native_queue_job.h"

#include <cups/cups.h>

#include "platform/core/text.h"
#include "platform/printing/printer_list.h"
#include "platform/printing/queued_job_state.h"

namespace zt {

// A connection of the job's own to the default server, and the destination on it.
struct CupsJobConnection {
  http_t* http = nullptr;
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  // Each handle is tested on its own because Open may have stopped after any step, leaving the
  // later ones null.
  ~CupsJobConnection() {
    if (info) cupsFreeDestInfo(info);
    if (dest) cupsFreeDests(1, dest);
    if (http) httpClose(http);
  }

  bool Open(const std::string& printer, std::string* error) {
    auto fail = [&](const std::string& what) {
      if (error) *error = what + ": " + DescribePrintServerFailure();
      return false;
    };
    // Waits up to 30000 ms for the server; AF_UNSPEC lets the connection use IPv4 or IPv6.
    http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http) {
      if (error) *error = "The print server at " + PrintServerAddress() + " cannot be reached";
      return false;
    }
    dest = cupsGetNamedDest(http, printer.c_str(), nullptr);
    if (!dest) return fail("Printer \"" + printer + "\" not found");
    info = cupsCopyDestInfo(http, dest);
    if (!info) return fail("Printer \"" + printer + "\" does not answer");
    return true;
  }

  // Returns the job number, which is above 0, or -1. The option list is freed before the result is
  // looked at, so both outcomes release it.
  int32_t Create(const std::string& title, const CupsJobOptions& jobOptions, std::string* error) {
    int count = 0;
    cups_option_t* options = nullptr;
    count = cupsAddIntegerOption(CUPS_COPIES, jobOptions.copies, count, &options);
    count = cupsAddOption(
        CUPS_ORIENTATION,
        jobOptions.orientation == PrinterSettings::kLandscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT,
        count, &options);
    if (!jobOptions.media.empty()) count = cupsAddOption(CUPS_MEDIA, jobOptions.media.c_str(), count, &options);
    int jobId = 0;
    const ipp_status_t created = cupsCreateDestJob(http, dest, info, &jobId, title.c_str(), count, options);
    cupsFreeOptions(count, options);
    // IPP success codes run up to IPP_STATUS_OK_EVENTS_COMPLETE, so a job accepted with some
    // options ignored or substituted still counts as made.
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId <= 0) {
      if (error) *error = "The printer refused the job: " + DescribePrintServerFailure();
      return -1;
    }
    return jobId;
  }

  bool SendDocument(int32_t jobId, const std::string& title, const char* format, const std::vector<uint8_t>& bytes,
                    bool last, std::string* error) {
    // The steps are chained by ||, so a failed start or write skips the rest. An empty document is
    // started and finished without a write, and the last flag tells CUPS whether another document
    // of the job follows.
    if (cupsStartDestDocument(http, dest, info, jobId, title.c_str(), format, 0, nullptr, last ? 1 : 0) !=
            HTTP_STATUS_CONTINUE ||
        (!bytes.empty() && cupsWriteRequestData(http, reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
                               HTTP_STATUS_CONTINUE) ||
        cupsFinishDestDocument(http, dest, info) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      if (error) *error = "The printer did not take the job: " + DescribePrintServerFailure();
      return false;
    }
    return true;
  }

  void CancelJob(int32_t jobId) {
    // The job's own connection may be in the middle of a document, so it is dropped and the cancel
    // request goes over the default one. The null keeps the destructor from closing it twice.
    if (http) {
      httpClose(http);
      http = nullptr;
    }
    if (jobId > 0 && dest) cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
  }
};

namespace {

void AppendBlock(std::vector<uint8_t>& to, EscapeBlockBytes block) { to.insert(to.end(), block.begin(), block.end()); }

}  // namespace

NativeQueueJob::NativeQueueJob(std::string printerName, CupsJobOptions options, NativePrinterEntry entry)
    : m_printer(std::move(printerName)), m_options(std::move(options)), m_entry(std::move(entry)) {}

NativeQueueJob::~NativeQueueJob() {
  if (m_impl) Cancel();
}

int32_t NativeQueueJob::Begin(const std::string& title, std::string* error) {
  // A second Begin fails and leaves the open job and its data untouched.
  if (m_impl) return -1;
  m_cancelled = false;
  m_notice.clear();
  m_blocks.clear();
  m_pages.clear();
  m_title = title;
  // The number stays 0 until Finish makes the job, so success here returns 0, not a job number.
  // m_pagesDrawn is not reset, which lets SetPagesCarryDrawing be called before Begin.
  m_jobId = 0;
  m_impl = std::make_unique<CupsJobConnection>();
  if (!m_impl->Open(m_printer, error)) {
    m_impl.reset();
    return -1;
  }
  return 0;
}

bool NativeQueueJob::Write(const uint8_t* data, size_t size, std::string*) {
  if (!m_impl) return false;
  m_pages.insert(m_pages.end(), data, data + size);
  return true;
}

bool NativeQueueJob::Finish(std::string* error) {
  if (!m_impl) return false;
  // The job is made only now, with all it sends: one dropped before leaves nothing at the print server.
  m_jobId = m_impl->Create(m_title, m_options, error);
  if (m_jobId < 0) {
    // With the number back at 0, Cancel only closes the connection and asks the server for
    // nothing.
    m_jobId = 0;
    Cancel();
    return false;
  }
  const bool raw = !m_blocks.empty();
  // No blocks: PDF only, whatever m_pagesDrawn says. Blocks and drawn pages: raw, then PDF. Blocks
  // without drawing: raw only, marked as the last document.
  const bool pages = !raw || m_pagesDrawn;
  bool ok = true;
  if (raw) ok = m_impl->SendDocument(m_jobId, m_title, CUPS_FORMAT_RAW, m_blocks, !pages, error);
  if (ok && pages) ok = m_impl->SendDocument(m_jobId, m_title, CUPS_FORMAT_PDF, m_pages, true, error);
  if (!ok) {
    Cancel();
    return false;
  }
  // Taken is not printed: the job may have been cancelled while it was sent.
  const QueuedJobEnd end = ReadQueuedJobEnd(m_impl->http, m_printer, m_jobId);
  m_notice = end.notice;
  m_cancelled = end.cancelled;
  if (!end.printed && error) *error = end.why;
  // Letting go of the connection closes the job, so a later Cancel or the destructor does nothing.
  // m_jobId stays readable until the next Begin.
  m_impl.reset();
  m_blocks.clear();
  m_pages.clear();
  return end.printed;
}

void NativeQueueJob::Cancel() {
  if (!m_impl) return;
  m_impl->CancelJob(m_jobId);
  m_impl.reset();
  m_blocks.clear();
  m_pages.clear();
}

void NativeQueueJob::Send(EscapeBlockBytes block) { AppendBlock(m_blocks, block); }

void NativeQueueJob::Query(EscapeBlockBytes, EscapeAnswerBytes answer) { WriteCapabilityAnswer(m_entry, answer); }

NativeCommandDevice::NativeCommandDevice(std::string printerName, NativePrinterEntry entry)
    : m_printer(std::move(printerName)), m_entry(std::move(entry)) {}

// The title is read only here, so StartDoc may come after the first block. A device that got no
// block never contacts the server.
NativeCommandDevice::~NativeCommandDevice() {
  if (m_blocks.empty()) return;
  // Failures of a command job are not reported: the printer simply does not act.
  CupsJobConnection connection;
  if (!connection.Open(m_printer, nullptr)) return;
  const int32_t jobId = connection.Create(m_title, CupsJobOptions{}, nullptr);
  if (jobId <= 0) return;
  if (!connection.SendDocument(jobId, m_title, CUPS_FORMAT_RAW, m_blocks, true, nullptr)) connection.CancelJob(jobId);
}

void NativeCommandDevice::Send(EscapeBlockBytes block) { AppendBlock(m_blocks, block); }

void NativeCommandDevice::Query(EscapeBlockBytes, EscapeAnswerBytes answer) { WriteCapabilityAnswer(m_entry, answer); }

std::unique_ptr<PrinterDevice> OpenNativeCommandDevice(const std::string& printerName) {
  std::optional<NativePrinterEntry> entry = FindNativePrinter(printerName);
  if (!entry) return nullptr;
  return std::make_unique<NativeCommandDevice>(printerName, std::move(*entry));
}

}  // namespace zt
