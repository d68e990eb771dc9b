#pragma once
// The inset stripe patterns of route-number colour panels: for each panel
// size (panel width in columns, sign height in rows) fifteen patterns of one
// row mask per panel column, leftmost column first. Bit r of a mask is dot
// row r+1 counted from the top. The editor and the emulator both draw from
// this one table.
#include <cstdint>
#include <string>
#include <vector>

namespace stripes {

inline constexpr int kStripeTypes = 15;

// The masks of `type` (1..15) for a panel of `panelWidth` columns on a sign
// of `height` rows; empty when the pair has no list or the type is outside
// 1..15.
std::vector<uint32_t> stripeMasks(int panelWidth, int height, int type);

// Whether the pair (panel width, height) has a list.
bool hasStripeList(int panelWidth, int height);

// The list procedures' text form: "&H" and six upper-case hexadecimal digits
// a mask, separated by ", "; empty for a type outside 1..15.
std::string stripeList40x24(int type);
std::string stripeList36x19(int type);
std::string stripeList32x19(int type);
std::string stripeList32x17(int type);
std::string stripeList32x15(int type);
std::string stripeList28x12(int type);
std::string stripeList28x16(int type);
std::string stripeList26x19(int type);

}  // namespace stripes
