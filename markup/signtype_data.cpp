// The built-in sign types as data: one row of sizes and route-text limits a
// type, the region roles and font lists of each sign height, and the few
// types that deviate from their height's rule. The records are put together
// at compile time.

#include <array>
#include <cstddef>

#include "signtypes.h"

namespace nevrall {

namespace {

// Font lists: {font, y offset} pairs, from the largest font to the smallest.
constexpr uint8_t kEmpty[] = {kFontListEnd};
// A reader looks at the font byte of each pair and stops when it finds kFontListEnd there, so the
// end byte must follow a complete pair and no font may carry that number. FontListCount gives 4
// for this list.
constexpr uint8_t k39to42[] = {39, 0, 40, 0, 41, 0, 42, 0, kFontListEnd};
// The same four fonts, eight rows further down, for regions whose top is at y 8. The list is
// shared by the 15, 16 and 24-row signs, so a change here reaches all three heights at once.
constexpr uint8_t k39to42y8[] = {39, 8, 40, 8, 41, 8, 42, 8, kFontListEnd};
constexpr uint8_t k39to42y16[] = {39, 16, 40, 16, 41, 16, 42, 16, kFontListEnd};
constexpr uint8_t k36to45[] = {36, 0, 37, 0, 38, 0, 45, 0, kFontListEnd};
constexpr uint8_t k36to45y9[] = {36, 9, 37, 9, 38, 9, 45, 9, kFontListEnd};
constexpr uint8_t k33to35[] = {33, 0, 34, 0, 35, 0, kFontListEnd};
constexpr uint8_t k43[] = {43, 0, kFontListEnd};
constexpr uint8_t k43y6[] = {43, 6, kFontListEnd};
constexpr uint8_t kDefault12[] = {22, 0, 23, 0, 24, 0, 33, 1, 34, 1, 35, 1, 38, 2, 41, 3, 41, 3, kFontListEnd};
constexpr uint8_t kDefault15[] = {16, 0, 17, 0, 18, 0, 36, 3, 37, 3, 38, 3, kFontListEnd};
// Keeps font 37 alone of the last three in kDefault15. Of the number regions that span all 15
// rows, those of layouts 3 and 11 use this list and that of layout 5 uses kDefault15.
constexpr uint8_t kRoute15[] = {16, 0, 17, 0, 18, 0, 37, 3, kFontListEnd};
constexpr uint8_t k30to45[] = {30, 0, 31, 0, 32, 0, 36, 0, 37, 0, 38, 0, 45, 0, kFontListEnd};
constexpr uint8_t k30and36[] = {30, 0, 36, 0, kFontListEnd};
constexpr uint8_t k15to13[] = {15, 0, 14, 0, 13, 0, kFontListEnd};
constexpr uint8_t kDefault17[] = {11, 0, 10, 0, 16, 1, 17, 1, 21, 1, 36, 4, 37, 4, kFontListEnd};
constexpr uint8_t kRoute17[] = {11, 0, 10, 0, 16, 1, 17, 1, 21, 1, 37, 3, kFontListEnd};
constexpr uint8_t k27to29[] = {27, 0, 28, 0, 29, 0, kFontListEnd};
constexpr uint8_t k27to29y1[] = {27, 1, 28, 1, 29, 1, kFontListEnd};
constexpr uint8_t k30to32[] = {30, 0, 31, 0, 32, 0, kFontListEnd};
constexpr uint8_t k30to32y10[] = {30, 10, 31, 10, 32, 10, kFontListEnd};
// Font numbers do not follow size: 9 stands before 8 and 11 before 10. The position in the list is
// what ranks a font, so the pairs must not be sorted by number. The offsets grow as the fonts get
// smaller, which keeps the text near the middle rows.
constexpr uint8_t kDefault19[] = {9, 0, 8, 0, 11, 1, 10, 1, 16, 2, 17, 2, 21, 2, kFontListEnd};
constexpr uint8_t kRoute19[] = {9, 0, 8, 0, 11, 1, 10, 1, 16, 2, 17, 2, kFontListEnd};
constexpr uint8_t kDefault24[] = {0, 0, 1, 0, 2, 0, 9, 2, 8, 2, 11, 3, 10, 3, 16, 4, 17, 4, 21, 4, kFontListEnd};
// Starts with five fonts that kDefault24 does not have (3, 5, 4, 7, 6) and meets it at font 9. It
// ends at font 10, so a route number gets no fallback to 16, 17 or 21 from this list.
constexpr uint8_t kRoute24[] = {3, 0, 5, 1, 4, 1, 7, 2, 6, 2, 9, 2, 8, 2, 11, 3, 10, 3, kFontListEnd};
constexpr uint8_t k25and26y1[] = {25, 1, 26, 1, kFontListEnd};
// Each offset is one row past the top of its region: 1 for the region at y 0, 13 for the one at y
// 12. If that region moves in kHeights, this offset has to move with it.
constexpr uint8_t k25and26y13[] = {25, 13, 26, 13, kFontListEnd};
constexpr uint8_t k16to21[] = {16, 0, 17, 0, 21, 0, kFontListEnd};
constexpr uint8_t k16to21y1[] = {16, 1, 17, 1, 21, 1, kFontListEnd};
constexpr uint8_t k16to21y17[] = {16, 17, 17, 17, 21, 17, kFontListEnd};
// kDefault24 with 4 added to each offset, half of the 8 extra rows: font 9 goes from 2 to 6, font
// 16 from 4 to 8. kRoute32 is made from kRoute24 in the same way. The 38-row signs use both lists
// with these same offsets.
constexpr uint8_t kDefault32[] = {0, 4, 1, 4, 2, 4, 9, 6, 8, 6, 11, 7, 10, 7, 16, 8, 17, 8, 21, 8, kFontListEnd};
constexpr uint8_t kRoute32[] = {3, 4, 5, 5, 4, 5, 7, 6, 6, 6, 9, 6, 8, 6, 11, 7, 10, 7, kFontListEnd};
constexpr uint8_t k9to21[] = {9, 0, 8, 0, 11, 0, 10, 0, 16, 0, 17, 0, 21, 0, kFontListEnd};
// k9to21 without its last three fonts. On 32-row signs it serves the 21-row number region of
// layouts 6 and 9, while the text beside the number in layout 6 may still go down to font 21.
constexpr uint8_t k9to10[] = {9, 0, 8, 0, 11, 0, 10, 0, kFontListEnd};

// None has to stay the first value: the table entries written as {} are zero-filled, and makeType
// recognises an unused region by that zero.
enum class Role : uint8_t { None, RouteNumber, Beside, Full };

// Holds only what the sign height decides. The x position and width depend on the single type, so
// makeType works them out from the role and the type's row. In an unused region the list pointer
// is null and must not be copied into a type.
struct RegionRule {
    Role role;
    uint8_t y, height;
    const uint8_t* list;
};

// Layouts 2 to 11 of one sign height.
struct HeightRule {
    uint16_t height;
    const uint8_t* defaultList;
    const uint8_t* routeList;
    // Indexed by layout - 2, because layouts 0 and 1 follow from the sign size alone and are
    // filled in by makeType. Layout 11 is therefore entry 9.
    RegionRule layouts[10][kRegionsPerLayout];
};

constexpr RegionRule RN(uint8_t y, uint8_t h, const uint8_t* l) { return {Role::RouteNumber, y, h, l}; }
constexpr RegionRule Beside(uint8_t y, uint8_t h, const uint8_t* l) { return {Role::Beside, y, h, l}; }
constexpr RegionRule Full(uint8_t y, uint8_t h, const uint8_t* l) { return {Role::Full, y, h, l}; }

// Every height used in kRows needs an entry here. Layouts 3, 5, 8 and 11 are layouts 2, 4, 7 and
// 10 with a number column on the left; layouts 6 and 9 put the number beside the upper text only
// and run the last line across the full width. Layouts 10 and 11 repeat 2 and 3 except on 17 and
// 19-row signs, where they split the rows unevenly. Entries are positional, so an unused layout in
// the middle still needs its {}.
constexpr HeightRule kHeights[] = {
    {7, k39to42, k39to42, {}},
    {8, k36to45, k36to45, {}},
    {10, k33to35, k33to35, {}},
    {12, kDefault12, kDefault12, {
        /* 2 */ {Full(0, 5, k43), Full(6, 5, k43y6)},
        /* 3 */ {RN(0, 12, kDefault12), Beside(0, 5, k43), Beside(6, 5, k43y6)},
        {}, {}, {}, {}, {}, {},
        /* 10 */ {Full(0, 5, k43), Full(6, 5, k43y6)},
        /* 11 */ {RN(0, 12, kDefault12), Beside(0, 5, k43), Beside(6, 5, k43y6)},
    }},
    {15, kDefault15, kRoute15, {
        /* 2 */ {Full(0, 7, k39to42), Full(8, 7, k39to42y8)},
        /* 3 */ {RN(0, 15, kRoute15), Beside(0, 7, k39to42), Beside(8, 7, k39to42y8)},
        /* 4 */ {Full(0, 9, k30to45), Full(10, 5, k43)},
        /* 5 */ {RN(0, 15, kDefault15), Beside(0, 9, k30to45), Beside(10, 5, k43)},
        /* 6 */ {RN(0, 9, k30and36), Beside(0, 9, k30to45), Full(10, 5, k43)},
        {}, {}, {},
        /* 10 */ {Full(0, 7, k39to42), Full(8, 7, k39to42y8)},
        /* 11 */ {RN(0, 15, kRoute15), Beside(0, 7, k39to42), Beside(8, 7, k39to42y8)},
    }},
    {16, k15to13, k15to13, {
        /* 2 */ {Full(0, 7, k39to42), Full(8, 7, k39to42y8)},
        /* 3 */ {RN(0, 16, k15to13), Beside(0, 7, k39to42), Beside(8, 7, k39to42y8)},
        /* 4 */ {Full(0, 10, k33to35), Full(11, 5, k43)},
        /* 5 */ {RN(0, 16, k15to13), Beside(0, 10, k33to35), Beside(11, 5, k43)},
        /* 6 */ {RN(0, 10, k33to35), Beside(0, 10, k33to35), Full(11, 5, k43)},
        /* 7 */ {Full(0, 0, kEmpty), Full(0, 0, kEmpty), Full(0, 0, kEmpty)},
        /* 8 */ {RN(0, 0, kEmpty), Beside(0, 0, kEmpty), Beside(0, 0, kEmpty), Beside(0, 0, kEmpty)},
        /* 9 */ {RN(0, 0, kEmpty), Beside(0, 0, kEmpty), Beside(0, 0, kEmpty), Full(0, 0, kEmpty)},
        /* 10 */ {Full(0, 7, k39to42), Full(8, 7, k39to42y8)},
        /* 11 */ {RN(0, 16, k15to13), Beside(0, 7, k39to42), Beside(8, 7, k39to42y8)},
    }},
    {17, kDefault17, kRoute17, {
        /* 2 */ {Full(0, 8, k36to45), Full(9, 8, k36to45y9)},
        /* 3 */ {RN(0, 17, kRoute17), Beside(0, 8, k36to45), Beside(9, 8, k36to45y9)},
        /* 4 */ {Full(0, 11, k27to29), Full(12, 5, k43)},
        /* 5 */ {RN(0, 17, kRoute17), Beside(0, 11, k27to29), Beside(12, 5, k43)},
        /* 6 */ {RN(0, 11, k27to29), Beside(0, 11, k27to29), Full(12, 5, k43)},
        /* 7 */ {Full(0, 5, k43), Full(6, 5, k43), Full(12, 5, k43)},
        /* 8 */ {RN(0, 17, kRoute17), Beside(0, 5, k43), Beside(6, 5, k43), Beside(12, 5, k43)},
        /* 9 */ {RN(0, 11, k27to29), Beside(0, 5, k43), Beside(6, 5, k43), Full(12, 5, k43)},
        /* 10 */ {Full(0, 9, k30to32), Full(10, 7, k39to42)},
        /* 11 */ {RN(0, 17, kRoute17), Beside(0, 9, k30to32), Beside(10, 7, k39to42)},
    }},
    {19, kDefault19, kRoute19, {
        /* 2 */ {Full(0, 9, k30to32), Full(10, 9, k30to32y10)},
        /* 3 */ {RN(0, 19, kRoute19), Beside(0, 9, k30to32), Beside(10, 9, k30to32y10)},
        /* 4 */ {Full(0, 13, k27to29y1), Full(14, 5, k43)},
        /* 5 */ {RN(0, 19, kRoute19), Beside(0, 13, k27to29y1), Beside(14, 5, k43)},
        /* 6 */ {RN(0, 13, k27to29y1), Beside(0, 13, k27to29y1), Full(14, 5, k43)},
        /* 7 */ {Full(1, 5, k43), Full(7, 5, k43), Full(13, 5, k43)},
        /* 8 */ {RN(0, 19, kRoute19), Beside(1, 5, k43), Beside(7, 5, k43), Beside(13, 5, k43)},
        /* 9 */ {RN(0, 13, k27to29y1), Beside(1, 5, k43), Beside(7, 5, k43), Full(14, 5, k43)},
        /* 10 */ {Full(0, 10, k33to35), Full(11, 8, k36to45)},
        /* 11 */ {RN(0, 19, kRoute19), Beside(0, 10, k33to35), Beside(11, 8, k36to45)},
    }},
    {24, kDefault24, kRoute24, {
        /* 2 */ {Full(0, 12, k25and26y1), Full(12, 12, k25and26y13)},
        /* 3 */ {RN(0, 24, kRoute24), Beside(0, 12, k25and26y1), Beside(12, 12, k25and26y13)},
        /* 4 */ {Full(0, 16, k16to21), Full(16, 8, k39to42y16)},
        /* 5 */ {RN(0, 24, kRoute24), Beside(0, 16, k16to21), Beside(16, 8, k39to42y16)},
        /* 6 */ {RN(0, 16, k16to21), Beside(0, 16, k16to21), Full(16, 8, k39to42y16)},
        /* 7 */ {Full(0, 8, k39to42), Full(8, 8, k39to42y8), Full(16, 8, k39to42y16)},
        /* 8 */ {RN(0, 24, kRoute24), Beside(0, 8, k39to42), Beside(8, 8, k39to42y8), Beside(16, 8, k39to42y16)},
        /* 9 */ {RN(0, 16, k16to21), Beside(0, 8, k39to42), Beside(8, 8, k39to42y8), Full(16, 8, k39to42y16)},
        /* 10 */ {Full(0, 12, k25and26y1), Full(12, 12, k25and26y13)},
        /* 11 */ {RN(0, 24, kRoute24), Beside(0, 12, k25and26y1), Beside(12, 12, k25and26y13)},
    }},
    {32, kDefault32, kRoute32, {
        /* 2 */ {Full(0, 16, k16to21y1), Full(16, 16, k16to21y17)},
        /* 3 */ {RN(0, 32, kRoute32), Beside(0, 16, k16to21y1), Beside(16, 16, k16to21y17)},
        /* 4 */ {Full(0, 21, k9to21), Full(22, 10, k33to35)},
        /* 5 */ {RN(0, 32, kRoute32), Beside(0, 21, k9to21), Beside(22, 10, k33to35)},
        /* 6 */ {RN(0, 21, k9to10), Beside(0, 21, k9to21), Full(22, 10, k33to35)},
        /* 7 */ {Full(0, 10, k33to35), Full(11, 10, k33to35), Full(22, 10, k33to35)},
        /* 8 */ {RN(0, 32, kRoute32), Beside(0, 10, k33to35), Beside(11, 10, k33to35), Beside(22, 10, k33to35)},
        /* 9 */ {RN(0, 21, k9to10), Beside(0, 10, k33to35), Beside(11, 10, k33to35), Full(22, 10, k33to35)},
        /* 10 */ {Full(0, 16, k16to21y1), Full(16, 16, k16to21y17)},
        /* 11 */ {RN(0, 32, kRoute32), Beside(0, 16, k16to21y1), Beside(16, 16, k16to21y17)},
    }},
    {38, kDefault32, kRoute32, {
        /* 2 */ {Full(0, 18, kDefault17), Full(20, 18, kRoute17)},
        /* 3 */ {RN(0, 38, kRoute32), Beside(0, 18, kDefault17), Beside(20, 18, kRoute17)},
        /* 4 */ {Full(0, 25, kDefault24), Full(26, 12, kDefault12)},
        /* 5 */ {RN(0, 38, kRoute32), Beside(0, 25, kDefault24), Beside(26, 12, kDefault12)},
        /* 6 */ {RN(0, 25, kRoute24), Beside(0, 25, kDefault24), Full(26, 12, kDefault12)},
        /* 7 */ {Full(0, 12, kDefault12), Full(13, 12, kDefault12), Full(26, 12, kDefault12)},
        /* 8 */ {RN(0, 38, kRoute32), Beside(0, 12, kDefault12), Beside(13, 12, kDefault12), Beside(26, 12, k33to35)},
        /* 9 */ {RN(0, 25, kDefault24), Beside(0, 12, kDefault12), Beside(13, 12, kDefault12), Full(26, 12, k33to35)},
        /* 10 */ {Full(0, 18, kDefault17), Full(20, 18, kRoute17)},
        /* 11 */ {RN(0, 38, kRoute32), Beside(0, 18, kDefault17), Beside(20, 18, kRoute17)},
    }},
};

// The members are filled by position from kRows, so their order must match the columns there.
// routeWidth is the width of the number column and gap the empty columns between it and the text
// beside it.
struct TypeRow {
    uint16_t width, height, flags;
    uint8_t routeWidth, gap;
    uint8_t lines;
    uint16_t joinedLength, lineLength;
    uint8_t bytesPerColumn;
    // The width times bytesPerColumn, where a column takes one byte for every 8 rows or part of
    // them: 17 rows need 3 bytes, so a 36-column sign takes 108. The largest row, 240 by 38, gives
    // 240 * 5 = 1200, which is all that kRouteBitmapSize allows.
    uint16_t bitmapBytes;
};

// The position of a row is the sign type's index, which callers pass to SelectSignType and
// makeType tests for its exceptions, so rows must not be moved or inserted. A row left out at the
// end would be zero-filled, and its height 0 has no rule, which stops the build. joinedLength is
// twice lineLength except in rows 48 to 50, which have 24 and 8.
constexpr TypeRow kRows[kSignTypeCount] = {
    {40, 7, 0x9F, 6, 2, 1, 64, 32, 1, 40},       {80, 7, 0x9F, 13, 2, 1, 64, 32, 1, 80},
    {32, 8, 0x9F, 7, 2, 1, 64, 32, 1, 32},       {48, 8, 0x8F, 7, 2, 1, 16, 8, 1, 48},
    {64, 8, 0x8F, 15, 2, 1, 32, 16, 1, 64},      {96, 8, 0x8F, 23, 2, 1, 48, 24, 1, 96},
    {128, 8, 0x8F, 23, 2, 1, 16, 8, 1, 128},     {144, 8, 0x8F, 23, 2, 1, 64, 32, 1, 144},
    {36, 10, 0x8F, 7, 2, 1, 64, 32, 2, 72},      {72, 10, 0x8F, 15, 2, 1, 64, 32, 2, 144},
    {108, 10, 0x8F, 23, 2, 1, 64, 32, 2, 216},   {28, 12, 0x9F, 7, 2, 3, 16, 8, 2, 56},
    {84, 12, 0x9F, 15, 2, 3, 16, 8, 2, 168},     {112, 12, 0x9F, 15, 2, 3, 16, 8, 2, 224},
    {28, 15, 0x9F, 8, 2, 3, 16, 8, 2, 56},       {32, 15, 0x9F, 8, 2, 3, 16, 8, 2, 64},
    {35, 15, 0x9F, 8, 2, 3, 16, 8, 2, 70},       {48, 15, 0x9F, 8, 2, 3, 16, 8, 2, 96},
    {64, 15, 0x8F, 8, 2, 3, 36, 18, 2, 128},     {96, 15, 0x8F, 17, 2, 3, 48, 24, 2, 192},
    {112, 15, 0x8F, 17, 2, 3, 48, 24, 2, 224},   {128, 15, 0x8F, 26, 2, 3, 64, 32, 2, 256},
    {140, 15, 0x8F, 29, 2, 3, 64, 32, 2, 280},   {160, 15, 0x8F, 29, 2, 3, 64, 32, 2, 320},
    {28, 16, 0x8F, 11, 1, 3, 48, 24, 2, 56},     {32, 16, 0x8F, 11, 1, 3, 48, 24, 2, 64},
    {35, 16, 0x8F, 11, 1, 3, 48, 24, 2, 70},     {96, 16, 0x8F, 11, 1, 3, 48, 24, 2, 192},
    {112, 16, 0x8F, 11, 1, 3, 48, 24, 2, 224},   {140, 16, 0x8F, 25, 2, 3, 48, 24, 2, 280},
    {32, 17, 0x9F, 12, 2, 3, 16, 8, 3, 96},      {36, 17, 0x9F, 12, 2, 3, 16, 8, 3, 108},
    {64, 17, 0x9F, 12, 2, 3, 36, 18, 3, 192},    {96, 17, 0x9F, 25, 2, 3, 16, 8, 3, 288},
    {128, 17, 0x8F, 25, 2, 3, 64, 32, 3, 384},   {144, 17, 0x8F, 25, 2, 3, 76, 38, 3, 432},
    {160, 17, 0x8F, 38, 2, 3, 80, 40, 3, 480},   {192, 17, 0x8F, 38, 2, 3, 96, 48, 3, 576},
    {26, 19, 0x8F, 13, 2, 3, 16, 8, 3, 78},      {32, 19, 0x8F, 13, 2, 3, 16, 8, 3, 96},
    {36, 19, 0x9F, 13, 2, 3, 16, 8, 3, 108},     {40, 19, 0x9F, 13, 2, 3, 16, 8, 3, 120},
    {104, 19, 0x8F, 24, 2, 3, 60, 30, 3, 312},   {120, 19, 0x8F, 24, 2, 3, 60, 30, 3, 360},
    {128, 19, 0x8F, 28, 2, 3, 60, 30, 3, 384},   {144, 19, 0x8F, 27, 2, 3, 76, 38, 3, 432},
    {160, 19, 0x8F, 41, 2, 3, 80, 40, 3, 480},   {192, 19, 0x8F, 41, 2, 3, 96, 48, 3, 576},
    {32, 24, 0x8F, 13, 2, 3, 24, 8, 3, 96},      {34, 24, 0x8F, 13, 2, 3, 24, 8, 3, 102},
    {38, 24, 0x8F, 13, 2, 3, 24, 8, 3, 114},     {40, 24, 0x8F, 13, 2, 3, 16, 8, 3, 120},
    {80, 24, 0x8F, 28, 2, 3, 32, 16, 3, 240},    {136, 24, 0x8F, 25, 2, 3, 64, 32, 3, 408},
    {160, 24, 0x8F, 43, 2, 3, 64, 32, 3, 480},   {168, 24, 0x8F, 43, 2, 3, 64, 32, 3, 504},
    {190, 24, 0x8F, 55, 2, 3, 64, 32, 3, 570},   {192, 24, 0x8F, 55, 2, 3, 64, 32, 3, 576},
    {200, 24, 0x8F, 55, 2, 3, 64, 32, 3, 600},   {240, 24, 0x8F, 55, 2, 3, 64, 32, 3, 720},
    {128, 32, 0x8F, 36, 2, 3, 40, 20, 4, 512},   {40, 38, 0x8F, 13, 2, 3, 40, 20, 5, 200},
    {64, 38, 0x8F, 12, 2, 3, 40, 20, 5, 320},    {240, 38, 0x8F, 55, 2, 3, 40, 20, 5, 1200},
};

// Returns null for a height without an entry, and makeType uses the result unchecked. As the types
// are built in a constant expression, that null access is a compile error and not a crash at run
// time.
constexpr const HeightRule* ruleFor(uint16_t height)
{
    for (const HeightRule& r : kHeights)
        if (r.height == height)
            return &r;
    return nullptr;
}

// Rectangles pass the layout itself, font lists pass layout - 1, because the lists have no slots
// for layout 0. Layout 6, region 2 is rectangle 26 but list 22.
constexpr int slot(int layout, int region) { return layout * kRegionsPerLayout + region; }

constexpr BuiltInSignType makeType(int index)
{
    const TypeRow& row = kRows[index];
    // Rectangles hold bytes, so the sizes are cut to 8 bits here. The widest sign has 240 columns;
    // one above 255 would lose its high bits without any message from the compiler.
    const uint8_t W = uint8_t(row.width), H = uint8_t(row.height);
    const uint8_t R = row.routeWidth, G = row.gap;
    BuiltInSignType t{};
    // The low byte comes from the row: 0x9F and 0x8F differ in bit 4, kNarrowRouteSpacing. The
    // 0x0200 bit is the same for every type and has no name in SignTypeFlag.
    t.flags = uint16_t(0x0200 | row.flags);
    t.width = row.width;
    t.height = row.height;
    // Stored as the highest line index, so a row's 1 becomes 0 and its 3 becomes 2. A row with 0
    // lines would wrap round to a huge unsigned number.
    t.routeTextLines = row.lines - 1u;
    t.routeTextJoinedLength = row.joinedLength;
    t.routeTextLineLength = row.lineLength;
    t.routeTextBytesPerColumn = row.bytesPerColumn;
    t.routeTextBitmapBytes = row.bitmapBytes;
    // Slots that no layout fills then point to a list that ends at once, so FontListCount returns
    // 0 for them and need not deal with a null pointer.
    for (auto& l : t.fontLists)
        l = kEmpty;

    const HeightRule* rule = ruleFor(row.height);
    // Layout 1's list slots do not match its regions: slot 0 has the default list although
    // rectangle 0 is the number column, and slot 1 has the route-number list. DefaultFontList and
    // RouteNumberFontList rely on this order.
    t.fontLists[slot(0, 0)] = rule->defaultList;
    t.fontLists[slot(0, 1)] = rule->routeList;
    t.rects[slot(0, 0)] = {0, 0, W, H};
    t.rects[slot(1, 0)] = {0, 0, R, H};
    // The text beside the number always ends at the right edge of the sign. For a 64-column sign
    // with a number column of 12 and a gap of 2 it starts at 14 and is 50 wide. R + G must stay
    // below W, or the cast would wrap the width.
    t.rects[slot(1, 1)] = {uint8_t(R + G), 0, uint8_t(W - R - G), H};

    for (int layout = 2; layout < kLayoutCount; ++layout) {
        // Types 24 to 28 have no three-line layouts at all.
        if (index >= 24 && index <= 28 && layout >= 7 && layout <= 9)
            continue;
        for (int region = 0; region < kRegionsPerLayout; ++region) {
            const RegionRule& r = rule->layouts[layout - 2][region];
            RegionRect rect{};
            switch (r.role) {
            // This continues the region loop, not just the switch, so the zero rectangle and the
            // empty list set up earlier stay in place.
            case Role::None: continue;
            case Role::RouteNumber: rect = {0, r.y, R, r.height}; break;
            case Role::Beside: rect = {uint8_t(R + G), r.y, uint8_t(W - R - G), r.height}; break;
            case Role::Full: rect = {0, r.y, W, r.height}; break;
            }
            t.rects[slot(layout, region)] = rect;
            // The list goes one layout lower than the rectangle above, since list slots start at
            // layout 1.
            t.fontLists[slot(layout - 1, region)] = r.list;
        }
    }

    // Single types that differ from their height's rule.
    if (index == 18) {
        // The rule gives this 64 by 15 sign a number column of 8 and text from x 10, 54 wide. Here
        // the number gets 7 columns and the text 55 from x 9, so the gap of 2 and the right edge
        // at 64 are kept. These exceptions must come after the loop, which would otherwise
        // overwrite them.
        t.rects[slot(6, 0)] = {0, 0, 7, 9};
        t.rects[slot(6, 1)] = {9, 0, 55, 9};
    }
    // For the three 15-row signs 64, 96 and 112 columns wide, the upper text beside the number in
    // layout 5 can only choose between fonts 30 and 36. The rule's list has seven fonts.
    if (index >= 18 && index <= 20)
        t.fontLists[slot(5 - 1, 1)] = k30and36;
    // The bottom line of layout 6 stops at 32 of this sign's 34 columns. Only the width changes;
    // position, height and list stay as the rule set them.
    if (index == 49)
        t.rects[slot(6, 2)].width = 32;
    // The upper line of layout 4 uses 32 of the 38 columns, while the lower line keeps the full
    // width.
    if (index == 50)
        t.rects[slot(4, 0)].width = 32;
    // Both lines of layout 4 are held to 192 of the 200 columns; the other layouts of this type
    // use the full width.
    if (index == 58) {
        t.rects[slot(4, 0)].width = 192;
        t.rects[slot(4, 1)].width = 192;
    }
    return t;
}

// Runs entirely in the compiler, so a mistake such as a height without a rule or an index outside
// a table shows up as a build error.
constexpr std::array<BuiltInSignType, kSignTypeCount> makeTypes()
{
    std::array<BuiltInSignType, kSignTypeCount> types{};
    for (int i = 0; i < kSignTypeCount; ++i)
        types[size_t(i)] = makeType(i);
    return types;
}

}  // namespace

// constinit makes the compiler refuse any start-up code for this table, so static initialisers in
// other source files can read it in any order. The list pointers inside refer to constants that
// live as long as the program.
constinit const std::array<BuiltInSignType, kSignTypeCount> kSignTypes = makeTypes();

}  // namespace nevrall
