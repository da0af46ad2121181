// The design view of one label. It edits the label its document owns and reaches its window, when it has
// one, through the framework's host interface; command-line and unattended printing use it without a window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/field_name_source.h"
#include "model/label_limits.h"
#include "model/label_state.h"
#include "platform/framework/object_sheet.h"
#include "platform/framework/view.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/region.h"
#include "platform/printing/escape_sink.h"
#include "print/label_export.h"
#include "print/native/driver_capabilities.h"
#include "print/native/native_object_tests.h"
#include "print/print_job_view.h"
#include "print/print_one_label.h"
#include "render/richtext/rich_text_buffer.h"
#include "render/screen_drawings.h"
#include "view/mouse_tools.h"
#include "view/random_source.h"
#include "view/undo_history.h"
#include "view/view_geometry.h"

namespace zt {

class CBarItemInterface;
class CLabelDoc;
class DesignViewEnvironment;
class IFieldTreeBuilder;
class ObjectClipboard;
class PrintPreviewState;
struct ToolboxItemRow;

class CLabelView : public CView, public PrintJobView, public FieldNameSource {
 public:
  CLabelView();
  ~CLabelView() override;

  CLabelDoc* GetLabelDoc() const;
  // A command of the view's own that changes what the label file stores without an undo snapshot (Page Setup,
  // Select Canvas, Margins, Print Options, the data source, the ordering commands) makes the label modified.
  bool OnCmdMsg(uint32_t id, CCmdUI* ui) override;
  // The label of the view's document. A view is always attached to a document before it is used.
  LabelState& State() const;
  LabelState& JobLabel() const override { return State(); }
  void MarkLabelModified() override;
  // The names the pickers offer (Insert Variables) are the job's.
  int32_t GetFieldNames(const CLabelObject* except, std::vector<std::string>* names) const override {
    return PrintJobView::GetFieldNames(except, names);
  }

  // The program around the view (bars, rulers, documents); may stay null.
  void SetEnvironment(DesignViewEnvironment* environment) { m_environment = environment; }

  // Lifecycle, called by the window that shows the view (or by the template without one).
  int OnCreate();
  // Creates the view's resources first when no window creation did (the framework has no creation message).
  void OnInitialUpdate() override;
  void OnSize(int32_t widthPx, int32_t heightPx);
  void OnDestroy();
  void PostNcDestroy();
  void OnTimer();

  // Geometry, zoom and units.
  void SetLabelSizeFromStock(const CLabelStockTemplate& stock);
  void SetLabelSizeInches(double width, double height);
  double GetFitZoomValue() const;
  void SetZoomFromFitValue(double fitValue);
  int ApplyLabelStock();
  void RecalcLayout();
  LabelPoint ClientToLabel(int32_t x, int32_t y) const;
  LabelRects GetLabelRects() const;
  RulerGeometry GetRulerGeometry() const;
  const ViewGeometry& Geometry() const { return m_geometry; }
  // Scroll position in pixels, kept within the scroll extent.
  void SetScrollPosition(int32_t x, int32_t y);
  LabelPoint ScrollPosition() const { return {m_scrollX, m_scrollY}; }
  void SetZoom(int32_t percent);
  void SetZoomMode(int32_t mode);
  void StepZoom(bool zoomIn);
  void SetUnits(int32_t unit);

  // Paints the design (or, while an export runs, writes its next image) into graphics in client pixels.
  void OnDraw(Graphics& graphics) override;
  // The design into graphics whose device pixel (0, 0) is the client pixel (originX, originY); target, when
  // given, is the bitmap graphics draws into, whose desk, label and grid are kept for the next paint.
  void DrawDesign(Graphics& graphics, int32_t originX, int32_t originY, Bitmap* target = nullptr);
  // The design drawn off the screen, as the window would paint it, for what only a drawing sets up (a barcode's
  // drawing parameters) when the window has not painted since.
  void DrawUnpainted();
  void DrawGrid(Graphics& graphics, const LabelRect& rect) const;

