#pragma once

#include <QPageLayout>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sheet/byte_sink.h"
#include "sheet/drawing.h"
#include "outputs/pdf_parts.h"

namespace morvela {

// Where a page area's device pixels lie on the paper of a PDF page.
struct PdfPageFrame {
  int WidthPoints = 0;
  int HeightPoints = 0;
  double PointsAPixel = 1;
  int Left = 0;  // the page area's top-left corner on the paper, device pixels
  int Top = 0;
};

PdfPageFrame FrameOf(const QPageLayout& paper, int resolution);

// A PDF document of sheets, written page by page as it is drawn: pictures
// as image objects, each embedded once by its glyph id, lines as strokes,
// and text in fonts made of the glyphs' outlines, with each character's
// Unicode so that the text reads back. What is costly to make comes from the
// PdfParts given, which may serve many documents.
class PdfDocument final : public Drawing {
public:
  PdfDocument(ByteSink& out, const PdfPageFrame& frame, PdfParts& parts);

  // Ends the open page, if any, and opens a new one.
  void BeginPage();
  // Ends the open page and writes the rest of the document.
  void Finish();

  void StretchDraw(const Rect& rect, GlyphId glyph) override;
  void SetPenWidth(std::int32_t width) override;
  void SetInk(Ink ink) override;
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override;
  void SetFontHeight(std::int32_t height) override { fontHeight_ = height; }
  void TextOut(Point point, const std::string& text) override;
  void FillRect(const Rect& rect) override;

private:
  // A glyph of a face as a font of the document writes it.
  struct FontCode {
    int Font = 0;
    int Code = 0;
  };
  struct FontGlyph {
    int Face = 0;
    quint32 Index = 0;
    char32_t Character = 0;
  };

  int NewObject();
  void BeginObject(int object);
  void WriteStream(int object, const std::string& dictionary, const std::string& data);
  void Flush();
  void EndPage();
  int ImageObject(GlyphId glyph, const PdfParts::Image& image);
  FontCode CodeOf(const PdfParts::PlacedGlyph& glyph);
  void WriteFonts(std::string& fontNames);

  ByteSink& out_;
  PdfPageFrame frame_;
  PdfParts& parts_;
  std::string buffer_;
  qint64 written_ = 0;
  std::vector<qint64> offsets_;  // of each object, by its number
  std::vector<int> pages_;
  std::vector<int> groups_;  // the page tree's nodes under its root, each of a group of pages
  bool pageOpen_ = false;
  std::string content_;
  Point position_;
  std::int32_t fontHeight_ = 1;
  std::map<GlyphId, int> images_;                        // each glyph's image object, once a document
  std::map<std::tuple<int, quint32, char32_t>, FontCode> codes_;  // by face, glyph and a missing glyph's character
  std::vector<std::vector<FontGlyph>> fonts_;            // the glyphs of each font, by code from 1
};

} // namespace morvela
