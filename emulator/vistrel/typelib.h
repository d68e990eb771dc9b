#pragma once
// Vistrel's type library: its classes, interfaces and members with their
// identifiers, as the one table the server dispatches from.
#include "dispatch.h"

namespace vistrel {

const com::TypeLibrary& typeLibrary();

// The classes by name, for the object factory.
inline constexpr std::string_view kClassELED = "ELED";
inline constexpr std::string_view kClassEmulator = "Emulator";
inline constexpr std::string_view kClassFlipDot = "FlipDot";

inline constexpr std::string_view kClsidELED = "{A7494C25-DDDC-48A6-9044-5ECE8CC87117}";
inline constexpr std::string_view kClsidEmulator = "{3E831DF3-E2A7-4617-9BC6-0E1A4681674A}";
inline constexpr std::string_view kClsidFlipDot = "{C311A2D1-5BC0-4351-AAD7-813CDEEF638C}";
inline constexpr std::string_view kProgIdELED = "Vistrel.ELED";

// Dispatch ids. _ELED's k-th property is 0x40030000 + k.
namespace dispid {
inline constexpr com::DispId hWnd = 0x40030000;
inline constexpr com::DispId DotSizeX = 0x40030001;
inline constexpr com::DispId DotSizeY = 0x40030002;
inline constexpr com::DispId DotSpacingX = 0x40030003;
inline constexpr com::DispId DotSpacingY = 0x40030004;
inline constexpr com::DispId DotRoundNessX = 0x40030005;
inline constexpr com::DispId DotRoundNessY = 0x40030006;
inline constexpr com::DispId DotOnColor = 0x40030007;
inline constexpr com::DispId DotOffColor = 0x40030008;
inline constexpr com::DispId DotBackColor = 0x40030009;
inline constexpr com::DispId SignTop = 0x4003000A;
inline constexpr com::DispId SignLeft = 0x4003000B;
inline constexpr com::DispId SignWidth = 0x4003000C;
inline constexpr com::DispId SignHeight = 0x4003000D;
inline constexpr com::DispId SignMsg = 0x4003000E;
inline constexpr com::DispId ColorLeft = 0x4003000F;
inline constexpr com::DispId ColorRight = 0x40030010;
inline constexpr com::DispId ColourPanelWidth = 0x40030011;
inline constexpr com::DispId Justification = 0x40030012;
inline constexpr com::DispId StripeType = 0x40030013;

// _Emulator
inline constexpr com::DispId EmuSignMessage = 0x68030007;
inline constexpr com::DispId EmuTop = 0x68030006;
inline constexpr com::DispId EmuLeft = 0x68030005;
inline constexpr com::DispId EmuSignWidth = 0x68030004;
inline constexpr com::DispId EmuSignHeight = 0x68030003;
inline constexpr com::DispId EmuDisplayHeight = 0x68030002;
inline constexpr com::DispId EmuDisplayWidth = 0x68030001;
inline constexpr com::DispId EmuhWnd = 0x68030000;
inline constexpr com::DispId StartEmulator = 0x60030008;
inline constexpr com::DispId StopEmulator = 0x60030009;
}  // namespace dispid

}  // namespace vistrel
