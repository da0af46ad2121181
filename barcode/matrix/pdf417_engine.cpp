/*
 * Compacts text into codewords, fits them to a grid and writes the rows as a string of '0' and
 * '1'. The text is cut into typed segments whose codewords are appended to m_codewords;
 * PaintEncoded then chooses the size, pads, adds error correction and has BuildRows write the
 * modules. Element 0 is held for the length descriptor until the count is known. PaintCodewords
 * joins the same path after compaction. Settings go in before painting, and a successful paint
 * replaces the column count and level with those used.
 */
#include "barcode/matrix/pdf417_engine.h"

#include <algorithm>

#include "barcode/matrix/pdf417_base900.h"
#include "barcode/matrix/pdf417_reed_solomon.h"
#include "barcode/matrix/pdf417_tables.h"
#include "platform/core/text.h"

using namespace zt::pdf417;

namespace {

// A latch to text adds no character, so any number of them can follow the data.
constexpr int kPad = kLatchText;

// Bounds data, pads and error correction together: 926 data codewords leave just the 2 of level 0.
constexpr int kMaxGrid = 928;
constexpr int kMaxRows = 90;
constexpr int kMaxColumns = 30;

constexpr const char* kStartPattern = "11111111010101000";
constexpr const char* kStopPattern = "111111101000101001";

// Text compaction sub-modes as bits, so a character can stand in several.
enum SubMode : int { kAlpha = 1, kLower = 2, kMixed = 4, kPunct = 8 };
// Switch values.
constexpr int kLL = 27, kML = 28, kAL = 28, kAS = 27, kPS = 29, kPL = 25, kPAL = 29;

// value is the index within the sub-modes named in modes, or the raw byte when modes is 0.
struct TextChar {
  int modes;  // 0: a byte that text compaction carries behind a shift to byte
  int value;
};

TextChar Classify(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return {kAlpha, c - 'A'};
  if (c >= 'a' && c <= 'z') return {kLower, c - 'a'};
  if (c == ' ') return {kAlpha | kLower | kMixed, 26};
  const size_t m = c == 0 ? std::string_view::npos : kMixedChars.find(static_cast<char>(c));
  const size_t p = c == 0 ? std::string_view::npos : kPunctuationChars.find(static_cast<char>(c));
  // One value serves both sub-modes, so a character in both tables must stand at the same index in
  // each.
  if (m != std::string_view::npos && p != std::string_view::npos) return {kMixed | kPunct, static_cast<int>(m)};
  if (m != std::string_view::npos) return {kMixed, static_cast<int>(m)};
  if (p != std::string_view::npos) return {kPunct, static_cast<int>(p)};
  return {0, c};
}

bool IsTextByte(uint8_t c) { return (c >= 32 && c <= 126) || c == 13 || c == 10 || c == 9; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Cuts [from, to) into alternating text and byte segments.
void AppendTextAndBytes(std::string_view text, int from, int to, std::vector<PDF417Segment>& out) {
  int start = from;
  for (int i = from; i < to; ++i) {
    const bool isText = IsTextByte(static_cast<uint8_t>(text[i]));
    // The end test comes first, so the byte after the range is not read. "AB" followed by byte 1
    // gives text [0, 2) and byte [2, 3); an empty range gives nothing.
    if (i + 1 == to || IsTextByte(static_cast<uint8_t>(text[i + 1])) != isText) {
      out.push_back({isText ? 'T' : 'B', start, i + 1});
      start = i + 1;
    }
  }
}

// The highest level L with 2^(L+1) codewords fitting in `room`, from 8 down to 1; else 0.
int HighestLevel(int room) {
  for (int level = 8; level >= 1; --level)
    if ((2 << level) <= room) return level;
  // Also the answer when not even 2 codewords fit, so callers check the room themselves.
  return 0;
}

}  // namespace

void CPDF417Engine::Reset() {
  m_bTruncated = 0;
  m_bError = 0;
  m_codewords.clear();
  m_bAutoColumns = 1;
  m_bAutoErrorLevel = 1;
  m_nTextLength = 0;
}

std::vector<PDF417Segment> CPDF417Engine::SplitSegments(std::string_view text) {
  std::vector<PDF417Segment> segments;
  const int n = static_cast<int>(text.size());
  int plainStart = 0;
  for (int i = 0; i < n;) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    int j = i;
    while (j < n && IsDigit(text[j])) ++j;
    // Shorter runs stay in the plain stretch. 13 digits cost 5 codewords plus a latch in and one
    // back; as text they are 15 values with the sub-mode switches, over 7 codewords.
    if (j - i >= 13) {
      AppendTextAndBytes(text, plainStart, i, segments);
      segments.push_back({'N', i, j});
      plainStart = j;
    }
    i = j;
  }
  AppendTextAndBytes(text, plainStart, n, segments);

