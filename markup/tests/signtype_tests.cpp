// The 64 built-in sign types against the sign-type tables: sizes and
// route-text limits, and every layout's rectangles and font lists, written
// here in the tables' own notation and read back.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "nevrall.h"
#include "signtypes.h"

using namespace nevrall;

namespace {

// Checks the built-in sign types against two hand-written tables: one row per type for sizes and
// route-text limits, and one row per height and layout for regions and font lists. expectedLayout
// joins them, taking vertical positions and fonts from the height row and horizontal ones from the
// type row, then applies the exceptions of single types. Both sides' font lists are turned into
// the same text form before they are compared. The last test looks types up through qEnumSigns and
// relies on each size occurring once.
struct TypeRow {
    int width, height, flags, routeWidth, gap, lines, joined, lineChars, bytesPerColumn, bitmap;
};

// A row's position is its sign type number, so rows must not be reordered or inserted in the
// middle. The flags are written without the 0x0200 bit that the built-in types all carry; the test
// adds it.
const TypeRow kTypeTable[kSignTypeCount] = {
    {40, 7, 0x9F, 6, 2, 1, 64, 32, 1, 40},     {80, 7, 0x9F, 13, 2, 1, 64, 32, 1, 80},
    {32, 8, 0x9F, 7, 2, 1, 64, 32, 1, 32},     {48, 8, 0x8F, 7, 2, 1, 16, 8, 1, 48},
    {64, 8, 0x8F, 15, 2, 1, 32, 16, 1, 64},    {96, 8, 0x8F, 23, 2, 1, 48, 24, 1, 96},
    {128, 8, 0x8F, 23, 2, 1, 16, 8, 1, 128},   {144, 8, 0x8F, 23, 2, 1, 64, 32, 1, 144},
    {36, 10, 0x8F, 7, 2, 1, 64, 32, 2, 72},    {72, 10, 0x8F, 15, 2, 1, 64, 32, 2, 144},
    {108, 10, 0x8F, 23, 2, 1, 64, 32, 2, 216}, {28, 12, 0x9F, 7, 2, 3, 16, 8, 2, 56},
    {84, 12, 0x9F, 15, 2, 3, 16, 8, 2, 168},   {112, 12, 0x9F, 15, 2, 3, 16, 8, 2, 224},
    {28, 15, 0x9F, 8, 2, 3, 16, 8, 2, 56},     {32, 15, 0x9F, 8, 2, 3, 16, 8, 2, 64},
    {35, 15, 0x9F, 8, 2, 3, 16, 8, 2, 70},     {48, 15, 0x9F, 8, 2, 3, 16, 8, 2, 96},
    {64, 15, 0x8F, 8, 2, 3, 36, 18, 2, 128},   {96, 15, 0x8F, 17, 2, 3, 48, 24, 2, 192},
    {112, 15, 0x8F, 17, 2, 3, 48, 24, 2, 224}, {128, 15, 0x8F, 26, 2, 3, 64, 32, 2, 256},
    {140, 15, 0x8F, 29, 2, 3, 64, 32, 2, 280}, {160, 15, 0x8F, 29, 2, 3, 64, 32, 2, 320},
    {28, 16, 0x8F, 11, 1, 3, 48, 24, 2, 56},   {32, 16, 0x8F, 11, 1, 3, 48, 24, 2, 64},
    {35, 16, 0x8F, 11, 1, 3, 48, 24, 2, 70},   {96, 16, 0x8F, 11, 1, 3, 48, 24, 2, 192},
    {112, 16, 0x8F, 11, 1, 3, 48, 24, 2, 224}, {140, 16, 0x8F, 25, 2, 3, 48, 24, 2, 280},
    {32, 17, 0x9F, 12, 2, 3, 16, 8, 3, 96},    {36, 17, 0x9F, 12, 2, 3, 16, 8, 3, 108},
    {64, 17, 0x9F, 12, 2, 3, 36, 18, 3, 192},  {96, 17, 0x9F, 25, 2, 3, 16, 8, 3, 288},
    {128, 17, 0x8F, 25, 2, 3, 64, 32, 3, 384}, {144, 17, 0x8F, 25, 2, 3, 76, 38, 3, 432},
    {160, 17, 0x8F, 38, 2, 3, 80, 40, 3, 480}, {192, 17, 0x8F, 38, 2, 3, 96, 48, 3, 576},
    {26, 19, 0x8F, 13, 2, 3, 16, 8, 3, 78},    {32, 19, 0x8F, 13, 2, 3, 16, 8, 3, 96},
    {36, 19, 0x9F, 13, 2, 3, 16, 8, 3, 108},   {40, 19, 0x9F, 13, 2, 3, 16, 8, 3, 120},
    {104, 19, 0x8F, 24, 2, 3, 60, 30, 3, 312}, {120, 19, 0x8F, 24, 2, 3, 60, 30, 3, 360},
    {128, 19, 0x8F, 28, 2, 3, 60, 30, 3, 384}, {144, 19, 0x8F, 27, 2, 3, 76, 38, 3, 432},
    {160, 19, 0x8F, 41, 2, 3, 80, 40, 3, 480}, {192, 19, 0x8F, 41, 2, 3, 96, 48, 3, 576},
    {32, 24, 0x8F, 13, 2, 3, 24, 8, 3, 96},    {34, 24, 0x8F, 13, 2, 3, 24, 8, 3, 102},
    {38, 24, 0x8F, 13, 2, 3, 24, 8, 3, 114},   {40, 24, 0x8F, 13, 2, 3, 16, 8, 3, 120},
    {80, 24, 0x8F, 28, 2, 3, 32, 16, 3, 240},  {136, 24, 0x8F, 25, 2, 3, 64, 32, 3, 408},
    {160, 24, 0x8F, 43, 2, 3, 64, 32, 3, 480}, {168, 24, 0x8F, 43, 2, 3, 64, 32, 3, 504},
    {190, 24, 0x8F, 55, 2, 3, 64, 32, 3, 570}, {192, 24, 0x8F, 55, 2, 3, 64, 32, 3, 576},
    {200, 24, 0x8F, 55, 2, 3, 64, 32, 3, 600}, {240, 24, 0x8F, 55, 2, 3, 64, 32, 3, 720},
    {128, 32, 0x8F, 36, 2, 3, 40, 20, 4, 512}, {40, 38, 0x8F, 13, 2, 3, 40, 20, 5, 200},
    {64, 38, 0x8F, 12, 2, 3, 40, 20, 5, 320},  {240, 38, 0x8F, 55, 2, 3, 40, 20, 5, 1200},
};

// Rows of the per-height table: height, what ("default", "route" or a
// layout number) and its regions in the table's notation.
struct HeightRow {
    int height;
    // Layouts 0 and 1 have no rows here, since their rectangles follow from the type row alone.
    const char* what;
    // For "default" and "route" this is a bare font list. For a layout it is up to four regions
    // split by semicolons, each a role, y, height and, after a colon, its list. A font may carry a
    // second number after a slash, which is 0 when left out.
    const char* regions;
};

// Heights 7, 8 and 10 have no layout rows, so layouts 2 to 11 of those types are expected to have
// four empty regions. The doubled 41/3 at height 12 is compared like any other entry, so both
// copies must be in the built-in list.
const HeightRow kHeightTable[] = {
    {7, "default", "39 40 41 42"}, {7, "route", "39 40 41 42"},
    {8, "default", "36 37 38 45"}, {8, "route", "36 37 38 45"},
    {10, "default", "33 34 35"}, {10, "route", "33 34 35"},
    {12, "default", "22 23 24 33/1 34/1 35/1 38/2 41/3 41/3"},
    {12, "route", "22 23 24 33/1 34/1 35/1 38/2 41/3 41/3"},
    {12, "2", "full 0 5: 43; full 6 5: 43/6"},
    {12, "3", "RN 0 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3; beside 0 5: 43; beside 6 5: 43/6"},
    {12, "10", "full 0 5: 43; full 6 5: 43/6"},
    {12, "11", "RN 0 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3; beside 0 5: 43; beside 6 5: 43/6"},
    {15, "default", "16 17 18 36/3 37/3 38/3"},
    {15, "route", "16 17 18 37/3"},
    {15, "2", "full 0 7: 39 40 41 42; full 8 7: 39/8 40/8 41/8 42/8"},
    {15, "3", "RN 0 15: 16 17 18 37/3; beside 0 7: 39 40 41 42; beside 8 7: 39/8 40/8 41/8 42/8"},
    {15, "4", "full 0 9: 30 31 32 36 37 38 45; full 10 5: 43"},
    {15, "5", "RN 0 15: 16 17 18 36/3 37/3 38/3; beside 0 9: 30 31 32 36 37 38 45; beside 10 5: 43"},
    {15, "6", "RN 0 9: 30 36; beside 0 9: 30 31 32 36 37 38 45; full 10 5: 43"},
    {15, "10", "full 0 7: 39 40 41 42; full 8 7: 39/8 40/8 41/8 42/8"},
    {15, "11", "RN 0 15: 16 17 18 37/3; beside 0 7: 39 40 41 42; beside 8 7: 39/8 40/8 41/8 42/8"},
    {16, "default", "15 14 13"},
    {16, "route", "15 14 13"},
    {16, "2", "full 0 7: 39 40 41 42; full 8 7: 39/8 40/8 41/8 42/8"},
    {16, "3", "RN 0 16: 15 14 13; beside 0 7: 39 40 41 42; beside 8 7: 39/8 40/8 41/8 42/8"},
    {16, "4", "full 0 10: 33 34 35; full 11 5: 43"},
    {16, "5", "RN 0 16: 15 14 13; beside 0 10: 33 34 35; beside 11 5: 43"},
    {16, "6", "RN 0 10: 33 34 35; beside 0 10: 33 34 35; full 11 5: 43"},
    {16, "7", "full 0 0: empty; full 0 0: empty; full 0 0: empty"},
    {16, "8", "RN 0 0: empty; beside 0 0: empty; beside 0 0: empty; beside 0 0: empty"},
    {16, "9", "RN 0 0: empty; beside 0 0: empty; beside 0 0: empty; full 0 0: empty"},
    {16, "10", "full 0 7: 39 40 41 42; full 8 7: 39/8 40/8 41/8 42/8"},
    {16, "11", "RN 0 16: 15 14 13; beside 0 7: 39 40 41 42; beside 8 7: 39/8 40/8 41/8 42/8"},
    {17, "default", "11 10 16/1 17/1 21/1 36/4 37/4"},
    {17, "route", "11 10 16/1 17/1 21/1 37/3"},
    {17, "2", "full 0 8: 36 37 38 45; full 9 8: 36/9 37/9 38/9 45/9"},
    {17, "3", "RN 0 17: 11 10 16/1 17/1 21/1 37/3; beside 0 8: 36 37 38 45; beside 9 8: 36/9 37/9 38/9 45/9"},
    {17, "4", "full 0 11: 27 28 29; full 12 5: 43"},
    {17, "5", "RN 0 17: 11 10 16/1 17/1 21/1 37/3; beside 0 11: 27 28 29; beside 12 5: 43"},
    {17, "6", "RN 0 11: 27 28 29; beside 0 11: 27 28 29; full 12 5: 43"},
    {17, "7", "full 0 5: 43; full 6 5: 43; full 12 5: 43"},
    {17, "8", "RN 0 17: 11 10 16/1 17/1 21/1 37/3; beside 0 5: 43; beside 6 5: 43; beside 12 5: 43"},
    {17, "9", "RN 0 11: 27 28 29; beside 0 5: 43; beside 6 5: 43; full 12 5: 43"},
    {17, "10", "full 0 9: 30 31 32; full 10 7: 39 40 41 42"},
    {17, "11", "RN 0 17: 11 10 16/1 17/1 21/1 37/3; beside 0 9: 30 31 32; beside 10 7: 39 40 41 42"},
    {19, "default", "9 8 11/1 10/1 16/2 17/2 21/2"},
    {19, "route", "9 8 11/1 10/1 16/2 17/2"},
    {19, "2", "full 0 9: 30 31 32; full 10 9: 30/10 31/10 32/10"},
    {19, "3", "RN 0 19: 9 8 11/1 10/1 16/2 17/2; beside 0 9: 30 31 32; beside 10 9: 30/10 31/10 32/10"},
    {19, "4", "full 0 13: 27/1 28/1 29/1; full 14 5: 43"},
    {19, "5", "RN 0 19: 9 8 11/1 10/1 16/2 17/2; beside 0 13: 27/1 28/1 29/1; beside 14 5: 43"},
    {19, "6", "RN 0 13: 27/1 28/1 29/1; beside 0 13: 27/1 28/1 29/1; full 14 5: 43"},
    {19, "7", "full 1 5: 43; full 7 5: 43; full 13 5: 43"},
    {19, "8", "RN 0 19: 9 8 11/1 10/1 16/2 17/2; beside 1 5: 43; beside 7 5: 43; beside 13 5: 43"},
    {19, "9", "RN 0 13: 27/1 28/1 29/1; beside 1 5: 43; beside 7 5: 43; full 14 5: 43"},
    {19, "10", "full 0 10: 33 34 35; full 11 8: 36 37 38 45"},
    {19, "11", "RN 0 19: 9 8 11/1 10/1 16/2 17/2; beside 0 10: 33 34 35; beside 11 8: 36 37 38 45"},
    {24, "default", "0 1 2 9/2 8/2 11/3 10/3 16/4 17/4 21/4"},
    {24, "route", "3 5/1 4/1 7/2 6/2 9/2 8/2 11/3 10/3"},
    {24, "2", "full 0 12: 25/1 26/1; full 12 12: 25/13 26/13"},
    {24, "3", "RN 0 24: 3 5/1 4/1 7/2 6/2 9/2 8/2 11/3 10/3; beside 0 12: 25/1 26/1; beside 12 12: 25/13 26/13"},
    {24, "4", "full 0 16: 16 17 21; full 16 8: 39/16 40/16 41/16 42/16"},
    {24, "5", "RN 0 24: 3 5/1 4/1 7/2 6/2 9/2 8/2 11/3 10/3; beside 0 16: 16 17 21; beside 16 8: 39/16 40/16 41/16 42/16"},
    {24, "6", "RN 0 16: 16 17 21; beside 0 16: 16 17 21; full 16 8: 39/16 40/16 41/16 42/16"},
    {24, "7", "full 0 8: 39 40 41 42; full 8 8: 39/8 40/8 41/8 42/8; full 16 8: 39/16 40/16 41/16 42/16"},
    {24, "8", "RN 0 24: 3 5/1 4/1 7/2 6/2 9/2 8/2 11/3 10/3; beside 0 8: 39 40 41 42; beside 8 8: 39/8 40/8 41/8 42/8; beside 16 8: 39/16 40/16 41/16 42/16"},
    {24, "9", "RN 0 16: 16 17 21; beside 0 8: 39 40 41 42; beside 8 8: 39/8 40/8 41/8 42/8; full 16 8: 39/16 40/16 41/16 42/16"},
    {24, "10", "full 0 12: 25/1 26/1; full 12 12: 25/13 26/13"},
    {24, "11", "RN 0 24: 3 5/1 4/1 7/2 6/2 9/2 8/2 11/3 10/3; beside 0 12: 25/1 26/1; beside 12 12: 25/13 26/13"},
    {32, "default", "0/4 1/4 2/4 9/6 8/6 11/7 10/7 16/8 17/8 21/8"},
    {32, "route", "3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7"},
    {32, "2", "full 0 16: 16/1 17/1 21/1; full 16 16: 16/17 17/17 21/17"},
    {32, "3", "RN 0 32: 3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7; beside 0 16: 16/1 17/1 21/1; beside 16 16: 16/17 17/17 21/17"},
    {32, "4", "full 0 21: 9 8 11 10 16 17 21; full 22 10: 33 34 35"},
    {32, "5", "RN 0 32: 3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7; beside 0 21: 9 8 11 10 16 17 21; beside 22 10: 33 34 35"},
    {32, "6", "RN 0 21: 9 8 11 10; beside 0 21: 9 8 11 10 16 17 21; full 22 10: 33 34 35"},
    {32, "7", "full 0 10: 33 34 35; full 11 10: 33 34 35; full 22 10: 33 34 35"},
    {32, "8", "RN 0 32: 3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7; beside 0 10: 33 34 35; beside 11 10: 33 34 35; beside 22 10: 33 34 35"},
    {32, "9", "RN 0 21: 9 8 11 10; beside 0 10: 33 34 35; beside 11 10: 33 34 35; full 22 10: 33 34 35"},
    {32, "10", "full 0 16: 16/1 17/1 21/1; full 16 16: 16/17 17/17 21/17"},
    {32, "11", "RN 0 32: 3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7; beside 0 16: 16/1 17/1 21/1; beside 16 16: 16/17 17/17 21/17"},
    {38, "default", "0/4 1/4 2/4 9/6 8/6 11/7 10/7 16/8 17/8 21/8"},
    {38, "route", "3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7"},
    {38, "2", "full 0 18: 11 10 16/1 17/1 21/1 36/4 37/4; full 20 18: 11 10 16/1 17/1 21/1 37/3"},
    {38, "3", "RN 0 38: 3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7; beside 0 18: 11 10 16/1 17/1 21/1 36/4 37/4; beside 20 18: 11 10 16/1 17/1 21/1 37/3"},
    {38, "4", "full 0 25: 0 1 2 9/2 8/2 11/3 10/3 16/4 17/4 21/4; full 26 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3"},
    {38, "5", "RN 0 38: 3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7; beside 0 25: 0 1 2 9/2 8/2 11/3 10/3 16/4 17/4 21/4; beside 26 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3"},
    {38, "6", "RN 0 25: 3 5/1 4/1 7/2 6/2 9/2 8/2 11/3 10/3; beside 0 25: 0 1 2 9/2 8/2 11/3 10/3 16/4 17/4 21/4; full 26 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3"},
    {38, "7", "full 0 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3; full 13 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3; full 26 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3"},
    {38, "8", "RN 0 38: 3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7; beside 0 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3; beside 13 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3; beside 26 12: 33 34 35"},
    {38, "9", "RN 0 25: 0 1 2 9/2 8/2 11/3 10/3 16/4 17/4 21/4; beside 0 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3; beside 13 12: 22 23 24 33/1 34/1 35/1 38/2 41/3 41/3; full 26 12: 33 34 35"},
    {38, "10", "full 0 18: 11 10 16/1 17/1 21/1 36/4 37/4; full 20 18: 11 10 16/1 17/1 21/1 37/3"},
    {38, "11", "RN 0 38: 3/4 5/5 4/5 7/6 6/6 9/6 8/6 11/7 10/7; beside 0 18: 11 10 16/1 17/1 21/1 36/4 37/4; beside 20 18: 11 10 16/1 17/1 21/1 37/3"},
};

// The defaults describe an unused region: a zero rectangle and no fonts. Regions that a layout's
// row doesn't mention keep them and are still compared.
struct Expected {
    int x = 0, y = 0, width = 0, height = 0;
    std::string list = "empty";
};

// "39/8 40" -> "39/8 40/0"; "empty" stays.
std::string normaliseList(const std::string& text)
{
    std::istringstream in(text);
    std::string entry, out;
    while (in >> entry) {
        // Ends the list at once, so the word doesn't get a "/0" added.
        if (entry == "empty")
            return entry;
        if (entry.find('/') == std::string::npos)
            entry += "/0";
        out += (out.empty() ? "" : " ") + entry;
    }
    // Text without entries also gives "empty", the same word listOf uses, so the two compare
    // equal.
    return out.empty() ? "empty" : out;
}

// Turns a stored list of byte pairs into the text form of normaliseList: 39, 8, 40, 0 and the end
// mark give "39/8 40/0".
std::string listOf(const uint8_t* list)
{
    std::string out;
    // The end mark is looked for in the first byte of a pair, so a list must have it there or the
    // loop runs on.
    for (int e = 0; list[2 * e] != kFontListEnd; ++e)
        out += (e ? " " : "") + std::to_string(list[2 * e]) + "/" + std::to_string(list[2 * e + 1]);
    return out.empty() ? "empty" : out;
}

// The expected regions of one layout of one type from the height table.
std::vector<Expected> expectedLayout(int type, int layout)
{
    const TypeRow& t = kTypeTable[type];
    const int R = t.routeWidth, G = t.gap, W = t.width;
    // Four slots whatever the layout, to match the four regions the test reads for each one.
    std::vector<Expected> regions(4);
    for (const HeightRow& row : kHeightTable) {
        // A type whose height has no such row passes through the loop unchanged and keeps its
        // empty regions.
        if (row.height != t.height || row.what != std::to_string(layout))
            continue;
        std::istringstream in(row.regions);
        std::string item;
        int i = 0;
        // Each item is one region, and its place in the row is its region number: in "full 0 7:
        // ...; full 8 7: ..." the second item is region 1.
        while (std::getline(in, item, ';')) {
            std::istringstream part(item);
            std::string role;
            int y = 0, h = 0;
            // Reading the height stops at the colon, so for "full 6 5: 43/6" this leaves ": 43/6"
            // for the list.
            part >> role >> y >> h;
            std::string list;
            std::getline(part, list);
            // Drops everything up to and including the colon.
            list = list.substr(list.find(':') + 1);
            Expected& e = regions[size_t(i++)];
            e.y = y;
            e.height = h;
            e.list = normaliseList(list);
            if (role == "RN") {
                // The route number starts at x 0, so only its width has to be set.
                e.width = R;
            } else if (role == "beside") {
                // The text starts after the route number and the gap. For type 60, 128 wide with a
                // route width of 36 and a gap of 2, x is 38 and the width 90.
                e.x = R + G;
                e.width = W - R - G;
            } else {
                e.width = W;
            }
        }
    }
    // Single types that deviate from their height's rule.
    if (type >= 24 && type <= 28 && layout >= 7 && layout <= 9)
        regions.assign(4, Expected{});
    // Type 18 gives one dot of the route number to the text: 8, 10 and 54 by the rule become 7, 9
    // and 55, which still add up to 64 with the gap. The third region keeps the full width.
    if (type == 18 && layout == 6) {
        regions[0].width = 7;
        regions[1].x = 9;
        regions[1].width = 55;
    }
    // Types 18 to 20 have a shorter list beside the route number than the other 15-dot types. It
    // is written with its zeros because it doesn't pass through normaliseList.
    if (type >= 18 && type <= 20 && layout == 5)
        regions[1].list = "30/0 36/0";
    // The lower region of type 49 is 32 wide on a sign of 34.
    if (type == 49 && layout == 6)
        regions[2].width = 32;
    // Type 50 narrows just the upper region, 32 on a sign of 38; the lower one keeps the full
    // width.
    if (type == 50 && layout == 4)
        regions[0].width = 32;
    // Both regions of type 58 stop at 192 on a sign of 200.
    if (type == 58 && layout == 4)
        regions[0].width = regions[1].width = 192;
    // The exceptions come after the row is read, as they overwrite what it gave. Types 24 to 28
    // lose even their widths in layouts 7 to 9, while type 29, also 16 high, keeps x 27 and width
    // 113 beside the route number with a height of 0.
    return regions;
}

std::string listFromTable(int height, const char* what)
{
    for (const HeightRow& row : kHeightTable)
        if (row.height == height && std::string(row.what) == what)
            return normaliseList(row.regions);
    // listOf can't produce this word, so a height without its row fails the comparison instead of
    // passing as an empty list.
    return "missing";
}

}  // namespace

