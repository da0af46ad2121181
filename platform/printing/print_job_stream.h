// Where a device's document goes while it is written: a print queue, or a file that appears only complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics/graphics.h"

namespace zt {

class PrintJobStream {
 public:
  virtual ~PrintJobStream() = default;
  // The document format the destination takes.
  virtual PageDocument::Kind Format() const = 0;
  // Opens the job under the document's title: 0 or more, or -1 with a message in error. A print queue is asked
  // whether it takes the job here and creates it with the first bytes: a job dropped before it has any leaves
  // nothing at the print server.
  virtual int32_t Begin(const std::string& title, std::string* error) = 0;
  // The id the print server gave the job; 0 while it has none.
  virtual int32_t JobId() const { return 0; }
  // Appends document bytes; false with a message when the destination refused them.
  virtual bool Write(const uint8_t* data, size_t size, std::string* error) = 0;
  // Closes the document; true only when the destination took it all.
  virtual bool Finish(std::string* error) = 0;
  // Drops the job: nothing is printed or left behind.
  virtual void Cancel() = 0;
  // Whether the job drew on its pages; a queue that takes raw blocks ahead of the pages leaves blank ones out.
  virtual void SetPagesCarryDrawing(bool /*drawn*/) {}
  // After Finish: one line more about a job that was taken but waits (a stopped queue holds it).
  virtual std::string Notice() const { return {}; }
  // After a failed Finish: the job was cancelled (at the print server) rather than refused.
  virtual bool Cancelled() const { return false; }
};

// A print into what a path names. A regular file (or none yet) is written beside it under a temporary name and
// renamed onto it only when finished; a symbolic link is followed, so the link stays and its target is written; a
// device or FIFO is written in place (never renamed over), and refused when it cannot be opened for writing.
class FileJobStream final : public PrintJobStream {
 public:
  // followPath false: the target's own name is replaced whole, whatever stands there (a link is not followed).
  FileJobStream(std::string targetPath, PageDocument::Kind kind, bool followPath = true);
  ~FileJobStream() override;
  PageDocument::Kind Format() const override { return m_kind; }
  int32_t Begin(const std::string& title, std::string* error) override;
  bool Write(const uint8_t* data, size_t size, std::string* error) override;
  bool Finish(std::string* error) override;
  void Cancel() override;

 private:
  // Removes the unfinished file.
  void Drop();

  std::string m_target, m_temporary;
  std::string m_renameOnto;  // the target with its links followed
  PageDocument::Kind m_kind;
  int m_fd = -1;
  bool m_followPath = true;
  bool m_inPlace = false;  // a device or FIFO, written directly
};

// PostScript for a name ending in ".ps", PDF for ".pdf" (any case), else otherwise.
PageDocument::Kind DocumentKindForFile(const std::string& path, PageDocument::Kind otherwise = PageDocument::Kind::Pdf);

}  // namespace zt
