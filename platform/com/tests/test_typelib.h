/*
 * Describes the test server's classes as constant tables, built up from members through interfaces
 * and classes to the library. The server registers and dispatches from them, while the tests take
 * ids and class ids from the same place, so the two sides cannot drift apart.
 */
#pragma once
// The stand-in server's type library, shared by the server and the tests.
#include "dispatch.h"

namespace comtest {

inline constexpr std::string_view kWidgetClsid = "{0C0C0001-0000-4000-8000-000000000001}";
inline constexpr std::string_view kHiddenClsid = "{0C0C0002-0000-4000-8000-000000000002}";
inline constexpr std::string_view kBrokenClsid = "{0C0C0003-0000-4000-8000-000000000003}";

// The switches in the server's object use these ids, so a new member needs a case there as well as
// a row below.
inline constexpr com::DispId kCount = 1, kName = 2, kPid = 3, kHang = 4, kDie = 5, kFail = 6,
                             kAdd = 7, kFailRelease = 8, kBump = 9, kHWnd = 10, kDraw = 11, kValue = 20;

// The last number is the argument count that a call must match. Hang and Die leave it out and are
// called without arguments.
inline constexpr com::Member kWidgetMembers[] = {
    {"Count", kCount, com::MemberKind::Property, com::VarType::I4},
    {"Name", kName, com::MemberKind::Property, com::VarType::String},
    {"Pid", kPid, com::MemberKind::ReadOnly, com::VarType::I4},
    {"Hang", kHang, com::MemberKind::Method, com::VarType::Any},
    {"Die", kDie, com::MemberKind::Method, com::VarType::Any},
    {"Fail", kFail, com::MemberKind::Method, com::VarType::Any, 1},
    {"Add", kAdd, com::MemberKind::Method, com::VarType::Any, 2},
    {"FailRelease", kFailRelease, com::MemberKind::Property, com::VarType::I4},
    {"Bump", kBump, com::MemberKind::Method, com::VarType::Any},
    {"hWnd", kHWnd, com::MemberKind::Property, com::VarType::I4},
    {"Draw", kDraw, com::MemberKind::Method, com::VarType::Any},
};
// Count has the same id as in _Widget, so both interfaces reach one stored value.
inline constexpr com::Member kOtherMembers[] = {
    {"Value", kValue, com::MemberKind::Property, com::VarType::Any},
    {"Count", kCount, com::MemberKind::Property, com::VarType::I4},
};
inline constexpr com::Interface kWidgetIface{"_Widget", "{0C0C0010-0000-4000-8000-000000000010}",
                                             kWidgetMembers};
inline constexpr com::Interface kOtherIface{"_Other", "{0C0C0011-0000-4000-8000-000000000011}",
                                            kOtherMembers};
// The order matters: Create grants the first entry.
inline constexpr const com::Interface* kWidgetIfaces[] = {&kWidgetIface, &kOtherIface};
// Hidden is not creatable and so is left out of the registry. Broken is registered like Widget,
// but its creation fails in the server's factory.
inline constexpr com::CoClass kClasses[] = {
    {"Widget", kWidgetClsid, "ComTest.Widget", true, kWidgetIfaces},
    {"Hidden", kHiddenClsid, "", false, kWidgetIfaces},
    {"Broken", kBrokenClsid, "ComTest.Broken", true, kWidgetIfaces},
};
inline constexpr com::TypeLibrary kLibrary{"ComTest", "{0C0C00FF-0000-4000-8000-0000000000FF}", 1, 0,
                                           "Component layer test server", kClasses};

inline const com::TypeLibrary& typeLibrary() { return kLibrary; }

}  // namespace comtest