  // File/Password Protection: the users of the label edited in place through the password dialogs.
  void OnFilePasswordProtection();

  // Zeroes the answer, then hands the driver a query block with the function and argument.
  void SendPrinterEscape(int32_t function, EscapeSink* printer, int32_t argument, EscapeAnswerBytes answer);
  // Asks the printer's driver what it can do and keeps its answer; returns capability word 0. A printer
  // that does not answer yields all words 0. No printer at all returns 0 and keeps what the view had.
  uint32_t QueryPrinterDriver(EscapeSink* printer);

  // Undo and redo. SaveUndoSnapshot is what every snapshotting edit calls first; it marks the document
  // modified. current is the object index to store with the snapshot, or UndoHistory::kViewCurrent.
  void SaveUndoSnapshot(int32_t current);
  void DropLastUndoSnapshot();
  void Undo();
  void Redo();
  bool CanUndo() const { return m_undo.CanUndo(); }
  bool CanRedo() const { return m_undo.CanRedo(); }
  void ClearUndoHistory();
  void BeginMouseEditUndo(int32_t index);
  // Drops the drag's snapshot when the pressed object's frame did not change, and then gives the label back the
  // modified flag it had before the press: a click that only selects (the first of a double-click) changes nothing.
  void EndMouseEditUndo();
  const UndoHistory& History() const { return m_undo; }

