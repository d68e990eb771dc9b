#pragma once
// Colour planes of full-colour pages: in memory layer v of PageBitmaps holds
// the dots of colour value v (0..3); in the route file two bit planes hold
// bit 0 and bit 1 of each dot's value. Only columns 1..width and rows
// 1..height (at most 32) are touched.
#include "routemodel.h"

#include <cstdint>

namespace core {

// Sets each dot in the layer of its value (the layers must start clear).
void SplitColourPlanes(PageBitmapArray& bitmap, int16_t sign, int16_t page,
                       const PageBitmapArray& planes, int16_t width, int16_t height);
// The first layer (0, 1, 2, 3) holding a dot gives its value; a dot in no
// layer leaves both planes as they were.
void MergeColourPlanes(const PageBitmapArray& bitmap, int16_t sign, int16_t page,
                       PageBitmapArray& planes, int16_t width, int16_t height);

}  // namespace core
