// The program's document template: the framework's multi-document template, which on old systems hands out
// the documents of the spare-document pool instead of making new ones. It tells each label document how the
// program runs.
#pragma once

#include "model/label_doc.h"
#include "platform/framework/doc_template.h"

namespace zt {

class CLabelDocTemplate : public CDocTemplate, public ILabelDocContext {
 public:
  // The template makes label documents, each with the template as its context, and views from makeView.
  CLabelDocTemplate(uint32_t resourceId, std::string docString, ViewFactory makeView);
  CDocument* OpenDocumentFile(const char* path, bool makeVisible = true, bool addToRecentFiles = true) override;

  bool IntegrationMode() const override;
  bool PrintMode() const override;
  bool DirectoryScanning() const override;
  bool ApplyNewLabelDefaults(CLabelDoc& doc) override;

 private:
  CDocument* OpenPooledDocument(const char* path, bool addToRecentFiles = true);
  // A label opened in the designer names, in one message, each data file it reads that is not there.
  void TellMissingSourceFiles(CDocument& doc) const;
};

}  // namespace zt
