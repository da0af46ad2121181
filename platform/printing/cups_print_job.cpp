/*
 * Sends one document to a CUPS queue as a job. Begin connects and looks up the printer, the first
 * Write creates the job and opens its document, further writes stream the data, and Finish closes
 * the document and reads how the job ended. While m_impl is set a job is under way; Finish and
 * Cancel clear it, after which Begin may start another. JobOptionsOfSettings prepares the options
 * beforehand from printer settings.
 */
#include "platform/printing/cups_print_job.h"

#include <cups/cups.h>

#include <cstdlib>

#include "platform/core/text.h"
#include "platform/printing/paper_table.h"
#include "platform/printing/printer_answers.h"
#include "platform/printing/printer_list.h"
#include "platform/printing/queued_job_state.h"

namespace zt {

namespace {

// PWG sizes are in hundredths of a millimetre, hence the factor of ten: 1000 by 500 tenths become
// 10000 by 5000. An empty result means that no name could be formed.
std::string CustomMediaName(int32_t widthTenths, int32_t lengthTenths) {
  char name[128] = "";
  if (!pwgFormatSizeName(name, sizeof name, "custom", nullptr, widthTenths * 10, lengthTenths * 10, nullptr)) return {};
  return name;
}

// The paper's PWG name as the printer spells it for that size, else the standard name of the code.
std::string MediaOfSettings(const PrinterSettings& settings, const PrinterCapabilities* capabilities) {
  const bool sized = settings.paperWidth > 0 && settings.paperLength > 0;
  // A standard paper code wins over the dimensions; the user paper code falls through to them, and
  // the stored media name comes last.
  const StandardPaper* standard =
      (settings.fields & PrinterSettings::kPaperSizeField) && settings.paperSize != kUserPaperCode
          ? FindStandardPaper(settings.paperSize)
          : nullptr;
  if (standard) {
    if (capabilities)
      for (const PrinterPaper& paper : capabilities->papers)
        if (paper.code == standard->code) return paper.name;
    return standard->pwgName;
  }
  if ((settings.fields & (PrinterSettings::kPaperWidthField | PrinterSettings::kPaperLengthField)) && sized) {
    if (capabilities) {
      // A negative index means that the printer lists no paper of this size, which leads to a
      // custom name.
      const int32_t found = FindPaperOfSize(capabilities->papers, settings.paperWidth, settings.paperLength);
      if (found >= 0) return capabilities->papers[size_t(found)].name;
    }
    return CustomMediaName(settings.paperWidth, settings.paperLength);
  }
  return settings.mediaName;
}

}  // namespace

CupsJobOptions JobOptionsOfSettings(const PrinterSettings& settings, const PrinterCapabilities* capabilities) {
  CupsJobOptions options;
  // Counts of one or less leave the default of the options in place.
  if ((settings.fields & PrinterSettings::kCopiesField) && settings.copies > 1) options.copies = settings.copies;
  options.collate = (settings.fields & PrinterSettings::kCollateField) && settings.collate != 0;
  if ((settings.fields & PrinterSettings::kOrientationField) && settings.orientation == PrinterSettings::kLandscape)
    options.orientation = PrinterSettings::kLandscape;
  options.media = MediaOfSettings(settings, capabilities);
  return options;
}

// The job keeps a connection of its own: the document streams over it while the default connection stays free
// for cancelling. The printer and its information may be lent by the thread's printer answers.
struct CupsPrintJob::Impl {
  http_t* http = nullptr;
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  // When set, dest and info belong to the printer answers and must not be freed here; the
  // connection is the job's own either way.
  bool lent = false;
  ~Impl() {
    if (info && !lent) cupsFreeDestInfo(info);
    if (dest && !lent) cupsFreeDests(1, dest);
    if (http) httpClose(http);
  }
};

CupsPrintJob::CupsPrintJob(std::string printerName, CupsJobOptions options, PageDocument::Kind format)
    : m_printer(std::move(printerName)), m_options(std::move(options)), m_format(format) {}

// A job that was begun but not finished is cancelled rather than left half sent in the queue.
CupsPrintJob::~CupsPrintJob() {
  if (m_impl) Cancel();
}

// Returns 0 when ready and -1 on failure or when a job is already under way. Nothing is queued
// yet: m_jobId stays 0 until the document is opened.
int32_t CupsPrintJob::Begin(const std::string& title, std::string* error) {
  if (m_impl) return -1;
  m_cancelled = false;
  m_notice.clear();
  m_jobId = 0;
  m_title = title;
  auto fail = [&](const std::string& what) {
    // The failure text is fetched before the reset closes the connection it is about.
    if (error) *error = what + ": " + DescribePrintServerFailure();
    m_impl.reset();
    return -1;
  };
  m_impl = std::make_unique<Impl>();
  // Connects in blocking mode and gives up after 30000 ms.
  m_impl->http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
  if (!m_impl->http) {
    if (error) *error = "The print server at " + PrintServerAddress() + " cannot be reached";
    m_impl.reset();
    return -1;
  }
  const std::string name = m_printer;
  if (PrinterAnswersScope::Answers* answers = CurrentPrinterAnswers()) {
    m_impl->lent = true;
    m_impl->dest = ScopedNamedDestination(*answers, name);
    if (!m_impl->dest) return fail("Printer \"" + m_printer + "\" not found");
    m_impl->info = ScopedDestinationInfo(*answers, name);
  } else {
    m_impl->dest = cupsGetNamedDest(m_impl->http, name.c_str(), nullptr);
    if (!m_impl->dest) return fail("Printer \"" + m_printer + "\" not found");
    m_impl->info = cupsCopyDestInfo(m_impl->http, m_impl->dest);
  }
  if (!m_impl->info) return fail("Printer \"" + m_printer + "\" does not answer");
  return 0;
}

// Creates the job and then starts its document, since CUPS needs the job number for the second
// step. m_jobId is set in between, so that Cancel can remove the job if the document is refused.
bool CupsPrintJob::OpenDocument(std::string* error) {
  int count = 0;
  cups_option_t* options = nullptr;
  count = cupsAddIntegerOption(CUPS_COPIES, m_options.copies, count, &options);
  if (m_options.collate)
    count = cupsAddOption("multiple-document-handling", "separate-documents-collated-copies", count, &options);
  count = cupsAddOption(
      CUPS_ORIENTATION,
      m_options.orientation == PrinterSettings::kLandscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT,
      count, &options);
  if (!m_options.media.empty()) count = cupsAddOption(CUPS_MEDIA, m_options.media.c_str(), count, &options);
  int jobId = 0;
  const ipp_status_t created =
      cupsCreateDestJob(m_impl->http, m_impl->dest, m_impl->info, &jobId, m_title.c_str(), count, options);
  cupsFreeOptions(count, options);
  // Status values up to this one are successes, some with remarks, so only greater ones count as a
  // refusal.
  if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId <= 0) {
    if (error) *error = "The printer refused the job: " + std::string(cupsLastErrorString());
    return false;
  }
  m_jobId = jobId;
  const char* format = m_format == PageDocument::Kind::PostScript ? CUPS_FORMAT_POSTSCRIPT : CUPS_FORMAT_PDF;
  // The final 1 marks this as the job's last document, so that the server need not expect another.
  if (cupsStartDestDocument(m_impl->http, m_impl->dest, m_impl->info, jobId, m_title.c_str(), format, 0, nullptr,
                            1) != HTTP_STATUS_CONTINUE) {
    // Composed before Cancel, whose own requests would replace the last CUPS error.
    const std::string message = "The printer refused the document: " + DescribePrintServerFailure();
    Cancel();
    if (error) *error = message;
    return false;
  }
  m_documentOpen = true;
  return true;
}

