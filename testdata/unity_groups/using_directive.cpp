/*
 * Opens namespace zt to unqualified lookup, then defines a function returning 2.
 */
using namespace zt;
int Directive() { return 2; }
