/*
 * Feeds prompt data to the reader and compares the answer sets it stores, or the error text it
 * leaves, with values written out by hand. A test builds the label's objects first, because an
 * answer enters a set only when a top-level object asks for its name. The text then goes through
 * Read, which expects a result of 1; tests of other results build a reader of their own. Readers
 * hold the object list by reference and can write counter start texts into it, so objects used for
 * several readings carry that state along.
 */
#include "print/prompt_data_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "model/label_types.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using Objects = std::vector<std::unique_ptr<CLabelObject>>;

// The returned reference is to the heap object that the list owns, so it stays valid when later
// calls make the vector grow.
CLabelObject& AddPrompt(Objects& objects, int32_t kind, const std::string& name) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->dataSource = sourcePrompt;
  o->promptName = name;
  objects.push_back(std::move(o));
  return *objects.back();
}

// Runs text through the prompt-file reader (or as drop-file data) and returns the store.
PromptAnswerStore Read(Objects& objects, const std::string& text, bool dropFile = false,
                       PromptDataOptions options = {}) {
  // The file is written in both modes, but for drop-file data the reader gets an empty path and a
  // pointer to text, so only the string is read.
  testing::TempFolder folder;
  const std::string path = folder / "values.txt";
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // reader opens the file. Binary mode keeps CR LF and zero bytes as the test wrote them.
  std::ofstream(path, std::ios::binary) << text;
  PromptDataReader reader(objects, options);
  PromptAnswerStore store;
  // A wrong result is reported without ending the test, so the caller still gets the store, with
  // whatever was appended until then.
  EXPECT_EQ(reader.LoadPromptAnswers(dropFile ? std::string() : path, dropFile ? &text : nullptr, &store), 1);
  return store;
}

// Each case reads a prompt file for a label that asks for Lot and Code only, so an answer to
// another name leaves no trace. An expected value of {{}} is one entry without answers, not an
// empty store: an empty file still stands for one label.
TEST(PromptDataReader, FileCases) {
  struct Case {
    const char* what;
    std::string text;
    PromptAnswerStore expected;
  };
  // Answers stand in a set in the order of the data's lines, not of the label's objects.
  const PromptAnswerSet ab = {{"Lot", "A1"}, {"Code", "12345"}};
  // Lines are trimmed as a whole before the tildes are looked for, so blanks inside the tildes
  // count: " Lot" matches no prompt, while the value " A3 " keeps its blanks. The new-label
  // keyword is searched for anywhere in a line, which is why a value containing it loses its
  // answer. Quantities of 0 or x are taken as 1. The zero byte is added as a string of its own
  // because a literal would end there.
  const std::vector<Case> cases = {
      {"LF", "~Lot,A1~\n~Code,12345~\n", {ab}},
      {"CR LF", "~Lot,A1~\r\n~Code,12345~\r\n", {ab}},
      {"empty lines", "\n\n~Lot,A1~\r\n\r\n\n~Code,12345~\n\n", {ab}},
      {"text outside the tildes", "before ~Lot,A1~ after\nx~Code,12345~y", {ab}},
      {"line without tilde", "Lot,A1\n~Code,12345~", {{{"Code", "12345"}}}},
      {"line without separator", "~Lot A1~\n~Code,12345~", {{{"Code", "12345"}}}},
      {"unknown name", "~Other,1~", {{}}},
      {"empty file", "", {{}}},
      {"up to the first zero byte",
       std::string("~Lot,A1~\n~Code,1~") + std::string(1, '\0') + "\n~Code,9~",
       {{{"Lot", "A1"}, {"Code", "1"}}}},
      {"quantity 3", "~Lot,A1~\n~Code,12345~\n~*QUANT,3~", {ab, ab, ab}},
      {"quantity keyword of lines", "~Lot,A1~\n~Code,12345~\n~*QUANTITY,3~", {ab, ab, ab}},
      {"quantity 0", "~Lot,A1~\n~Code,12345~\n~*QUANT,0~", {ab}},
      {"quantity not a number", "~Lot,A1~\n~Code,12345~\n~*QUANT,x~", {ab}},
      // A quantity line that would close a set holding no answer of its own counts the answers after it.
      {"quantity first", "~*QUANT,3~\n~Lot,A1~\n~Code,12345~", {ab, ab, ab}},
      {"quantity lines ahead of each set", "~*QUANT,2~\n~Lot,A1~\n~*QUANT,1~\n~Lot,B2~",
       {{{"Lot", "A1"}}, {{"Lot", "A1"}}, {{"Lot", "B2"}}}},
      {"quantity right after another", "~Lot,A1~\n~*QUANT,1~\n~*QUANT,2~\n~Lot,B2~",
       {{{"Lot", "A1"}}, {{"Lot", "B2"}}, {{"Lot", "B2"}}}},
      {"two quantity lines ahead of their answers", "~*QUANT,1~\n~*QUANT,2~\n~Lot,A1~",
       {{{"Lot", "A1"}}, {{"Lot", "A1"}}, {{"Lot", "A1"}}}},
      {"quantity lines with no answer after them", "~Lot,A1~\n~*QUANT,2~\n~*QUANT,3~",
       {{{"Lot", "A1"}}, {{"Lot", "A1"}}, {{"Lot", "A1"}}, {{"Lot", "A1"}}, {{"Lot", "A1"}}}},
      {"a quantity line alone", "~*QUANT,2~", {{}, {}}},
      // A quantity prints that many labels of the answers before it; the lines after it are a set of their own,
      // which starts from those answers.
      {"quantity before later lines", "~Lot,A1~\n~*QUANT,2~\n~Code,12345~", {{{"Lot", "A1"}}, {{"Lot", "A1"}}, ab}},
      {"each set with its own values", "~Lot,A1~\n~*QUANT,1~\n~Lot,B2~\n~*QUANT,2~",
       {{{"Lot", "A1"}}, {{"Lot", "B2"}}, {{"Lot", "B2"}}}},
      {"a set's own answer replaces the one before it", "~Lot,A1~\n~Code,1~\n~*QUANT,1~\n~Code,2~",
       {{{"Lot", "A1"}, {"Code", "1"}}, {{"Lot", "A1"}, {"Code", "2"}}}},
      {"new-label keyword inside a value", "~Lot,A*NEWLABEL1~\n~Code,12345~", {{{"Code", "12345"}}}},
      {"names are case-sensitive and kept as they stand", "~lot,A1~\n~ Lot,A2~\n~Lot, A3 ~", {{{"Lot", " A3 "}}}},
      {"the first answer of a name is kept", "~Lot,A1~\n~Lot,A2~", {{{"Lot", "A1"}}}},
  };
  for (const Case& c : cases) {
    Objects objects;
    AddPrompt(objects, kindText, "Lot");
    AddPrompt(objects, kindBarcode, "Code");
    EXPECT_EQ(Read(objects, c.text), c.expected) << c.what;
  }
}

