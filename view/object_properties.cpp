// Edit > Properties: the sheet (or dialog) of the object's kind, what each page is handed, and the view's work
// around it: an undo snapshot kept after OK, the object restored from a backup after Cancel, and the rules that
// bring an edited object in line afterwards.
//
// Fields: rotationChoice is the requested rotation; textFitMode the layout mode; textVariant the currency flag;
// textKindOption the international flag; fimType the mark's letter; the label's connection is
// LabelState::defaultSource with defaultSourceSwitch. The text rules' fields: view/text_edit_rules.cpp.
#include <cstdio>
#include <string>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/special_text.h"
#include "model/symbology_default_flags.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"
#include "resources/strings.h"
#include "view/data_link_adoption.h"
#include "view/fim_dialog.h"
#include "view/group_properties_dialog.h"
#include "view/label_view.h"
#include "view/object_page_setup.h"
#include "view/text_edit_rules.h"

namespace zt {

namespace {

constexpr int32_t kDimensionTemplate = 186;
constexpr int32_t kImageDimensionTemplate = 250;
// Validation kinds of the sheet's OK.
constexpr int32_t kCheckBarcodeData = 1;
constexpr int32_t kCheckTextPage = 3;
constexpr int32_t kNoCheck = -1;

struct Outcome {
  bool keep = false;
  // The label differs from the snapshot although the snapshot goes (a facing mark's letter).
  bool changed = false;
};

void Restore(CLabelObject& object, const CLabelObject& backup) { object.CopyFrom(backup); }

void SetPromptNameDefault(CLabelObject& object, int32_t number) {
  if (!object.promptName.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "Prompt%d", number);
  object.promptName = name;
}

// What the command itself puts into the object for its pages to show (a new prompt's name, the rotation being
// edited) goes back to what the object stored when the user left it as shown, so that an OK stores only what
// the user changed.
void TakeBackShownOnly(CLabelObject& o, const CLabelObject& stored) {
  const bool becamePrompt = o.dataSource == sourcePrompt && stored.dataSource != sourcePrompt;
  if (stored.promptName.empty() && !becamePrompt && o.promptName.starts_with("Prompt")) {
    const std::string number = o.promptName.substr(6);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) o.promptName.clear();
  }
  if (o.rotation == stored.rotation && o.rotationChoice == o.rotation) o.rotationChoice = stored.rotationChoice;
}

// A data source the user gave the object in this sheet becomes the label's; one the object only had stays its own.
void AdoptEditedDataLink(LabelState& label, const CLabelObject& o, const CLabelObject& stored) {
  if (o.dataSource != stored.dataSource || !(o.connection == stored.connection)) AdoptDataLink(label, o);
}

// Symbologies that show no human-readable text, so their sheet has no Human Readable page.
bool HasHumanReadablePage(int32_t symbology) {
  return symbology != kSymPDF417 && symbology != kSymDataMatrix && symbology != kSymQRCode &&
         symbology != kSymMicroQR && symbology != kSymMicroPDF417;
}

std::string TextCaption(const CLabelObject& o) {
  if (o.textKindOption) return LoadProgramString(347);
  if (o.textVariant) return "Currency Text Properties";
  if (IsMicrText(o)) return "MICR Properties";
  if (IsCmc7Text(o)) return "CMC7 Properties";
  if (OcrKind(o)) return "OCR Properties";
  return LoadProgramString(346);
}

// The layout rules after OK that text and RFID objects share, each where the pages changed what it derives from.
void ApplyLayoutModeRules(CLabelView& view, CLabelObject& o, const CLabelObject& stored) {
  using O = CLabelObject;
  StandTextUpright(o, &stored);
  SizeTextFromRichText(o, &stored, view.m_nativeDesign);
  if (o.textFitMode == 1 && EditedAny(o, &stored, &O::textFitMode, &O::rotation, &O::rotationChoice))
    view.NormalizeObject(o);
}

}  // namespace

void CLabelView::RegisterPropertiesCommands() {
  OnCommand(ID_EDIT_PROPERTIES, [this] {
    if (!GetLabelDoc()) return;
    LabelState& s = State();
    if (HasObjectAt(s, s.currentObject)) ShowObjectProperties(s.objects[s.currentObject].get());
  });
  OnUpdateCommand(ID_EDIT_PROPERTIES, [this](CCmdUI& ui) { ui.Enable(GetLabelDoc() && State().currentObject != -1); });
}