TEST(NevrallSignTypes, SizesAndRouteTextLimitsMatchTheTable)
{
    for (int i = 0; i < kSignTypeCount; ++i) {
        SCOPED_TRACE("type " + std::to_string(i));
        const TypeRow& row = kTypeTable[i];
        const BuiltInSignType& t = kSignTypes[size_t(i)];
        EXPECT_EQ(t.width, row.width);
        EXPECT_EQ(t.height, row.height);
        EXPECT_EQ(t.flags, 0x0200 | row.flags);
        // The built-in type stores one less than the number of lines: 0 for a one-line sign and 2
        // for three lines.
        EXPECT_EQ(int(t.routeTextLines), row.lines - 1);
        EXPECT_EQ(int(t.routeTextJoinedLength), row.joined);
        EXPECT_EQ(int(t.routeTextLineLength), row.lineChars);
        EXPECT_EQ(int(t.routeTextBytesPerColumn), row.bytesPerColumn);
        EXPECT_EQ(int(t.routeTextBitmapBytes), row.bitmap);
        // This and the next check test the table against itself, to catch a typing slip: 10 dots
        // need 2 bytes a column, and 36 columns then make 72 bytes.
        EXPECT_EQ(row.bytesPerColumn, (row.height + 7) / 8);
        EXPECT_EQ(row.bitmap, row.width * row.bytesPerColumn);
    }
}

