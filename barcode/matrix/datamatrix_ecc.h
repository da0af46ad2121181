// Reed-Solomon error correction of Data Matrix ECC 200: blocks, codewords and interleaving.
#pragma once

#include <string>
#include <vector>

namespace zt::datamatrix {

// GF(256) product through the log and antilog tables.
int GfMultiply(int a, int b);

// Block b of n holds the data codewords at positions b, b + n, b + 2n, ...
std::string SplitBlock(const std::string& data, int block, int sizeIndex);

// The error-correction codewords of one block. lastBlocks: the block is one of the two short blocks
// of 144x144, which hold 155 data codewords. A block longer than the size allows yields nothing.
std::string ComputeBlockEcc(const std::string& blockData, int sizeIndex, bool lastBlocks);

// Systematic encoding: values[0..k) are data, values[k..k+e) receive the error-correction values.
void ReedSolomonEncode(std::vector<int>& values, int k, int e);

// The data codewords followed by the blocks' error-correction codewords (given block after block),
// interleaved codeword by codeword when there is more than one block.
std::string InterleaveEcc(const std::string& data, const std::string& ecc, int sizeIndex);

// The complete codeword string of a symbol from its padded data codewords.
std::string BuildFinalCodewords(const std::string& data, int sizeIndex);

}  // namespace zt::datamatrix
