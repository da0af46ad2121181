/*
 * Exercises how label objects get their value for a printed label and what they leave for other
 * objects to read. A small print loop owns a fake view and the objects; a test adds objects, sets
 * their fields, attaches them to the view and then evaluates one label or a run of labels. Two
 * results are compared: the object's own evaluated text, and the entry under its field name in the
 * view's variables, which linked fields and database queries read. The variables are shared by the
 * objects of a job and start empty for each label, so a value found there was published during
 * that label.
 */
#include "render/variables/label_evaluation.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "model/fake_label_view_services_testing.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "render/variables/text_functions.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kTemplate = "{\\rtf1 <TextObject>\\par}";

// Fills both templates, so the expected text shows which one the object's text form chose: a
// rich-text object gives "{\rtf1 value\par}", while a circular or rotated one gives the bare
// value.
std::unique_ptr<CLabelObject> Object(int32_t kind, int32_t source, const std::string& fieldName = {}) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->dataSource = source;
  o->fieldName = fieldName;
  o->textTemplate = kTemplate;
  o->plainText = "<TextObject>";
  return o;
}

// The print loop of one job: per label the variables are cleared and every object is evaluated in passes 0, 1
// and 2, with the copy group that the loop computes from the identical copies.
class Job {
 public:
  explicit Job(int32_t copies = 1) { view.copies = copies; }
  // The returned reference stays valid while more objects are added, because the vector holds
  // pointers and its growth moves only those. Tests rely on this to set up one object after adding
  // the next.
  CLabelObject& Add(std::unique_ptr<CLabelObject> object) {
    objects.push_back(std::move(object));
    return *objects.back();
  }
  // Call this after the last Add and before Evaluate: it attaches just the objects present at that
  // moment. They are given the address of this job's view, so the job must stay where it is.
  void Attach() {
    for (auto& o : objects) o->AttachDataSource(&view);
  }
  void Evaluate(int32_t label) {
    const int32_t copies = view.copies;
    // Rounds up, so that identical copies share a group number: with 3 copies, labels 1 to 3 give
    // group 1 and label 4 gives (4 + 2) / 3 = 2. With one copy the group is the label number.
    const int32_t group = copies > 1 ? (label + copies - 1) / copies : label;
    view.variables.clear();
    // The passes form the outer loop, so the whole list finishes pass 0 before any object starts
    // pass 1. That lets an object read a value published by one that stands later in the list.
    for (int32_t pass : {0, 1, 2})
      for (auto& o : objects) o->EvaluateForLabel(group, label, pass);
  }
  // The current value of `object` on labels 1 to `labels`.
  Texts Values(const CLabelObject& object, int32_t labels) {
    Texts out;
    // Starts at label 1 and runs without gaps. After the call the view holds the variables of the
    // last label only, which is why tests compare a variable with the last expected value.
    for (int32_t n = 1; n <= labels; ++n) {
      Evaluate(n);
      out.push_back(object.GetEvaluatedText());
    }
    return out;
  }

  // Declared before the objects, so it is destroyed after them, and an object that still points to
  // the view never outlives it.
  FakeLabelViewServices view;
  std::vector<std::unique_ptr<CLabelObject>> objects;
};

