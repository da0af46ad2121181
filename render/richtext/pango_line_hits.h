// What the pointer takes on one line of text as Pango lays it out: the caret position a point hits, the word
// around a letter and the stretches a selection covers. An editor's click, drag, double-click and the selection
// it paints all read these from the one layout the line is drawn with, so they agree on every script.
#pragma once

#include <pango/pango.h>

#include <vector>

namespace zt {

// Letters [from, to) of the layout's text, counted in characters.
struct LetterRange {
  long from = 0;
  long to = 0;
  bool operator==(const LetterRange&) const = default;
};

// The letter under the point x (Pango units from the layout's left) of the layout's first line; with trailing,
// the caret position it hits (after the letter when the point is on the letter's trailing half).
long LetterAtX(PangoLayout* layout, int x, bool trailing);

// The word holding the letter, from Pango's word starts and ends; an empty range at the letter when the letter
// is in no word (a space, a punctuation mark).
LetterRange WordAround(PangoLayout* layout, long letter);

// One stretch of the layout's first line, in pixels from its left.
struct Span {
  double left = 0;
  double right = 0;
};

// Where the letters show on the layout's first line: one stretch per visual run they fall in, left to right.
std::vector<Span> SelectionSpans(PangoLayout* layout, LetterRange letters);

}  // namespace zt
