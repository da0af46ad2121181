// The program's document template: the framework's multi-document template, which on old systems hands out
// the documents of the spare-document pool instead of making new ones.
#pragma once

#include "platform/framework/doc_template.h"

namespace zt {

class CLabelDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) override;

 private:
  CDocument* OpenPooledDocument(const char* path);
};

}  // namespace zt