// The counter advances with the copy group, not with the label. Counting down by 2 from 10 gives
// 10, 8, 6, and with 2 copies each of these values prints twice. Past 99999 the next value is
// 00001, not 00000.
TEST(LabelEvaluation, CountersStepPerCopyGroupAndWrap) {
  struct Case {
    const char* name;
    int32_t copies;
    std::string start;
    int32_t step;
    int32_t down;
    Texts expected;
  } cases[] = {
      {"three copies", 3, "1", 1, 0, {"00001", "00001", "00001", "00002", "00002", "00002", "00003"}},
      {"down by 2", 1, "10", 2, 1, {"00010", "00008", "00006"}},
      {"down by 2, copies 2", 2, "10", 2, 1, {"00010", "00010", "00008", "00008"}},
      {"wraps at the maximum", 1, "99999", 1, 0, {"99999", "00001", "00002"}},
  };
  for (const auto& c : cases) {
    Job job(c.copies);
    auto& counter = job.Add(Object(kindBarcode, sourceCounter, "Serial"));
    counter.counterStartText = c.start, counter.counterStep = c.step, counter.countDown = c.down;
    job.Attach();
    EXPECT_EQ(job.Values(counter, static_cast<int32_t>(c.expected.size())), c.expected) << c.name;
    EXPECT_EQ(job.view.GetVariable("Serial"), c.expected.back()) << c.name;
  }
}

TEST(LabelEvaluation, CounterOfDatabaseQuantitiesCountsPerLabel) {
  // Quantities 2 and 3 of two records: the loop passes label numbers 1 to 5 as copy groups.
  Job job;
  job.view.recordGrouping = 1;
  // The boundaries are running totals: 0, then 2 labels of the first record, then 2 + 3 = 5. The
  // job keeps one copy, so group and label number agree and the counter moves on with each label.
  job.view.recordGroupBoundaries = {0, 2, 5};
  auto& counter = job.Add(Object(kindBarcode, sourceCounter));
  job.Attach();
  EXPECT_EQ(job.Values(counter, 5), (Texts{"00001", "00002", "00003", "00004", "00005"}));
  // After label 5 the counter already holds the number of the label to come.
  EXPECT_EQ(counter.nextLabelNumber, 6);
}

// Needs neither a view nor an evaluation, since the text depends only on the counter's fields and
// the group. Group 2 gives 7 + 3 = 10, padded with blanks to width 4.
TEST(LabelEvaluation, CounterTextIsThePaddedCounterValue) {
  CLabelObject o;
  o.counterStartText = "7", o.counterStep = 3, o.counterWidth = 4, o.padMode = padSpaces;
  for (int32_t group : {1, 2, 10}) EXPECT_EQ(o.GetCounterText(group), o.PadCounterText(o.GetCounterValueText(group)));
  EXPECT_EQ(o.GetCounterText(2), "  10");
}

TEST(LabelEvaluation, RichTextTemplates) {
  Job job;
  auto& counter = job.Add(Object(kindText, sourceCounter, "C"));
  counter.prefix = "No. ";
  auto& fixed = job.Add(Object(kindText, sourceCounter, "D"));
  // Without a placeholder the template prints unchanged, yet the counter value is still published
  // under "D". What an object prints and what it publishes can therefore differ.
  fixed.textTemplate = "{\\rtf1 fixed\\par}";
  auto& circular = job.Add(Object(kindText, sourceCounter));
  // Fit mode 2 makes the form circular, so the value goes into plainText, here between the
  // brackets, and textTemplate is not used.
  circular.textFitMode = 2, circular.plainText = "[<TextObject>]";
  job.Attach();
  job.Evaluate(2);
  EXPECT_EQ(counter.GetEvaluatedText(), "{\\rtf1 No. 00002\\par}");
  EXPECT_EQ(job.view.GetVariable("C"), "No. 00002");
  EXPECT_EQ(fixed.GetEvaluatedText(), "{\\rtf1 fixed\\par}");
  EXPECT_EQ(job.view.GetVariable("D"), "00002");
  EXPECT_EQ(circular.GetEvaluatedText(), "[00002]");
}

// The search is case-sensitive and stops at the first match; the text after it is copied as it
// stands. A template without a match, the empty one included, comes back unchanged.
TEST(LabelEvaluation, FillRtfTemplateReplacesTheFirstPlaceholderOnly) {
  EXPECT_EQ(CLabelObject::FillRtfTemplate("x", "a<TextObject>b<TextObject>"), "axb<TextObject>");
  EXPECT_EQ(CLabelObject::FillRtfTemplate("x", "a<textobject>b"), "a<textobject>b");
  EXPECT_EQ(CLabelObject::FillRtfTemplate("x", ""), "");
}

