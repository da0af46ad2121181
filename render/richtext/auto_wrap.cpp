/*
 * Searches for the line length, in characters, at which a text scaled to its box fills it best.
 * AutoWrapRichText cuts the text into tokens once, then rebuilds it in the control for one length
 * after another, measuring each result and moving the length until neither width nor height is
 * wasted. The control's content is overwritten on the way, so the caller has to keep what it
 * needs. The result is cached in the object and returned until the re-wrap mark is set; neither
 * the text nor the box is compared.
 */
#include "render/richtext/auto_wrap.h"

#include <cmath>

#include "model/label_object.h"
#include "platform/core/text.h"
#include "render/richtext/rich_text_buffer.h"
#include "render/richtext/rich_text_measure.h"
#include "render/richtext/rtf_font_sizes.h"

namespace zt {

const char* const kWrapNewlineToken = "[<<newline>>]";

namespace {

constexpr int kAlignNone = -100;

// Holds before each division by a measured size, so empty text cannot divide by zero.
bool Measured(double w, double h) { return w > 0.01 && h > 0.01; }

void Measure(const std::string& rtf, double& w, double& h) {
  w = 0;
  h = 0;
  MeasureRichText(rtf, w, h, 0);
}

// Spreads the missing length over the gaps of a closed line, from the left: one space a gap, two when the
// missing count is at least twice the number of words, until it is used up.
void FillSpaces(std::string& line, int longest, int words) {
  // The scan stops at the line's first length, though insertions make it longer, so late gaps may
  // get nothing. "a b c " against a longest of 21 misses 15 over 3 words, so a gap gains two
  // spaces: "a   b   c ".
  int c = int(line.size());
  int pad = longest - c;
  int per = pad / words;
  if (pad <= 0) return;
  for (int k = 0; k < c; ++k) {
    if (line[size_t(k)] != ' ') continue;
    line.insert(size_t(k), 1, ' ');
    ++k;
    --pad;
    if (per > 1) {
      line.insert(size_t(k), 1, ' ');
      ++k;
      --pad;
    }
    if (pad <= 0) break;
  }
}

}  // namespace

// Steps of 8, from 8 up to a cap of 60: length 100 gives 25, then 24 + 8 = 32; length 239 gives
// 59, then 64, capped to 60.
int InitialWrapLength(int length) {
  int q = int(length / 4.0);
  int m = 8 * (q / 8) + 8;
  return m > 60 ? 60 : m;
}

std::vector<std::string> SplitWrapTokens(const CLabelObject& object, const RichTextBuffer& control,
                                         const std::string& plainText) {
  if (object.wrapAtSpace == 0) return {control.GetRTF()};
  std::vector<std::string> tokens;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) tokens.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < plainText.size(); ++i) {
    char ch = plainText[i];
    // Separators are dropped, hyphens included, and a run of them yields no empty token.
    if (ch == ' ' || ch == '\t' || ch == '-') {
      flush();
    } else if (ch == '\r') {
      flush();
      tokens.push_back(kWrapNewlineToken);
    } else {
      word += ch;
      if (i + 1 == plainText.size()) flush();
    }
  }
  return tokens;
}

std::string BuildWrappedRtf(const CLabelObject& object, RichTextBuffer& control, const std::vector<std::string>& tokens,
                            int m, int alignment) {
  control.SetSel(0, -1);
  control.ReplaceSel("");
  if (object.wrapAtSpace == 0) {
    if (tokens.empty() || tokens[0].empty()) return {};
    control.SetRTF(tokens[0]);
    int n = control.GetTextLength();
    int count = 0;
    int previous = 0;
    // Positions are those of the text before any break went in, as the breaks shift what follows.
    for (int i = 0; i < n; ++i) {
      int line = control.LineFromChar(i);
      if (line != previous) {
        count = 0;
      } else if (count >= m) {
        // With m 3, "abcdefgh" breaks before d. Position 4 then holds d on a new line, which
        // restarts the count, and the loop ends at the old length: "abc", "defgh".
        control.SetSel(i, i);
        control.ReplaceSel("\r\n");
        count = 0;
      } else {
        ++count;
      }
      previous = line;
    }
    return control.GetRTF();
  }

  std::string cur;
  bool broken = false;
  // A dry run of the second pass finds the longest closed line, to which FillSpaces pads the
  // others.
  int longest = -1;
  for (const std::string& token : tokens) {
    if (token == kWrapNewlineToken) {
      if (!broken) {
        longest = std::max(longest, int(cur.size()));
        cur.clear();
      }
      broken = false;
      continue;
    }
    cur += token + " ";
    broken = false;
    if (int(cur.size()) > m) {
      longest = std::max(longest, int(cur.size()));
      cur.clear();
      broken = true;
    }
  }

  cur.clear();
  broken = false;
  int words = 0;
  for (const std::string& token : tokens) {
    if (token == kWrapNewlineToken) {
      // A line just closed for its length already has its break, so a newline token right after it
      // adds none; a second one does.
      if (!broken) {
        control.ReplaceSel(cur + "\r\n");
        cur.clear();
        words = 0;
      }
      broken = false;
      continue;
    }
    cur += token + " ";
    broken = false;
    ++words;
    if (int(cur.size()) > m) {
      if (object.spaceFilling == 1 && object.wrapAtSpace == 1 && words > 0) {
        FillSpaces(cur, longest, words);
        cur = TrimRight(cur);
      }
      control.ReplaceSel(cur + "\r\n");
      cur.clear();
      words = 0;
      broken = true;
    }
  }
  if (!cur.empty()) control.ReplaceSel(cur);
  if (alignment != kAlignNone && alignment != 1) {
    control.SetSel(0, -1);
    control.SetParagraphAlignment(alignment);
  }
  return control.GetRTF();
}

