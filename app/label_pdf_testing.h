// A label printed as a user prints one into a file: written to a label file in the folder (or a label file as it
// is) and printed with `zentagra -p LABEL -ff=PDF` and any further switches, without a display or a print
// service; the program's ending (its exit code and standard error), the PDF, its pages and its text handed back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "model/hostile_files_testing.h"
#include "model/label_state.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

struct LabelPdf {
  ProgramEnding ending;
  std::string pdf;

  bool Printed() const { return ending.exitCode == 0 && std::filesystem::exists(pdf); }
  int PageCount() const { return std::stoi("0" + PdfInfoField(PdfInfo(pdf), "Pages")); }
  // Page `page` (from 1) rasterised at dpi, in grey.
  GreyImage Page(int dpi, int page = 1) const { return RasterisePdf(pdf, dpi, page); }
  // The same without smoothing: each dot inked or not, as a printer's are.
  GreyImage SharpPage(int dpi, int page = 1) const { return RasterisePdfWithoutSmoothing(pdf, dpi, page); }
  // The first page's top-left corner, wide by high dots, without smoothing.
  GreyImage SharpCorner(int dpi, int wide, int high) const {
    return RasterisePdfCornerWithoutSmoothing(pdf, dpi, wide, high);
  }
  std::vector<GreyImage> Pages(int dpi) const {
    std::vector<GreyImage> pages;
    for (int k = 1, n = PageCount(); k <= n; ++k) pages.push_back(Page(dpi, k));
    return pages;
  }
  // The text of the PDF without its blanks.
  std::string Text() const { return PdfText(pdf); }
  // The text of the PDF laid out as on its pages, blanks and line ends kept.
  std::string Lines() const { return CommandOutput("pdftotext -layout " + ShellQuoted(pdf) + " - 2>&1"); }
};

// Writes label as the label file name in temp, whose path it returns.
inline std::string WriteLabelFile(const TempFolder& temp, const LabelState& label,
                                  const std::string& name = "label.lbx") {
  WriteBytes(temp / name, LabelFileBytes(label));
  return temp / name;
}

// Prints the label file into pdf (temp/label.pdf when empty), with the further switches given; the program's
// settings in temp.
inline LabelPdf PrintLabelFileToPdf(const TempFolder& temp, const std::string& file, const std::string& pdf = {},
                                    const std::vector<std::string>& more = {}) {
  LabelPdf printed{.ending = {}, .pdf = pdf.empty() ? temp / "label.pdf" : pdf};
  std::vector<std::string> args{"-p", file, "-ff=" + printed.pdf};
  args.insert(args.end(), more.begin(), more.end());
  printed.ending = RunProgramHeadless(ZENTAGRA_EXECUTABLE, args, temp, temp / "no-cups.sock");
  return printed;
}

// Prints label (as temp/label.lbx) into pdf (temp/label.pdf when empty), with the further switches given.
inline LabelPdf PrintLabelToPdf(const TempFolder& temp, const LabelState& label, const std::string& pdf = {},
                                const std::vector<std::string>& more = {}) {
  return PrintLabelFileToPdf(temp, WriteLabelFile(temp, label), pdf, more);
}

// Label files printed each as PrintLabelFileToPdf prints one, a few at a time: how the program ended and its first
// page rasterised at dpi (an empty image where nothing was printed).
struct PrintedPage {
  ProgramEnding ending;
  GreyImage image;
};
inline std::vector<PrintedPage> PrintLabelFilesToPages(const std::vector<std::vector<uint8_t>>& labels, int dpi) {
  std::vector<PrintedPage> pages(labels.size());
  for (size_t first = 0; first < labels.size(); first += 4) {
    std::vector<std::future<void>> batch;
    for (size_t i = first; i < std::min(labels.size(), first + 4); ++i)
      batch.push_back(std::async(std::launch::async, [&labels, &pages, i, dpi] {
        const TempFolder temp;
        WriteBytes(temp / "label.lbx", labels[i]);
        const LabelPdf pdf = PrintLabelFileToPdf(temp, temp / "label.lbx");
        pages[i] = {pdf.ending, pdf.Printed() ? pdf.Page(dpi) : GreyImage{}};
      }));
    for (auto& b : batch) b.get();
  }
  return pages;
}

}  // namespace zt::testing