bool CupsPrintJob::Write(const uint8_t* data, size_t size, std::string* error) {
  if (!m_impl) return false;
  // The first write opens the document. A job number without an open document means that one was
  // already started, so no second job is created.
  if (!m_documentOpen && (m_jobId > 0 || !OpenDocument(error))) return false;
  if (cupsWriteRequestData(m_impl->http, reinterpret_cast<const char*>(data), size) != HTTP_STATUS_CONTINUE) {
    if (error) *error = "Sending the job failed: " + DescribePrintServerFailure();
    // The server may have ended the request because the job was cancelled: say that instead.
    const QueuedJobEnd end = ReadQueuedJobEnd(CUPS_HTTP_DEFAULT, m_printer, m_jobId);
    // The state was read over the default connection, because the job's own is still in the middle
    // of the document request. m_impl stays set here, leaving the cleanup to Cancel or the
    // destructor.
    if (end.cancelled) {
      m_cancelled = true;
      if (error) *error = end.why;
    }
    return false;
  }
  return true;
}

// Without any earlier Write this still opens a job, with an empty document. True only when the
// queue reports the job as printed; otherwise error receives the reason.
bool CupsPrintJob::Finish(std::string* error) {
  if (!m_impl) return false;
  if (!m_documentOpen && (m_jobId > 0 || !OpenDocument(error))) return false;
  m_documentOpen = false;
  const ipp_status_t status = cupsFinishDestDocument(m_impl->http, m_impl->dest, m_impl->info);
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
    if (error) *error = "The printer did not take the job: " + DescribePrintServerFailure();
    Cancel();
    return false;
  }
  // Taken is not printed: the job may have been cancelled while it was sent.
  const QueuedJobEnd end = ReadQueuedJobEnd(m_impl->http, m_printer, m_jobId);
  // The document's request is over, so the state could be read over the job's own connection
  // first. Clearing m_impl now keeps the destructor from cancelling a job that the server has
  // taken.
  m_impl.reset();
  m_notice = end.notice;
  m_cancelled = end.cancelled;
  if (!end.printed && error) *error = end.why;
  return end.printed;
}

void CupsPrintJob::Cancel() {
  if (!m_impl) return;
  // Breaking off the document's request first: the job cannot be cancelled over a connection still sending it.
  if (m_impl->http) {
    httpClose(m_impl->http);
    // Cleared so that the destructor of Impl does not close it a second time.
    m_impl->http = nullptr;
  }
  // Goes over the default connection and needs dest, so it must come before the reset. A job
  // number of 0 means that nothing was created and there is nothing to cancel.
  if (m_jobId > 0 && m_impl->dest) cupsCancelDestJob(CUPS_HTTP_DEFAULT, m_impl->dest, m_jobId);
  m_documentOpen = false;
  m_impl.reset();
}

}  // namespace zt