// 30 KB of quantity lines ask for two hundred million answer sets: they are counted, not copied, and each still
// answers its labels. Past what a job can print, the reader says so instead of reading on.
TEST(PromptDataReader, RepeatedAnswersAreCountedUpToWhatAJobCanPrint) {
  // The 2000 quantity lines ask for 2000 x 99999 = 199,998,000 entries. No answer stands between
  // them, so each repeats Lot = A1, and equal neighbours merge into one run with a count.
  Objects objects;
  AddPrompt(objects, kindText, "Lot");
  std::string text = "~Lot,A1~\n";
  for (int i = 0; i < 2000; ++i) text += "~*QUANT,99999~\n";
  const PromptAnswerStore store = Read(objects, text);
  ASSERT_EQ(store.size(), 2000 * int64_t(99999));
  const PromptAnswerSet a1 = {{"Lot", "A1"}};
  for (int64_t k : {int64_t(0), int64_t(123456789), store.size() - 1}) EXPECT_EQ(store[k], a1) << k;
  // Valid entries run from 0 to size() - 1, so Find gives null for size() itself, where operator[]
  // would need an existing entry.
  EXPECT_EQ(store.Find(store.size()), nullptr);

  std::string tooMany = "~Lot,A1~\n";
  // 21,500 x 99,999 = 2,149,978,500, just above the 2,147,483,647 sets a job may have. Each line
  // alone is within its own limit and the file is only about 320 KB, so it is the sum that brings
  // the -1.
  for (int i = 0; i < 21500; ++i) tooMany += "~*QUANT,99999~\n";
  testing::TempFolder folder;
  std::ofstream(folder / "values.txt", std::ios::binary) << tooMany;
  PromptDataReader reader(objects, {});
  PromptAnswerStore over;
  EXPECT_EQ(reader.LoadPromptAnswers(folder / "values.txt", nullptr, &over), -1);
}