// Five objects read the same answer and differ only in form. The published value keeps its bare
// braces even for the rich-text object, because escaping belongs to the printed text and a reader
// of the variable does its own.
TEST(LabelEvaluation, PromptAnswersAreEscapedOnlyInRichText) {
  Job job;
  job.view.promptAnswers = {{{"Lot", "{a}"}}};
  auto& rich = job.Add(Object(kindText, sourcePrompt, "R"));
  auto& circular = job.Add(Object(kindText, sourcePrompt, "Circ"));
  circular.textFitMode = 2;
  auto& rotated = job.Add(Object(kindText, sourcePrompt));
  rotated.rotation = 90;
  auto& unicode = job.Add(Object(kindText, sourcePrompt));
  // Still takes the rich-text template, but unicodeValues turns the escaping off, so the braces
  // reach the result bare.
  unicode.unicodeValues = 1;
  auto& international = job.Add(Object(kindText, sourcePrompt));
  // These two fields together select international text, which prints from plainText; the result
  // therefore has no RTF wrapper and no escapes.
  international.textKindOption = 1, international.encoding = 3;
  for (auto& o : job.objects) o->promptName = "Lot";
  job.Attach();
  job.Evaluate(1);
  EXPECT_EQ(rich.GetEvaluatedText(), "{\\rtf1 \\{a\\}\\par}");
  EXPECT_EQ(circular.GetEvaluatedText(), "{a}");
  EXPECT_EQ(rotated.GetEvaluatedText(), "{a}");
  EXPECT_EQ(unicode.GetEvaluatedText(), "{\\rtf1 {a}\\par}");
  EXPECT_EQ(international.GetEvaluatedText(), "{a}");
  EXPECT_EQ(job.view.GetVariable("R"), "{a}");
  EXPECT_EQ(job.view.GetVariable("Circ"), "{a}");
}

TEST(LabelEvaluation, EveryValueInARichTextTemplateIsEscaped) {
  Job job;
  job.view.promptAnswers = {{{"P", "a\\b"}}};
  auto& pick = job.Add(Object(kindText, sourcePickList, "Pick"));
  pick.fieldList = {"{x}"};
  auto& counter = job.Add(Object(kindText, sourceCounter));
  counter.prefix = "{\\b ";  // raw RTF typed into a prefix prints as typed
  counter.suffix = "}";
  auto& linked = job.Add(Object(kindText, sourceLinkedField));
  linked.fieldList = {"Pick"};
  // The linked field reads the bare "{x}", puts the backslash before it and escapes the joined
  // text once. An already escaped variable would have its backslashes doubled here.
  linked.linkPrefix = "\\";
  job.Attach();
  job.Evaluate(1);
  EXPECT_EQ(pick.GetEvaluatedText(), "{\\rtf1 \\{x\\}\\par}");
  EXPECT_EQ(job.view.GetVariable("Pick"), "{x}");
  EXPECT_EQ(counter.GetEvaluatedText(), "{\\rtf1 \\{\\\\b 00001\\}\\par}");
  EXPECT_EQ(linked.GetEvaluatedText(), "{\\rtf1 \\\\\\{x\\}\\par}");
}

