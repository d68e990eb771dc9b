#include "typelib.h"

namespace vistrel {

namespace {
using com::MemberKind;
using com::VarType;
namespace d = dispid;

constexpr com::Member kELEDMembers[] = {
    {"hWnd", d::hWnd, MemberKind::Property, VarType::I4},
    {"DotSizeX", d::DotSizeX, MemberKind::Property, VarType::I4},
    {"DotSizeY", d::DotSizeY, MemberKind::Property, VarType::I4},
    {"DotSpacingX", d::DotSpacingX, MemberKind::Property, VarType::I4},
    {"DotSpacingY", d::DotSpacingY, MemberKind::Property, VarType::I4},
    {"DotRoundNessX", d::DotRoundNessX, MemberKind::Property, VarType::I4},
    {"DotRoundNessY", d::DotRoundNessY, MemberKind::Property, VarType::I4},
    {"DotOnColor", d::DotOnColor, MemberKind::Property, VarType::I4},
    {"DotOffColor", d::DotOffColor, MemberKind::Property, VarType::I4},
    {"DotBackColor", d::DotBackColor, MemberKind::Property, VarType::I4},
    {"SignTop", d::SignTop, MemberKind::Property, VarType::I4},
    {"SignLeft", d::SignLeft, MemberKind::Property, VarType::I4},
    {"SignWidth", d::SignWidth, MemberKind::Property, VarType::I4},
    {"SignHeight", d::SignHeight, MemberKind::Property, VarType::I4},
    {"SignMsg", d::SignMsg, MemberKind::Property, VarType::String},
    {"ColorLeft", d::ColorLeft, MemberKind::Property, VarType::I4},
    {"ColorRight", d::ColorRight, MemberKind::Property, VarType::I4},
    {"ColourPanelWidth", d::ColourPanelWidth, MemberKind::Property, VarType::I4},
    {"Justification", d::Justification, MemberKind::Property, VarType::I4},
    {"StripeType", d::StripeType, MemberKind::Property, VarType::I4},
};

constexpr com::Member kEmulatorMembers[] = {
    {"SignMessage", d::EmuSignMessage, MemberKind::Property, VarType::String},
    {"Top", d::EmuTop, MemberKind::Property, VarType::I4},
    {"Left", d::EmuLeft, MemberKind::Property, VarType::I4},
    {"SignWidth", d::EmuSignWidth, MemberKind::Property, VarType::I4},
    {"SignHeight", d::EmuSignHeight, MemberKind::Property, VarType::I4},
    {"DisplayHeight", d::EmuDisplayHeight, MemberKind::ReadOnly, VarType::I4},
    {"DisplayWidth", d::EmuDisplayWidth, MemberKind::ReadOnly, VarType::I4},
    {"hWnd", d::EmuhWnd, MemberKind::Property, VarType::I4},
    {"StartEmulator", d::StartEmulator, MemberKind::Method, VarType::Any},
    {"StopEmulator", d::StopEmulator, MemberKind::Method, VarType::Any},
};

constexpr com::Interface kELEDInterface{"_ELED", "{D9122D1D-AC70-468F-B48B-56C9B1B3F521}",
                                        kELEDMembers};
constexpr com::Interface kEmulatorInterface{"_Emulator", "{ABEC4A3E-EAE4-4614-A563-91A7B31CC7DE}",
                                            kEmulatorMembers};
constexpr com::Interface kFlipDotInterface{"_FlipDot", "{9909CBC9-D1C2-4223-8BE8-0366BE1CD529}",
                                           {}};

constexpr const com::Interface* kELEDInterfaces[] = {&kELEDInterface, &kEmulatorInterface};
constexpr const com::Interface* kEmulatorInterfaces[] = {&kEmulatorInterface};
constexpr const com::Interface* kFlipDotInterfaces[] = {&kFlipDotInterface};

constexpr com::CoClass kClasses[] = {
    {kClassELED, kClsidELED, kProgIdELED, true, kELEDInterfaces},
    {kClassEmulator, kClsidEmulator, "", false, kEmulatorInterfaces},
    {kClassFlipDot, kClsidFlipDot, "Vistrel.FlipDot", true, kFlipDotInterfaces},
};

constexpr com::TypeLibrary kLibrary{"Vistrel", "{B8128C8A-6D2C-4FF3-9F4F-D4429B99F7DC}", 1, 0,
                                    "Corvane Voraduvo Sign Emulator", kClasses};
}  // namespace

const com::TypeLibrary& typeLibrary() { return kLibrary; }

}  // namespace vistrel
