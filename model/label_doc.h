// The label document: owns the label and reads and writes it as a label file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "platform/framework/document.h"

namespace zt {

// "Note" text for labels whose regions use the cutout letters of older releases.
inline constexpr char kOldCutoutNote[] =
    "The document you are opening contains cutout shapes that may be incompatible with this version of "
    "Zentagra. Please check and edit its regions and cutouts (File->Page Setup) if necessary.";

// What a document needs of the program that runs it; the document template hands it in. Without one a
// document behaves as in the designer.
class CLabelDoc;

class ILabelDocContext {
 public:
  virtual ~ILabelDocContext() = default;
  // Integration mode opens protected labels without a login and shows no notes.
  virtual bool IntegrationMode() const = 0;
  // Printing from the command line shows no notes.
  virtual bool PrintMode() const = 0;
  // While folders are scanned no one waits at the screen: load errors go to standard error.
  virtual bool DirectoryScanning() const = 0;
  // A new label gets its stock, chosen from the program's new-label defaults; false when the user cancelled
  // the choice, and then no new label is made.
  virtual bool ApplyNewLabelDefaults(CLabelDoc& doc) = 0;
};

class CLabelDoc : public CDocument {
 public:
  CLabelDoc() = default;

  void SetContext(ILabelDocContext* context) { m_context = context; }

  void Serialize(CArchive& ar) override;
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  // A label beyond what a label may hold is not written (it would not open again): the user is told and the
  // file on disk stays as it was.
  bool OnSaveDocument(const std::string& path) override;
  void ReportSaveLoadException(const std::string& path, const std::exception* error, bool saving,
                               uint32_t defaultMessageId) override;
  // Leaves the document with the label of a new document.
  void DeleteContents() override;
  // A view that shows its print preview ends it before the document closes.
  void OnCloseDocument() override;
  // Clearing the flag makes the present label the one the file holds, which Undo and Redo compare against.
  void SetModifiedFlag(bool modified = true) override;
  // A change that must reach the file whatever Undo does (passwords, a counter advanced by printing): the
  // label stays modified until it is saved.
  void MarkChangedBeyondUndo();
  // After Undo or Redo: modified when the label now differs from what was last saved or opened in anything the
  // file stores (its objects, stock, margins, print options, data sources, ...), or changed beyond Undo.
  void SettleModifiedAfterUndo();
  // What the label now is, as LabelContentDigest tells it; nothing when it cannot be written.
  std::optional<std::array<uint8_t, 32>> ContentDigest() const;

  LabelState m_state;
  // Not stored: the rights the login granted and whether the label was just loaded.
  int32_t m_grantedRights = 7;
  int32_t m_freshLoad = 0;
  int32_t m_bLoadRefused = 0;

 private:
  // Why a read set m_bLoadRefused: a command-line print that ends there says so.
  enum class LoadRefusal { none, newerVersion, noLogin, loginRefused };

  void Load(CArchive& ar);
  bool IntegrationMode() const { return m_context && m_context->IntegrationMode(); }

  ILabelDocContext* m_context = nullptr;
  // The label as last saved or opened (LabelContentDigest), and whether a change beyond Undo came since.
  std::optional<std::array<uint8_t, 32>> m_savedContent;
  // The file being opened, for the messages that name it.
  std::string m_loadingPath;
  bool m_changedBeyondUndo = false;
  LoadRefusal m_loadRefusal = LoadRefusal::none;
};

}  // namespace zt