// Calls the escaping directly, without a view or a template. Only a text object in rich form with
// unicodeValues at 0 is changed; every other combination, like an empty value, must come back
// exactly as it went in.
TEST(LabelEvaluation, EscapeOnlyForRichTextWithoutUnicodeValues) {
  struct Case {
    int32_t kind, fitMode, rotation, unicode;
    std::string value, expected;
  } cases[] = {
      {kindText, 1, 0, 0, "a\\{b}", "a\\\\\\{b\\}"},
      {kindText, 0, 0, 0, "{}", "\\{\\}"},
      {kindText, 3, 45, 0, "{}", "\\{\\}"},  // a bordered layout is rich text at any angle
      {kindText, 1, 0, 1, "{}", "{}"},
      {kindText, 2, 0, 0, "{}", "{}"},
      {kindText, 0, 90, 0, "{}", "{}"},
      {kindBarcode, 1, 0, 0, "{}", "{}"},
      {kindText, 1, 0, 0, "", ""},
      // a line end is the rich text's line break, CR LF as one; plain forms keep theirs
      {kindText, 1, 0, 0, "Let us\r\nselect\nall\rnow", "Let us \\par select \\par all \\par now"},
      {kindText, 2, 0, 0, "Let us\r\nselect", "Let us\r\nselect"},
  };
  for (const auto& c : cases) {
    CLabelObject o;
    o.kind = c.kind, o.textFitMode = c.fitMode, o.rotation = c.rotation, o.unicodeValues = c.unicode;
    std::string v = c.value;
    o.EscapeRtfText(v);
    EXPECT_EQ(v, c.expected) << c.kind << " " << c.fitMode << " " << c.rotation << " " << c.unicode;
  }
}

// The same "\r\n" separator takes the line break of the linked object's own form, and a barcode
// keeps it as typed. In rich text the break must arrive as the control word \par with a single
// backslash, so it must not be escaped like a value.
TEST(LabelEvaluation, LinkedFieldLineBreaksFollowTheTextForm) {
  struct Case {
    const char* name;
    int32_t kind, fitMode, rotation;
    std::string expected;
  } cases[] = {
      {"rich text", kindText, 1, 0, "{\\rtf1 1 \\par 2\\par}"},
      {"circular", kindText, 2, 0, "1\r2"},
      {"rotated", kindText, 0, 90, "1\n2"},
      {"barcode", kindBarcode, 1, 0, "1\r\n2"},
  };
  for (const auto& c : cases) {
    Job job;
    job.view.promptAnswers = {{{"A", "1"}, {"B", "2"}}};
    job.Add(Object(kindText, sourcePrompt, "A")).promptName = "A";
    job.Add(Object(kindText, sourcePrompt, "B")).promptName = "B";
    auto& linked = job.Add(Object(c.kind, sourceLinkedField, "L"));
    linked.textFitMode = c.fitMode, linked.rotation = c.rotation;
    linked.fieldList = {"A", "B"};
    linked.separator = "\r\n";
    job.Attach();
    job.Evaluate(1);
    EXPECT_EQ(linked.GetEvaluatedText(), c.expected) << c.name;
    EXPECT_EQ(job.view.GetVariable("L"), "") << c.name << ": linked values are not published";
  }
}