  // Mouse tools and selection. Points are client pixels; flags carry kMouseControl and kMouseShift.
  void OnLButtonDown(unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;
  void OnLButtonUp(unsigned flags, int x, int y) override;
  void OnRButtonDown(unsigned flags, int x, int y) override;
  void OnLButtonDblClk(unsigned flags, int x, int y) override;
  // The point on the grid when snapping is on, else unchanged.
  LabelPoint SnapToGrid(int32_t x, int32_t y) const;
  void PickHandleState(int32_t x, int32_t y);
  void SetHoverCursor(int32_t x, int32_t y);
  void SetResizeCursor(int32_t state);
  void SelectTool(int32_t tool, int32_t state);
  void DeleteAllObjects();
  void DeleteAllDatabaseLinks();
  // The label's links under parent: connection, its tables, their fields (data: link x 65536 + field); refresh
  // reads every link's fields from its source first. Returns 0, doing nothing without a tree or parent.
  int32_t FillDatabaseFieldTree(IFieldTreeBuilder* tree, void* parent, int32_t refresh);
  // File > Setup Database Connection: the connection dialog, then the Tool Box's fields when links changed.
  int32_t OnSetupDatabaseConnection();
  // Whether object is the current object while one of its handles is being dragged.
  bool IsResizingWithHandle(const CLabelObject* object) const override;
  // The drags of a move or resize; each returns 1 when index names an object.
  int32_t DragMoveObject(int32_t x, int32_t y, int32_t index, bool snap, bool moveOthers);
  int32_t DragResizeObject(int32_t x, int32_t y, int32_t index, int32_t state, bool snap);
  int32_t DragLineEnd(int32_t x, int32_t y, int32_t index, int32_t state, bool snap);
  void OffsetOtherSelected(int32_t dx, int32_t dy, int32_t skip);
  int32_t RoundToGrid(double value) const;
  MouseTools m_tools;
  // The colour at a client pixel as the last paint left it; false outside that paint.
  bool PickColourAt(int32_t x, int32_t y, Color& colour) const;

  // Creating objects (object_creation.cpp, toolbox_objects.cpp, toolbox_drop.cpp). CreateObjectInRect takes an
  // undo snapshot and hands back the new object without adding it; null when an image choice was cancelled.
  std::unique_ptr<CLabelObject> CreateObjectInRect(const LabelRect& box, int32_t fillStyle, Color lineColour,
                                                   int32_t kind, Color backColour, int32_t imageFolder);
  // The object of a toolbox item at a client point, added and selected; link and field only from the
  // database-field popup (field -1 without one). Returns 0.
  int32_t CreateToolboxObject(int32_t x, int32_t y, int32_t code, int32_t kind, CDatabaseLink* link, int32_t field);
  // A toolbox drag over the view and its drop; dragText is the drag's text bytes, empty when it offers none.
  // OnDragOver returns the drop effect (1 copy, 0 none).
  int32_t OnDragOver(std::span<const uint8_t> dragText);
  bool OnDrop(std::span<const uint8_t> dragText, int32_t x, int32_t y);
  // Derived settings of a new or edited object (symbology_defaults.cpp, object_normalization.cpp); return 0.
  // Given the object as its sheet opened (`opened`), a barcode's rules run only where a value that governs them
  // changed, so that an edit keeps every other value as stored.
  int32_t ApplySymbologyDefaults(CLabelObject& object, int32_t code, const CLabelObject* opened = nullptr);
  // A text edited from `stored` follows only the rules whose fields the edit changed (view/text_edit_rules.h).
  int32_t NormalizeTextObject(CLabelObject& object, const CLabelObject* stored = nullptr);
  int32_t NormalizeObject(CLabelObject& object);
  // An upright object about to turn: its box, with positive extents, is the size it turns from.
  static void KeepUprightSize(CLabelObject& object);
  int32_t ApplyResidentFontDefaults(CLabelObject& object);
  int32_t HasRfidObject() const override;
  int32_t GetNextPromptNumber() const;
  RichTextBuffer* HiddenRichTextControl() const override { return m_hiddenRichEdit.get(); }
  // Installed font names, and the printer's fonts with their pitch-and-family bytes in parallel.
  std::vector<std::string> m_fontNames;
  std::vector<std::string> m_printerFontNames;
  std::vector<uint8_t> m_printerFontPitchFamily;
  // Made by the initial update: converts rich text for creation and formatting.
  std::unique_ptr<RichTextBuffer> m_hiddenRichEdit;
  // Where the database-field popup creates, and what: the drop point in client pixels, the link, the field.
  int32_t m_popupX = 0, m_popupY = 0;
  CDatabaseLink* m_popupLink = nullptr;
  int32_t m_popupField = 0;

  // Inserting images (insert_image*.cpp). InsertImageInRect is the image step of CreateObjectInRect: false
  // when the choice was cancelled, with the creation's undo snapshot already dropped.
  bool InsertImageInRect(CLabelObject& object, int32_t imageFolder);
  // True when the label can take these objects and pixels more; otherwise the user is told what a label
  // holds and nothing is added.
  bool LabelTakes(const LabelFootprint& added);
  void OnInsertImageFromScanner();
  void OnInsertImageFromDatabase();
  void OnInsertImagePrompt();
  // Runs the image sheet of an object not yet on the label: 1 when cancelled (the object is as it was), else 0.
  int32_t EditNewImageProperties(CLabelObject* object);
  // Pasted and inserted objects are scattered with it.
  RandomSource m_random = SystemRandomSource();

  // Editing commands and the object clipboard (label_view_edit.cpp). Stale indices are skipped by all.
  void OnEditCut();
  void OnEditCopy();
  // Paste at a random offset, or with the clipboard's left and upper edges at the context menu's point.
  void OnEditPaste();
  void OnPopupPaste();
  void OnEditDelete();
  // The keys that reach an object without the mouse: Tab and Shift+Tab make the next or previous object the
  // selection (wrapping round), Return and Alt+Return open the current object's properties. True when the key
  // was one of them and the view took it.
  bool OnSelectionKey(unsigned virtualKey, bool shift, bool alt);
  // The toolbar's Delete: the current object only; the selection is emptied as Edit > Delete empties it.
  void OnDeleteCurrentObject();
  void OnOrderCommand(uint32_t command);
  void AlignToLabel(uint32_t command);
  void StretchToWidth();
  void StretchToHeight(bool snapshot = true);
  void StretchToBoth();
  void MakeSymmetric(bool adjustWidth);
  // Removes the object at index with an undo snapshot; nothing for an index outside the list. Returns 0.
  int32_t RemoveObject(int32_t index);
  // Positive extents for every kind but a line, the rectangle covering the same area.
  static void NormalizeExtents(CLabelObject& object);
  static bool CanStretchWidth(const CLabelObject* object);
  static bool CanStretchHeight(const CLabelObject* object);
  bool CanStretchWidthAt(int32_t index) const;
  bool CanStretchHeightAt(int32_t index) const;
  void OnGridOptions();
  // Colour message 0x402 of the colour bar, routed by the main frame: rgb (a COLORREF) becomes the current
  // background (which 1) or foreground colour and goes to the selected objects as one undo step. Returns 0.
  int32_t OnColorMessage(uint32_t rgb, int32_t which);

  // The font, property and colour bars (label_view_bars.cpp): they show the selection's common settings and
  // apply a chosen one to every selected object. fontList: 1 the printer font list, -1 the screen one, 0 none.
  void UpdateBarsFromSelection();
  void SyncBarItem(int32_t kind, CBarItemInterface* bar);
  bool SelectionAllPrinterResident() const;
  int32_t SelectionHasResidentObjects() const override;
  int32_t SelectionHasWindowsRenderedObjects() const;
  int32_t SelectionHasOcrPrinterFont() const override;
  int32_t UsesMissingPrinterFont(const std::vector<std::string>& deviceFonts) const override;
  void ApplyBarSetting(int32_t kind, int32_t fontList);
  void ApplyBarSettingToObject(CLabelObject& object, int32_t kind, const std::string& text, int32_t value);
  void SetZoomChoice(int32_t index);
  // target 1 the background colour, else the foreground; colorRef has red in the low byte.
  void ApplyColourToObject(CLabelObject& object, uint32_t colorRef, int32_t target);
  void FillFontNames();
  // Installed fonts' character-set and pitch-and-family bytes, in parallel with m_fontNames.
  std::vector<uint8_t> m_fontCharsets;
  std::vector<uint8_t> m_fontPitchFamily;

  // Native view mode (label_view_native.cpp): markers of what the printer prints itself (green) and what is
  // drawn as graphics (blue), over the design; nothing while printing.
  void DrawObjectsNative(Graphics& graphics, bool printing, int32_t mode);
  // Native test context of the view's printer and label.
  NativeTestContext NativeContext() const;
  // The canvas got the focus: re-apply the view's printer later and refresh the toolbox's database tree.
  void OnSetFocus();

  // Printer-native print mode (label_view_native_print.cpp). The printer's font list, own-driver flag and
  // capabilities are reloaded for the application's current printer; ApplyPrinterChange makes a printer the
  // application's and the view's (message 0x422 runs it for a pending printer).
  int32_t IsOwnPrinterDriver(const PrinterSettings& settings) override;
  NativeDriverAnswer QueryNativeDriver(PrinterDC* dc) override;
  int32_t LoadPrinterFonts();
  // The current printer's resolution read again (m_printerDpi), once another printer became the current one, and
  // the label shown judged for it.
  void ReadPrinterDpi();
  void ApplyPrinterChange(const std::string& printerName) override;
  // The device fonts of the printer behind dc (a printer of the own family reports its resident fonts).
  int32_t GetPrinterDeviceFonts(std::vector<std::string>& names, PrinterDC* dc) const override;
  int32_t HasPrinterCommands() const;
  int32_t GetNativePrintMode(int32_t labels, int32_t landscape) override;
  void BeginNativePrint(int32_t printMode, int32_t landscape) override;
  int32_t SetObjectsPrintJobContext(int32_t blockTotal, int32_t printMode, int32_t graphicsCount);
  void MarkFixedBarcodesForResize();
  // The design preference and native view brought in line with the printer's capabilities.
  void ReconcileDesignPreference();
  // The resident size for a printer-font text of the view's printer; wanted for anything else.
  int32_t SnapToResidentFontSize(const CLabelObject& object, int32_t wanted) const;
  void OnDesignPreference(int32_t preference);
  void OnPrinterControl();
  int32_t PrinterFlags() const override { return int32_t(m_driverCaps.words[0]); }
  int32_t PrinterValue2() const override { return int32_t(m_driverCaps.words[1]); }
  int32_t PrinterValue3() const override { return int32_t(m_driverCaps.words[2]); }
  // The application's thermal-printer tables (as the job was given them, else the environment's).
  const CThermalPrinterTables* ThermalTables() const;
  int32_t m_driverQueried = 0;
  int32_t m_hasPrinterCommands = 0;

  // Keyboard nudges and the Arrange commands (label_view_arrange.cpp).
  void Nudge(int32_t dx, int32_t dy);
  void KeyboardResize(int32_t dw, int32_t dh);
  void MakeSameSize(bool width, bool height);
  void AlignToObject(uint32_t command);
  void SpaceEvenly(bool vertical);
  void GroupSelection();
  void UngroupSelection();
  // Bounding box of the objects at indices (the selection when null); a line counts both ends. top is the
  // greatest upper edge, bottom the least y.
  LabelRect GetSelectionBounds(const std::vector<int32_t>* indices = nullptr) const;
  // The group's box becomes its children's (nested groups first); offsets and relative geometry stored anew.
  void RecomputeGroupBounds(CLabelObject& group);
  bool CanResizeGroup(const CLabelObject* object) const;
  // The selected indices by left edge (vertical: by top edge, highest first); ties keep selection order.
  std::vector<int32_t> SortSelection(bool vertical) const;
  // 5 after a nudge, 10 after a keyboard resize: a run of either is one undo step.
  int32_t m_lastKeyboardEdit = 0;

  // Not stored: whether the view shows its print preview.
  int32_t m_printPreview = 0;
  // File > Print Preview and its end (label_view_preview.cpp). A preview that cannot be shown says so and leaves
  // the view as it was; the end runs the job's end handler (counters stay) and shows the rulers again.
  void OnFilePrintPreview();
  void OnEndPrintPreview();
  PrintPreviewState* Preview() const { return m_preview.get(); }

  // Run-time state of the editing tools that the screen shows.
  int32_t m_mouseState = 0;
  LabelPoint m_dragStart, m_dragEnd;
  // The client pixel of the last press, and whether the pointer left it before the release: a click that did not
  // move the pointer is no drag, and moves, resizes and snaps nothing.
  int m_pressX = 0, m_pressY = 0;
  bool m_pointerMovedSincePress = false;
  ScreenOverlay::Drag m_dragFeedback = ScreenOverlay::Drag::None;
  // Selection handles and printer-native markers, drawn over the objects.
  std::function<void(Graphics&)> m_drawMarks;
  // Native resolution of the printer class that barcodes copy on the screen.
  int32_t m_nativeDpi = 0;
  // The dots per inch the designer's print judges barcodes against (JudgedDpi of the current printer's device,
  // read with its fonts): a barcode that print would refuse shows crossed out, and its Data page tells why.
  int32_t m_printerDpi = JudgedDpi(nullptr);
  // The printer-native flag: the view's printer is of the program's own family (texts in resident fonts then
  // size to the printer's listed sizes). One flag with the job's: printing and design read the same.
  int32_t& m_nativeDesign = m_job.printerNative;

  // Label stock choice and the view's small commands (label_view_stock.cpp). SelectLabelStock: 0 when a stock
  // was chosen and applied, 1 when the picker was cancelled (nothing changes then).
  int32_t SelectLabelStock();
  void OnSelectCanvas();
  void OnManageUserDatabase();
  // Posts message to the view itself; it arrives at OnViewMessage after the current event.
  void PostViewMessage(uint32_t message);
  void OnViewMessage(uint32_t message);
  static constexpr uint32_t kReapplyPrinterMessage = 0x422;
  // 1 when the stock is a single label (one column, one row).
  int32_t m_singleLabel = 0;
  // Set when a thermal stock brought its printer; the printer-font loading reads and clears it.
  int32_t m_stockPrinter = 0;

  // Properties (object_properties*.cpp): the sheet or dialog of the object's kind; Cancel restores the object.
  void ShowObjectProperties(CLabelObject* object);
  // The image sheet of Properties and of a new image; its pages edit the object itself.
  CObjectSheet DescribeImageSheet(CLabelObject& object, int32_t promptNumber, int32_t hideDataSource);
  // While a barcode sheet runs: the copy its pages edit and the object on the label that Apply writes into.
  std::unique_ptr<CLabelObject> m_workingCopy;
  CLabelObject* m_editedObject = nullptr;
  // Properties runs that kept their snapshot: the group dialog's way to tell whether a member changed.
  int32_t m_propertiesKept = 0;
  bool m_modifiedBeforeMouseEdit = true;  // the flag at the press of a mouse edit (true: none begun)

  // File > Export As (label_view_export.cpp): the export dialog, then BeginExport, which prepares the data
  // sources and starts the run; each later paint writes one image.
  void OnFileExportAs();
  void BeginExport();
  // The image export that paints run, one label each.
  ImageExport m_export;
  int32_t m_dataSourcesAttached = 0;

  bool m_created = false;
  int32_t m_oldWindows = 0;
  int32_t m_windows98 = 0;
  Pen m_outlinePen{Color(0x40, 0x40, 0x40), 3.0f};
  Pen m_dottedPen{Color::Black(), 1.0f};

  // The printer driver's answer to the last query, and what the view draws from it.
  DriverCapabilities m_driverCaps;
  int32_t m_nativeAvailable = 0;
  int32_t m_graphicsAvailable = 0;
  int32_t m_driverLevel = 0;

 private:
  ViewGeometryInput GeometryInput() const;
  void DrawLabelShape(Graphics& graphics, const CLabelStockTemplate& stock);
  void ExportPaint();
  void RegisterUndoCommands();
  void RegisterEditCommands();
  void RegisterArrangeCommands();
  ObjectClipboard* Clipboard() const;
  void PasteWithOffset(int32_t dx, int32_t dy);
  // Where pasted and dropped objects come to rest (object_landing.cpp). ShiftOntoLabel: the shift that brings the
  // box onto the label (none when it lies on it); KeepOnLabel moves the objects so, as one. Here and below what
  // comes to rest on the label is each object's box widened by the ink the label's edges judge outside it (a
  // symbol's digits beside its bars), where that fits the label; else the boxes.
  LabelPoint ShiftOntoLabel(const LabelRect& box) const;
  void KeepOnLabel(const std::vector<int32_t>& indices);
  // Every road that turns an object (the Rotation pages, the rotation bar) turns it here: `turn` carries out the
  // angle the road asked for, and an object whose angle changed then stands about the middle of the box it had
  // before, as a vertical text of the Tool Box stands, moved whole onto the label where it fits on it (else to
  // its top left corner). A symbol whose drawing carries out its angle is drawn first, off the screen.
  void TurnInPlace(CLabelObject& object, const std::function<void()>& turn);
  // Each object whole on the label: the set as one where it fits, its spacing shrunk on an axis where it does
  // not; an object larger than the label at the label's top left corner. True when one is larger than the label.
  bool LandOnLabel(const std::vector<int32_t>& indices);
  // Steps the objects aside while one of them lies exactly over an object of the same kind and size.
  void UnstackFromOthers(const std::vector<int32_t>& indices);
  // The status bar's note of LandOnLabel's true.
  void TellLargerThanLabel();
  // The status bar's note that objects stick out of the label (after a change of its size); true when one does.
  bool TellObjectsOffLabel();
  // Takes a note of the two above off the status bar: the next edit or undo makes it stale.
  void ClearLandingNote();
  // The object's extent as its first screen drawing settles it (a barcode's symbol, a fitted height).
  void SettleDrawnSize(int32_t index);
  void SettleDrawnSize(CLabelObject& object);
  void AfterListChange(int32_t mouseState);
  void RegisterPropertiesCommands();
  void RegisterToolCommands();
  void RegisterInsertImageCommands();
  void AddNewImageObject(std::unique_ptr<CLabelObject> object);
  // Appends a just-made object as the sole selection and goes back to the select tool.
  void AddCreatedObject(std::unique_ptr<CLabelObject> object);
  void RegisterCreationCommands();
  void RegisterPromptCommands();
  void RegisterNativeViewCommands();
  void RegisterNativePrintCommands();
  void RegisterStockCommands();
  void RegisterPrintSetupCommands();
  void RegisterExportCommands();
  void RegisterPreviewCommands();
  void OnPrintSetupDialog();
  void OnSelectPrinterByIndex();
  std::unique_ptr<CLabelObject> CreateRowObject(const ToolboxItemRow& row, LabelPoint point, CDatabaseLink* link,
                                                int32_t field);
  void ApplyPrinterFontsItem(CLabelObject& object);
  void CreateToolObject();
  void PickColour(int32_t x, int32_t y, bool background);
  void DrawSelectionMarks(Graphics& graphics);
  void SetCursor(int32_t cursor);
  void EndDragSettle(int32_t dragResult);
  void KeepDroppedOnLabel(const std::vector<int32_t>& indices, int x, int y);

  // Where the last turn of an object put it, and the middle it was turned about (doubled, so that it is whole):
  // while the object stays there, its next turn is about that middle again, so that a turn that had to move it
  // onto the label is undone by turning it back.
  struct TurnPlace {
    std::array<int32_t, 5> box{};
    int64_t middleX2 = 0, middleDown2 = 0;
  };
  std::map<const CLabelObject*, TurnPlace> m_turnPlaces;

  DesignViewEnvironment* m_environment = nullptr;
  bool m_landingNoteShown = false;  // the status bar shows a note of TellLargerThanLabel or TellObjectsOffLabel
  std::unique_ptr<PrintPreviewState> m_preview;
  int32_t m_clientWidth = 0, m_clientHeight = 0;
  int32_t m_dpiX = 96, m_dpiY = 96;
  int32_t m_scrollX = 0, m_scrollY = 0;
  ViewGeometry m_geometry;
  std::vector<ZoomStep> m_zoomSteps;
  // Built by the first screen paint after a layout change.
  std::unique_ptr<Region> m_labelClipRegion;
  // What the paint draws under the objects (desk, label, background, grid), as the last paint drew it, and
  // everything that drawing read: a paint that would read the same copies the pixels instead.
  struct UnderlayKey {
    int32_t width = 0, height = 0, originX = 0, originY = 0;
    double dpiX = 0, dpiY = 0;
    Matrix viewToPixels, labelToPixels;
    LabelRect labelRect, rectsLabel;
    CLabelStockTemplate stock;
    const Region* clip = nullptr;
    uint64_t clipGeneration = 0;
    Color outlineColor;
    float outlineWidth = 0;
    DashStyle outlineDash = DashStyle::Solid;
    int32_t displayGrid = 0;
    double gridStep = 0;
    uint32_t gridColor = 0;
    bool Same(const UnderlayKey& other) const;
  };
  std::unique_ptr<Bitmap> m_underlay;
  UnderlayKey m_underlayKey;
  uint64_t m_labelClipGeneration = 0;  // counts the times the label's clip region was dropped
  UnderlayKey UnderlayKeyOf(const Bitmap& target, int32_t originX, int32_t originY, const CLabelStockTemplate& stock);
  void DrawUnderlay(Graphics& graphics, const CLabelStockTemplate& stock, const Matrix& viewToDevice,
                    const Matrix& labelToDevice);
  void DropLabelClipRegion();
  UndoHistory m_undo;
  // Cleared when the view goes: a command that closed it leaves nothing of it to look at.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  // The last paint's back buffer and its client position, for the colour pick tool.
  std::unique_ptr<Bitmap> m_lastPaint;
  int32_t m_lastPaintX = 0, m_lastPaintY = 0;
  // Each object's drawing of the last paint, painted again while neither it nor the view changes.
  ScreenDrawings m_screenDrawings;
};

}  // namespace zt