// Layouts 0 and 1 are checked against the type row, the others against expectedLayout. The traces
// name the type, layout and region, because the comparisons themselves print just numbers and
// lists.
TEST(NevrallSignTypes, EveryLayoutMatchesTheHeightTable)
{
    for (int i = 0; i < kSignTypeCount; ++i) {
        const BuiltInSignType& t = kSignTypes[size_t(i)];
        const TypeRow& row = kTypeTable[i];
        SCOPED_TRACE("type " + std::to_string(i));
        // These lists are looked up by height alone, so types of equal height must share them,
        // whatever their width.
        EXPECT_EQ(listOf(DefaultFontList(t)), listFromTable(row.height, "default"));
        EXPECT_EQ(listOf(RouteNumberFontList(t)), listFromTable(row.height, "route"));
        // Layout 1 uses two regions, the route number and the text beside it, so regions 2 and 3
        // must have no fonts.
        for (int region = 2; region < 4; ++region)
            EXPECT_EQ(listOf(StoredFontList(t, 1, region)), "empty");

        const RegionRect& whole = LayoutRect(t, 0, 0);
        // Comparing the four numbers as one vector prints the whole rectangle when one of them is
        // off.
        EXPECT_EQ((std::vector<int>{whole.x, whole.y, whole.width, whole.height}),
                  (std::vector<int>{0, 0, row.width, row.height}));
        const RegionRect& route = LayoutRect(t, 1, 0);
        const RegionRect& text = LayoutRect(t, 1, 1);
        EXPECT_EQ((std::vector<int>{route.x, route.y, route.width, route.height}),
                  (std::vector<int>{0, 0, row.routeWidth, row.height}));
        // The text takes what is left after the route width and gap: type 7, 144 wide, has 144 -
        // 23 - 2 = 119 columns from x 25.
        EXPECT_EQ((std::vector<int>{text.x, text.y, text.width, text.height}),
                  (std::vector<int>{row.routeWidth + row.gap, 0, row.width - row.routeWidth - row.gap, row.height}));

        for (int layout = 2; layout < kLayoutCount; ++layout) {
            const std::vector<Expected> expected = expectedLayout(i, layout);
            for (int region = 0; region < 4; ++region) {
                SCOPED_TRACE("layout " + std::to_string(layout) + " region " + std::to_string(region));
                const RegionRect& r = LayoutRect(t, layout, region);
                const Expected& e = expected[size_t(region)];
                EXPECT_EQ((std::vector<int>{r.x, r.y, r.width, r.height}),
                          (std::vector<int>{e.x, e.y, e.width, e.height}));
                // Unused regions are compared too, so a stray font list in one of them fails the
                // test.
                EXPECT_EQ(listOf(StoredFontList(t, layout, region)), e.list);
            }
        }
    }
}

