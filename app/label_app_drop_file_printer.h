// The application printing the prints of drop files: each label is opened hidden, printed directly with the
// print's job options in print mode 2 and closed again. What a drop file names is checked first: a label lies in
// a scan folder, the drop file's folder or a folder of the setting Scan/LabelFolders; a printer is known.
#pragma once

#include <string>
#include <vector>

#include "automation/drop_file_claim.h"

namespace zt {

class CLabelApp;

class CLabelAppDropFilePrinter : public IDropFilePrinter {
 public:
  explicit CLabelAppDropFilePrinter(CLabelApp& app);

  std::string PrinterByNumber(const std::string& numberText) override;
  DropFilePrintOutcome Print(const DropFilePrint& print, const std::string& dropFile,
                             const std::string& named) override;
  void Note(const std::string& text) override;
  std::string ServiceFailure() const override { return m_serviceFailure; }
  bool FindQueued(const std::vector<DropFilePrint>& prints, std::vector<bool>* queued) override;

  // The folders whose labels the drop file may name (native paths).
  std::vector<std::string> LabelFolders(const std::string& dropFile) const;

 private:
  CLabelApp& m_app;
  std::string m_serviceFailure;
};

}  // namespace zt
