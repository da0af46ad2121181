// Export of labels as image files: each step draws one label into an image of the export resolution and
// saves it, then names the next file or ends the export. Failures are gathered and reported once at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "print/print_one_label.h"

namespace zt {

class Bitmap;

enum ExportFormat : int32_t { exportJpeg = 0, exportTiff = 1, exportPng = 2, exportGif = 3, exportBmp = 4 };

// By format; JPEG for any other value.
const char* ExportMimeType(int32_t format);
const char* ExportExtension(int32_t format);
// basePath + "_<index>" + the format's extension.
std::string ExportFileName(const std::string& basePath, int32_t index, int32_t format);

struct ImageExport {
  bool inProgress = false;
  int32_t dpiX = 200, dpiY = 200;
  int32_t format = exportJpeg;
  std::string basePath;
  std::string fileName;  // the file the next step writes; empty skips the saving of that label
  int32_t index = 0;     // 1-based index of the label of the next step
  int32_t firstNumber = 1;
  std::vector<std::string> failures;
  // The image of the last label, drawn over by the next one of its size rather than made anew.
  std::shared_ptr<Bitmap> canvas;
};

// Index 1 and its file name; the export is then in progress.
void BeginImageExport(ImageExport& exp, const std::string& basePath, int32_t format, int32_t dpiX, int32_t dpiY,
                      int32_t firstNumber);

// The image size of a label at the export resolution: RoundToInt(dpi x inches).
LabelPoint ExportImageSize(const CLabelStockTemplate& stock, int32_t dpiX, int32_t dpiY);

// One step: draws and saves the label of exp.index (record by the label's identical copies), then names the next
// file or ends the export. At the end, when files failed, one message names them. Returns whether the export goes
// on. context.printing is set for the step; its evaluate runs for the label.
// The stock's background picture is drawn as the label holds it (LabelBackgroundImage loads it).
bool ExportStep(ImageExport& exp, const LabelState& label, OneLabelContext context);

}  // namespace zt
