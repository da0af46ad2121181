// What reading one label may take, and what is left to do once its last byte is read. An object costs
// kilobytes in memory but eight bytes in a file, and a blank image of 64 million pixels fits in a few
// kilobytes of PNG, so a small hostile file could otherwise take gigabytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/label_image.h"
#include "model/label_limits.h"

namespace zt {

class CArchive;

class LabelReadContext {
 public:
  // A whole label file: its objects counted through every group, and the pixels of all its images; the same
  // limits as the designer keeps to, so whatever it saves opens again. The peak memory of opening the largest
  // label they allow is measured in bench/label_load_bench.cpp.
  static constexpr int64_t kMaxLabelObjects = LabelFootprint::kMaxObjects;
  static constexpr int64_t kMaxLabelPixels = LabelFootprint::kMaxPixels;

  LabelReadContext(int64_t maxObjects, int64_t maxPixels)
      : m_maxObjects(maxObjects), m_maxPixels(maxPixels), m_objectsLeft(maxObjects), m_pixelsLeft(maxPixels) {}
  LabelReadContext(const LabelReadContext&) = delete;
  LabelReadContext& operator=(const LabelReadContext&) = delete;

  // Objects the file says follow; taken before any of them is made. Beyond the budget: LabelLimitError.
  void TakeObjects(int64_t count);

  // Images are decoded only after the whole label is read, so that the sizes in the headers of all its
  // images, of every format, are checked before the first one takes memory.
  // Reads a PNG stream whose image goes into slot (null when absent or not decodable). undecodable, when
  // given, tells after DecodeImages whether bytes were there that did not decode.
  void ReadImage(CArchive& ar, std::unique_ptr<CLabelImage>& slot, bool* undecodable = nullptr);
  // The image of slot comes from these bytes instead of what was read for it before.
  void ReplaceImage(std::unique_ptr<CLabelImage>& slot, std::vector<uint8_t> bytes, bool* undecodable = nullptr);
  // The image read for slot, when it decodes, stands in for raw bytes that cannot be decoded here.
  // False when nothing was read for slot.
  bool MarkStandIn(std::unique_ptr<CLabelImage>& slot);
  // Decodes what was read, in order. Pixels beyond the budget (of an image whose header could not tell its
  // size) raise LabelLimitError.
  void DecodeImages();

  // The program folder as program text, asked only when a label uses the sample database; empty leaves
  // the labels' own paths.
  std::function<std::string()> sampleDatabaseFolder;
  std::string SampleDatabaseFolder();

 private:
  struct PendingImage {
    std::unique_ptr<CLabelImage>* slot;
    std::vector<uint8_t> bytes;
    int64_t pixelsTaken = 0;
    bool standIn = false;
    bool* undecodable = nullptr;
    size_t hash = 0;
    bool shares = false;  // of the same bytes as one queued before it
  };
  PendingImage* Find(const std::unique_ptr<CLabelImage>* slot);
  // Whether an image of the same bytes was queued before: one picture, which the label keeps, decodes and
  // counts once.
  bool QueuedBefore(const std::vector<uint8_t>& bytes, size_t hash) const;
  void Queue(std::unique_ptr<CLabelImage>& slot, std::vector<uint8_t> bytes, bool* undecodable);
  void TakePixels(int64_t pixels);

  int64_t m_maxObjects;
  int64_t m_maxPixels;
  int64_t m_objectsLeft;
  int64_t m_pixelsLeft;
  std::vector<PendingImage> m_pending;
  // the images queued that share with none before them, by the hash of their bytes: their places in m_pending
  std::unordered_multimap<size_t, size_t> m_pendingByHash;
  bool m_folderAsked = false;
  std::string m_folder;
};

}  // namespace zt
