// What the design view asks of the program around it: the open documents, how the program runs, the bars of
// the main frame and the rulers of the view's frame. The main frame supplies all of it; without one the view
// asks nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CBarItemInterface;
class CLabelView;
class CThermalPrinterTables;
class ObjectClipboard;

class DesignViewEnvironment {
 public:
  virtual ~DesignViewEnvironment() = default;
  // Documents open through the first document template, this view's included.
  virtual int32_t OpenDocumentCount() const = 0;
  virtual bool PrintingFromCommandLine() const = 0;
  virtual bool IntegrationMode() const = 0;
  // Null when the main frame has no such bar.
  virtual CBarItemInterface* FontBar() = 0;
  virtual CBarItemInterface* PropertyBar() = 0;
  // The program-wide measurement unit and the unit of the rulers of the view's frame.
  virtual void SetProgramUnit(int32_t unit) = 0;
  virtual void SetRulerUnit(int32_t unit) = 0;
  // The colour bar's swatches of the program-wide colours changed.
  virtual void InvalidateColourSwatches() = 0;
  // Whether the program-wide object clipboard holds objects to paste.
  virtual bool HasClipboardObjects() const = 0;
  // The program-wide object clipboard that Cut, Copy and Paste use.
  virtual ObjectClipboard* Clipboard() const = 0;
  // The toolbox's database tree follows the view that took the focus; reload after a label was read.
  virtual int UpdateToolboxDatabase(CLabelView* view, int reload) = 0;
  // Status bar pane text (pane 2 shows the printer); the font bar's printer font list; the toolbox redrawn.
  virtual void SetStatusText(std::string text, int pane) = 0;
  virtual int SetFontBarFonts(const std::vector<std::string>* fonts) = 0;
  virtual int RefreshToolbox(int mode) = 0;
  // The program's thermal-printer tables; null before they are built.
  virtual const CThermalPrinterTables* ThermalTables() const = 0;
  // The program-wide unit that a new stock choice starts from.
  virtual int32_t ProgramUnit() const = 0;
  // Whether the program has finished starting (Select Canvas waits for it).
  virtual bool ProgramStarted() const = 0;
  // The template picker's selection that new documents start from.
  virtual void GetNewDocumentDefaults(int32_t (&selection)[3]) const = 0;
  virtual void SetNewDocumentDefaults(const int32_t (&selection)[3]) = 0;
  // Takes the start-up splash screen away when one shows.
  virtual void HideSplashScreen() = 0;
};

}  // namespace zt
