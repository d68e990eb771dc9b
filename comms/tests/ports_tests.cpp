// The selected port and link settings.
#include <gtest/gtest.h>

#include <string>

#include "kv_inputs.h"
#include "kv_ports.h"
#include "test_support.h"

namespace {

namespace kv = kelvarin;

using Ports = kv::testing::LibraryTest;

TEST_F(Ports, PortTypesTravelInTheBitsOfThePortNumber) {
  struct Case {
    int32_t port;
    int32_t type;
    int32_t result;
    kv_error error;
  } cases[] = {
      {3, ptSiemens, 259, KV_NOERROR},       {259, ptNormal, 3, KV_NOERROR},
      {2049, ptNormal, 1, KV_NOERROR},       {256, ptBluetooth, 0, KV_NOERROR},
      {5, ptHoeftWessel, 517, KV_NOERROR},   {1, ptUSB, 2049, KV_NOERROR},
      {515, 7, 3, KVERR_INVALIDARGUMENT},    {3, -1, 3, KVERR_INVALIDARGUMENT},
  };
  for (const Case& c : cases) {
    kv::setCommPort(*lib, c.port);
    EXPECT_EQ(kv::setCommPortType(*lib, c.type), c.error) << c.port << " " << c.type;
    EXPECT_EQ(kv::getCommPort(*lib), c.result) << c.port << " " << c.type;
    if (!c.error && c.result > 0) {
      EXPECT_EQ(kv::getCommPortType(*lib), c.type) << c.port;
    }
  }
}

TEST_F(Ports, PortNames) {
  struct Case {
    int32_t port;
    const char* name;
  } cases[] = {{0, "COM0"},     {3, "COM3"},     {255, "COM255"}, {256, "COM256"},     {259, "COM3"},
               {2049, "PAVIX1"}, {2050, "PAVIX2"}, {2304, "PAVIX256"}, {1029, "COM5"}, {-4, ""}};
  for (const Case& c : cases) EXPECT_STREQ(kv::getCommPortName(*lib, c.port), c.name) << c.port;
}

TEST_F(Ports, SelectingByName) {
  struct Case {
    const char* name;
    kv_error error;
    int32_t port;
  } cases[] = {{"com12", KV_NOERROR, 12},      {"COM3", KV_NOERROR, 3},   {"PAVIX1", KV_NOERROR, 2049},
               {"pavix2", KV_NOERROR, 2050},   {"LPT1", KVERR_INVALIDPORT, 2050},
               {"", KVERR_INVALIDARGUMENT, 2050}, {nullptr, KVERR_INVALIDARGUMENT, 2050}};
  for (const Case& c : cases) {
    EXPECT_EQ(kv::setCommPortByName(*lib, c.name), c.error) << (c.name ? c.name : "null");
    EXPECT_EQ(kv::getCommPort(*lib), c.port) << (c.name ? c.name : "null");
  }
}

TEST_F(Ports, UsbSerialSelectsAUsbPortThatCanBeOpened) {
  EXPECT_EQ(kv::setCommPortByUSBSerial(*lib, "FT12AB"), KV_NOERROR);
  EXPECT_EQ(s().usbSerial, "FT12AB");
  EXPECT_EQ(kv::getCommPortType(*lib), ptUSB);
  EXPECT_STREQ(kv::getCommPortName(*lib, kv::getCommPort(*lib)), "PAVIX1");
  kv::setCommPort(*lib, 4);
  EXPECT_FALSE(s().usbSerial);
  EXPECT_EQ(kv::setCommPortByUSBSerial(*lib, ""), KVERR_INVALIDARGUMENT);
}

TEST_F(Ports, LineSettingsAreStoredUnchecked) {
  EXPECT_EQ(kv::setCommParameters(*lib, 12345, 9, 0x100 + 'e', 3), KV_NOERROR);
  EXPECT_EQ(s().selected.baud, 12345);
  EXPECT_EQ(s().selected.dataBits, 9);
  EXPECT_EQ(s().selected.parity, 'e');
  EXPECT_EQ(s().selected.stopBits, 3);
  EXPECT_EQ(kv::setCommParametersOLE(*lib, 9600, 7, "Odd", 2), KV_NOERROR);
  EXPECT_EQ(s().selected.parity, 'O');
  EXPECT_EQ(kv::setCommParametersOLE(*lib, 9600, 7, "", 2), KVERR_INVALIDARGUMENT);
}

TEST_F(Ports, DectIds) {
  struct Case {
    const char* id;
    kv_error error;
  } cases[] = {{"12345678", KV_NOERROR}, {"123456789", KVERR_INVALIDDECTID}, {"12\r\n", KVERR_INVALIDDECTID},
               {"1,2", KVERR_INVALIDDECTID}, {"", KV_NOERROR},         {nullptr, KV_NOERROR}};
  for (const Case& c : cases) EXPECT_EQ(kv::setDectID(*lib, c.id), c.error) << (c.id ? c.id : "null");
  EXPECT_STREQ(kv::getDectID(*lib), "");
  kv::setDectID(*lib, "4711");
  EXPECT_TRUE(s().dectIdInUse);
  EXPECT_EQ(std::string(s().dectSendBuffer, 5), std::string("4711\0", 5));
  kv::setCommPortType(*lib, ptHoeftWessel);
  EXPECT_FALSE(s().dectIdInUse);
  EXPECT_STREQ(kv::getDectID(*lib), "4711");
  kv::setDectID(*lib, "123456789");
  EXPECT_EQ(lastText(), "Invalid DECT id: 123456789");
}

TEST_F(Ports, RadioModemTimers) {
  EXPECT_EQ(kv::getSiemensSendTimerOnly(*lib), 0);
  EXPECT_EQ(kv::setSiemensTimer(*lib, 1000, 5), KVERR_INVALIDTIMERLOW);
  EXPECT_EQ(kv::setSiemensTimer(*lib, 5, 100), KVERR_INVALIDTIMERHIGH);
  EXPECT_EQ(kv::setSiemensTimer(*lib, -1, 5), KVERR_INVALIDTIMERLOW);
  kv::setDectID(*lib, "1");
  EXPECT_EQ(kv::setSiemensTimer(*lib, 0, 0), KV_NOERROR);
  EXPECT_EQ(kv::getSiemensSendTimerOnly(*lib), -1);  // set, even to zero
  EXPECT_FALSE(s().dectIdInUse);
  EXPECT_EQ(kv::setSiemensTimer(*lib, 907, 42), KV_NOERROR);
  EXPECT_EQ(std::string(s().timerDigits, 5), "90742");
  EXPECT_EQ(kv::getSiemensTimerLow(*lib), 907);
  EXPECT_EQ(kv::getSiemensTimerHigh(*lib), 42);
  kv::setSiemensSendTimerOnly(*lib, 0);
  EXPECT_EQ(kv::getSiemensSendTimerOnly(*lib), 0);
}

TEST_F(Ports, SendTimerOnlyAndInputsExcludeEachOther) {
  kv::addInputFile(*lib, "/a");
  EXPECT_EQ(kv::setSiemensSendTimerOnly(*lib, 1), KVERR_TOOMANYFILES);
  kv::clearInputs(*lib);
  EXPECT_EQ(kv::setSiemensSendTimerOnly(*lib, 1), KV_NOERROR);
  EXPECT_EQ(kv::addInputFile(*lib, "/a"), KVERR_TOOMANYFILES);
}

TEST_F(Ports, PollingAndThePortList) {
  EXPECT_EQ(kv::getPoll(*lib), 0);
  kv::setPoll(*lib, 7);
  EXPECT_EQ(kv::getPoll(*lib), -1);
  s().portList = {0, 2, 2048};
  EXPECT_EQ(kv::getNumCommPorts(*lib), 3);
  EXPECT_EQ(kv::getCommPortByIndex(*lib, 1), 3);
  EXPECT_EQ(kv::getCommPortByIndex(*lib, 2), 2049);
  EXPECT_EQ(kv::getCommPortByIndex(*lib, 3), -1);
  EXPECT_EQ(lastError(), KVERR_INVALIDPORT);
}

}  // namespace

#include "fake.h"
#include "ports.h"

namespace {

TEST_F(Ports, PortListComesFromTheSerialPortsAndBaseStations) {
  serial::setPortMap({{1, "/dev/null"}, {5, "/dev/null"}});
  auto driver = std::make_shared<ftd2xx::FakeDriver>();
  driver->add("Pavix Base Station", "A1");
  ftd2xx::installDriver(driver);
  ASSERT_EQ(lib->reset(), KV_NOERROR);
  EXPECT_EQ(kv::getNumCommPorts(*lib), 3);
  EXPECT_EQ(kv::getCommPortByIndex(*lib, 0), 1);
  EXPECT_EQ(kv::getCommPortByIndex(*lib, 1), 5);
  EXPECT_EQ(kv::getCommPortByIndex(*lib, 2), 2049);
  EXPECT_STREQ(kv::getCommPortName(*lib, 2049), "PAVIX1");
  ftd2xx::removeDriver();
  serial::clearPortMap();
}

}  // namespace
