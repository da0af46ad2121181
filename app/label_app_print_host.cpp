#include "app/label_app_print_host.h"

#include "app/app_globals.h"
#include "app/label_app.h"
#include "platform/framework/command_line_info.h"

namespace zt {

PrintJobOptions CLabelAppPrintHost::JobOptions() const {
  const CLabelCommandLineInfo& o = m_app.m_jobOptions;
  PrintJobOptions job;
  job.printMode = m_app.m_bPrintMode;
  job.jobPrinter = m_app.m_strPrintToPrinter;
  if (const CCommandLineInfo* shell = m_app.m_pCmdInfo;
      shell && shell->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
    job.printTo = true;
    job.printToPrinter = shell->m_strPrinterName;
    job.printToDriver = shell->m_strDriverName;
    job.printToPort = shell->m_strPortName;
  }
  job.showDialog = o.m_bDD;
  job.printToFile = o.m_bPrintToFile;
  job.outputFile = o.m_strOutputFile;
  job.numberOfLabels = o.m_nNum;
  job.startPosition = o.m_nStart;
  job.identicalCopies = o.m_nRepeat;
  job.order = o.m_nOrder;
  job.cropMarks = o.m_nCropMarks;
  job.shiftX = o.m_dShiftX;
  job.shiftY = o.m_dShiftY;
  job.sql = o.m_strSQL;
  job.records = o.m_strRecords;
  job.answersFromData = m_app.m_bPromptData;
  job.promptFile = o.m_strPromptFile;
  job.promptSeparator = o.m_strPromptSep;
  job.promptEnclose = o.m_strPromptEnclose;
  job.newLabelKeyword = o.m_strNewLabelKeyword;
  job.quantityKeyword = o.m_strQuantityKeyword;
  job.quantityLineKeyword = o.m_strQuantityLineKeyword;
  if (o.m_pPromptData) job.promptData = *o.m_pPromptData;
  return job;
}

bool CLabelAppPrintHost::IsDocumentPoolReady() const {
  CAppGlobals* globals = CAppGlobals::PeekInstance();
  return !globals || globals->IsDocumentPoolReady();
}

void CLabelAppPrintHost::FillDocumentPool() { m_app.FillDocumentPool(); }

int32_t CLabelAppPrintHost::SelectJobPrinter(int32_t index, CPrinterList* list) {
  return m_app.SelectPrinter(index, list);
}

bool CLabelAppPrintHost::CurrentPrinterDefaults(PrinterSettings* settings) {
  return m_app.m_currentPrinter.GetPrinterDeviceDefaults(settings);
}

bool CLabelAppPrintHost::SetCurrentPrinter(const PrinterSettings& settings) {
  return m_app.m_currentPrinter.SetPrinterSettings(settings);
}

void CLabelAppPrintHost::DirectJobEnded(bool jobPrinted, const std::string& reason) {
  jobRan = true;
  printed = jobPrinted;
  why = reason;
}

}  // namespace zt