TEST(NevrallSignTypes, EnumSignsListsEveryTypeAndFindsTypesBySize)
{
    int16_t size[2] = {-1, -1};
    EXPECT_EQ(qEnumSigns(size, 63), 1);
    EXPECT_EQ(size[0], 240);
    EXPECT_EQ(size[1], 38);
    // Reset, so the failing call below can be seen to leave the array alone.
    size[0] = size[1] = -1;
    EXPECT_EQ(qEnumSigns(size, 64), 0);
    EXPECT_EQ(size[0], -1);  // nothing written
    EXPECT_EQ(qEnumSigns(size, 0x100 + 2), 1);  // only the low byte counts
    EXPECT_EQ(size[0], 32);

    // Walks the types from 0 until qEnumSigns returns 0 and gives the first one of that size, or
    // -1 when none fits. The array is read after a successful call, so it needs no starting
    // values.
    auto find = [](int w, int h) {
        int16_t s[2];
        for (int i = 0; qEnumSigns(s, i); ++i)
            if (s[0] == w && s[1] == h)
                return i;
        return -1;
    };
    // Two types that differ by one dot in height, 25 and 15, show that both dimensions are
    // compared.
    EXPECT_EQ(find(32, 16), 25);
    EXPECT_EQ(find(32, 15), 15);
    EXPECT_EQ(find(128, 19), 44);
    EXPECT_EQ(find(100, 20), -1);
    // Since find returns the first match, this also proves that no two types share a size; a
    // duplicate would give the lower number.
    for (int i = 0; i < kSignTypeCount; ++i)
        EXPECT_EQ(find(kTypeTable[i].width, kTypeTable[i].height), i);
}
