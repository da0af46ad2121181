/*
 * Doubles a file-local int named fs, so its initial 3 gives 6.
 */
namespace {
int fs = 3;
}
int Sixes() { return fs * 2; }
