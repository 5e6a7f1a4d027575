#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sheet/destination.h"

namespace morvela::testing {

// One call as the renderer made it.
struct DrawOp {
  std::string op;  // begin, end, abort, finish, image, pen, line, font, text, fill
  GlyphId glyph = GlyphId::None;
  Rect rect;
  Point from, to;
  std::int32_t value = 0;  // pen width or font height
  std::string text;
  PageInfo page;  // for begin
};

// Records every call in order; can be told to fail at a given call.
class RecordingDestination : public Destination, public Drawing {
public:
  explicit RecordingDestination(PageSize page = {4960, 7016}) : page_(page) {}

  std::vector<DrawOp> ops;
  // Called before every operation with its name; throw from it to fail there.
  std::function<void(const std::string&)> beforeEach;

  PageSize PageArea() override {
    Hook("page");
    return page_;
  }
  Drawing& BeginSheet(const PageInfo& page) override {
    DrawOp op = Named("begin");
    op.page = page;
    Add(op);
    return *this;
  }
  void EndSheet() override { Add(Named("end")); }
  void AbortSheet() noexcept override { ops.push_back(Named("abort")); }
  void Finish() override { Add(Named("finish")); }

  void StretchDraw(const Rect& rect, GlyphId glyph) override {
    DrawOp op = Named("image");
    op.glyph = glyph;
    op.rect = rect;
    Add(op);
  }
  void SetPenWidth(std::int32_t width) override {
    DrawOp op = Named("pen");
    op.value = width;
    Add(op);
  }
  void SetInk(Ink ink) override {
    DrawOp op = Named("ink");
    op.value = static_cast<std::int32_t>(ink);
    Add(op);
  }
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override {
    DrawOp op = Named("line");
    op.from = position_;
    op.to = point;
    position_ = point;
    Add(op);
  }
  void SetFontHeight(std::int32_t height) override {
    DrawOp op = Named("font");
    op.value = height;
    Add(op);
  }
  void TextOut(Point point, const std::string& text) override {
    DrawOp op = Named("text");
    op.from = point;
    op.text = text;
    Add(op);
  }
  void FillRect(const Rect& rect) override {
    DrawOp op = Named("fill");
    op.rect = rect;
    Add(op);
  }

  std::vector<DrawOp> OpsNamed(const std::string& name) const {
    std::vector<DrawOp> found;
    for (const DrawOp& op : ops)
      if (op.op == name) found.push_back(op);
    return found;
  }

private:
  static DrawOp Named(const char* name) {
    DrawOp op;
    op.op = name;
    return op;
  }
  void Hook(const std::string& name) {
    if (beforeEach) beforeEach(name);
  }
  void Add(const DrawOp& op) {
    Hook(op.op);
    ops.push_back(op);
  }
  PageSize page_;
  Point position_;
};

// The calls of each page of a run, from its begin to its end or abort.
inline std::vector<std::vector<DrawOp>> PagesOf(const std::vector<DrawOp>& run) {
  std::vector<std::vector<DrawOp>> pages;
  bool open = false;
  for (const DrawOp& op : run) {
    if (op.op == "begin") {
      pages.emplace_back();
      open = true;
    }
    if (open) pages.back().push_back(op);
    if (op.op == "end" || op.op == "abort") open = false;
  }
  return pages;
}

} // namespace morvela::testing