// The function lists run parallel to fieldList. An entry lacking a code or a count is joined
// unchanged: with two codes but one count, "ab" stays lower case. A missing start counts as 0, so
// Mid on "ab" gives "b" from start 1 and then "a". Unknown names add empty text but keep their
// separators, whereas an empty field list yields nothing, not even prefix and suffix.
TEST(LabelEvaluation, LinkedFieldFunctionsAndUnknownNames) {
  struct Case {
    const char* name;
    Texts fields;
    std::vector<int32_t> codes, counts;
    Texts pads;
    std::vector<int32_t> starts;
    std::string separator;
    std::string expected;
  } cases[] = {
      {"Leftpad and upper case",
       {"N", "S"},
       {functionLeftpad, functionMakeUpperCase},
       {5, 0},
       {"0", "x"},
       {},
       " ",
       "[00042 AB]"},
      {"short function list", {"N", "S"}, {functionLeftpad}, {5}, {"0"}, {}, "-", "[00042-ab]"},
      {"function lists of unequal length",
       {"N", "S"},
       {functionLeftpad, functionMakeUpperCase},
       {5},
       {"0", "x"},
       {},
       "-",
       "[00042-ab]"},
      {"start positions", {"S", "S"}, {functionMid, functionMid}, {1, 1}, {"x", "x"}, {1}, "", "[ba]"},
      {"unknown names", {"X", "Y", "Z"}, {}, {}, {}, {}, ", ", "[, , ]"},
      {"no entries", {}, {}, {}, {}, {}, ", ", ""},
  };
  for (const auto& c : cases) {
    Job job;
    // The answers use lower-case names and the fields upper-case ones, which keeps the two lookups
    // apart: a prompt finds its answer by promptName, and the linked field finds the value by
    // fieldName.
    job.view.promptAnswers = {{{"n", "42"}, {"s", "ab"}}};
    job.Add(Object(kindText, sourcePrompt, "N")).promptName = "n";
    job.Add(Object(kindText, sourcePrompt, "S")).promptName = "s";
    auto& linked = job.Add(Object(kindBarcode, sourceLinkedField));
    linked.fieldList = c.fields, linked.functionCodes = c.codes, linked.functionArgs = c.counts;
    linked.functionTexts = c.pads, linked.textFunctionCodes = c.starts;
    linked.separator = c.separator, linked.linkPrefix = "[", linked.linkSuffix = "]";
    job.Attach();
    job.Evaluate(1);
    EXPECT_EQ(linked.GetEvaluatedText(), c.expected) << c.name;
  }
}

// Behaviour 1 rotates: the entry index is (label - 1) / copies plus the selected index, modulo the
// list size. Starting at B in a list of three, label 3 gives (2 + 1) % 3 = 0, which is A. A
// selection outside the list counts as the first entry, and an empty list gives empty text.
// Behaviour 0 prints the same entry on every label.
TEST(LabelEvaluation, PickLists) {
  struct Case {
    const char* name;
    int32_t behaviour, selected, copies;
    Texts entries, expected;
  } cases[] = {
      {"rotating from B", 1, 1, 1, {"A", "B", "C"}, {"B", "C", "A", "B"}},
      {"rotating with copies 2", 1, 1, 2, {"A", "B", "C"}, {"B", "B", "C", "C", "A", "A"}},
      {"rotating, selection out of range", 1, 7, 1, {"A", "B"}, {"A", "B", "A"}},
      {"rotating, empty list", 1, 0, 1, {}, {"", ""}},
      {"selected, none chosen", 0, -1, 1, {"A", "B"}, {"A", "A", "A"}},
      {"selected B", 0, 1, 1, {"A", "B"}, {"B", "B"}},
      {"selected, empty list", 0, 0, 1, {}, {""}},
  };
  for (const auto& c : cases) {
    Job job(c.copies);
    auto& pick = job.Add(Object(kindBarcode, sourcePickList, "P"));
    pick.tokenOption1 = c.behaviour, pick.tokenOption2 = c.selected, pick.fieldList = c.entries;
    job.Attach();
    EXPECT_EQ(job.Values(pick, static_cast<int32_t>(c.expected.size())), c.expected) << c.name;
    EXPECT_EQ(job.view.GetVariable("P"), c.expected.back()) << c.name;
  }
}

// The answer set is chosen by (label - first label) / copies. With 2 copies, label 3 gives (3 - 1)
// / 2 = 1, the second set. Labels before the first one, labels past the last set and unknown names
// all give "0".
TEST(LabelEvaluation, PromptAnswersPerLabel) {
  struct Case {
    const char* name;
    int32_t copies, firstLabel;
    std::string promptName;
    Texts expected;
  } cases[] = {
      {"one answer a label", 1, 1, "Lot", {"L1", "L2", "0"}},
      {"copies share an answer", 2, 1, "Lot", {"L1", "L1", "L2", "L2", "0"}},
      {"answers begin at label 3", 1, 3, "Lot", {"0", "0", "L1", "L2"}},
      {"no answer for the name", 1, 1, "Other", {"0", "0"}},
      {"names are case-sensitive", 1, 1, "lot", {"0"}},
  };
  for (const auto& c : cases) {
    Job job(c.copies);
    job.view.promptFirstLabel = c.firstLabel;
    // The first set holds "Lot" twice; the lookup stops at the first match, so "second" must not
    // appear.
    job.view.promptAnswers = {{{"X", "x"}, {"Lot", "L1"}, {"Lot", "second"}}, {{"Lot", "L2"}}};
    auto& prompt = job.Add(Object(kindBarcode, sourcePrompt));
    prompt.promptName = c.promptName;
    job.Attach();
    EXPECT_EQ(job.Values(prompt, static_cast<int32_t>(c.expected.size())), c.expected) << c.name;
  }
}

