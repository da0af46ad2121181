#include "model/label_doc.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "model/hostile_files_testing.h"
#include "model/label_limits.h"
#include "model/label_read_context.h"
#include "model/label_doc_testing.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "testsupport/file_bytes.h"
#include "testsupport/temp_folder.h"
#include "testsupport/process_memory.h"

namespace zt {
namespace {

using testing::DocWithContext;
using testing::ScopedEnv;
using testing::TempFolder;
using testing::WriteBytes;

std::unique_ptr<CLabelObject> BoundTo(int32_t kind, const std::string& path) {
  auto object = std::make_unique<CLabelObject>();
  object->connection.kind = kind;
  object->connection.filePath = path;
  object->connection.connectionString = "Dbq=" + path + ";";
  return object;
}

// A label built on the sample database elsewhere opens it beside this program, at every depth of groups.
TEST(LabelDoc, OpenPointsTheSampleDatabaseAtTheProgramFolder) {
  TempFolder temp;
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  LabelState s;
  s.objects.push_back(BoundTo(connectionSampleDatabase, "C:\\Program Files\\Old\\Sample.mdb"));
  auto group = BoundTo(connectionAccess, "");
  group->kind = kindGroup;
  group->children.push_back(BoundTo(connectionSampleDatabase, "D:\\Labels\\Sample.mdb"));
  auto inner = BoundTo(connectionAccess, "");
  inner->kind = kindGroup;
  inner->children.push_back(BoundTo(connectionSampleDatabase, "/elsewhere/Sample.mdb"));
  group->children.push_back(std::move(inner));
  s.objects.push_back(std::move(group));
  s.objects.push_back(BoundTo(connectionSampleDatabase, ""));
  s.objects.push_back(BoundTo(connectionAccess, "/data/Orders.mdb"));
  const std::string path = temp / "sample.lbx";
  WriteBytes(path, testing::LabelFileBytes(s));

  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  DocWithContext d;
  ASSERT_TRUE(d.doc.OnOpenDocument(path));
  EXPECT_TRUE(messages.shown.empty());
  const auto& objects = d.doc.m_state.objects;
  ASSERT_EQ(objects.size(), 4u);
  const std::string sample = temp / "home/Sample.mdb";
  const std::string connection = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + sample + ";";
  for (const CLabelObject* o : {objects[0].get(), objects[1]->children[0].get(),
                                objects[1]->children[1]->children[0].get()}) {
    EXPECT_EQ(o->connection.filePath, sample);
    EXPECT_EQ(o->connection.connectionString, connection);
  }
  // No path: not bound to a database file at all. Another kind: the user's own database.
  EXPECT_EQ(objects[2]->connection.filePath, "");
  EXPECT_EQ(objects[2]->connection.connectionString, "Dbq=;");
  EXPECT_EQ(objects[3]->connection.filePath, "/data/Orders.mdb");
  EXPECT_EQ(objects[3]->connection.connectionString, "Dbq=/data/Orders.mdb;");
  EXPECT_EQ(objects[1]->connection.filePath, "");
}

struct HostileCase {
  const char* name;
  std::vector<uint8_t> (*make)();
  const char* why;  // the reader's reason, after "<file> cannot be read as a label: "
};

constexpr const char* kObjects = "it holds more than the 10,000 objects a label may hold, counted through its groups.";
constexpr const char* kPixels = "its pictures hold at least ";

class HostileLabelFiles : public ::testing::TestWithParam<HostileCase> {};

// A small file must not take unbounded memory: past the label's budget it is refused like a damaged one, before
// it takes memory for what it claims.
TEST_P(HostileLabelFiles, AreRefusedWithTheLoadError) {
  TempFolder temp;
  const std::string path = temp / "hostile.lbx";
  WriteBytes(path, GetParam().make());
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  DocWithContext d;
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = zt::testing::ProcessStatusKb("VmRSS:");
  EXPECT_FALSE(d.doc.OnOpenDocument(path));
  const long peak = zt::testing::ProcessStatusKb("VmHWM:");
  if (before >= 0 && peak >= 0) {
    EXPECT_LT(peak - before, 64 * 1024) << "kB taken";
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind(path + " cannot be read as a label: " + GetParam().why, 0), 0u)
      << messages.shown[0].text;
  EXPECT_TRUE(d.doc.m_state.objects.empty());
}

std::vector<uint8_t> ObjectsThroughGroups() {
  // One group of as many children as a label may hold: with the group itself, one object too many.
  LabelState s;
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  group->children.push_back(std::make_unique<CLabelObject>());
  s.objects.push_back(std::move(group));
  std::vector<uint8_t> bytes = testing::LabelFileBytes(s);
  // The child's record is the last of the group's; make the count the cap and add the bare records.
  CLabelObject child;
  std::vector<uint8_t> childRecord;
  CArchive ar(CArchive::store, childRecord);
  child.WriteRecord(ar);
  const auto at = std::search(bytes.begin(), bytes.end(), childRecord.begin(), childRecord.end());
  const auto count = int32_t(LabelReadContext::kMaxLabelObjects);
  std::memcpy(&*(at - 4), &count, 4);
  std::vector<uint8_t> bare(size_t(count - 1) * 8);
  const double version = 0.99;
  for (size_t i = 0; i < bare.size(); i += 8) std::memcpy(bare.data() + i, &version, 8);
  bytes.insert(at, bare.begin(), bare.end());
  return bytes;
}

// Square sides of images whose pixels add up to the label's budget, less part of it.
uint32_t SideOfPart(int64_t part) {
  return uint32_t(std::sqrt(double(LabelReadContext::kMaxLabelPixels / part)));
}

std::vector<uint8_t> ImagesOverTheirSum() {
  // Two different images that each fit, but not together.
  const uint32_t side = SideOfPart(2) + 1;
  return testing::LabelWithImages({testing::BlankPng(side, side), testing::BlankPng(side + 1, side)});
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileLabelFiles,
                         ::testing::Values(HostileCase{"objects", testing::HostileObjectsLabel, kObjects},
                                           HostileCase{"images", testing::HostileImagesLabel, kPixels},
                                           HostileCase{"tiff_image", testing::HugeTiffLabel, kPixels},
                                           HostileCase{"jpeg_image", testing::HugeJpegLabel, kPixels},
                                           HostileCase{"objects_in_groups", ObjectsThroughGroups, kObjects},
                                           HostileCase{"images_together", ImagesOverTheirSum, kPixels}),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest label the caps allow opens whole: as many objects as it may hold, and images of all its pixels.
TEST(LabelDoc, TheLargestLabelTheCapsAllowOpens) {
  const uint32_t side = SideOfPart(4);
  const std::vector<uint8_t> files[] = {
      testing::ManyObjectsLabel(int32_t(LabelReadContext::kMaxLabelObjects)),
      // four different pictures: the same one four times is kept once
      testing::LabelWithImages({testing::BlankPng(side, side), testing::BlankPng(side, side - 1),
                                testing::BlankPng(side - 1, side), testing::BlankPng(side - 1, side - 1)}),
  };
  TempFolder temp;
  for (const auto& bytes : files) {
    WriteBytes(temp / "largest.lbx", bytes);
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    DocWithContext d;
    EXPECT_TRUE(d.doc.OnOpenDocument(temp / "largest.lbx"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(d.doc.m_state.objects.empty());
  }
}

// The largest label the designer lets a user make saves and opens again: as many objects as a label holds, one
// of them a page of A4 scanned at 600 dpi, and pictures of all the pixels a label holds. One object or one pixel
// more is not saved: the user is told, and the file keeps what it held.
TEST(LabelDoc, TheLargestLabelSavesAndReopensAndNoLargerOneIsSaved) {
  TempFolder temp;
  const std::string path = temp / "largest.lbx";
  DocWithContext d;
  LabelState& s = d.doc.m_state;
  auto page = std::make_unique<CLabelObject>();
  page->kind = kindImage;
  page->image = CLabelImage::Create(4961, 7016);
  ASSERT_TRUE(page->image);
  page->image->SetPixel(4960, 7015, Color(255, 0, 0, 0));
  s.objects.push_back(std::move(page));
  auto rest = std::make_unique<CLabelObject>();
  rest->kind = kindImage;
  const int64_t left = LabelFootprint::kMaxPixels - 4961 * 7016;
  rest->image = CLabelImage::Create(1000, int(left / 1000));
  s.background = CLabelImage::Create(int(left % 1000), 1);
  s.objects.push_back(std::move(rest));
  while (int64_t(s.objects.size()) < LabelFootprint::kMaxObjects) s.objects.push_back(std::make_unique<CLabelObject>());
  const LabelFootprint full = LabelFootprint::Of(s);
  ASSERT_EQ(full.objects, LabelFootprint::kMaxObjects);
  ASSERT_EQ(full.pixels, LabelFootprint::kMaxPixels);
  {
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    ASSERT_TRUE(d.doc.OnSaveDocument(path));
    EXPECT_TRUE(messages.shown.empty());
    DocWithContext back;
    ASSERT_TRUE(back.doc.OnOpenDocument(path));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(LabelFootprint::Of(back.doc.m_state).objects, full.objects);
    EXPECT_EQ(LabelFootprint::Of(back.doc.m_state).pixels, full.pixels);
    EXPECT_EQ(back.doc.m_state.objects[0]->image->Pixel(4960, 7015), Color(255, 0, 0, 0));
  }
  const std::vector<uint8_t> saved = testing::ReadFile(path);
  auto oneMore = [&](const char* what) {
    SCOPED_TRACE(what);
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    EXPECT_FALSE(d.doc.OnSaveDocument(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind("The label cannot be saved. ", 0), 0u) << messages.shown[0].text;
    EXPECT_EQ(testing::ReadFile(path), saved);
  };
  s.objects.back()->children.push_back(std::make_unique<CLabelObject>());
  oneMore("one object more, inside a group");
  s.objects.back()->children.clear();
  s.background = CLabelImage::Create(int(left % 1000) + 1, 1);
  oneMore("one pixel more");
}

// A photo whose filter keeps a second full-size copy: Save says which picture and which copy are too large.
TEST(LabelDoc, SaveNamesThePicturesThatDoNotFit) {
  TempFolder temp;
  DocWithContext d;
  auto photo = std::make_unique<CLabelObject>();
  photo->kind = kindImage;
  photo->imagePath = "photo.jpg";
  photo->imageFilter = 1;
  photo->image = CLabelImage::Create(6000, 4000);
  photo->secondImage = CLabelImage::Create(6000, 4000);
  d.doc.m_state.objects.push_back(std::move(photo));
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  EXPECT_FALSE(d.doc.OnSaveDocument(temp / "photo.lbx"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "The label cannot be saved. The pictures of a label hold at most 36,000,000 pixels together; this would "
            "make 48,000,000. The largest: \"photo.jpg\" (6000 x 4000) of 24,000,000 pixels, the Grayscale copy of "
            "\"photo.jpg\" (6000 x 4000) of 24,000,000 pixels.");
}

// A save onto a small disk of the test's own (a file system in memory, mounted in a child process's own view of
// the mounts) after `spoil` made it unwritable: whether it saved, whether the label kept its bytes, and the one
// message the user was shown. Empty when the system gives no such disk (not run as root).
std::string SaveOntoASpoiledDisk(const std::function<void(const std::string& disk)>& spoil) {
  TempFolder temp;
  const std::string disk = temp / "disk";
  std::filesystem::create_directory(disk);
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    std::string told;
    if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") == 0) {
      DocWithContext d;
      d.doc.m_state.objects.push_back(std::make_unique<CLabelObject>());
      const std::string path = disk + "/label.lbx";
      if (d.doc.OnSaveDocument(path)) {
        const std::vector<uint8_t> before = testing::ReadFile(path);
        d.doc.m_state.objects.push_back(std::make_unique<CLabelObject>());
        spoil(disk);
        CRecordingMessages messages;
        ScopedUserMessages scope(messages);
        const bool saved = d.doc.OnSaveDocument(path);
        told = std::string(saved ? "saved" : "not saved") + (testing::ReadFile(path) == before ? ", kept" : ", changed");
        told += messages.shown.size() == 1 ? ": " : "; ";
        told += messages.shown.empty() ? std::string("nothing said") : messages.shown[0].text;
      }
    }
    (void)!write(out[1], told.data(), told.size());
    _exit(0);
  }
  close(out[1]);
  std::string told;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) told.append(buffer, size_t(n));
  close(out[0]);
  waitpid(child, nullptr, 0);
  if (const size_t at = told.find(disk); at != std::string::npos) told.replace(at, disk.size(), "DISK");
  return told;
}

// A save that cannot write says why, in words a user acts on, and the label keeps what it held.
TEST(LabelDoc, ASaveThatCannotWriteSaysWhyAndTheLabelKeepsItsBytes) {
  const std::string full = SaveOntoASpoiledDisk([](const std::string& disk) {
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  });
  if (full.empty()) GTEST_SKIP() << "no disk of the test's own: run as root";
  EXPECT_EQ(full, "not saved, kept: DISK/label.lbx could not be saved: there is no space left on the disk.");
  const std::string readOnly = SaveOntoASpoiledDisk([](const std::string& disk) {
    mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
  });
  EXPECT_EQ(readOnly,
            "not saved, kept: DISK/label.lbx could not be saved: there is no permission to write there.");
}

// The stock's picture path and comments and a font's face keep letters beyond Windows-1252 through Save and
// Open; a face the font record has no room for is refused by Save, naming it, and the file keeps its bytes.
TEST(LabelDoc, PathCommentsAndFaceNamesKeepTheirLettersThroughSaveAndOpen) {
  TempFolder temp;
  const std::string path = temp / "\u0142ukasz.lbx";
  DocWithContext d;
  LabelState& s = d.doc.m_state;
  s.stock.HasBackground = 2;
  s.stock.SetBackgroundImageText("/home/\u0142ukasz/logo.png");
  s.stock.SetCommentsText("Etykiety \u0141\u00F3d\u017A \u4E2D\u6587");
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->textFont.SetFaceName("IPA\u30B4\u30B7\u30C3\u30AF");
  text->hrFont.SetFaceName("Arial");
  s.objects.push_back(std::move(text));
  CRecordingMessages messages;
  ScopedUserMessages scope(messages);
  ASSERT_TRUE(d.doc.OnSaveDocument(path));
  EXPECT_TRUE(messages.shown.empty());
  DocWithContext back;
  ASSERT_TRUE(back.doc.OnOpenDocument(path));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(back.doc.m_state.stock.GetBackgroundImageText(), "/home/\u0142ukasz/logo.png");
  EXPECT_EQ(back.doc.m_state.stock.GetCommentsText(), "Etykiety \u0141\u00F3d\u017A \u4E2D\u6587");
  ASSERT_EQ(back.doc.m_state.objects.size(), 1u);
  EXPECT_EQ(back.doc.m_state.objects[0]->textFont.GetFaceName(), "IPA\u30B4\u30B7\u30C3\u30AF");
  EXPECT_EQ(back.doc.m_state.objects[0]->hrFont.GetFaceName(), "Arial");
  const std::vector<uint8_t> saved = testing::ReadFile(path);
  ASSERT_TRUE(back.doc.OnSaveDocument(path));
  EXPECT_EQ(testing::ReadFile(path), saved);

  s.objects[0]->textFont.SetFaceName("\u0141\u00F3d\u017A Sans Condensed");
  EXPECT_FALSE(d.doc.OnSaveDocument(path));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, path + " could not be saved. The font name \"\u0141\u00F3d\u017A Sans Condensed\" "
                                           "cannot be kept in the file: with the letter \"\u0141\" it can hold at "
                                           "most 13 letters.");
  EXPECT_EQ(testing::ReadFile(path), saved);
}

// What is no label file is refused with the load error that names it, whatever it is: nothing waits, nothing
// is read without end, and no empty label stands in for it.
TEST(LabelDoc, WhatIsNoLabelFileIsRefused) {
  TempFolder temp;
  for (const auto& input : testing::MakeNotLabels(temp.path())) {
    SCOPED_TRACE(input.name);
    CRecordingMessages messages;
    ScopedUserMessages scope(messages);
    DocWithContext d;
    EXPECT_FALSE(d.doc.OnOpenDocument(input.path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(input.message), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find(input.path), std::string::npos) << "the message names the file";
    EXPECT_TRUE(d.doc.m_state.objects.empty());
  }
}


using testing::FileBytes;

CConnectionRecord LoginRecord(int32_t kind, const std::string& source, const std::string& user,
                              const std::string& password) {
  CConnectionRecord r;
  r.kind = kind;
  (kind == connectionOdbc ? r.dataSourceName : r.filePath) = source;
  r.userId = user;
  r.userPassword = password;
  return r;
}

// Data source passwords leave a saved label for the settings file, and a reopened label finds them there.
TEST(LabelDoc, SourcePasswordsAreKeptInTheSettingsNotTheFile) {
  TempFolder temp;
  ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  DocWithContext d;
  d.doc.m_state.defaultSource = LoginRecord(connectionOdbc, "Orders", "clerk", "pw-default");
  auto link = std::make_unique<CDatabaseLink>();
  link->record = LoginRecord(connectionFileDsn, "/srv/orders.dsn", "clerk", "pw-link");
  d.doc.m_state.links.push_back(std::move(link));
  auto object = std::make_unique<CLabelObject>();
  object->connection = LoginRecord(connectionAccess, "/data/Orders.mdb", "admin", "pw-object");
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  group->children.push_back(std::make_unique<CLabelObject>());
  group->children[0]->connection = LoginRecord(connectionOracle, "orcl", "scott", "pw-child");
  d.doc.m_state.objects.push_back(std::move(object));
  d.doc.m_state.objects.push_back(std::move(group));

  const std::string path = temp / "orders.lbx";
  ASSERT_TRUE(d.doc.OnSaveDocument(path));
  const std::string bytes = FileBytes(path);
  ASSERT_FALSE(bytes.empty());
  const std::string settings = FileBytes(ProfileFilePath());
  for (const char* password : {"pw-default", "pw-link", "pw-object", "pw-child"}) {
    EXPECT_EQ(bytes.find(password), std::string::npos) << password;
    EXPECT_NE(settings.find(password), std::string::npos) << password;
  }

  DocWithContext again;
  ASSERT_TRUE(again.doc.OnOpenDocument(path));
  const LabelState& s = again.doc.m_state;
  const CConnectionRecord* records[] = {&s.defaultSource, &s.links.at(0)->record, &s.objects.at(0)->connection,
                                        &s.objects.at(1)->children.at(0)->connection};
  const char* expected[] = {"pw-default", "pw-link", "pw-object", "pw-child"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(records[i]->userPassword, "");
    EXPECT_EQ(records[i]->FindPassword(), expected[i]);
  }
}

TEST(LabelDoc, AnOlderLabelHandsItsPasswordOverOnOpen) {
  TempFolder temp;
  ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  LabelState old;
  old.defaultSource = LoginRecord(connectionOdbc, "Orders", "u-legacy", "");
  std::vector<uint8_t> bytes = testing::LabelFileBytes(old);
  // Older releases wrote the password after the user.
  const std::string user = std::string("\x08u-legacy") + '\0';
  auto at = std::search(bytes.begin(), bytes.end(), user.begin(), user.end());
  ASSERT_NE(at, bytes.end());
  at = bytes.erase(at + 9);
  const std::string secret = "\x0Aold-secret";
  bytes.insert(at, secret.begin(), secret.end());
  const std::string path = temp / "old.lbx";
  WriteBytes(path, bytes);

  DocWithContext d;
  ASSERT_TRUE(d.doc.OnOpenDocument(path));
  EXPECT_EQ(d.doc.m_state.defaultSource.userPassword, "");
  EXPECT_EQ(d.doc.m_state.defaultSource.FindPassword(), "old-secret");
  ASSERT_TRUE(d.doc.OnSaveDocument(path));
  EXPECT_EQ(FileBytes(path).find("old-secret"), std::string::npos);
  DocWithContext again;
  ASSERT_TRUE(again.doc.OnOpenDocument(path));
  EXPECT_EQ(again.doc.m_state.defaultSource.FindPassword(), "old-secret");
}

}  // namespace
}  // namespace zt
