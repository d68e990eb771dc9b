#include <gtest/gtest.h>

#include <filesystem>

#include "client.h"
#include "eled_client.h"
#include "profile.h"
#include "registry.h"
#include "registry_fixture.h"
#include "typelib.h"

namespace fs = std::filesystem;
using namespace com;

namespace {


class VistrelServer : public comtest::RegistryFixture {
 protected:
  VistrelServer() : RegistryFixture(VISTREL_PROGRAM) {}
};

TEST_F(VistrelServer, RegistersELEDAndFlipDotTheLibraryAndNotEmulator) {
  using profile::readString;
  std::string program = fs::canonical(VISTREL_PROGRAM).string();
  auto eled = lookupClass("Vistrel.ELED", registry_);
  ASSERT_TRUE(eled);
  EXPECT_EQ(eled->clsid, "{A7494C25-DDDC-48A6-9044-5ECE8CC87117}");
  EXPECT_EQ(eled->server, program);
  EXPECT_EQ(eled->typeLib, "{B8128C8A-6D2C-4FF3-9F4F-D4429B99F7DC}");
  auto flip = lookupClass("{C311A2D1-5BC0-4351-AAD7-813CDEEF638C}", registry_);
  ASSERT_TRUE(flip);
  EXPECT_EQ(flip->server, program);
  EXPECT_FALSE(lookupClass("{3E831DF3-E2A7-4617-9BC6-0E1A4681674A}", registry_));
  const std::string lib = "TypeLib\\{B8128C8A-6D2C-4FF3-9F4F-D4429B99F7DC}";
  EXPECT_EQ(readString(registry_, lib, "Name"), "Vistrel");
  EXPECT_EQ(readString(registry_, lib, "Version"), "1.0");
  EXPECT_EQ(readString(registry_, lib, "HelpString"), "Corvane Voraduvo Sign Emulator");

  ASSERT_EQ(std::system((std::string(VISTREL_PROGRAM) + " --unregserver").c_str()), 0);
  EXPECT_FALSE(lookupClass("Vistrel.ELED", registry_));
  EXPECT_FALSE(lookupClass("{C311A2D1-5BC0-4351-AAD7-813CDEEF638C}", registry_));
  EXPECT_EQ(comtest::readAll(registry_).find("B8128C8A"), std::string::npos);
}

TEST_F(VistrelServer, TheBuildRegisteredTheServerInItsProgramFolder) {
  fs::path built = fs::path(VISTREL_PROGRAM).parent_path() / "components.ini";
  auto eled = lookupClass("{A7494C25-DDDC-48A6-9044-5ECE8CC87117}", built);
  ASSERT_TRUE(eled);
  EXPECT_EQ(fs::canonical(eled->server), fs::canonical(VISTREL_PROGRAM));
}

TEST_F(VistrelServer, ClassesServeTheInterfacesOfTheTypeLibrary) {
  Object eled = Object::create("vistrel.eled");
  EXPECT_EQ(eled.interfaceName(), "_ELED");
  Object emu = eled.queryInterface("{ABEC4A3E-EAE4-4614-A563-91A7B31CC7DE}");
  EXPECT_EQ(emu.interfaceName(), "_Emulator");
  EXPECT_THROW(eled.queryInterface("_FlipDot"), Error);
  // A _Emulator member is not an _ELED one, and the other way round.
  for (auto [obj, name] : {std::pair{&eled, "DisplayWidth"}, {&emu, "DotSizeX"}}) {
    try {
      obj->get(name);
      ADD_FAILURE() << name;
    } catch (const Error& e) {
      EXPECT_EQ(e.hresult(), kUnknownName) << name;
    }
  }
  try {
    emu.put("DisplayWidth", 5);
    ADD_FAILURE() << "DisplayWidth took a put";
  } catch (const Error& e) {
    EXPECT_EQ(e.hresult(), kMemberNotFound);
  }

  Object flip = Object::create("{C311A2D1-5BC0-4351-AAD7-813CDEEF638C}");
  EXPECT_EQ(flip.interfaceName(), "_FlipDot");
  EXPECT_NE(flip.serverPid(), eled.serverPid());
  EXPECT_THROW(flip.get("hWnd"), Error);

  try {
    Object::create("{3E831DF3-E2A7-4617-9BC6-0E1A4681674A}");
    ADD_FAILURE() << "Emulator was created";
  } catch (const Error& e) {
    EXPECT_EQ(e.hresult(), kClassNotRegistered);
  }
}

TEST_F(VistrelServer, TheTypedReferencesReachTheMembersOfTheirInterfaces) {
  auto eled = vistrel::client::ELED::create();
  eled.setSignWidth(160);
  eled.setSignHeight(19);
  eled.setStripeType(5);
  eled.setSignMsg("{\\fs \xc3\xa9}");
  EXPECT_EQ(eled.SignWidth(), 160);
  EXPECT_EQ(eled.StripeType(), 5);
  EXPECT_EQ(eled.SignMsg(), "{\\fs \xc3\xa9}");
  // Late bound by name, as the preview sets them: any case, I2 values stored as I4.
  eled.object().put("signheight", Variant::i2(24));
  EXPECT_EQ(eled.object().get(vistrel::dispid::SignHeight), Variant(24));

  vistrel::client::Emulator emu = eled.emulator();
  pid_t pid = eled.object().serverPid();
  eled.reset();
  // The _Emulator reference alone keeps the object.
  emu.setTop(4);
  EXPECT_EQ(emu.Top(), 4);
  EXPECT_EQ(emu.object().serverPid(), pid);
  emu.StopEmulator();
  emu.reset();
  EXPECT_NE(::kill(pid, 0), 0);
}

TEST_F(VistrelServer, TheObjectsAnswerAndFailThroughTheirProcess) {
  auto eled = vistrel::client::ELED::create();
  vistrel::client::Emulator emu = eled.emulator();
  EXPECT_EQ(emu.DisplayWidth(), 513);
  EXPECT_EQ(emu.DisplayHeight(), 69);
  // One storage behind both interfaces, across the process boundary.
  eled.setSignTop(9);
  EXPECT_EQ(emu.Top(), 9);
  emu.setSignWidth(40);
  EXPECT_EQ(eled.SignWidth(), 40);
  eled.object().put("dotsizex", 2147483647);
  try {
    emu.DisplayWidth();
    ADD_FAILURE() << "no overflow";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 6u);
  }
  eled.setDotSizeX(3);
  // A start refused by the object reaches the client with its number and source.
  eled.setSignHeight(0);
  try {
    emu.StartEmulator();
    ADD_FAILURE() << "a sign 0 dots high started";
  } catch (const Error& e) {
    EXPECT_EQ(e.hresult(), 0x800A0005u);
    EXPECT_EQ(e.number(), 5u);
    EXPECT_EQ(e.source(), "Vistrel.ELED");
  }
  eled.setSignHeight(7);  // 40 x 7: a built-in sign type, played without a window
  emu.StartEmulator();
  emu.StopEmulator();
  emu.StartEmulator();
  pid_t pid = eled.object().serverPid();
  eled.reset();
  emu.reset();  // the release stops the running emulation and ends the process
  EXPECT_NE(::kill(pid, 0), 0);
}

}  // namespace
