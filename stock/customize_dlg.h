// The Customize Template dialog: one label of a stock reshaped (shape, size, corners, orientation), its
// background, its regions and cut-outs, and the name and comments it may be stored under. Callers set the
// flags and m_Unit, call SetTemplate (inches), run DoModal and after IDOK read m_ResultTemplate (inches) and
// the other results. The window implements IStockDialogControls and calls the handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "stock/stock_dialog_controls.h"

namespace zt {

class Graphics;

class CCustomizeDlg {
 public:
  enum Id : int32_t {
    kOk = 1,
    kCancel = 2,
    kCopyDataFrom = 3,
    kProductName = 1002,
    kComments = 1003,
    kTabs = 1022,
    kPageWidth = 1024,
    kPageHeight = 1025,
    kLeftMargin = 1026,
    kTopMargin = 1027,
    kColumns = 1028,
    kRows = 1029,
    kOrientation = 1030,
    kLabelWidth = 1031,
    kLabelHeight = 1032,
    kCornerWidth = 1033,
    kCornerHeight = 1034,
    kColumnGap = 1035,
    kRowGap = 1036,
    kShape = 1037,
    kAddChoice = 1053,
    kPreview = 1152,
    kUnits = 1302,
    kImagePath = 1432,
    kColour = 1433,
    kBrowseImage = 1434,
    kBackgroundCaption = 1436,
    kColourCaption = 1437,
    kImageCaption = 1438,
    kBackgroundKind = 1439,
    kImagePathNote = 1440,
    // The Regions tab.
    kRegionList = 1079,
    kRegionShape = 1068,
    kRegionLeft = 1075,
    kRegionTop = 1076,
    kRegionWidth = 1067,
    kRegionHeight = 1073,
    kRegionCornerWidth = 1065,
    kRegionCornerHeight = 1064,
    kRegionKind = 1078,
    kCreateRegion = 1398,
    kCreateCutout = 1399,
    kDeleteRegion = 1055,
    kAutoCenter = 1449,
  };
  // Pages of controls shown inside the tab control.
  enum Page : int32_t { kPageSizePage = 1, kLabelPage = 2, kBackgroundPage = 3, kRegionsPage = 4 };

  static constexpr const char* kCaption = "Customize Template";
  static constexpr const char* kAddChoices[2] = {"Do not add to user defined template", "Add To user defined template"};

  CCustomizeDlg() = default;
  virtual ~CCustomizeDlg() = default;

  // The record in inches, converted into m_Unit (set it first). The connection is kept for the caller only.
  int32_t SetTemplate(const CLabelStockTemplate& inches, const std::string& productName, int32_t connection,
                      const std::string& comments);
  // Runs the dialog's window; IDOK or IDCANCEL.
  int32_t DoModal();

  // The window binds its controls first.
  void SetControls(IStockDialogControls* controls) { m_controls = controls; }
  virtual bool OnInitDialog();
  // OK: false (the dialog stays open unchanged) after a refused value or a No to the overwrite question.
  virtual bool OnOkClicked();

  // Change notifications from the window.
  void OnTabChanged();
  void OnLabelChanged();  // any page size or Label edit, or the orientation
  void OnShapeChanged();
  void OnUnitsChanged();
  void OnAddChoiceChanged();
  void OnBackgroundKindChanged();
  void OnImagePathChanged();
  // The image open dialog ended with OK on this file.
  void OnImageBrowsed(const std::string& path);
  void OnCopyDataFrom();

  // The Regions tab.
  void ShowRegionControls();
  void ShowCurrentRegion();
  int32_t GetSelectedRegion();
  void OnRegionSelChanged();
  void OnRegionFieldChange(int32_t id);
  void OnRegionShapeChanged();
  void OnCreateRegion();
  void OnCreateCutout();
  void OnDeleteRegion();
  void OnAutoCenter();

  // Reads the controls into the result and asks for the preview, unless m_SuppressPreview.
  void UpdatePreview();
  // The preview of the result at the placeholder's rectangle.
  void DrawPreview(Graphics& graphics, LabelRect frame) const;
  // Whether a user stock of that name exists (the user database is selected meanwhile).
  static bool StockNameExists(const std::string& name);

  // Why the picture file at a path cannot be the label's background (unreadable, or more pixels than the
  // label's pictures may hold beside the others); empty when it can. Set by a caller that edits a label's stock.
  std::function<std::string(const std::string& path)> m_checkPicture;

  CLabelStockTemplate m_SourceTemplate;
  CLabelStockTemplate m_ResultTemplate;
  int32_t m_Unit = 0;
  std::string m_InitialProductName, m_InitialComments;
  std::string m_ProductName, m_ProductComments;
  int32_t m_AddToUserTemplates = 0;
  int32_t m_OverwriteConfirmed = 0;
  int32_t m_CheckExistingName = 0;
  int32_t m_ReadOnlyName = 0;
  int32_t m_ManagerMode = 0;
  int32_t m_ShowImagePathNote = 0;
  int32_t m_BackgroundChanged = 0;
  int32_t m_CurrentPage = 0;
  int32_t m_CurrentRegion = 0;
  int32_t m_NextShapeNumber = 0;
  int32_t m_SuppressPreview = 0;
  int32_t m_Initialising = 0;

 protected:
  // Every change makes the result a one-label page, and the page-size controls stay hidden; a dialog that
  // edits the whole sheet turns both off.
  virtual bool ForcesOneLabelPage() const { return true; }
  virtual bool HidesPageSizeGroup() const { return true; }

  // Refills the shape and orientation choices and every length and count edit from m_SourceTemplate.
  void FillLabelControls();
  void WriteUnitCaptions();
  void ShowPage(int32_t page, bool show);
  void ShowBackground();
  void EnableBackgroundControls(int32_t kind);

  IStockDialogControls* m_controls = nullptr;

 private:
  void AddSlot(int32_t kind, const char* nameFormat, char operation);
  void WriteRegionEdit(int32_t id, double value);
  void EnableRegionEdits(bool enable);
  void EnableRegionCorners(char shape);
};

// Unit names under the edits: "Inches", "mm", "cm".
const char* UnitCaption(int32_t unit);

}  // namespace zt
