#include "app/label_app_drop_file_printer.h"

#include <malloc.h>
#include <sys/stat.h>

#include <iostream>
#include <set>

#include "app/label_app.h"
#include "app/label_file_job.h"
#include "platform/core/program_folder.h"
#include "platform/core/settings.h"
#include "platform/printing/printer_answers.h"
#include "platform/printing/printer_list.h"
#include "platform/printing/queued_job_state.h"
#include "print/drop_file_output.h"
#include "print/prompt_data_reader.h"

namespace zt {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

CLabelAppDropFilePrinter::CLabelAppDropFilePrinter(CLabelApp& app) : m_app(app) {
  // Each job needs the heap the last one freed: handing it back to the system at every job's end cost a TLB
  // flush on every processor, and the next job the page faults of taking it again.
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

std::string CLabelAppDropFilePrinter::PrinterByNumber(const std::string& numberText) {
  return m_app.GetPrinterNameByNumber(numberText);
}

void CLabelAppDropFilePrinter::Note(const std::string& text) { std::cerr << "Zentagra: " << text << "\n"; }

std::vector<std::string> CLabelAppDropFilePrinter::LabelFolders(const std::string& dropFile) const {
  std::vector<std::string> folders{FolderOf(dropFile)};
  for (const auto& entry : m_app.m_scanEntries)
    if (entry->m_nKind == ScanWatchedFolder && !entry->m_strFolder.empty())
      folders.push_back(ToNativePath(entry->m_strFolder));
  const std::string more = GetProfilePath(CLabelApp::kScanSection, CLabelApp::kLabelFoldersValue);
  for (size_t start = 0; start < more.size();) {
    size_t end = more.find(';', start);
    if (end == std::string::npos) end = more.size();
    if (end > start) folders.push_back(more.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

DropFilePrintOutcome CLabelAppDropFilePrinter::Print(const DropFilePrint& print, const std::string& dropFile,
                                                     const std::string& named) {
  // The print server is asked about each printer once per print, not at every step of the job.
  const PrinterAnswersScope printerAnswers;
  struct stat st {};
  if (stat(print.label.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Note("The label \"" + print.label + "\" named by " + named + " does not exist; it is not printed.");
    return DropFilePrintOutcome::refused;
  }
  if (!PathLiesInFolders(print.label, LabelFolders(dropFile))) {
    Note("The label \"" + print.label + "\" named by " + named +
         " lies outside the scan folders and the label folders of the settings; it is not printed.");
    return DropFilePrintOutcome::refused;
  }
  if (!print.printToPrinter.empty()) {
    PrinterSettings check;
    if (!GetCurrentPrinterSettings(print.printToPrinter, &check)) {
      // A print server that is down knows no printer: the request waits for it, as a stopped queue's job does.
      // Asked again once it answers, in case it came back between the two looks.
      if (!PrintServerAnswers()) {
        m_serviceFailure = "the print server at " + PrintServerAddress() + " cannot be reached to print on \"" +
                           print.printToPrinter + "\"";
        return DropFilePrintOutcome::serviceFailed;
      }
    }
    if (!GetCurrentPrinterSettings(print.printToPrinter, &check)) {
      Note("The printer \"" + print.printToPrinter + "\" named by " + named + " is not known; \"" + print.label +
           "\" is not printed.");
      return DropFilePrintOutcome::refused;
    }
  }
  if (print.printToFile) {
    std::string output, error;
    if (!DropFileOutputPath(print.outputFile, &output, &error)) {
      Note(named + ": " + error);
      return DropFilePrintOutcome::refused;
    }
  }

  PrintJobOptions request;
  request.printMode = 2;
  request.jobPrinter = print.printToPrinter;
  request.numberOfLabels = print.numberOfLabels;
  request.identicalCopies = print.identicalCopies;
  request.printToFile = print.printToFile;
  request.outputFile = print.outputFile;
  request.answersFromData = 1;
  request.promptData = print.promptData;
  request.promptDataInAnsiCodePage = print.promptDataInAnsiCodePage;
  request.jobName = print.queueJobName;
  // SIGINT or SIGTERM stops the job between two pages; the main loop hears the signal once it has ended.
  const PrintJobOutcome outcome = PrintLabelFile(m_app.GetFirstDocTemplate(), print.label, request);
  if (outcome.end == PrintJobOutcome::End::stopped) {
    Note("\"" + print.label + "\" of " + named + " is not printed: " + outcome.why);
    return DropFilePrintOutcome::stopped;
  }
  if (outcome.Printed()) {
    if (!outcome.notice.empty()) Note("\"" + print.label + "\" of " + named + ": " + outcome.notice);
    return DropFilePrintOutcome::submitted;
  }
  if (outcome.end == PrintJobOutcome::End::cancelled) {
    // Whoever cancelled it at the print server meant it: the next start does not print it again.
    Note("\"" + print.label + "\" of " + named + " is not printed: " + outcome.why);
    return DropFilePrintOutcome::refused;
  }
  if (outcome.end == PrintJobOutcome::End::refused) {
    // A label that gives no page, or does not open, prints the same way next time.
    Note(outcome.why.empty() ? "The label \"" + print.label + "\" named by " + named +
                                   " cannot be opened; it is not printed."
                             : "\"" + print.label + "\" of " + named + " is not printed: " + outcome.why);
    return DropFilePrintOutcome::refused;
  }
  // Named by the caller, once for a drop file that keeps waiting.
  m_serviceFailure = "\"" + print.label + "\" did not print: " +
                     (outcome.why.empty() ? std::string("no reason given") : outcome.why);
  return DropFilePrintOutcome::serviceFailed;
}

bool CLabelAppDropFilePrinter::FindQueued(const std::vector<DropFilePrint>& prints, std::vector<bool>* queued) {
  queued->assign(prints.size(), false);
  // A print into a file is written again: only what went to a queue is asked for, on every queue at one look
  // (a job's name is its claim's and print's own, whichever queue the label chose).
  std::set<std::string> names;
  for (const DropFilePrint& print : prints)
    if (!print.printToFile && !print.queueJobName.empty()) names.insert(print.queueJobName);
  if (names.empty()) return true;
  const NamedJobsLook look = FindJobsNamed({}, names);
  if (!look.answered) {
    m_serviceFailure = "the print server at " + PrintServerAddress() +
                       " cannot be asked which prints reached it already: " + look.why;
    return false;
  }
  for (size_t i = 0; i < prints.size(); ++i)
    (*queued)[i] = !prints[i].printToFile && look.found.count(prints[i].queueJobName) > 0;
  return true;
}

}  // namespace zt