// Answers and quantities taking turns: each quantity repeats its set's answers, not every line read before it
// (which took memory growing with the square of the file), and each set prints its own.
TEST(PromptDataReader, AnswersAndQuantitiesInTurnTakeMemoryAsTheFileDoes) {
  // Every set answers the same name anew. This works because the names already answered are
  // forgotten when a quantity closes a set; otherwise each Lot after the first would be dropped as
  // a repeated answer.
  Objects objects;
  AddPrompt(objects, kindText, "Lot");
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "~Lot,L" + std::to_string(i) + "~\n~*QUANT,2~\n";
  const PromptAnswerStore store = Read(objects, text);
  ASSERT_EQ(store.size(), 2 * 100000);
  // With two copies of each set, entry k belongs to set k / 2: entry 50001 is the second copy of
  // set 25000 and must read L25000.
  for (int64_t k : {int64_t(0), int64_t(1), int64_t(50001), store.size() - 1})
    EXPECT_EQ(store[k], (PromptAnswerSet{{"Lot", "L" + std::to_string(k / 2)}})) << k;
}

// Stores are equal when their runs and counts are equal, not merely their entries. Replacing entry
// 2 must therefore split the run of five into 2, 1 and 2, and putting the old set back must join
// them into one run of 5 again, or the comparison with five fails.
TEST(PromptAnswerStore, ReplacingOneEntryOfARepeatLeavesItsNeighbours) {
  const PromptAnswerSet a = {{"Lot", "A"}}, b = {{"Lot", "B"}};
  PromptAnswerStore store;
  store.Append(a, 5);
  store.Replace(2, b);
  EXPECT_EQ(store, (PromptAnswerStore{a, a, b, a, a}));
  store.Replace(2, a);
  PromptAnswerStore five;
  five.Append(a, 5);
  EXPECT_EQ(store, five);
  store.push_back(b);
  EXPECT_EQ(store.size(), 6);
  EXPECT_EQ(store[5], b);
}

// An answer is added once for each top-level object that asks for the name, so two objects called
// Lot give two equal pairs. The reader does not go down into a group's children, so Inner finds
// nobody to answer.
TEST(PromptDataReader, TwoObjectsOfOneNameAddTwoAnswersAndGroupMembersNone) {
  Objects objects;
  AddPrompt(objects, kindText, "Lot");
  AddPrompt(objects, kindBarcode, "Lot");
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  auto child = std::make_unique<CLabelObject>();
  child->dataSource = sourcePrompt;
  child->promptName = "Inner";
  group->children.push_back(std::move(child));
  objects.push_back(std::move(group));
  EXPECT_EQ(Read(objects, "~Lot,7~\n~Inner,8~"), (PromptAnswerStore{{{"Lot", "7"}, {"Lot", "7"}}}));
}

// The same objects serve all three readings, so the order of the steps matters: each check relies
// on the start text that the reading before it left in the counter.
TEST(PromptDataReader, CounterStartFromPromptVariable) {
  Objects objects;
  auto counter = std::make_unique<CLabelObject>();
  counter->kind = kindText;
  counter->dataSource = sourceCounter;
  counter->startFromPrompt = 1;
  counter->startPromptName = "Start";
  counter->counterStartText = "1";
  objects.push_back(std::move(counter));
  EXPECT_EQ(Read(objects, "~Start,00042~"), (PromptAnswerStore{{{"Start", "00042"}}}));
  EXPECT_EQ(objects[0]->counterStartText, "00042");
  // Text that is not valid for a counter is still recorded as the prompt's answer, but the counter
  // keeps its earlier start text, 00042.
  EXPECT_EQ(Read(objects, "~Start,4x~"), (PromptAnswerStore{{{"Start", "4x"}}}));
  EXPECT_EQ(objects[0]->counterStartText, "00042");
  // A counter that is not set to start from a prompt variable is untouched and answers nothing.
  objects[0]->startFromPrompt = 0;
  EXPECT_EQ(Read(objects, "~Start,7~"), (PromptAnswerStore{{}}));
  EXPECT_EQ(objects[0]->counterStartText, "00042");
}

