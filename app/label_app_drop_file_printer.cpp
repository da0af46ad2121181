#include "app/label_app_drop_file_printer.h"

#include <malloc.h>
#include <sys/stat.h>

#include <iostream>

#include "app/label_app.h"
#include "app/label_app_print_host.h"
#include "platform/core/program_folder.h"
#include "platform/core/settings.h"
#include "platform/framework/command_ids.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"
#include "platform/printing/printer_answers.h"
#include "platform/printing/printer_list.h"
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

DropFilePrintOutcome CLabelAppDropFilePrinter::Print(const DropFilePrint& print, const std::string& dropFile) {
  // The print server is asked about each printer once per print, not at every step of the job.
  const PrinterAnswersScope printerAnswers;
  struct stat st {};
  if (stat(print.label.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Note("The label \"" + print.label + "\" named by \"" + dropFile + "\" does not exist; it is not printed.");
    return DropFilePrintOutcome::refused;
  }
  if (!PathLiesInFolders(print.label, LabelFolders(dropFile))) {
    Note("The label \"" + print.label + "\" named by \"" + dropFile +
         "\" lies outside the scan folders and the label folders of the settings; it is not printed.");
    return DropFilePrintOutcome::refused;
  }
  if (!print.printToPrinter.empty()) {
    PrinterSettings check;
    if (!GetCurrentPrinterSettings(print.printToPrinter, &check)) {
      Note("The printer \"" + print.printToPrinter + "\" named by \"" + dropFile + "\" is not known; \"" + print.label +
           "\" is not printed.");
      return DropFilePrintOutcome::refused;
    }
  }
  if (print.printToFile) {
    std::string output, error;
    if (!DropFileOutputPath(print.outputFile, &output, &error)) {
      Note("\"" + dropFile + "\": " + error);
      return DropFilePrintOutcome::refused;
    }
  }

  CLabelCommandLineInfo& options = m_app.m_jobOptions;
  options.ResetJobOptions();
  options.m_nNum = print.numberOfLabels;
  options.m_nRepeat = print.identicalCopies;
  options.m_strPrinter = print.printer;
  options.m_bPrintToFile = print.printToFile;
  options.m_strOutputFile = print.outputFile;
  options.m_strJobName = print.jobName;
  options.m_strPrinterNumber = print.printerNumber;
  options.m_pPromptData = std::make_unique<std::string>(print.promptData);
  m_app.m_bPromptData = 1;
  m_app.m_strPrintToPrinter = print.printToPrinter;

  CDocTemplate* docTemplate = m_app.GetFirstDocTemplate();
  CDocument* doc = docTemplate ? docTemplate->OpenDocumentFile(print.label.c_str(), false) : nullptr;
  if (!doc) {
    Note("The label \"" + print.label + "\" named by \"" + dropFile + "\" cannot be opened; it is not printed.");
    return DropFilePrintOutcome::refused;
  }
  const int previousMode = m_app.m_bPrintMode;
  m_app.m_bPrintMode = 2;
  CLabelAppPrintHost* host = m_app.m_printHost.get();
  if (host) host->jobRan = host->printed = false, host->why.clear();
  if (CView* view = doc->GetFirstView()) view->OnCmdMsg(ID_FILE_PRINT_DIRECT, nullptr);
  const bool printed = host && host->jobRan && host->printed;
  const std::string why = host ? host->why : std::string();
  doc->OnCloseDocument();
  m_app.m_bPrintMode = previousMode;
  if (printed) return DropFilePrintOutcome::submitted;
  // A label that gives no page prints the same way next time; anything else is the print service's.
  if (host && host->jobRan && why == "No page was printed.") {
    Note("\"" + print.label + "\" of \"" + dropFile + "\" printed no page.");
    return DropFilePrintOutcome::refused;
  }
  Note("\"" + print.label + "\" of \"" + dropFile + "\" did not print: " + (why.empty() ? "no reason given" : why));
  return DropFilePrintOutcome::serviceFailed;
}

}  // namespace zt
