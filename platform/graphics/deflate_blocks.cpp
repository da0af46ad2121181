#include "platform/graphics/deflate_blocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zt {

namespace {

constexpr int kLitSymbols = 286, kDistSymbols = 30, kLengthSymbols = 19;
constexpr int kEndOfBlock = 256;

constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// The order in which a dynamic block gives the lengths of the code-length code.
constexpr std::array<uint8_t, 19> kLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr std::array<uint8_t, 259> kLengthCode = [] {
  std::array<uint8_t, 259> table{};
  for (int c = 0; c < 29; ++c) {
    const int end = c == 28 ? 259 : kLengthBase[size_t(c) + 1];
    for (int length = kLengthBase[size_t(c)]; length < end; ++length) table[size_t(length)] = uint8_t(c);
  }
  return table;
}();

int DistCode(uint32_t distance) {
  const uint32_t x = distance - 1;
  if (x < 4) return int(x);
  const int k = std::bit_width(x) - 1;
  return 2 * k + int((x >> (k - 1)) & 1);
}

int DistExtra(int code) { return code < 4 ? 0 : code / 2 - 1; }

// Huffman code lengths for the frequencies, none longer than maxBits. At least two symbols get a code (as zlib
// does), so that every code is complete.
void CodeLengths(const uint32_t* freq, int n, int maxBits, uint8_t* lengths) {
  // A leaf is its weight above its symbol, so that plain numbers sort it.
  uint64_t leaves[kLitSymbols];
  int m = 0;
  for (int s = 0; s < n; ++s) {
    lengths[s] = 0;
    if (freq[s]) leaves[m++] = uint64_t(freq[s]) << 16 | uint64_t(s);
  }
  for (int s = 0; m < 2; ++s)
    if (!freq[s]) leaves[m++] = uint64_t(1) << 16 | uint64_t(s);
  std::sort(leaves, leaves + m);

  // Leaves by weight, then inner nodes in the order made (their weights never fall): the two lightest are always
  // at the front of one of the two.
  uint64_t weight[2 * kLitSymbols];
  int parent[2 * kLitSymbols];
  int depth[2 * kLitSymbols];
  for (int i = 0; i < m; ++i) weight[i] = leaves[i] >> 16;
  int leaf = 0, inner = m, next = m;
  auto lightest = [&] { return leaf < m && (inner == next || weight[leaf] <= weight[inner]) ? leaf++ : inner++; };
  for (; next < 2 * m - 1; ++next) {
    const int a = lightest(), b = lightest();
    weight[next] = weight[a] + weight[b];
    parent[a] = parent[b] = next;
  }
  int count[16] = {};
  depth[2 * m - 2] = 0;
  for (int i = 2 * m - 3; i >= 0; --i) {
    depth[i] = depth[parent[i]] + 1;
    if (i < m) ++count[std::min(depth[i], maxBits)];
  }
  // Codes cut to maxBits make the code overfull: each step takes a code of maxBits away and splits a shorter code
  // in two, one less unit of the 2^maxBits the code may use.
  uint32_t used = 0;
  for (int bits = 1; bits <= maxBits; ++bits) used += uint32_t(count[bits]) << (maxBits - bits);
  for (; used > (1u << maxBits); --used) {
    --count[maxBits];
    for (int bits = maxBits - 1; bits > 0; --bits)
      if (count[bits]) {
        --count[bits];
        count[bits + 1] += 2;
        break;
      }
  }
  // The longest codes to the rarest symbols.
  for (int bits = maxBits, i = 0; bits > 0; --bits)
    for (int k = 0; k < count[bits]; ++k) lengths[leaves[i++] & 0xFFFF] = uint8_t(bits);
}

constexpr std::array<uint8_t, 256> kReversedByte = [] {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i) table[size_t(b)] |= uint8_t(((b >> i) & 1) << (7 - i));
  return table;
}();

// Canonical codes for the lengths, bit-reversed: deflate sends Huffman codes from their first bit.
void Codes(const uint8_t* lengths, int n, uint16_t* codes) {
  int count[16] = {};
  for (int s = 0; s < n; ++s) ++count[lengths[s]];
  count[0] = 0;
  int next[16] = {};
  for (int bits = 1, code = 0; bits < 16; ++bits) {
    code = (code + count[bits - 1]) << 1;
    next[bits] = code;
  }
  for (int s = 0; s < n; ++s) {
    const int length = lengths[s];
    if (!length) continue;
    const uint32_t code = uint32_t(next[length]++);
    const uint32_t reversed = uint32_t(kReversedByte[code & 0xFF]) << 8 | kReversedByte[code >> 8];
    codes[s] = uint16_t(reversed >> (16 - length));
  }
}

// Bits from the first, into room made beforehand; kept in locals while a block is written (stores through a
// byte pointer would otherwise make the compiler reload members after each).
struct BitSink {
  uint64_t bits;
  int count;
  uint8_t* cursor;
  void Put(uint32_t value, int n) {
    bits |= uint64_t(value) << count;
    count += n;
    if (count >= 32) {
      const uint32_t low = uint32_t(bits);
      if constexpr (std::endian::native == std::endian::little)
        std::memcpy(cursor, &low, 4);
      else
        for (int i = 0; i < 4; ++i) cursor[i] = uint8_t(low >> (8 * i));
      cursor += 4;
      bits >>= 32;
      count -= 32;
    }
  }
};

}  // namespace

