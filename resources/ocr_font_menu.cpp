/*
 * Holds the OCR menu as compile-time data and hands out a reference to it, which stays valid for
 * the whole run.
 */
#include "resources/ocr_font_menu.h"

namespace zt {

namespace {

// Row order fixes the id: "OCR-B I", at offset 3, is 32403.
constexpr MenuItem kOcrItems[] = {
    {MenuItemKind::Command, kOcrFontCommandFirst + 0, "OCR-A I"},
    {MenuItemKind::Command, kOcrFontCommandFirst + 1, "OCR-A III"},
    {MenuItemKind::Command, kOcrFontCommandFirst + 2, "OCR-A IV"},
    {MenuItemKind::Command, kOcrFontCommandFirst + 3, "OCR-B I"},
    {MenuItemKind::Command, kOcrFontCommandFirst + 4, "OCR-B III"},
    {MenuItemKind::Command, kOcrFontCommandFirst + 5, "OCR-B IV"},
};

constexpr Menu kOcrMenu{"OCR", kOcrItems};

}  // namespace

const Menu& OcrFontMenu() { return kOcrMenu; }

}  // namespace zt