// Drop-file data has no enclosing string by default, so a name ends at the first separator and the
// value is all the rest: "Lot,A1,b~c" gives "A1,b~c", with the second comma and the tilde kept.
TEST(PromptDataReader, DropFileLinesRunToTheEndOfTheLine) {
  Objects objects;
  AddPrompt(objects, kindText, "Lot");
  AddPrompt(objects, kindBarcode, "Code");
  EXPECT_EQ(Read(objects, "Lot,A1,b~c\r\nCode,12345\r\n*QUANTITY,2\r\n", true),
            (PromptAnswerStore{{{"Lot", "A1,b~c"}, {"Code", "12345"}}, {{"Lot", "A1,b~c"}, {"Code", "12345"}}}));
  // A quantity line counts the request's labels wherever it stands among its data: none of them reads 0.
  const PromptAnswerSet request = {{"Lot", "A1"}, {"Code", "12345"}};
  EXPECT_EQ(Read(objects, "*QUANTITY,3\r\nLot,A1\r\nCode,12345\r\n", true),
            (PromptAnswerStore{request, request, request}));
  EXPECT_EQ(Read(objects, "Lot,A1\r\n*QUANTITY,3\r\nCode,12345\r\n", true),
            (PromptAnswerStore{request, request, request}));
  PromptDataOptions enclosed;
  enclosed.dropFileEnclose = "#";
  // For drop-file data the text is taken from the enclosing string on, not from behind it, so
  // "x#Lot,A1#z" gives the name "#Lot" and the value "A1". The prompts are renamed to match. The
  // last line, "Lot,2", has no # and is ignored.
  objects[0]->promptName = "#Lot";
  objects[1]->promptName = "#Code";
  EXPECT_EQ(Read(objects, "x#Lot,A1#z\n#Code,1#\nLot,2", true, enclosed),
            (PromptAnswerStore{{{"#Lot", "A1"}, {"#Code", "1"}}}))
      << "the enclosing string stays at the start of the name";
}

// A line that cannot be read as written stops the reading, naming the line (and in a file its number) and why:
// the job then prints nothing rather than labels of answers nobody gave.
TEST(PromptDataReader, ALineThatCannotBeReadStopsTheReading) {
  const struct {
    const char* what;
    std::string text;
    bool dropFile;
    std::string why;
  } cases[] = {
      {"missing closing tilde", "~Lot,A1~\r\n\r\n~Code,12345\r\n~*QUANT,2~", false,
       "line 3 \"~Code,12345\" has no closing \"~\", so where its value ends cannot be told"},
      {"quantity line without its closing tilde", "\n~*QUANT,2\n~Lot,A1~", false,
       "line 2 \"~*QUANT,2\" has no closing \"~\", so where its value ends cannot be told"},
      {"quantity above the limit", "~Lot,A1~\n~*QUANT,100000~", false,
       "line 2 \"~*QUANT,100000~\" asks for more than 99999 labels"},
      {"a long line is quoted in part", "~Lot," + std::string(100, 'x'), false,
       "line 1 \"~Lot," + std::string(75, 'x') + "...\" has no closing \"~\", so where its value ends cannot be told"},
      {"drop-file data", "Lot,A1\n*QUANT,100000", true, "\"*QUANT,100000\" asks for more than 99999 labels"},
  };
  for (const auto& c : cases) {
    Objects objects;
    AddPrompt(objects, kindText, "Lot");
    AddPrompt(objects, kindBarcode, "Code");
    testing::TempFolder folder;
    std::ofstream(folder / "values.txt", std::ios::binary) << c.text;
    PromptDataReader reader(objects, {});
    PromptAnswerStore store;
    EXPECT_EQ(reader.LoadPromptAnswers(c.dropFile ? "" : folder / "values.txt", c.dropFile ? &c.text : nullptr,
                                       &store),
              0)
        << c.what;
    EXPECT_EQ(reader.ReadError(), c.why) << c.what;
  }
}

TEST(PromptDataReader, SeparatorAndEnclosingCharacter) {
  Objects objects;
  AddPrompt(objects, kindText, "Lot");
  PromptDataOptions options;
  options.separator = ";";
  options.enclose = "'";
  // The comma is ordinary text once the separator is a semicolon, and the line in tildes is
  // ignored because it holds no apostrophe.
  EXPECT_EQ(Read(objects, "'Lot;A,1'\n~Lot,B~", false, options), (PromptAnswerStore{{{"Lot", "A,1"}}}));
}

