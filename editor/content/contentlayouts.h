#pragma once
// The content layouts: which text of a destination line goes into which
// field of a target sign's pages, how many pages a line takes, and which
// fonts, pens, colours and controller-format settings go with it. Layout
// codes are the page's FieldMask: 4 one line (field 3), 5 route number and
// one line (fields 1 and 3), 10 two lines (fields 2 and 4), 11 route number
// and two lines (fields 1, 2 and 4). Locked pages (PageLock -1) are stepped
// over, and filling ends at the last page; what does not fit is lost.
#include "contentgen.h"

#include <cstdint>

namespace content {

// Route number beside one line; a line with a second line takes a second
// page unless it is joined on a controller-format page. A Low sign with
// the single-page option gets page 1 only.
void FillContentsLayout5(int16_t sign, const DestinationLines& lines, int16_t count,
                         basic::Bool16 singlePage, SignSizeClass sizeClass);
// One page a line: route number beside two lines; 5, 10 or 4 on pages whose
// line lacks a second line or a route text.
void FillContentsLayout11(int16_t sign, const DestinationLines& lines, int16_t count,
                          basic::Bool16 singlePage, SignSizeClass sizeClass);
// One page a line: two lines led by the route text; 4 on pages whose line
// has no second line.
void FillContentsLayout10(int16_t sign, const DestinationLines& lines, int16_t count,
                          basic::Bool16 singlePage, SignSizeClass sizeClass);
// One line led by the route text, on signs wider than 42 columns; a second
// line takes a page of its own unless it is joined.
void FillContentsLayout4(int16_t sign, const DestinationLines& lines, int16_t count,
                         basic::Bool16 singlePage, SignSizeClass sizeClass);
// Page 1 of a sign of 42 columns or fewer from line 1: its route text, or
// a first line of up to three characters.
void FillContentsSmallSign(int16_t sign, const DestinationLines& lines);
// Page 1 of a TFT sign shows the destination code; locked or not.
void FillContentsKind3(int16_t sign, const QString& destinationCode);

// The line's route-number colours and pens into the page, for colourRN and
// full-colour signs; other technologies leave the page as it is.
void CopyDestinationAttributes(int32_t technology, int16_t sign, const DestinationLine& line,
                               int16_t page);

}  // namespace content
