/*
 * Feeds the dialog from a small label in memory and checks the listed names, the selection and the
 * chosen name. ObjectList takes the view's place: it owns the objects and asks them in order for
 * their names, passing along the object to leave out. The last test puts a runner in the window's
 * place, so that DoModal works without a display.
 */
#include "model/insert_variables_dlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/field_name_source.h"
#include "model/label_object.h"
#include "platform/framework/dialog_runner.h"

namespace zt {
namespace {

// The label's top-level objects, walked as the view walks them.
class ObjectList : public FieldNameSource {
 public:
  CLabelObject* Add(const std::string& name, std::vector<std::unique_ptr<CLabelObject>>* into = nullptr) {
    auto o = std::make_unique<CLabelObject>();
    o->kind = kindText;
    o->fieldName = name;
    // Taken before the move, which leaves o empty. The pointer stays valid when the vector grows,
    // because only the unique_ptr moves and not the object.
    CLabelObject* made = o.get();
    (into ? *into : objects).push_back(std::move(o));
    return made;
  }
  int32_t GetFieldNames(const CLabelObject* except, std::vector<std::string>* names) const override {
    if (!names) return 1;
    for (const auto& o : objects) o->CollectFieldNames(names, except);
    return 0;
  }
  std::vector<std::unique_ptr<CLabelObject>> objects;
};

TEST(InsertVariablesDlg, ListsTheOtherObjectsNames) {
  struct Case {
    const char* name;
    std::vector<std::string> fieldNames;  // "" = unnamed object
    int editedIndex;                      // -1: no edited object
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"only the edited object is named", {"Amount", "", ""}, 0, {}},
      {"no objects", {}, -1, {}},
      {"edited object left out, order kept", {"Code", "Amount", "", "Price"}, 1, {"Code", "Price"}},
      {"no edited object lists all", {"A", "B"}, -1, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectList label;
    std::vector<CLabelObject*> made;
    for (const std::string& n : c.fieldNames) made.push_back(label.Add(n));
    CInsertVariablesDlg dlg;
    // An index of -1 becomes a null edited object, so no name is left out.
    EXPECT_EQ(dlg.SetSource(c.editedIndex >= 0 ? made[size_t(c.editedIndex)] : nullptr, &label), 0);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.m_header, "AvailableFields");
    EXPECT_EQ(dlg.m_names, c.listed);
    EXPECT_EQ(dlg.m_insertEnabled, !c.listed.empty());
    EXPECT_EQ(dlg.m_selectedRow, c.listed.empty() ? -1 : 0);
    EXPECT_TRUE(dlg.OnOK());
    // OnInitDialog preselects row 0, so OK with an untouched selection gives the first name, or
    // nothing for an empty list.
    EXPECT_EQ(dlg.m_chosenName, c.listed.empty() ? "" : c.listed.front());
  }
}

TEST(InsertVariablesDlg, WalksGroupsAndTrimsTheChosenName) {
  ObjectList label;
  CLabelObject* group = label.Add("");
  group->kind = kindGroup;
  // Goes into the group's children and not the label's own list, so the name appears only if the
  // walk enters groups.
  label.Add(" Inner ", &group->children);
  label.Add("Outer");
  CInsertVariablesDlg dlg;
  dlg.SetSource(nullptr, &label);
  dlg.OnInitDialog();
  // The rows keep the spaces as typed; trimming happens in OnOK.
  ASSERT_EQ(dlg.m_names, (std::vector<std::string>{" Inner ", "Outer"}));
  dlg.OnOK();
  EXPECT_EQ(dlg.m_chosenName, "Inner");
  EXPECT_EQ(FieldVariableReference(dlg.m_chosenName), " [[Inner]] ");

  dlg.m_selectedRow = 1;
  dlg.OnOK();
  EXPECT_EQ(dlg.m_chosenName, "Outer");
  // The previous OK left "Outer" behind, which this one has to clear.
  dlg.m_selectedRow = -1;
  dlg.OnOK();
  EXPECT_EQ(dlg.m_chosenName, "");
}

TEST(InsertVariablesDlg, WithoutAWindowItIsCancelled) {
  ObjectList label;
  label.Add("Name");
  CInsertVariablesDlg dlg;
  dlg.SetSource(nullptr, &label);
  {
    // The inner scope removes this empty runner before the next one is set up.
    CScopedDialogRunner<CInsertVariablesDlg> none(nullptr);
    EXPECT_FALSE(dlg.DoModal());
  }
  // Does the window's work, filling the list and then accepting; its return value becomes
  // DoModal's answer.
  CScopedDialogRunner<CInsertVariablesDlg> pick([](CInsertVariablesDlg& d) {
    d.OnInitDialog();
    return d.OnOK();
  });
  EXPECT_TRUE(dlg.DoModal());
  EXPECT_EQ(dlg.m_chosenName, "Name");
}

}  // namespace
}  // namespace zt
