// Build tool: sets the Getting Started guide from its plain-text source into a PDF with Pango on Cairo.
// make_getting_started <source.txt> <Getting Started.pdf>
//
// The source is a few kinds of blocks, separated by blank lines:
//   "# Title"        the guide's title        "## Heading"   a section heading
//   "- item"         a bullet (one a line)    "    command"  a command line, set in a fixed-width font
//   anything else    a paragraph; its lines are joined
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Sorts the source's lines into typed blocks, then lays them out one below another on A4 pages.
// main reads every block before it draws, because the first must be a title and also gives the PDF
// its metadata title. Typesetter carries the height reached, the page number and the top-of-page
// state from block to block, so Set has to be called in reading order and Finish once after the
// last block. The PDF grows under a partial name and takes the requested one only after Cairo
// reports success.
constexpr double kPageWidth = 595.28, kPageHeight = 841.89;  // A4 in points
constexpr double kMargin = 64, kBulletIndent = 18, kCodeIndent = 18;

enum class Kind { title, heading, bullet, code, paragraph };

// The text comes without its block marker; only code text holds newlines, one between commands.
struct Block {
  Kind kind;
  std::string text;
};

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// Sorts each line by its prefix, and falls back to the block before it only when no prefix fits.
// Blank lines make no block; they close an open paragraph, so the next plain line starts a new
// one.
std::vector<Block> ReadBlocks(std::istream& in) {
  std::vector<Block> blocks;
  std::string line;
  bool joinable = false;  // the last block is a paragraph still open for more lines
  while (std::getline(in, line)) {
    // Drops the carriage return of a CRLF ending, which would otherwise keep a blank line from
    // counting as blank.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) {
      joinable = false;
      continue;
    }
    if (StartsWith(line, "## ")) {
      blocks.push_back({Kind::heading, line.substr(3)});
      joinable = false;
    } else if (StartsWith(line, "# ")) {
      blocks.push_back({Kind::title, line.substr(2)});
      joinable = false;
    } else if (StartsWith(line, "- ")) {
      blocks.push_back({Kind::bullet, line.substr(2)});
      joinable = false;
    } else if (StartsWith(line, "    ")) {
      if (!blocks.empty() && blocks.back().kind == Kind::code && !joinable)
        blocks.back().text += "\n" + line.substr(4);
      else
        blocks.push_back({Kind::code, line.substr(4)});
      joinable = false;
    } else if (joinable) {
      blocks.back().text += " " + line;
    } else if (!blocks.empty() && blocks.back().kind == Kind::bullet && StartsWith(line, "  ")) {
      // Only two or three leading spaces reach this branch, since four were taken as code above.
      blocks.back().text += " " + line.substr(line.find_first_not_of(' '));  // a bullet's continuation
    } else {
      blocks.push_back({Kind::paragraph, line});
      joinable = true;
    }
  }
  return blocks;
}

struct Style {
  const char* font;
  double spaceBefore;
  double indent;
};

Style StyleOf(Kind kind) {
  switch (kind) {
    case Kind::title:
      return {"DejaVu Sans Bold 22", 0, 0};
    case Kind::heading:
      return {"DejaVu Sans Bold 14", 16, 0};
    case Kind::bullet:
      return {"DejaVu Sans 10.5", 4, kBulletIndent};
    case Kind::code:
      return {"DejaVu Sans Mono 9.5", 6, kCodeIndent};
    case Kind::paragraph:
      break;
  }
  return {"DejaVu Sans 10.5", 8, 0};
}

// Draws on a context it borrows: main creates and destroys it. m_y is the bottom of what is
// already set, in points from the page's top.
class Typesetter {
 public:
  explicit Typesetter(cairo_t* cr) : m_cr(cr) { m_y = kMargin; }

