// For gui tests: the pointer and keys driven through the X server's XTest extension, as a user's mouse and
// keyboard would, so that the toolkit sees real events (grabs, crossings, menus).
#pragma once

namespace zt::testing {

// Each returns false when the display has no XTest.
bool MovePointer(int x, int y);
bool ClickAt(int x, int y);
// Lets the left button go. Unlike wxUIActionSimulator's, these calls run no event loop: they may be made from a
// timer inside a loop of the toolkit's own, such as a drag's.
bool ReleaseButton();
// A key by its X name, such as "Escape".
bool TapKey(const char* keyName);

}  // namespace zt::testing
