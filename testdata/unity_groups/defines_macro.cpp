// Returns 10 from a function whose value comes from a macro.
#define LIMIT 10
int Limit() { return LIMIT; }