TEST(LabelEvaluation, UserInputAndDates) {
  Job job;
  auto& text = job.Add(Object(kindText, sourceUserInput, "T"));
  // The text has no placeholder and prints as it stands, braces included; user input is taken from
  // plainText and is not escaped.
  text.plainText = "plain {x}";
  auto& barcode = job.Add(Object(kindBarcode, sourceUserInput, "B"));
  barcode.symbology = 20, barcode.data = "12345678";
  job.Add(Object(kindRectangle, sourceUserInput, "S"));
  auto& date = job.Add(Object(kindText, sourceDate, "D"));
  date.prefix = "<", date.suffix = ">";
  auto& unattached = job.Add(Object(kindBarcode, sourceTime, "U"));
  for (auto& o : job.objects)
    if (o.get() != &unattached) o->AttachDataSource(&job.view);
  // Gives the object a view without attaching it. It can then be evaluated, but keeps the text
  // 01/01/2000, which the attached date object must not show.
  unattached.printView = &job.view;
  job.Evaluate(1);
  EXPECT_EQ(text.GetEvaluatedText(), "plain {x}");
  EXPECT_EQ(job.view.GetVariable("T"), "plain {x}");
  EXPECT_EQ(barcode.GetEvaluatedText(), job.view.GetVariable("B"));
  EXPECT_FALSE(barcode.GetEvaluatedText().empty());
  // A shape has no text of its own, yet with a field name it still publishes "0".
  EXPECT_EQ(job.view.GetVariable("S"), "0");
  const std::string published = job.view.GetVariable("D");
  EXPECT_EQ(published.front(), '<');
  EXPECT_NE(published, "<01/01/2000>");
  EXPECT_EQ(date.GetEvaluatedText(), "{\\rtf1 " + published + "\\par}");
  EXPECT_EQ(unattached.GetEvaluatedText(), "01/01/2000");
}

// Covers which values are visible to whom. The linked field combines a prompt and a counter that
// stand after it, and two queries use the counter's and the linked field's names as parameters.
TEST(LabelEvaluation, PassOneSeesPassZeroAndPassTwoNotPassOne) {
  // Declared before the job, so the folder and the database file in it outlive the objects that
  // query the file.
  testing::TempFolder folder;
  const std::string path = folder / "keys.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE t (k TEXT, v TEXT); INSERT INTO t VALUES ('00003', 'by counter'), "
                         "('7/00003', 'by link');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};

  Job job;
  job.view.promptAnswers = {{{"p", "7"}}};
  job.view.promptFirstLabel = 3;
  auto& linked = job.Add(Object(kindBarcode, sourceLinkedField, "Link"));
  linked.fieldList = {"Prompt", "Counter"};
  linked.separator = "/";
  job.Add(Object(kindBarcode, sourcePrompt, "Prompt")).promptName = "p";
  job.Add(Object(kindBarcode, sourceCounter, "Counter"));
  auto query = [&](const std::string& name) -> CLabelObject& {
    auto& o = job.Add(Object(kindBarcode, sourceDatabase));
    o.databaseOption = 1;
    // The string names the Access driver, but the file behind Dbq is the SQLite database created
    // above, and the expected rows come from it.
    o.connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
    o.connection.recordSource = 1;
    o.connection.sqlText = "SELECT v FROM t WHERE k = [[" + name + "]]";
    o.connection.fieldTextInUse = 0;
    o.connection.fieldName = "v";
    return o;
  };
  auto& byCounter = query("Counter");
  auto& byLink = query("Link");
  job.Attach();
  // Label 3 is where both inputs meet: the counter gives 00003, and the answers begin at label 3,
  // so the prompt gives 7 instead of 0.
  job.Evaluate(3);
  // The linked field stands first in the list and still sees the values of the later objects.
  EXPECT_EQ(linked.GetEvaluatedText(), "7/00003");
  EXPECT_EQ(byCounter.GetEvaluatedText(), "by counter");
  // The table does hold a row for 7/00003, so an empty result shows that the query did not see the
  // linked value. No message may appear for it either.
  EXPECT_EQ(byLink.GetEvaluatedText(), "");
  EXPECT_TRUE(messages.shown.empty());
  for (auto& o : job.objects) o->DetachDataSource(1);
}