std::string AutoWrapRichText(CLabelObject& object, const std::string& richText, RichTextBuffer& control,
                             const std::string& plainText, const RectL& box, int alignment) {
  std::string& wrapped = object.textOption12;
  int32_t& rewrap = object.textOption11;
  if (rewrap == 0 && !wrapped.empty()) return wrapped;

  int length = control.GetTextLength();
  double boxW = std::abs(double(box.right) - box.left);
  double boxH = std::abs(double(box.bottom) - box.top);
  // Taken before the first build clears the control, whose RTF is the token when not wrapping at
  // spaces.
  std::vector<std::string> tokens = SplitWrapTokens(object, control, plainText);
  int m = InitialWrapLength(length);

  double w = 0, h = 0;
  std::string t = BuildWrappedRtf(object, control, tokens, m, kAlignNone);
  Measure(t, w, h);
  if (Measured(w, h)) {
    double s = boxW / w < boxH / h ? boxW / w : boxH / h;
    int32_t fs = -1;
    std::string u = ScaleRtfText(object, s, fs, richText, -1);
    double wu = 0, hu = 0;
    Measure(u, wu, hu);
    if (wu > boxW && fs <= 5) m = int(m * (wu > 0.01 ? boxW / wu : 0.8));

    t = BuildWrappedRtf(object, control, tokens, m, kAlignNone);

    // Lengthens the lines while height is the tighter limit: if the text scaled to the box's
    // height still fits the width, m grows by 2, otherwise it steps back and stops.
    for (int i = 0; i < 100; ++i) {
      t = BuildWrappedRtf(object, control, tokens, m, kAlignNone);
      Measure(t, w, h);
      if (!Measured(w, h)) continue;
      double sx = boxW / w, sy = boxH / h;
      if (sx < sy) break;
      // For text wider than 13500 both the scale and the limit carry this factor, so the trial
      // runs against a width of 10000.
      double g = w > 13500 && boxW > 0.01 ? 10000 / boxW : 1.0;
      std::string v = ScaleRtfText(object, sy * g, fs, t, -1);
      double wv = 0, hv = 0;
      Measure(v, wv, hv);
      if (boxW * g >= wv) {
        m += 2;
      } else {
        m -= 2;
        break;
      }
    }

    // The opposite correction: lines are shortened by 3 while width is the tighter limit, but not
    // below 5.
    for (int i = 0; i < 50; ++i) {
      t = BuildWrappedRtf(object, control, tokens, m, kAlignNone);
      Measure(t, w, h);
      if (!Measured(w, h) || boxW / w >= boxH / h) break;
      m -= 3;
      if (m < 5) {
        m = 5;
        break;
      }
    }

    t = BuildWrappedRtf(object, control, tokens, m, kAlignNone);
    Measure(t, w, h);
    if (Measured(w, h)) {
      s = boxW / w < boxH / h ? boxW / w : boxH / h;
      u = ScaleRtfText(object, s, fs, t, -1);
      Measure(u, wu, hu);
      if (Measured(wu, hu)) {
        // Last touch, for m above 40: over a fifth of the height unused shortens the lines by 3;
        // otherwise over a tenth of the width unused lengthens them by a tenth.
        if (boxH * 0.8 > hu) {
          if (m > 40) m -= 3;
        } else if (boxW * 0.9 > wu && m > 40 && wu < 13500 && wu > 0.01) {
          m = int(m * 1.1);
        }
      }
    }
    t = BuildWrappedRtf(object, control, tokens, m, alignment);
  }
  wrapped = t;
  rewrap = 0;
  return t;
}

}  // namespace zt