CObjectSheet CLabelView::DescribeImageSheet(CLabelObject& object, int32_t promptNumber, int32_t hideDataSource) {
  CObjectSheet sheet("CBarcodePropertySheet", LoadProgramString(344));
  ObjectPageSetUp image{.object = &object, .flag = hideDataSource, .promptNumber = promptNumber};
  image.label = &State();
  ObjectPageSetUp rotation{.object = &object};
  ObjectPageSetUp dimension{.object = &object, .unit = State().measureUnit, .rotationOwnPage = 1};
  sheet.AddPage("CImagePS", image);
  sheet.AddPage("CRotationPS", rotation);
  sheet.AddPage("CImagePropertiesPS", dimension, kImageDimensionTemplate);
  sheet.Context() = ObjectSheetContext{this, &object};
  sheet.SetApplyHandler([this] { Invalidate(); });
  return sheet;
}

void CLabelView::ShowObjectProperties(CLabelObject* object) {
  if (!object || !GetLabelDoc()) return;
  const bool wasModified = GetLabelDoc()->IsModified();
  SaveUndoSnapshot(UndoHistory::kViewCurrent);
  const std::unique_ptr<CLabelObject> backup = object->Clone();
  const std::string storedRecord = object->StoredIdentity();
  CLabelObject& o = *object;
  const int32_t unit = State().measureUnit;
  const int32_t printerClass = m_driverCaps.PrinterClass();
  Outcome outcome;

  // True when the pages left the object storing something else than it stored: only then do the kind's rules
  // after OK run, so an OK that changed nothing stores nothing.
  auto edited = [&](const CLabelObject& result) {
    const std::unique_ptr<CLabelObject> shown = result.Clone();
    TakeBackShownOnly(*shown, *backup);
    return shown->StoredIdentity() != storedRecord;
  };
  // Runs a sheet that edits the object itself: true after an OK that changed it; Cancel, or an OK that changed
  // nothing, leaves it as it was.
  auto runOnObject = [&](CObjectSheet& sheet) {
    sheet.Context() = ObjectSheetContext{this, &o};
    sheet.SetApplyHandler([this] { Invalidate(); });
    if (sheet.DoModal() && edited(o)) return true;
    Restore(o, *backup);
    return false;
  };
  auto textPageSetUp = [&](int32_t promptNumber) {
    return ObjectPageSetUp{.object = &o,
                           .flag = 0,
                           .promptNumber = promptNumber,
                           .view = this,
                           .screenFontNames = &m_fontNames,
                           .printerFontNames = &m_printerFontNames,
                           .printerFontPitchFamily = &m_printerFontPitchFamily,
                           .screenFontPitchFamily = &m_fontPitchFamily,
                           .screenFontCharsets = &m_fontCharsets,
                           .printerClass = printerClass};
  };

  switch (o.kind) {
    case kindGroup: {
      CGroupPropDlg dialog;
      dialog.SetObject(&o, this);
      const int32_t keptBefore = m_propertiesKept;
      const bool closed = RunDialog(dialog);
      if (closed && dialog.MemberEdited()) RecomputeGroupBounds(o);
      Invalidate();
      // The snapshot that goes is a member's when one was kept, else the dialog's own.
      outcome.changed = m_propertiesKept != keptBefore || (closed && dialog.MemberEdited());
      break;
    }
    case kindBarcode: {
      // The pages need the barcode's drawing parameters, which its first drawing gives the generator. Keys that
      // came before the window painted the symbol (at start, or after an edit replaced it) still open its sheet.
      if (!o.generator.GetDrawParams()) DrawUnpainted();
      if (!o.generator.GetDrawParams()) break;
      m_workingCopy.reset();
      SetSymbologyCopy(o, static_cast<int32_t>(o.symbology));
      SetAllSymbologyDefaultFlags(o, 0);
      SymbologyChangedMark(o) = 0;
      m_workingCopy = o.Clone();
      m_editedObject = &o;
      CLabelObject& work = *m_workingCopy;

      CObjectSheet sheet("CBarcodePropertySheet", LoadProgramString(341));
      sheet.SetValidationKind(kCheckBarcodeData);
      const bool humanReadable = HasHumanReadablePage(static_cast<int32_t>(work.symbology));
      const int32_t native = m_nativeDesign ? 1 : 0;
      const int32_t promptNumber = GetNextPromptNumber();
      SetPromptNameDefault(work, promptNumber);
      sheet.AddPage("CBarcodeDataPS",
                    ObjectPageSetUp{.object = &work, .promptNumber = promptNumber, .view = this, .editedObject = &o});
      sheet.AddPage("CBarcodeCodeTypePS", ObjectPageSetUp{.object = &work});
      sheet.AddPage("CBarcodeColorPS", ObjectPageSetUp{.object = &work});
      sheet.AddPage("CBarcodeRotatePS", ObjectPageSetUp{.object = &work, .unit = unit});
      sheet.AddPage(
          "CBarcodeDimensionPS",
          ObjectPageSetUp{.object = &work,
                          .unit = unit,
                          .view = this,
                          .printerNative = native,
                          .printerClass = native ? printerClass : 0});
      if (humanReadable)
        sheet.AddPage("CBarcodeHumanReadablePS", ObjectPageSetUp{.object = &work,
                                                                 .unit = unit,
                                                                 .view = this,
                                                                 .screenFontNames = &m_fontNames,
                                                                 .printerFontNames = &m_printerFontNames,
                                                                 .printerFontPitchFamily = &m_printerFontPitchFamily,
                                                                 .screenFontPitchFamily = &m_fontPitchFamily,
                                                                 .printerClass = native ? printerClass : 0});
      sheet.PageSetUp<ObjectPageSetUp>("CBarcodeCodeTypePS")->humanReadablePage =
          sheet.FindPage("CBarcodeHumanReadablePS");
      sheet.Context() = ObjectSheetContext{this, &work};
      // Apply shows the edits on the label as OK takes them: the working copy brought in line with its symbology
      // where the edits call for it, and turned to its new angle; the pages go on editing the working copy at the
      // angle the sheet opened with. Cancel still restores the object from the backup.
      auto takeOver = [this, opened = backup.get()](CLabelObject& edited) {
        edited.CopyFrom(*m_workingCopy);
        TurnInPlace(edited, [&] { ApplySymbologyDefaults(edited, 0, opened); });
      };
      sheet.SetApplyHandler([this, takeOver] {
        if (m_editedObject && m_workingCopy) takeOver(*m_editedObject);
        Invalidate();
      });
      if (sheet.DoModal() && edited(work)) {
        takeOver(o);
        Invalidate();
        outcome.keep = true;
        AdoptEditedDataLink(State(), o, *backup);
      } else {
        Restore(o, *backup);
      }
      m_editedObject = nullptr;
      m_workingCopy.reset();
      break;
    }
    case kindRectangle:
    case kindEllipse: {
      const bool rectangle = o.kind == kindRectangle;
      std::string caption =
          rectangle ? (o.arrow == 1 ? "Arrow Properties" : LoadProgramString(342)) : LoadProgramString(343);
      CObjectSheet sheet("CBarcodePropertySheet", std::move(caption));
      if (rectangle)
        sheet.AddPage("CRectRoundnessPS", ObjectPageSetUp{.object = &o, .unit = unit});
      else
        sheet.AddPage("CEllipseShapePS", ObjectPageSetUp{.object = &o});
      sheet.AddPage("CBorderPS", ObjectPageSetUp{.object = &o});
      sheet.AddPage("CFillPS", ObjectPageSetUp{.object = &o});
      sheet.AddPage("CRotationPS", ObjectPageSetUp{.object = &o, .rectangleFlag = rectangle ? 1 : 0});
      sheet.AddPage("CDimensionPS", ObjectPageSetUp{.object = &o, .unit = unit, .rotationOwnPage = 1},
                    kDimensionTemplate);
      if (runOnObject(sheet)) {
        TurnInPlace(o, [&] { NormalizeObject(o); });
        outcome.keep = true;
      }
      break;
    }
    case kindImage: {
      const int32_t promptNumber = GetNextPromptNumber();
      SetPromptNameDefault(o, promptNumber);
      CObjectSheet sheet = DescribeImageSheet(o, promptNumber, 0);
      if (runOnObject(sheet)) {
        TurnInPlace(o, [&] { NormalizeObject(o); });
        outcome.keep = true;
        AdoptEditedDataLink(State(), o, *backup);
        Invalidate();
      }
      break;
    }
    case kindLine: {
      CObjectSheet sheet("CApplyPropertySheet", LoadProgramString(345));
      sheet.AddPage("CLineBorderPS", ObjectPageSetUp{.object = &o});
      sheet.AddPage("CLineDimensionPS", ObjectPageSetUp{.object = &o, .unit = unit});
      outcome.keep = runOnObject(sheet);
      break;
    }
    case kindText: {
      const bool special = IsMicrText(o) || IsCmc7Text(o);
      CObjectSheet sheet("CResizePropertySheet", TextCaption(o));
      sheet.SetValidationKind(special ? kNoCheck : kCheckTextPage);
      const int32_t promptNumber = GetNextPromptNumber();
      SetPromptNameDefault(o, promptNumber);
      ObjectPageSetUp text = textPageSetUp(promptNumber);
      text.nativeDesign = m_nativeDesign;
      sheet.AddPage("CTextTextPS", text);
      if (o.textVariant)
        sheet.AddPage("CCurrencyOptionsPS", ObjectPageSetUp{.object = &o});
      else if (!special)
        sheet.AddPage("CTextOptionsPS", ObjectPageSetUp{.object = &o, .unit = unit});
      if (!special) sheet.AddPage("CRotationPS", ObjectPageSetUp{.object = &o, .flag = 1, .textFlag = 1});
      sheet.AddPage("CDimensionPS",
                    ObjectPageSetUp{.object = &o, .unit = unit, .flag = 1, .rotationOwnPage = 1, .textFlag = 1},
                    kDimensionTemplate);
      o.rotationChoice = o.rotation;
      if (!runOnObject(sheet)) break;
      SettleFittingAfterSheet(o, *backup);
      TurnInPlace(o, [&] { ApplyLayoutModeRules(*this, o, *backup); });
      SettleOptionsAfterSheet(o, *backup, m_nativeDesign);
      outcome.keep = true;
      AdoptEditedDataLink(State(), o, *backup);
      break;
    }
    case kindRfid: {
      CObjectSheet sheet("CResizePropertySheet", LoadProgramString(348));
      sheet.SetValidationKind(kCheckTextPage);
      const int32_t promptNumber = GetNextPromptNumber();
      SetPromptNameDefault(o, promptNumber);
      ObjectPageSetUp text = textPageSetUp(promptNumber);
      // A driver that encodes tags itself (both bits) offers more on the text page.
      const uint32_t caps = m_driverCaps.words[0];
      text.rfidCapability = (caps & 0x1) && (caps & 0x80000) ? 2 : 1;
      sheet.AddPage("CTextTextPS", text);
      sheet.AddPage("CDimensionPS", ObjectPageSetUp{.object = &o, .unit = unit, .flag = 1, .rfidFlag = 1},
                    kDimensionTemplate);
      o.rotationChoice = o.rotation;
      if (!runOnObject(sheet)) break;
      ApplyLayoutModeRules(*this, o, *backup);
      outcome.keep = true;
      AdoptEditedDataLink(State(), o, *backup);
      break;
    }
    case kindFim: {
      FIMDialog dialog;
      dialog.m_letter = o.fimType;
      // The letter is not undoable and this command does not repaint for it.
      if (RunDialog(dialog) && dialog.m_letter >= 'A' && dialog.m_letter <= 'D' && dialog.m_letter != o.fimType) {
        o.fimType = dialog.m_letter;
        outcome.changed = true;
      }
      break;
    }
    default:
      break;
  }

  if (outcome.keep) TakeBackShownOnly(o, *backup);
  if (outcome.keep) {
    ++m_propertiesKept;
  } else {
    DropLastUndoSnapshot();
    // Nothing changed, so a label that was saved stays unmodified.
    if (!outcome.changed) GetLabelDoc()->SetModifiedFlag(wasModified);
  }
  UpdateBarsFromSelection();
}

}  // namespace zt