  void Set(const Block& block) {
    const Style style = StyleOf(block.kind);
    PangoLayout* layout = pango_cairo_create_layout(m_cr);
    PangoFontDescription* font = pango_font_description_from_string(style.font);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    const double width = kPageWidth - 2 * kMargin - style.indent;
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // Breaks inside a word when the word alone is wider than the line, as a long path in a command
    // may be.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, block.text.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    const double height = static_cast<double>(h) / PANGO_SCALE;
    // The space before a block is dropped at the top of a page, so text there starts exactly at
    // the margin.
    double y = m_y + (m_firstOnPage ? 0 : style.spaceBefore);
    // A heading keeps at least a few lines of what follows it on its page.
    const double keep = block.kind == Kind::heading ? 60 : 0;
    // Text must end by 841.89 - 64 = 777.89. A heading 20 high at y 700 needs 700 + 20 + 60 = 780,
    // so it moves to the next page. A block is never split, and the first-on-page test stops a
    // very tall one from leaving an empty page before it.
    if (!m_firstOnPage && y + height + keep > kPageHeight - kMargin) {
      NextPage();
      y = m_y;
    }
    const double x = kMargin + style.indent;
    // The background goes first because later drawing covers earlier. It reaches 6 points left of
    // the text and ends at the right margin.
    if (block.kind == Kind::code) {
      cairo_set_source_rgb(m_cr, 0.93, 0.94, 0.96);
      cairo_rectangle(m_cr, x - 6, y - 3, width + 6, height + 6);
      cairo_fill(m_cr);
    }
    if (block.kind == Kind::bullet) {
      cairo_set_source_rgb(m_cr, 0.12, 0.23, 0.37);
      // Clears the current point left by the previous text; otherwise the arc would be joined to
      // it by a line.
      cairo_new_path(m_cr);
      cairo_arc(m_cr, kMargin + 6, y + 7.5, 2.2, 0, 6.2832);
      cairo_fill(m_cr);
    }
    if (block.kind == Kind::title || block.kind == Kind::heading)
      cairo_set_source_rgb(m_cr, 0.12, 0.23, 0.37);
    else
      cairo_set_source_rgb(m_cr, 0.1, 0.1, 0.1);
    cairo_move_to(m_cr, x, y);
    pango_cairo_show_layout(m_cr, layout);
    g_object_unref(layout);
    // Code adds the 3 points its background extends below the text.
    m_y = y + height + (block.kind == Kind::code ? 3 : 0);
    if (block.kind == Kind::title) {  // a rule under the title, in the splash's accent colour
      cairo_set_source_rgb(m_cr, 0.78, 0.42, 0.0);
      cairo_rectangle(m_cr, kMargin, m_y + 4, kPageWidth - 2 * kMargin, 2);
      cairo_fill(m_cr);
      // The rule ends 6 points below the title, which leaves 8 free under it.
      m_y += 14;
    }
    m_firstOnPage = false;
  }

  // Draws only the footer, as finishing the surface emits the last page.
  void Finish() { Footer(); }

 private:
  void Footer() {
    PangoLayout* layout = pango_cairo_create_layout(m_cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 8");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    const std::string text = "Zentagra: Getting Started, page " + std::to_string(m_page);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(m_cr, 0.45, 0.45, 0.45);
    cairo_move_to(m_cr, kMargin, kPageHeight - kMargin / 2);
    pango_cairo_show_layout(m_cr, layout);
    g_object_unref(layout);
  }

  void NextPage() {
    // The footer must precede both the page's emission and the count, or it would land on the next
    // page or carry the wrong number.
    Footer();
    cairo_show_page(m_cr);
    ++m_page;
    m_y = kMargin;
    m_firstOnPage = true;
  }

  cairo_t* m_cr;
  double m_y;
  int m_page = 1;
  bool m_firstOnPage = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_getting_started <source.txt> <Getting Started.pdf>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  const std::vector<Block> blocks = ReadBlocks(in);
  if (blocks.empty() || blocks.front().kind != Kind::title) {
    std::cerr << argv[1] << ": the guide must begin with its title (\"# ...\")\n";
    return 1;
  }
  // Written aside and renamed, so that a failed run leaves no half a guide for the build to take as done.
  const std::string partial = std::string(argv[2]) + ".partial";
  cairo_surface_t* surface = cairo_pdf_surface_create(partial.c_str(), kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, blocks.front().text.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, "Zentagra");
  cairo_t* cr = cairo_create(surface);
  Typesetter typesetter(cr);
  for (const Block& block : blocks) typesetter.Set(block);
  typesetter.Finish();
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF, so the status is read after it, and before the
  // surface is released.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // The rename is tried only when Cairo succeeded; either failure removes the partial file.
  if (status != CAIRO_STATUS_SUCCESS || std::rename(partial.c_str(), argv[2]) != 0) {
    std::cerr << argv[2] << ": " << (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status)
                                                                     : "cannot be renamed into place")
              << "\n";
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