  // Short byte runs ride inside text (behind shifts); restart after every merge until none applies.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t k = 1; k < segments.size(); ++k) {
      const PDF417Segment& p = segments[k - 1];
      const PDF417Segment& s = segments[k];
      char type = 0;
      // A short byte run does not join a numeric run before it; it stays a byte segment unless
      // text follows and takes it in below.
      if (s.type == 'B' && s.Length() < 6) {
        if (p.type == 'T' || p.type == 'B') type = p.type;
      } else if (s.type == 'T') {
        if ((p.type == 'B' && p.Length() < 6) || p.type == 'T') type = 'T';
      }
      if (type) {
        segments[k - 1] = {type, p.start, s.end};
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k));
        merged = true;
        // The erase moved the elements that p and s refer to, so neither may be used again.
        break;
      }
    }
  }

  // For digits alone numeric pays from 8 on: a latch and 3 codewords, against 9 text values in 5.
  // Seven digits take 4 either way and stay text.
  if (segments.size() == 1 && segments[0].type == 'T' && segments[0].Length() >= 8) {
    const std::string_view run = text.substr(segments[0].start, segments[0].Length());
    if (std::all_of(run.begin(), run.end(), IsDigit)) segments[0].type = 'N';
  }
  return segments;
}

void CPDF417Engine::EncodeSegments(std::string_view text, const std::vector<PDF417Segment>& segments) {
  for (size_t k = 0; k < segments.size(); ++k) {
    const PDF417Segment& s = segments[k];
    const std::string_view run = text.substr(s.start, s.Length());
    switch (s.type) {
      case 'T':
        // A symbol starts in text compaction, so a leading text segment needs no latch.
        if (k > 0) m_codewords.push_back(kLatchText);
        EncodeText(run);
        break;
      case 'N':
        m_codewords.push_back(kLatchNumeric);
        EncodeNumeric(run);
        break;
      default:
        m_codewords.push_back(run.size() % 6 == 0 ? kLatchByteSix : kLatchByte);
        EncodeBytes(run);
        break;
    }
  }
}

// Collects values of 0 to 29 first and pairs them into codewords at the end. Each run starts in
// Alpha, the sub-mode a text latch or the symbol's start puts the reader in.
void CPDF417Engine::EncodeText(std::string_view run) {
  std::vector<int> values;
  int shifted = 0;
  int mode = kAlpha;
  const auto modesAt = [&](size_t j) { return j < run.size() ? Classify(static_cast<uint8_t>(run[j])).modes : 0; };
  const auto add = [&](std::initializer_list<int> list) { values.insert(values.end(), list); };
  for (size_t i = 0; i < run.size();) {
    const TextChar c = Classify(static_cast<uint8_t>(run[i]));
    if (c.modes & mode) {
      add({c.value});
      ++i;
      continue;
    }
    if (c.modes == 0) {
      // A byte shift is a codeword of its own, so it must begin on an even position; the pairing
      // loop below relies on this. In Punctuation the filler 29 is the latch to Alpha, hence the
      // mode change.
      if (values.size() % 2) {
        add({kPS});
        if (mode == kPunct) mode = kAlpha;
      }
      add({kShiftByte, c.value});
      // The shift and its byte are two values but also two whole codewords; halving the values
      // counts one, and shifted supplies the other.
      ++shifted;
      ++i;
      continue;
    }
    // Latching to Punctuation pays from three in a row; fewer are shifted one by one. Past the end
    // modesAt gives 0.
    const bool punctAhead = (modesAt(i + 1) & kPunct) && (modesAt(i + 2) & kPunct);
    // Alpha and Lower leave alike for a character of neither table.
    const auto mixedOrPunctuation = [&] {
      if (c.modes & kMixed) {
        add({kML, c.value});
        mode = kMixed;
      } else if (punctAhead) {
        // Punctuation is reached through Mixed: "A;;;" gives 0, 28, 25, 0, 0, 0, so codewords 28,
        // 750, 0.
        add({kML, kPL, c.value});
        mode = kPunct;
      } else {
        add({kPS, c.value});
      }
    };
    switch (mode) {
      case kAlpha:
        if (c.modes & kLower) {
          add({kLL, c.value});
          mode = kLower;
        } else {
          mixedOrPunctuation();
        }
        break;
      case kLower:
        if (c.modes & kAlpha) {
          // Lower has no direct latch to Alpha. The way through Mixed costs two values and is
          // taken for three capitals in a row; otherwise a one-character shift leaves the mode at
          // Lower.
          if ((modesAt(i + 1) & kAlpha) && (modesAt(i + 2) & kAlpha)) {
            add({kML, kAL});
            mode = kAlpha;
          } else {
            add({kAS});
          }
          add({c.value});
        } else {
          mixedOrPunctuation();
        }
        break;
      case kMixed:
        if (c.modes & kLower) {
          add({kLL, c.value});
          mode = kLower;
        } else if (c.modes & kAlpha) {
          add({kAL, c.value});
          mode = kAlpha;
        } else if (punctAhead) {
          add({kPL, c.value});
          mode = kPunct;
        } else {
          add({kPS, c.value});
        }
        break;
      default:  // Punctuation: back to Alpha and take the character again
        add({kPAL});
        mode = kAlpha;
        // i stays put, so the same character is classified again from Alpha.
        continue;
    }
    ++i;
  }
  if (values.size() % 2) add({kPS});

  // Data beyond the largest symbol is still counted (the text is bounded), to say how much it needs.
  if (static_cast<int>(m_codewords.size() + values.size() / 2) + shifted > kMaxDataCodewords) m_bError = 1;
  for (size_t i = 0; i < values.size(); i += 2) {
    if (values[i] == kShiftByte) {
      m_codewords.push_back(kShiftByte);
      m_codewords.push_back(values[i + 1]);
    } else {
      m_codewords.push_back(30 * values[i] + values[i + 1]);
    }
  }
}