TEST(PromptDataReader, NothingToRead) {
  Objects objects;
  PromptDataReader reader(objects, {});
  PromptAnswerStore store;
  // Having neither a path nor data gives 0 like a failed reading, but ReadError() stays empty,
  // which is how a caller tells the two apart. Unlike an empty file, it adds no entry to the
  // store.
  EXPECT_EQ(reader.LoadPromptAnswers("", nullptr, &store), 0);
  EXPECT_EQ(reader.ReadError(), "");
  EXPECT_TRUE(store.empty());
  PromptAnswerSet set;
  EXPECT_EQ(reader.ApplyPromptDataLine("", &set, false), -1);
  EXPECT_EQ(reader.ApplyPromptDataLine("~Lot,1~", nullptr, false), -1);
  // The new-label keyword is looked for before the enclosing string, so this line is handled
  // although it has no tildes.
  EXPECT_EQ(reader.ApplyPromptDataLine("*NEWLABEL", &set, false), 1);
  EXPECT_EQ(reader.ApplyPromptDataLine("~*QUANT,12~", &set, false), 2);
  EXPECT_EQ(reader.RepeatCount(), 12);
}

// Something named by mistake is refused at once, without waiting for a writer or reading without end.
TEST(PromptDataReader, OnlyARegularFileOfBoundedSizeIsRead) {
  testing::TempFolder folder;
  const std::string fifo = folder / "fifo", large = folder / "large.txt";
  // An assertion that ends the test, because without the pipe its case below would fail for
  // another reason.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder");
  // Sparse: the size is past the cap, the disk holds next to nothing.
  std::ofstream(large, std::ios::binary) << "~Lot,1~\n";
  // One byte past the cap of 16 MB. The file starts with a good line that the label asks for, so
  // reading it in part instead of refusing it would show as a result of 1 and a filled store.
  std::filesystem::resize_file(large, kMaxPromptFileBytes + 1);
  const struct {
    std::string path, why;
  } cases[] = {
      {"/nonexistent/values.txt", "it does not exist"},
      {folder / "folder", "it is no regular file"},
      {"/dev/zero", "it is no regular file"},
      {fifo, "it is no regular file"},
      {large, "it is larger than 16 MB"},
  };
  Objects objects;
  AddPrompt(objects, kindBarcode, "Lot");
  for (const auto& c : cases) {
    PromptDataReader reader(objects, {});
    PromptAnswerStore store;
    EXPECT_EQ(reader.LoadPromptAnswers(c.path, nullptr, &store), 0) << c.path;
    EXPECT_EQ(reader.ReadError(), c.why) << c.path;
    EXPECT_TRUE(store.empty()) << c.path;
  }
}

TEST(PromptDataReader, DropFileImagePathMustLieInPermittedFolders) {
  testing::TempFolder root;
  namespace fs = std::filesystem;
  fs::create_directories(root / "Images");
  fs::create_directories(root / "labels");
  fs::create_directories(root / "secret");
  std::ofstream(root / "Images/a.png") << "x";
  std::ofstream(root / "secret/b.png") << "x";
  // The link itself lies in a permitted folder but its target does not, so comparing the path as
  // written would accept it.
  fs::create_symlink(root / "secret/b.png", root / "Images/link.png");
  Objects objects;
  AddPrompt(objects, kindImage, "Pic");
  PromptDataOptions options;
  options.imageFolders = {root / "Images", root / "labels"};
  struct Case {
    std::string path;
    bool kept;
  };
  // Paths are resolved before they are compared, folder by folder, which takes care of both ".."
  // and the link. The file need not exist: labels/new.png was never created and is still accepted.
  const std::vector<Case> cases = {
      {root / "Images/a.png", true},
      {root / "labels/new.png", true},
      {root / "secret/b.png", false},
      {root / "Images/../secret/b.png", false},
      {root / "Images/link.png", false},
      {"/etc/passwd", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const PromptAnswerStore store = Read(objects, "Pic," + c.path, true, options);
    // A refused image does not stop the reading: the line counts as handled, Read still sees 1,
    // and the store holds one entry without an answer for Pic.
    EXPECT_EQ(store, (PromptAnswerStore{c.kept ? PromptAnswerSet{{"Pic", c.path}} : PromptAnswerSet{}})) << c.path;
  }
  // A prompt file of the local command line is used as given.
  EXPECT_EQ(Read(objects, "~Pic,/etc/passwd~", false, options), (PromptAnswerStore{{{"Pic", "/etc/passwd"}}}));
}

}  // namespace
}  // namespace zt
