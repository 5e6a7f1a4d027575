#pragma once

#include <string>

#include "problems/review.h"
#include "sheet/destination.h"
#include "sheet/review_layout.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// The code that draws the review sheet again: its review, the options of
// the page it keeps (name header, answers, grid, heading) and its seed.
// options.Problems plays no part: the parts say how many problems there are.
std::string CodeOf(const ReviewSheet& sheet, const SheetOptions& options);

// What the review sheet's QR code holds, as QrText says for a sheet: the
// link to its key on the browser page, or its answers in the order of their
// numbers.
std::string QrText(const ReviewSheet& sheet, const SheetOptions& options);

// The layout of the review sheet on a page of that size, room kept for its
// QR code when it has one.
ReviewLayout LayOut(const ReviewSheet& sheet, const SheetOptions& options, PageSize page);

// Draws a review sheet as DrawSheet draws a sheet: the name header, the
// pupil's name, こたえ on a key, the heading with the review's title; then
// part by part its heading and its problems, each by its family's drawer in
// the part's boxes (on a key with its working), numbered through the page
// when asked; the numbered answer strip, the code and the QR code.
void DrawReview(Drawing& drawing, const ReviewLayout& layout, const ReviewSheet& sheet, const SheetOptions& options,
                const SheetPage& page = {});

// Lays the review sheet out on the destination's page and draws it as one
// page, as PrintSheet does a sheet.
void PrintReview(Destination& destination, const ReviewSheet& sheet, const SheetOptions& options,
                 const SheetPage& page);
// The same on the destination's page area, read already.
void PrintReview(Destination& destination, PageSize area, const ReviewSheet& sheet, const SheetOptions& options,
                 const SheetPage& page);

} // namespace morvela