void CPDF417Engine::EncodeNumeric(std::string_view digits) {
  const int length = static_cast<int>(digits.size());
  const int rest = length % 44;
  // 2485 digits are 56 full groups (840) and 21 digits (8), so 848 besides the latch and
  // descriptor.
  const int needed = 15 * (length / 44) + (rest > 0 ? rest / 3 + 1 : 0);
  if (static_cast<int>(m_codewords.size()) + needed > kMaxDataCodewords) m_bError = 1;
  for (size_t start = 0; start < digits.size(); start += 44) {
    const std::vector<int> group = NumericGroupToBase900(digits.substr(start, 44));
    m_codewords.insert(m_codewords.end(), group.begin(), group.end());
  }
}

void CPDF417Engine::EncodeBytes(std::string_view bytes) {
  const int length = static_cast<int>(bytes.size());
  if (static_cast<int>(m_codewords.size()) + 5 * (length / 6) + length % 6 > kMaxDataCodewords) m_bError = 1;
  size_t i = 0;
  for (; i + 6 <= bytes.size(); i += 6) {
    const auto group = ByteGroupToBase900(bytes.substr(i, 6));
    m_codewords.insert(m_codewords.end(), group.begin(), group.end());
  }
  for (; i < bytes.size(); ++i) m_codewords.push_back(static_cast<uint8_t>(bytes[i]));
}

std::string CPDF417Engine::PaintPDF417(std::string_view text, bool eci) {
  // Letters beyond ISO 8859-1 come as UTF-8 bytes and go under ECI 000026 (codeword 927, then 26).
  m_bError = 0;
  m_nTextLength = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  m_nNeeded = -1;
  m_nCapacity = kMaxDataCodewords;
  m_codewords.assign(1, 0);
  // A failed run leaves no geometry behind: nothing to draw or measure.
  const auto fail = [this] {
    m_bError = 1;
    m_nRows = 0;
    m_nRowWidth = 0;
    return std::string();
  };
  // Such a text is refused before compaction, which leaves the needed count at -1.
  if (text.size() > static_cast<size_t>(kMaxTextLength)) return fail();

  if (eci) m_codewords.insert(m_codewords.end(), {927, 26});
  const std::vector<PDF417Segment> segments = SplitSegments(text);
  EncodeSegments(text, segments);
  if (m_bError) {
    m_nNeeded = static_cast<int32_t>(m_codewords.size());
    int level = 0;
    // Room gets the full count, since the automatic level depends on it; level and capacity are
    // kept for the refusal's wording.
    m_nCapacity = Room(m_nNeeded, level);
    m_nErrorLevel = level;
    return fail();
  }
  return PaintEncoded();
}

std::string CPDF417Engine::PaintCodewords(const std::vector<int>& dataCodewords) {
  m_bError = 0;
  m_nNeeded = -1;
  m_nCapacity = kMaxDataCodewords;
  m_codewords.assign(1, 0);
  m_codewords.insert(m_codewords.end(), dataCodewords.begin(), dataCodewords.end());
  // The descriptor slot counts too, so at most 925 codewords can be handed in.
  if (m_codewords.size() > static_cast<size_t>(kMaxDataCodewords)) {
    m_bError = 1;
    m_nRows = 0;
    m_nRowWidth = 0;
    return {};
  }
  return PaintEncoded();
}

