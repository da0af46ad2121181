/*
 * Keeps the object and pixel budgets of one label while it is read, and puts off decoding its
 * images until the end. ReadImage and ReplaceImage queue the encoded bytes with the address of the
 * slot they belong to, and Queue charges the pixels that the header announces. DecodeImages then
 * settles the difference and fills the slots. Since only addresses are held, slots and undecodable
 * flags must stay where they are until DecodeImages has run.
 */
#include "model/label_read_context.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "model/png_stream.h"
#include "platform/core/archive.h"

namespace zt {

// The check comes before the subtraction, so a refused count leaves the budget as it was: with 4
// left, 5 throws and 4 remain.
void LabelReadContext::TakeObjects(int64_t count) {
  if (count > m_objectsLeft)
    throw LabelLimitError("it holds more than the " + Thousands(m_maxObjects) +
                          " objects a label may hold, counted through its groups.");
  m_objectsLeft -= count;
}

// The message adds what was already taken to the new request: of 100 with 30 left, asking for 50
// reports 100 - 30 + 50 = 120.
void LabelReadContext::TakePixels(int64_t pixels) {
  if (pixels > m_pixelsLeft)
    throw LabelLimitError("its pictures hold at least " + Thousands(m_maxPixels - m_pixelsLeft + pixels) +
                          " pixels together, more than the " + Thousands(m_maxPixels) + " a label may hold.");
  m_pixelsLeft -= pixels;
}

// Matches the address of the slot, not the image in it, which is null while queued. The result
// points into m_pending and is good only until that vector changes.
LabelReadContext::PendingImage* LabelReadContext::Find(const std::unique_ptr<CLabelImage>* slot) {
  for (PendingImage& p : m_pending)
    if (p.slot == slot) return &p;
  return nullptr;
}

namespace {
size_t HashOf(std::span<const uint8_t> bytes) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
// The sizes are compared first because std::equal reads as many bytes from b as a has.
bool SameBytes(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
}  // namespace

// Different bytes can have the same hash, so each candidate is compared in full.
bool LabelReadContext::QueuedBefore(const std::vector<uint8_t>& bytes, size_t hash) const {
  const auto [first, last] = m_pendingByHash.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (SameBytes(m_pending[it->second].bytes, bytes)) return true;
  return false;
}

void LabelReadContext::Queue(std::unique_ptr<CLabelImage>& slot, std::vector<uint8_t> bytes, bool* undecodable) {
  const size_t hash = HashOf(bytes);
  if (QueuedBefore(bytes, hash)) {
    // the earlier one took the pixels of the picture they share
    m_pending.push_back({&slot, std::move(bytes), 0, false, undecodable, hash, true});
    return;
  }
  // When the header cannot be read, pixels stays 0 and DecodeImages charges the full size later.
  int64_t pixels = 0, width = 0, height = 0, decodeBytes = 0;
  // An image above one bitmap's limits is refused by the decoder before it takes memory: it costs nothing.
  if (Bitmap::ReadHeaderSize(bytes, width, height, &decodeBytes) && width > 0 && height > 0 &&
      width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide && width * height <= Bitmap::kMaxPixels) {
    pixels = width * height;
    // Its decoder would refuse it, and the label would open without the picture.
    if (decodeBytes > Bitmap::kMaxDecodeBytes)
      throw LabelLimitError("its progressive JPEG picture of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels would take " + Thousands(decodeBytes) +
                            " bytes to decode beside its pixels, more than the " +
                            Thousands(Bitmap::kMaxDecodeBytes) + " a picture may take.");
  }
  // Throws before anything is recorded, so a refused image is never queued.
  TakePixels(pixels);
  // The current size is the index the next line fills, so these two steps must keep their order.
  m_pendingByHash.emplace(hash, m_pending.size());
  m_pending.push_back({&slot, std::move(bytes), pixels, false, undecodable, hash, false});
}

// Empty bytes leave the slot null with undecodable false, which tells an absent picture from a
// broken one.
void LabelReadContext::ReadImage(CArchive& ar, std::unique_ptr<CLabelImage>& slot, bool* undecodable) {
  slot.reset();
  if (undecodable) *undecodable = false;
  std::vector<uint8_t> bytes = ReadPngStreamBytes(ar);
  if (!bytes.empty()) Queue(slot, std::move(bytes), undecodable);
}

void LabelReadContext::ReplaceImage(std::unique_ptr<CLabelImage>& slot, std::vector<uint8_t> bytes,
                                    bool* undecodable) {
  if (PendingImage* earlier = Find(&slot)) {
    // Given back before the new bytes are charged: a 4 x 3 picture returns 12 pixels, one that
    // shared returns 0.
    m_pixelsLeft += earlier->pixelsTaken;
    // One that shared its picture takes its own pixels when it is decoded.
    m_pending.erase(m_pending.begin() + (earlier - m_pending.data()));
    // Erasing moves the later entries down by one, so the stored indices are rebuilt.
    m_pendingByHash.clear();
    for (size_t i = 0; i < m_pending.size(); ++i)
      if (!m_pending[i].shares) m_pendingByHash.emplace(m_pending[i].hash, i);
  }
  slot.reset();
  if (undecodable) *undecodable = false;
  if (!bytes.empty()) Queue(slot, std::move(bytes), undecodable);
}

// Only notes the mark on the queued entry, so it has to follow ReadImage or ReplaceImage for the
// slot; replacing the bytes afterwards drops it.
bool LabelReadContext::MarkStandIn(std::unique_ptr<CLabelImage>& slot) {
  PendingImage* pending = Find(&slot);
  if (pending) pending->standIn = true;
  return pending != nullptr;
}

void LabelReadContext::DecodeImages() {
  // The queue is emptied up front, so a second call, or one after an exception, does not decode
  // these entries again.
  std::vector<PendingImage> pending = std::move(m_pending);
  m_pending.clear();
  m_pendingByHash.clear();
  // The pictures decoded so far, by the hash of the bytes they keep: the same bytes again share one.
  std::unordered_multimap<size_t, const CLabelImage*> decoded;
  for (PendingImage& p : pending) {
    std::unique_ptr<CLabelImage> image;
    const auto [first, last] = decoded.equal_range(p.hash);
    for (auto it = first; it != last && !image; ++it)
      if (SameBytes(it->second->SourceBytes(), p.bytes)) image = it->second->Clone();
    if (!image) {
      image = CLabelImage::Decode(std::move(p.bytes));
      if (image) {
        const int64_t pixels = int64_t{image->Width()} * image->Height();
        // Charges only what the header did not announce: 12 for a 4 x 3 image queued with 0,
        // nothing when the sizes agree.
        if (pixels > p.pixelsTaken) TakePixels(pixels - p.pixelsTaken);
        // The pointer stays good after the image moves into its slot, since moving a unique_ptr
        // does not move the object.
        decoded.emplace(p.hash, image.get());
      }
    }
    // Frees the encoded bytes of this entry before the next image is decoded.
    p.bytes = {};
    if (p.undecodable) *p.undecodable = !image;
    if (!image) {
      // A picture that failed to decode returns its pixels, so later ones can use them.
      m_pixelsLeft += p.pixelsTaken;
      continue;
    }
    image->SetStandsInForRawBytes(p.standIn);
    *p.slot = std::move(image);
  }
}

// Asks at most once and keeps the answer, even an empty one. A callback set after the first call
// is not consulted.
std::string LabelReadContext::SampleDatabaseFolder() {
  if (!m_folderAsked && sampleDatabaseFolder) m_folder = sampleDatabaseFolder();
  m_folderAsked = true;
  return m_folder;
}

}  // namespace zt
