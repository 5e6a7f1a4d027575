#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sheet/canvas.h"

namespace morvela::testing {

// One canvas call as the renderer made it.
struct CanvasOp {
  std::string op;  // begin, end, abort, image, pen, line, font, text
  GlyphId glyph = GlyphId::None;
  qint64 imageKey = 0;  // cacheKey of the drawn image: equal keys share pixels
  Rect rect;
  Point from, to;
  std::int32_t value = 0;  // pen width or font height
  std::string text;
};

// Records every call in order; can be told to fail at a given call.
class RecordingCanvas : public Canvas {
public:
  explicit RecordingCanvas(PageSize page = {4960, 7016}) : page_(page) {}

  std::vector<CanvasOp> ops;
  // Called before every operation with its name; throw from it to fail there.
  std::function<void(const std::string&)> beforeEach;

  PageSize PageArea() override {
    Hook("page");
    return page_;
  }
  void BeginDoc() override { Add(Named("begin")); }
  void EndDoc() override { Add(Named("end")); }
  void AbortDoc() noexcept override { ops.push_back(Named("abort")); }
  void StretchDraw(const Rect& rect, const Picture& picture) override {
    CanvasOp op = Named("image");
    op.glyph = picture.Id;
    op.imageKey = picture.Image.cacheKey();
    op.rect = rect;
    Add(op);
  }
  void SetPenWidth(std::int32_t width) override {
    CanvasOp op = Named("pen");
    op.value = width;
    Add(op);
  }
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override {
    CanvasOp op = Named("line");
    op.from = position_;
    op.to = point;
    position_ = point;
    Add(op);
  }
  void SetFontHeight(std::int32_t height) override {
    CanvasOp op = Named("font");
    op.value = height;
    Add(op);
  }
  void TextOut(Point point, const std::string& text) override {
    CanvasOp op = Named("text");
    op.from = point;
    op.text = text;
    Add(op);
  }

  std::vector<CanvasOp> OpsNamed(const std::string& name) const {
    std::vector<CanvasOp> found;
    for (const CanvasOp& op : ops)
      if (op.op == name) found.push_back(op);
    return found;
  }

private:
  static CanvasOp Named(const char* name) {
    CanvasOp op;
    op.op = name;
    return op;
  }
  void Hook(const std::string& name) {
    if (beforeEach) beforeEach(name);
  }
  void Add(const CanvasOp& op) {
    Hook(op.op);
    ops.push_back(op);
  }
  PageSize page_;
  Point position_;
};

} // namespace morvela::testing
