#pragma once

#include <QImage>
#include <QString>
#include <QRawFont>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "outputs/answer_font.h"
#include "outputs/glyph_set.h"

namespace morvela {

// The costly pieces of a sheet's PDF, made once and kept for every document
// of a run, since a printer run makes one document a sheet: each picture
// already deflated, and each glyph of the text as an outline.
class PdfParts {
public:
  // The pictures are those of the set given, which outlives the parts.
  explicit PdfParts(const GlyphSet& pictures) : pictures_(pictures) {}

  // A picture as an image object: the entries of its dictionary but the
  // length, and its samples deflated.
  struct Image {
    std::string Dictionary;
    std::string Data;
  };
  // One glyph of a face, as a glyph procedure of a font drawn from outlines:
  // thousandths of an em, y up.
  struct Glyph {
    double Width = 0;       // the advance
    std::string Procedure;  // the glyph's box, then its outline filled
  };
  // A glyph placed in a line of text.
  struct PlacedGlyph {
    int Face = 0;
    quint32 Index = 0;
    char32_t Character = 0;  // what the glyph writes, for text read back from the page
    double X = 0;            // from the start of the text, device pixels
  };
  // A text laid out in its character cell.
  struct Text {
    double PixelSize = 0;  // the em, device pixels
    int Ascent = 0;        // the baseline's distance below the cell's top
    std::vector<PlacedGlyph> Glyphs;
  };

  // The glyph's picture as an image object; nullptr for a glyph without one.
  const Image* ImageOf(GlyphId glyph);
  // Characters the page's font lacks, such as those of a Japanese name, are
  // written in the font of the system that Qt would write them in.
  Text LayOut(std::int32_t cellHeight, std::u32string_view text);
  // The text shaped as Qt's painter shapes it, in the same fonts: right-to-
  // left scripts in their visual order, joining scripts joined, marks placed.
  // The glyphs are in the order they stand, from the left.
  Text Shape(std::int32_t cellHeight, const QString& text);
  const Glyph& GlyphOf(int face, quint32 index);

private:
  struct Placed {
    int Face = 0;
    quint32 Index = 0;
    double Advance = 0;
  };
  // The page's font for one cell height, and where each character met was placed.
  struct Cell {
    CellFont Font;
    QRawFont Primary;
    int PrimaryFace = 0;
    std::unordered_map<char32_t, Placed> Characters;
  };
  struct KnownFace {
    QByteArray Key;
    QRawFont Outline;  // at an em of 1000 pixels
  };
  Cell& CellOf(std::int32_t height);
  Placed Place(Cell& cell, char32_t character);
  int FaceOf(const QRawFont& font);

  const GlyphSet& pictures_;
  std::map<GlyphId, Image> images_;
  std::map<std::int32_t, Cell> cells_;
  std::vector<KnownFace> faces_;
  std::map<std::pair<int, quint32>, Glyph> glyphs_;
};

// Appends a number as a PDF writes it: an integer plainly, else to the
// places given with no trailing zeros.
void AppendNumber(std::string& out, double value, int places = 4);
void AppendInteger(std::string& out, long long value);

// The data deflated (zlib format) at the level given.
std::string Deflate(std::string_view data, int level);

} // namespace morvela
