// The two pages of the print options: the number of labels with a drawing of the sheet numbered in printing
// order, and the advanced options (crop marks, shift, label outline in preview). The window binds its controls
// to Ctl(id) and calls the handlers; each page edits a working copy that the caller takes after OK.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "model/label_stock_template.h"
#include "print/en_print_dlg.h"

namespace zt {

class Graphics;

struct PageControl {
  std::string text;
  bool enabled = true;
  bool checked = false;
};

class CNumLabelsPS {
 public:
  enum Id : int32_t {
    kNumberRadio = 1181,
    kNumber = 1180,
    kDatabaseRadio = 1182,
    kField = 1053,
    kCopiesCheck = 1187,
    kCopies = 1184,
    kStart = 1183,
    kHorizontal = 1188,
    kVertical = 1189,
    kReverse = 1212,
    kSheetArea = 1152,
  };
  static constexpr double kScale = 22.0;

  int32_t SetValues(LabelPrintOptions* options, CLabelStockTemplate sheet, int32_t reverseOrder,
                    const std::vector<std::string>* fieldNames);

  bool OnInitDialog();
  void ReadControls();
  bool OnOK();

  void OnNumberClicked();
  void OnDatabaseClicked();
  void OnFieldChanged();
  void OnCopiesClicked();
  void OnHorizontalClicked();
  void OnVerticalClicked();
  void OnCountChanged();  // number of labels or start position typed
  void OnReverseClicked();
  // Paints the sheet into area (device pixels) after reading the page; nothing while initialising.
  void DrawPreview(Graphics& graphics, const LabelRect& area);

  PageControl& Ctl(int32_t id) { return m_controls[id]; }
  CEnPrintDlg::ComboBox& FieldCombo() { return m_field; }
  bool Initialising() const { return m_initialising != 0; }

  LabelPrintOptions m_options;
  LabelPrintOptions* m_target = nullptr;
  CLabelStockTemplate m_sheet;
  int32_t m_reverseOrder = 0;
  const std::vector<std::string>* m_fieldNames = nullptr;
  // Asks the window to draw the sheet again.
  std::function<void()> m_redraw;

 private:
  void Redraw();

  int32_t m_initialising = 1;
  std::map<int32_t, PageControl> m_controls;
  CEnPrintDlg::ComboBox m_field;
};

class CAdvancedPrintOptionsDlg {
 public:
  enum Id : int32_t {
    kShiftX = 1246,
    kShiftY = 1100,
    kCropMarks = 1053,
    kReserved = 1245,
    kShowShape = 1247,
    kUnitX = 1305,
    kUnitY = 1306,
  };

  int32_t SetOptions(LabelPrintOptions* options);
  bool OnInitDialog();
  void OnCropMarksChanged();
  bool OnOK();

  PageControl& Ctl(int32_t id) { return m_controls[id]; }
  CEnPrintDlg::ComboBox& CropCombo() { return m_crop; }

  LabelPrintOptions m_options;
  LabelPrintOptions* m_target = nullptr;
  int32_t m_unit = 0;

 private:
  std::map<int32_t, PageControl> m_controls;
  CEnPrintDlg::ComboBox m_crop;
};

}  // namespace zt
