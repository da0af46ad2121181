/*
 * Exercises the group dialog's logic against a real design view, without showing a window. Scoped
 * runners stand in for the modal sheets and note which one the view opened. The tests compare that
 * note, the rows from Items and the member-edited flag with what each kind of object should give.
 */
#include "view/group_properties_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/label_doc.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/object_sheet.h"
#include "view/design_view_testing.h"
#include "view/fim_dialog.h"
#include "view/label_view.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// The group owns the new member. The returned pointer stays good when more members are added,
// because the list holds pointers and growing it does not move the objects.
CLabelObject* AddMember(CLabelObject& group, int32_t kind) {
  group.children.push_back(std::make_unique<CLabelObject>());
  CLabelObject* member = group.children.back().get();
  member->kind = kind;
  member->left = 1000, member->top = -1000, member->width = 1000, member->height = -500;
  return member;
}

TEST(GroupPropertiesDialog, ADoubleClickOpensTheMembersOwnSheetWhateverItsKind) {
  struct Case {
    const char* name;
    int32_t kind;
    bool nested;
    // What opens: a sheet's caption, "FIM" for the mark's dialog, "" for nothing.
    const char* opens;
    // 0 only for the nested group, since EditMember returns before it reaches the view or the
    // flag.
    int32_t edited;
  };
  const Case cases[] = {
      {"rectangle", kindRectangle, false, "Rectangle Properties", 1},
      {"RFID listed as Object", kindRfid, true, "RFID Properties", 1},
      {"facing mark listed as Object", kindFim, true, "FIM", 1},
      {"nested group", kindGroup, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignViewFixture f;
    LabelState& label = f.view.State();
    label.objects.push_back(std::make_unique<CLabelObject>());
    CLabelObject& group = *label.objects.back();
    group.kind = kindGroup;
    // A sibling ahead of the tested member, so that picking the first child instead of the right
    // one would show.
    AddMember(group, kindLine);
    CLabelObject* parent = &group;
    if (c.nested) parent = AddMember(group, kindGroup);
    CLabelObject* member = AddMember(*parent, c.kind);

    std::vector<std::string> opened;
    CScopedDialogRunner<CObjectSheet> sheets([&](CObjectSheet& sheet) {
      opened.push_back(sheet.Caption());
      // Cancelling shows that the flag does not depend on the sheet's result.
      sheet.Cancel();
      return false;
    });
    CScopedDialogRunner<FIMDialog> fim([&](FIMDialog&) {
      opened.push_back("FIM");
      return false;
    });
    CGroupPropDlg dialog;
    dialog.SetObject(&group, &f.view);
    const std::vector<CGroupPropDlg::Item> items = dialog.Items();
    // The member was added last at the deepest level, so in depth-first order it is the last row:
    // depth 1 directly in the group, 2 inside the nested one.
    ASSERT_EQ(items.back().object, member);
    EXPECT_EQ(items.back().depth, c.nested ? 2 : 1);
    dialog.EditMember(member);
    EXPECT_EQ(opened, c.opens[0] ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
    // Set even though the member's sheet was cancelled.
    EXPECT_EQ(dialog.MemberEdited(), c.edited);
  }
}

// Items and EditMember have to cope with a dialog that was never given a group as well as with one
// given null.
TEST(GroupPropertiesDialog, NoGroupListsNothing) {
  CGroupPropDlg dialog;
  EXPECT_TRUE(dialog.Items().empty());
  dialog.SetObject(nullptr, nullptr);
  EXPECT_TRUE(dialog.Items().empty());
  dialog.EditMember(nullptr);
  EXPECT_EQ(dialog.MemberEdited(), 0);
}

TEST(GroupPropertiesDialog, ItemNamesFollowTheObjectKind) {
  struct Case {
    int32_t kind;
    const char* text;
  };
  // The RFID and facing mark kinds have no name of their own and fall to the default text.
  const Case cases[] = {{kindRectangle, "Rectangle"}, {kindEllipse, "Ellipse"}, {kindLine, "Line"},
                        {kindBarcode, "Barcode"},     {kindImage, "Image"},     {kindText, "Text"},
                        {kindGroup, "Group"},         {kindRfid, "Object"},     {kindFim, "Object"}};
  for (const Case& c : cases) EXPECT_EQ(GroupItemText(c.kind), c.text) << c.kind;
}

}  // namespace
}  // namespace zt
