// Triples an int through a static helper, so 2 gives 6.
static int Scaled(int value) { return value * 3; }
int Tripled(int value) { return Scaled(value); }