// A database text's value is published as its plain text for the linked fields that read it; one without a name
// publishes nothing and prints the same.
TEST(LabelEvaluation, ADatabaseTextPublishesItsPlainValueOnlyUnderItsName) {
  testing::TempFolder folder;
  const std::string path = folder / "names.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('{Ann}');", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  CRecordingMessages messages;
  ScopedUserMessages scope{messages};
  for (const std::string name : {"Name", ""}) {
    Job job;
    auto& text = job.Add(Object(kindText, sourceDatabase, name));
    text.textFitMode = 1;
    text.text = "{\\rtf1 Dear [[v]]\\par}";
    text.plainText = "Dear [[v]]";
    text.databaseOption = 1;
    text.connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + path + ";";
    text.connection.recordSource = 1;
    text.connection.sqlText = "SELECT v FROM t";
    auto& linked = job.Add(Object(kindBarcode, sourceLinkedField));
    linked.fieldList = {"Name"};
    job.Attach();
    job.Evaluate(1);
    EXPECT_EQ(text.GetEvaluatedText(), "{\\rtf1 Dear \\{Ann\\}\\par}") << name;
    // Counts the entries because GetVariable gives empty text for an absent name too, and so could
    // not tell a missing variable from an empty one.
    EXPECT_EQ(job.view.variables.count("Name"), name.empty() ? 0u : 1u) << name;
    EXPECT_EQ(job.view.GetVariable("Name"), name.empty() ? "" : "Dear \\{Ann\\}");
    EXPECT_TRUE(messages.shown.empty());
    for (auto& o : job.objects) o->DetachDataSource(1);
  }
}

// The linked child reads the counter child before it, within the same group. Evaluating the group
// also moves the next label number on to 5 for itself and for the counter, while its own name "G"
// receives nothing.
TEST(LabelEvaluation, GroupsEvaluateTheirChildrenInOrder) {
  Job job;
  auto group = Object(kindGroup, sourceUserInput, "G");
  group->children.push_back(Object(kindBarcode, sourceCounter, "C"));
  // Refers to the child itself, not to the pointer in the vector, so it stays valid through the
  // next push_back and the move of the group into the job.
  auto& inner = *group->children.back();
  auto linked = Object(kindBarcode, sourceLinkedField);
  linked->fieldList = {"C"};
  group->children.push_back(std::move(linked));
  auto& link = *group->children.back();
  auto& g = job.Add(std::move(group));
  job.Attach();
  job.Evaluate(4);
  EXPECT_EQ(inner.GetEvaluatedText(), "00004");
  EXPECT_EQ(link.GetEvaluatedText(), "00004");
  EXPECT_EQ(g.nextLabelNumber, 5);
  EXPECT_EQ(inner.nextLabelNumber, 5);
  EXPECT_EQ(job.view.GetVariable("G"), "");
}

