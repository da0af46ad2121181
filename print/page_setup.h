// File > Page Setup: the label's sheet edited in the unit the dialog shows, with the unit chosen there; OK gives
// the sheet back in inches. The thermal printer wizard and saving a user stock belong to the stock-customising
// dialog, which this does not include.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "model/label_stock_template.h"
#include "print/print_options_pages.h"

namespace zt {

class CPageSetupDlg {
 public:
  enum Id : int32_t {
    kComments = 1003,
    kPageWidth = 1024,
    kPageHeight = 1025,
    kLeftMargin = 1026,
    kTopMargin = 1027,
    kColumns = 1028,
    kRows = 1029,
    kOrientation = 1030,  // 0 portrait, 1 landscape
    kLabelWidth = 1031,
    kLabelHeight = 1032,
    kCornerWidth = 1033,
    kCornerHeight = 1034,
    kHorizontalSpacing = 1035,
    kVerticalSpacing = 1036,
    kShape = 1037,  // 0 rectangle, 1 ellipse
    kUnits = 1302,  // 0 inches, 1 millimetres, 2 centimetres
  };

  // The sheet in inches; converted into m_unit, which the caller sets first.
  void SetTemplate(const CLabelStockTemplate& inches, const std::string& comments);
  bool OnInitDialog();
  // Another entry of the units box: the typed values are converted into the new unit.
  void OnUnitChanged(int32_t unit);
  void OnShapeChanged();
  // Reads the fields; false with a message for a value that makes no sheet.
  bool OnOK();

  PageControl& Ctl(int32_t id) { return m_controls[id]; }
  // Selection of the orientation, shape and units boxes.
  int32_t& Choice(int32_t id) { return m_choices[id]; }

  int32_t m_unit = 0;
  CLabelStockTemplate m_working, m_result;
  std::string m_comments;
  int32_t m_backgroundChanged = 0;

 private:
  void ShowSheet();
  bool ReadSheet(bool complain);

  std::map<int32_t, PageControl> m_controls;
  std::map<int32_t, int32_t> m_choices;
};

}  // namespace zt
