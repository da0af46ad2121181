// Logic of the GS1-128 builder: one application identifier from the AI table and its data, written into the
// label object while the user edits (callers hand it a scratch copy).
#pragma once

#include <span>
#include <string>
#include <utility>

#include "pages/gs1/ai_table.h"
#include "pages/gs1/builder_layout.h"
#include "platform/controls/format_edit.h"
#include "platform/controls/masked_behavior.h"
#include "platform/controls/numeric_behavior.h"

namespace zt {
class CLabelObject;
}  // namespace zt
using zt::CLabelObject;

class CUCCEANDlg {
 public:
  CUCCEANDlg();
  virtual ~CUCCEANDlg() = default;
  CUCCEANDlg(const CUCCEANDlg&) = delete;
  CUCCEANDlg& operator=(const CUCCEANDlg&) = delete;

  int SetObject(CLabelObject* object);
  CLabelObject* Object() const { return m_object; }

  // What the window shows, kept here so that tests can read it.
  struct Controls {
    std::string title = "UCCEAN128";
    std::string groupCaption = "UCCEAN128";
    std::string note = "FNC1 is added automatically as a separator for barcodes with multiple application identifiers.";
    std::string aiBox;
    std::string checkCaption;
    std::string description;
    std::string digitCaption;  // "n", "x" or "L"
    std::string digitLegend;
    std::string firstLegend;
    std::string secondLegend;
    bool digitShown = false;
    bool digitEnabled = false;
    bool secondShown = false;
    bool checkShown = false;
    int selectedRow = -1;  // AI list row, -1 none
  };
  const Controls& State() const { return m_controls; }

  // The window reports its template's control rectangles once, before the dialog initialises.
  void SetTemplate(const BuilderTemplate& layout) {
    m_template = layout;
    m_hasTemplate = true;
  }
  const BuilderPlacement& Placement() const { return m_placement; }

  zt::CFormatEdit& DataBox() { return m_dataEdit; }
  zt::CFormatEdit& SecondBox() { return m_secondEdit; }
  zt::CFormatEdit& DigitBox() { return m_digitEdit; }
  zt::CMaskedBehavior& DataMask() { return m_dataMask; }
  zt::CMaskedBehavior& SecondMask() { return m_secondMask; }

  // The AI list: its rows and the record each stands for.
  virtual int ListRowCount() const { return AIListRowCount(); }
  virtual int RecordOfRow(int row) const { return AIRecordOfListRow(row); }
  virtual int RowOfRecord(int record) const { return AIListRowOfRecord(record); }
  const AIInfo& ListRecord(int row) const { return Records()[RecordOfRow(row)]; }

  void OnInitDialog();
  // Any change of the data box text, typed or set by the program.
  void OnChangeData();
  // The list's selection changed to `row` (-1 none).
  int OnItemChangedAIList(int row);
  // True when the dialog may end with OK; a refusal has shown its message and the dialog stays open. A box
  // of repeated fixed-length parts is refused at a length they do not add up to.
  virtual bool OnOK();
  // Typing helper for the window and tests: sets the data box text and runs the change handler.
  void SetDataText(const std::string& text);

 protected:
  virtual void FillAIList() { InitAITable(); }
  virtual std::span<const AIInfo> Records() const { return {AITable().data(), kDefinedAIs}; }
  virtual std::string DecimalDigitLetter() const { return "n"; }
  virtual int CheckDigitOf(const std::string& digits) const;
  virtual void OnOpened() {}
  // Extra width of the AI box, asked at every layout.
  virtual int AIBoxWidening() { return 0; }
  // The digit box's text at opening from the object's AI digit.
  virtual std::string InitialDigit(const std::string& stored) const { return stored; }
  int FindRecord(const std::string& code);
  std::string SaveData();

  Controls m_controls;

 private:
  void PlaceControls();
  void ApplySelectedAI(int row);
  void LayoutControls();
  void UpdateLengthIndicator();
  void UpdateAICheckDigit();
  const AIInfo& RecordOrFirst(int record) const { return Records()[record < 0 ? 0 : record]; }

  CLabelObject* m_object = nullptr;
  int m_initialising = 0;
  AILookupCache m_cache;
  zt::CFormatEdit m_dataEdit;
  zt::CFormatEdit m_secondEdit;
  zt::CFormatEdit m_digitEdit;
  zt::CMaskedBehavior m_dataMask;
  zt::CMaskedBehavior m_secondMask;
  zt::CNumericBehavior m_digitNumber;
  BuilderTemplate m_template;
  bool m_hasTemplate = false;
  BuilderPlacement m_placement;
};
