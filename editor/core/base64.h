#pragma once
// PageBitmapBase64: a page's dot columns as base-64 digits, d = (height + 5)
// \ 6 digits a column, least significant digit first, columns from 1 on.
// Heights of 31 to 32 take six digits; a seventh digit (heights 37 and 38)
// is always "A", since rows above 32 hold no dots.
#include "routemodel.h"

#include <QString>

#include <cstdint>

namespace BASE64 {

// Appends the digits of columns 1..columns of `layer` to `out` and returns
// the length of `out`. With `shortened`, the columns of layer 0 whatever
// `layer` says, trailing empty columns dropped (column 1 always kept).
int32_t pageToBase64(const core::PageBitmapArray& bitmap, QString& out, int16_t sign,
                     int16_t page, int16_t columns, int16_t height, bool shortened,
                     int16_t layer);

// Decodes `text` into columns 1.. of the sign, page and layer, at most
// `columnLimit` columns; -1, or 0 after a fault reported with
// "BASE64/base64ToArray_1 : " (the columns stored before it stay).
int16_t base64ToPage(const QString& text, core::PageBitmapArray& bitmap, int16_t sign,
                     int16_t page, int16_t columnLimit, int16_t height, const QString& id,
                     int16_t layer);

}  // namespace BASE64