int CPDF417Engine::Room(int n, int& level) const {
  // A level asked for is kept: data that leaves it no room is refused, never given less error correction.
  level = m_nErrorLevel;
  // The automatic level gives way when the largest grid is short: n = 850 leaves 78 and keeps
  // level 5 (64), n = 900 leaves 28 and drops to level 3 (16).
  if (m_bAutoErrorLevel) level = std::clamp(n < 41 ? 2 : n < 161 ? 3 : n < 321 ? 4 : 5, 0, HighestLevel(kMaxGrid - n));
  level = std::clamp(level, 0, 8);
  const int fixedColumns = std::clamp(m_nColumns, 1, kMaxColumns);
  // Whole rows only: 30 columns allow 928 / 30 = 30 rows, a grid of 900, while 1 column stops at
  // 90 rows.
  const int grid = m_bAutoColumns ? kMaxGrid : fixedColumns * std::min(kMaxRows, kMaxGrid / fixedColumns);
  return std::min(grid - (2 << level), kMaxDataCodewords);
}

std::string CPDF417Engine::PaintEncoded() {
  const auto fail = [this] {
    m_bError = 1;
    m_nRows = 0;
    m_nRowWidth = 0;
    return std::string();
  };
  const int n = static_cast<int>(m_codewords.size());
  m_codewords[0] = n;
  m_nDataCodewords = n;
  m_nNeeded = n;

  int level = 0;
  m_nCapacity = Room(n, level);
  if (n > m_nCapacity) {
    m_nErrorLevel = level;
    return fail();
  }
  const int total = n + (2 << level);

  int columns = m_nColumns;
  int rows = 0;
  if (m_bAutoColumns) {
    // 13 codewords give 1 column and 13 rows.
    columns = std::clamp(total / 21 + 1, 1, kMaxColumns);
    rows = std::max((total - 1) / columns + 1, 3);
    if (rows > kMaxRows) {
      rows = kMaxRows;
      columns = (total - 1) / kMaxRows + 1;
    }
    // Rounding up to whole rows can pass the limit: 914 codewords in 30 columns need 31 rows, 930
    // in all. 29 x 32 is exactly 928.
    if (rows * columns > kMaxGrid) {
      columns = 29;
      rows = 32;
    }
  } else {
    columns = std::clamp(columns, 1, kMaxColumns);
    rows = std::max((total - 1) / columns + 1, 3);
    if (rows > kMaxRows || rows * columns > kMaxGrid) return fail();
  }
  // Replaces the count asked for, as the level below does; set both again before another paint
  // with fixed choices.
  m_nColumns = columns;
  m_nRows = rows;

  // The grid may hold more error correction than asked for: the finished symbol takes the most it can.
  const int capacity = rows * columns;
  level = HighestLevel(capacity - n);
  m_nErrorLevel = level;
  const int pad = capacity - (2 << level) - n;
  m_codewords.insert(m_codewords.end(), static_cast<size_t>(pad), kPad);
  // The descriptor counts the pads and must be final here, because error correction is computed
  // over it.
  m_codewords[0] = n + pad;
  m_nDataCodewords = n + pad;

  const std::vector<int> ec = ErrorCorrectionCodewords(m_codewords, 2 << level);
  m_codewords.insert(m_codewords.end(), ec.begin(), ec.end());
  m_nDataCodewords = static_cast<int32_t>(m_codewords.size());

  // Start 17, left indicator 17, right indicator 17 and stop 18 make 69; truncated rows keep the
  // first two and a single closing bar, 35.
  m_nRowWidth = 17 * columns + (m_bTruncated ? 35 : 69);
  return BuildRows();
}

std::string CPDF417Engine::BuildRows() const {
  std::string out;
  out.reserve(static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nRowWidth));
  const auto appendBits = [&out](uint32_t bits) {
    char text[17];
    for (int b = 16; b >= 0; --b) text[16 - b] = static_cast<char>('0' + ((bits >> b) & 1u));
    out.append(text, sizeof text);
  };
  // The indicators spread rows, level and columns over three successive rows, and k adds the row's
  // group of three. With 13 rows, 1 column and level 2 the parts are 4, 6 and 0; row 4 (cluster 3,
  // k = 30) has 36 on the left and 34 on the right.
  const int rowsPart = (m_nRows - 1) / 3;
  const int levelPart = 3 * m_nErrorLevel + (m_nRows - 1) % 3;
  const int columnsPart = m_nColumns - 1;
  for (int r = 0; r < m_nRows; ++r) {
    const int cluster = 3 * (r % 3);
    const int k = 30 * (r / 3);
    const int left = k + (cluster == 0 ? rowsPart : cluster == 3 ? levelPart : columnsPart);
    const int right = k + (cluster == 0 ? columnsPart : cluster == 3 ? rowsPart : levelPart);
    out += kStartPattern;
    appendBits(CodewordBits(left, cluster));
    for (int c = 0; c < m_nColumns; ++c)
      appendBits(CodewordBits(m_codewords[static_cast<size_t>(r * m_nColumns + c)], cluster));
    if (m_bTruncated) {
      out.push_back('1');
    } else {
      appendBits(CodewordBits(right, cluster));
      out += kStopPattern;
    }
  }
  return out;
}
