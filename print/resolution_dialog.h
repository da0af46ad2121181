// The export dialog: image type, resolution, where the images go and how many labels. This is its logic; the
// window binds its controls to Ctl(id) and the two combo boxes, and calls the handlers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "print/en_print_dlg.h"

namespace zt {

enum ResolutionDlgControl : int32_t {
  kIdcExportPath = 1100,
  kIdcExportBrowse = 1089,
  kIdcNamingMessage = 1386,
  kIdcImageWidth = 1296,
  kIdcImageHeight = 1297,
  kIdcImageType = 1053,
  kIdcResolution = 1099,
  kIdcExportNumberRadio = 1181,
  kIdcExportNumber = 1180,
  kIdcExportDatabaseRadio = 1182,
  kIdcExportQuantityField = 1054,
  kIdcCopiesCheck = 1187,
  kIdcCopies = 1184,
  kIdcExportStartLabel = 1388,
};

// The largest side of an exported image in pixels.
inline constexpr int32_t kMaxExportSide = 32000;

// The Save As dialog of Browse: filter index from 1 (the export format + 1); path as the user chose it.
struct CExportSaveAsDlg {
  static constexpr const char* kFilter =
      "Jpeg (*.jpg;*.jpeg)|*.jpg;*.jpeg|Tagged Image File(*.tif;*.tiff)|*.tif;*.tiff|Portable Network "
      "Graphics(*.png)|*.png|Graphics Interchange(*.gif)|*.gif|Windows Bitmap(*.bmp)|*.bmp||";
  int32_t filterIndex = 1;
  std::string initialFolder;
  std::string path;
};

class CResolutionDlg {
 public:
  using Control = CEnPrintDlg::Control;
  using ComboBox = CEnPrintDlg::ComboBox;

  CResolutionDlg();

  // "The exported labels will be named as N_1E, N_2E, N_3E, ..." for the path base's file name N.
  static std::string BuildNamingMessage(const std::string& pathBase, int32_t format);

  bool OnInitDialog();
  void OnChangeResolution();
  void OnBrowse();
  void OnSelChangeImageType();
  void OnNumberOfLabels();
  void OnReadFromDatabaseField();
  void OnSelChangeQuantityField();
  void OnIdenticalCopies();
  // False keeps the dialog open: the image would be larger than kMaxExportSide (after a message).
  bool OnOK();
  int32_t ReadQuantityControls();

  // The image size at the dialog's working resolution.
  int32_t ImageWidth() const { return m_imageWidth; }
  int32_t ImageHeight() const { return m_imageHeight; }

  Control& Ctl(int32_t id) { return m_controls[id]; }
  const Control& Ctl(int32_t id) const;
  ComboBox& ImageTypeCombo() { return m_imageType; }
  ComboBox& QuantityFieldCombo() { return m_quantityField; }

  double m_labelWidth = 1.0, m_labelHeight = 1.0;
  double m_resolution = 96.0;
  std::string m_firstFile;
  std::string m_pathBase;
  int32_t m_format = 0;
  int32_t m_initialising = 0;
  LabelPrintOptions m_options;
  // The field names of the label's data source.
  std::vector<std::string> m_fieldNames;
  int32_t m_startLabel = 1;

 private:
  void ComputeImageSize();
  void ShowImageSize();
  void ApplyCopiesRule();
  double ResolutionFromEdit() const;

  std::map<int32_t, Control> m_controls;
  ComboBox m_imageType;
  ComboBox m_quantityField;
  int32_t m_imageWidth = 0, m_imageHeight = 0;
};

// The text after the last "/" when that stands after the first character; otherwise the whole path.
std::string GetFileNamePart(const std::string& path);

}  // namespace zt
