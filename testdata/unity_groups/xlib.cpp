/*
 * Defines a function returning 0 after including the Xlib header.
 */
#include <X11/Xlib.h>
int Screen() { return 0; }