void DeflateBlocks::Begin(std::vector<uint8_t>& out) {
  out_ = &out;
  symbols_.clear();
  litFreq_.fill(0);
  distFreq_.fill(0);
  bits_ = 0;
  count_ = 0;
}

void DeflateBlocks::Copy(uint32_t length, uint32_t distance) {
  ++litFreq_[257 + size_t(kLengthCode[length])];
  ++distFreq_[size_t(DistCode(distance))];
  Add(length << 16 | distance);
}

void DeflateBlocks::WriteBlock(bool last) {
  ++litFreq_[kEndOfBlock];
  uint8_t litLength[kLitSymbols], distLength[kDistSymbols];
  uint16_t litCode[kLitSymbols], distCode[kDistSymbols];
  CodeLengths(litFreq_.data(), kLitSymbols, 15, litLength);
  CodeLengths(distFreq_.data(), kDistSymbols, 15, distLength);
  Codes(litLength, kLitSymbols, litCode);
  Codes(distLength, kDistSymbols, distCode);
  int lits = kLitSymbols, dists = kDistSymbols;
  while (lits > 257 && !litLength[lits - 1]) --lits;
  while (dists > 1 && !distLength[dists - 1]) --dists;

  // Both tables' lengths as one sequence, with runs written as repeats (16) or zeros (17, 18).
  uint8_t all[kLitSymbols + kDistSymbols];
  std::copy(litLength, litLength + lits, all);
  std::copy(distLength, distLength + dists, all + lits);
  const int total = lits + dists;
  struct Item {
    uint8_t symbol, extra;
  };
  Item items[kLitSymbols + kDistSymbols];
  int itemCount = 0;
  uint32_t itemFreq[kLengthSymbols] = {};
  auto item = [&](int symbol, int extra) {
    items[itemCount++] = {uint8_t(symbol), uint8_t(extra)};
    ++itemFreq[symbol];
  };
  for (int i = 0; i < total;) {
    const uint8_t v = all[i];
    int run = 1;
    while (i + run < total && all[i + run] == v) ++run;
    i += run;
    if (v == 0) {
      for (; run >= 11; run -= std::min(run, 138)) item(18, std::min(run, 138) - 11);
      if (run >= 3) item(17, run - 3), run = 0;
    } else {
      item(v, 0), --run;
      for (; run >= 3; run -= std::min(run, 6)) item(16, std::min(run, 6) - 3);
    }
    for (; run > 0; --run) item(v, 0);
  }
  uint8_t lengthLength[kLengthSymbols];
  uint16_t lengthCode[kLengthSymbols];
  CodeLengths(itemFreq, kLengthSymbols, 7, lengthLength);
  Codes(lengthLength, kLengthSymbols, lengthCode);
  int lengthCount = kLengthSymbols;
  while (lengthCount > 4 && !lengthLength[kLengthOrder[size_t(lengthCount) - 1]]) --lengthCount;

  // Room for the most the block can take: a symbol is at most 48 bits, the tables' description under 600 bytes.
  const size_t room = 4 + (symbols_.size() * 48 + 15) / 8 + 600;
  if (room > scratchSize_) {
    scratch_ = std::make_unique_for_overwrite<uint8_t[]>(room);
    scratchSize_ = room;
  }
  BitSink sink{bits_, count_, scratch_.get()};
  auto Put = [&sink](uint32_t value, int n) { sink.Put(value, n); };
  Put(last ? 1 : 0, 1);
  Put(2, 2);  // Huffman codes of the block's own
  Put(uint32_t(lits - 257), 5);
  Put(uint32_t(dists - 1), 5);
  Put(uint32_t(lengthCount - 4), 4);
  for (int i = 0; i < lengthCount; ++i) Put(lengthLength[kLengthOrder[size_t(i)]], 3);
  static constexpr int kItemExtraBits[3] = {2, 3, 7};
  for (int i = 0; i < itemCount; ++i) {
    const Item& it = items[i];
    Put(lengthCode[it.symbol], lengthLength[it.symbol]);
    if (it.symbol >= 16) Put(it.extra, kItemExtraBits[it.symbol - 16]);
  }

  for (const uint32_t symbol : symbols_) {
    const uint32_t length = symbol >> 16;
    if (!length) {
      Put(litCode[symbol], litLength[symbol]);
      continue;
    }
    // A code and its extra bits in one go: at most 20 bits for a length, 28 for a distance.
    const int lc = 257 + kLengthCode[length];
    Put(litCode[lc] | (length - kLengthBase[size_t(lc - 257)]) << litLength[lc],
        litLength[lc] + kLengthExtra[size_t(lc - 257)]);
    const uint32_t distance = symbol & 0xFFFF;
    const int dc = DistCode(distance);
    Put(distCode[dc] | (distance - kDistBase[size_t(dc)]) << distLength[dc], distLength[dc] + DistExtra(dc));
  }
  Put(litCode[kEndOfBlock], litLength[kEndOfBlock]);
  out_->insert(out_->end(), scratch_.get(), sink.cursor);
  bits_ = sink.bits;
  count_ = sink.count;
  symbols_.clear();
  litFreq_.fill(0);
  distFreq_.fill(0);
}

void DeflateBlocks::Finish() {
  WriteBlock(true);
  for (; count_ > 0; count_ -= 8, bits_ >>= 8) out_->push_back(uint8_t(bits_));
  bits_ = 0;
  count_ = 0;
}

}  // namespace zt