// Without a view a counter still computes its value from the group, a prompt falls back to "0" and
// a rotating pick list to empty text. A linked field has nothing to read and keeps its earlier
// text, which is set by hand here to make that visible.
TEST(LabelEvaluation, WithoutAViewNothingIsPublished) {
  auto counter = Object(kindBarcode, sourceCounter, "C");
  auto prompt = Object(kindBarcode, sourcePrompt, "P");
  prompt->promptName = "p";
  auto pick = Object(kindBarcode, sourcePickList, "K");
  pick->fieldList = {"A", "B"}, pick->tokenOption1 = 1;
  auto linked = Object(kindBarcode, sourceLinkedField, "L");
  linked->fieldList = {"C"};
  linked->evalText = "earlier";
  for (int32_t pass : {0, 1, 2})
    for (auto* o : {counter.get(), prompt.get(), pick.get(), linked.get()}) o->EvaluateForLabel(2, 2, pass);
  EXPECT_EQ(counter->GetEvaluatedText(), "00002");
  EXPECT_EQ(prompt->GetEvaluatedText(), "0");
  EXPECT_EQ(pick->GetEvaluatedText(), "");
  EXPECT_EQ(linked->GetEvaluatedText(), "earlier");

  // A view attached afterwards has received nothing from those evaluations.
  FakeLabelViewServices view;
  counter->AttachDataSource(&view);
  EXPECT_TRUE(view.variables.empty());
  // Attaching alone publishes nothing; the next evaluation does, and for a counter pass 0 is
  // enough.
  counter->EvaluateForLabel(2, 2, 0);
  EXPECT_EQ(view.variables, (std::map<std::string, std::string>{{"C", "00002"}}));
}

// The setters silently ignore kinds that keep no value, so the getters return empty text. The
// narrow text is kept by text, barcode, image and RFID objects, the wide text by text objects
// alone.
TEST(LabelEvaluation, WhoKeepsACurrentValue) {
  struct Case {
    int32_t kind;
    bool narrow, wide;
  } cases[] = {{kindText, true, true},   {kindBarcode, true, false},    {kindImage, true, false},
               {kindRfid, true, false},  {kindRectangle, false, false}, {kindLine, false, false},
               {kindGroup, false, false}};
  for (const auto& c : cases) {
    CLabelObject o;
    o.kind = c.kind;
    o.SetEvaluatedText("v");
    o.SetEvaluatedTextW(u"w");
    EXPECT_EQ(o.GetEvaluatedText(), c.narrow ? "v" : "") << c.kind;
    EXPECT_EQ(o.GetEvaluatedTextW(), c.wide ? u"w" : u"") << c.kind;
  }
}

// Fit mode 2 leaves out the RTF wrapper, so the amount can be compared directly. The prompt
// publishes its formatted amount, while the linked field applies its own flag to what the barcode
// object "Raw" supplies.
TEST(LabelEvaluation, CurrencyFlagFormatsValues) {
  Job job;
  job.view.promptAnswers = {{{"p", "12.5"}}};
  auto& prompt = job.Add(Object(kindText, sourcePrompt, "P"));
  prompt.promptName = "p", prompt.textVariant = 1, prompt.textFitMode = 2;
  auto& linked = job.Add(Object(kindText, sourceLinkedField));
  linked.fieldList = {"Raw"}, linked.textVariant = 1, linked.textFitMode = 2;
  auto& raw = job.Add(Object(kindBarcode, sourcePrompt, "Raw"));
  raw.promptName = "p";
  job.Attach();
  job.Evaluate(1);
  EXPECT_EQ(prompt.GetEvaluatedText(), "$12.50");
  EXPECT_EQ(job.view.GetVariable("P"), "$12.50");
  EXPECT_EQ(linked.GetEvaluatedText(), "$12.50");
}

}  // namespace
}  // namespace zt
