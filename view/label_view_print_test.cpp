/*
 * Checks the view as the link between a document's label and its print job. One test reads
 * variables and copy counts through the services interface; the other prints a small counter job
 * to a PDF device and looks at what it leaves in the document.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/label_doc.h"
#include "model/label_object.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_dc.h"
#include "print/print_job.h"
#include "view/label_view.h"

namespace zt {
namespace {

struct DocWithView {
  DocWithView() { doc.AddView(&view); }
  ~DocWithView() { doc.RemoveView(&view); }
  CLabelDoc doc;
  CLabelView view;
};

TEST(LabelViewPrinting, TheViewAnswersItsObjectsFromTheJobOfItsDocumentsLabel) {
  DocWithView d;
  LabelViewServices& services = d.view;
  services.SetVariable("Price", "1.99");
  EXPECT_EQ(services.GetVariable("Price"), "1.99");
  // Variable names are case-sensitive, and an unknown name gives an empty string.
  EXPECT_EQ(services.GetVariable("price"), "");
  d.view.State().printOptions.repeatCount = 4;
  EXPECT_EQ(services.IdenticalCopies(), 4);
  EXPECT_EQ(&d.view.JobLabel(), &d.doc.m_state);
}

TEST(LabelViewPrinting, APrintJobOfTheViewCarriesItsCountersOnAndMarksTheDocument) {
  DocWithView d;
  LabelState& label = d.view.State();
  // One label to a page, so four labels must give four pages.
  label.stock.NumberOfColumns = 1, label.stock.NumberOfRows = 1;
  label.stock.ShapeWidth = 2.0f, label.stock.ShapeHeight = 1.0f;
  auto counter = std::make_unique<CLabelObject>();
  counter->kind = kindText;
  counter->left = 100, counter->top = -100, counter->width = 2000, counter->height = -400;
  counter->dataSource = sourceCounter;
  counter->continueNumbering = 1;
  // Taken before the move, as the label owns the object afterwards.
  CLabelObject* object = counter.get();
  label.objects.push_back(std::move(counter));
  label.printOptions.numberOfLabels = 4;
  // Cleared so that only the print job can account for the modified mark below.
  d.doc.SetModifiedFlag(false);
  PrinterDC dc(PrinterDC::Kind::Pdf, 2.0, 1.0);
  CPrintInfo info;
  EXPECT_EQ(PrintLabelPages(d.view, dc, info, "Labels", ""), 4);
  EXPECT_EQ(dc.PagesWritten(), 4);
  EXPECT_EQ(object->counterStartText, "5");
  EXPECT_TRUE(d.doc.IsModified());
}

}  // namespace
}  // namespace zt
