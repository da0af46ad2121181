// The formatting toolbar above the text page's editor: bold, italic, underline, alignment, the special
// character picker, the text colour, the face and size lists and "Use Printer Fonts". It works on the editor's
// rich text, follows its selection, switches between the screen's faces and the printer's resident ones, and
// stores the editor's font into the object. The text page owns it and calls its handlers; the page's window
// copies the control states to and from the widgets around each call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pages/object/page_controls.h"
#include "platform/graphics/color.h"
#include "platform/graphics/logfont.h"
#include "render/richtext/rich_text_buffer.h"

namespace zt {

class CFormattedRichEdit;
class CLabelObject;
class CThermalPrinterTables;

class CTextFormatToolbar {
 public:
  static constexpr const char* kNoPrinterFonts = "<No Printer Fonts>";
  static constexpr uint8_t kDefaultPitchAndFamily = 34;  // variable pitch, swiss family

  struct Context {
    CLabelObject* object = nullptr;
    CFormattedRichEdit* editor = nullptr;
    // The view's installed faces with their character sets and pitch-and-family bytes (parallel), and the
    // default printer's device faces with theirs; none owned, any may be null.
    const std::vector<std::string>* screenFonts = nullptr;
    const std::vector<uint8_t>* screenCharsets = nullptr;
    const std::vector<uint8_t>* screenPitch = nullptr;
    const std::vector<std::string>* printerFonts = nullptr;
    const std::vector<uint8_t>* printerPitch = nullptr;
    // Resident sizes of the printer class (1 to 3 for the program's own printers, else 0).
    const CThermalPrinterTables* tables = nullptr;
    int32_t printerClass = 0;
    // The view designs for the printer's own language: printer fonts then keep the text on one line.
    int32_t nativeDesign = 0;
  };

  // What the toolbar needs from its page; each may be left empty.
  struct Hooks {
    std::function<void()> refreshPreview;
    std::function<void()> focusEditor;
    // The page's single-line form (true) or multi-line form (false).
    std::function<void(bool singleLine)> setSingleLine;
    // The data source the page's list shows; the object's when empty.
    std::function<int32_t()> currentSource;
  };

  void SetContext(const Context& context) { m_context = context; }
  Hooks hooks;
  // The page's "White On Black" box, which printer fonts turn off; null for none.
  PageCheck* whiteOnBlack = nullptr;
  // Set by the page while it fills its controls: "Use Printer Fonts" is then not acted on.
  bool initialising = false;

  // Opening the page: the face list, the size list for the object's face, the formatting controls and the
  // printer-font state of the buttons.
  void Open();

  void OnBold();
  void OnItalic();
  void OnUnderline();
  void OnAlignLeft();
  void OnAlignCentre();
  void OnAlignRight();
  // The colour button's colour (textColour.colorRef) becomes the selection's.
  void OnTextColour();
  // Runs the special-character picker and inserts its character; false when it was cancelled.
  bool OnSymbol();
  void OnSelChangeFontFace();
  void OnSelChangeFontSize();
  void OnUsePrinterFonts();

  // The controls follow the selection's formats (on each selection change).
  void UpdateFormatControls();
  void FillFontFaceList();
  void FillFontSizeList(const std::string& face);
  // Fits the size list's size to the face's resident sizes: the size now selected when it differs from the
  // one asked for, else 0.
  int32_t FitFontSize(const std::string& face);
  // The face, with the size the face fits when it has resident sizes.
  RichCharFormatMasked FaceFormat(const std::string& face);
  void ApplyFontFace(const std::string& face, bool wholeText);
  void EnablePrinterFontFormatting();
  // The editor's first character and paragraph into the object's font, colour and alignment, and its whole
  // text into both plain texts. After RememberShown, only what differs from what the editor showed then: a
  // weight, a face or a plain text another program stored stays when the user changed something else.
  void SaveFontToObject();
  static void SaveFontToObject(const CFormattedRichEdit& edit, CLabelObject& object);
  // What the editor shows of the object now, once the page has filled it.
  void RememberShown();

  // What SaveFontToObject stores: the first character's font and colour, the first paragraph's alignment (0 left,
  // 1 centre, 2 right) and the whole text as plain text.
  struct EditorFont {
    LogFont font;
    Color colour;
    int32_t alignment = 0;
    std::string plainText;
  };
  static EditorFont ReadEditorFont(const CFormattedRichEdit& edit);

  // The font of the first character of a rich text: weight 800 bold or 600, height in points.
  static LogFont GetLeadingFont(const CFormattedRichEdit& edit);
  // The font over the whole of another rich text.
  static void ApplyFontToAll(CFormattedRichEdit& edit, const LogFont& font);

  // Pressed states of the buttons and the lists.
  PageCheck bold;
  PageCheck italic;
  PageCheck underline;
  PageCheck alignLeft;
  PageCheck alignCentre;
  PageCheck alignRight;
  PageState symbol;
  PageColour textColour;
  PageCombo fontFace;
  PageCombo fontSize;
  PageCheck usePrinterFonts;

  // The face last used in each family and their pitch-and-family bytes.
  std::string m_printerFace;
  std::string m_screenFace;
  uint8_t m_printerPitch = kDefaultPitchAndFamily;
  uint8_t m_screenPitch = kDefaultPitchAndFamily;

 private:
  bool UsesPrinterFonts() const;
  bool PrinterHasFonts() const;
  bool IsCircular() const;
  bool IsCurrency() const;
  bool IsMicrOrCmc7() const;
  // Selects the whole text for a command that acts on all of it; true when it did.
  bool SelectAllFor(bool wholeText);
  // Ends a command: collapses a whole-text selection for circular and currency text, focuses the editor and,
  // unless told otherwise, refreshes the preview.
  void Finish(bool selectedAll, bool preview = true);
  void ApplyEffect(PageCheck& button, uint32_t mask, uint32_t effect);
  void ApplyAlignment(int alignment);
  uint8_t PrinterPitchOf(const std::string& face, uint8_t fallback) const;
  uint8_t ScreenPitchOf(const std::string& face, uint8_t fallback) const;
  std::vector<int32_t> ResidentSizes(const std::string& face) const;
  void RefreshPreview();
  void FocusEditor();

  Context m_context;
  EditorFont m_shown;
  bool m_remembered = false;
};

}  // namespace zt
