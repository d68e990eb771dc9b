/*
 * Tests how a release number is read back out of built ELF files, how the running system is named,
 * and how the base station's address follows from the USB device list and tibro.ini. The version
 * tests find the note in a built library by its fixed header and write patched or shortened copies
 * into the data folder, leaving the build as it is. The address tests install a FakeDriver for the
 * length of each test and fill it with devices. Silent outcomes are proved by an empty boxes_,
 * often with a look for ERRLOG.DAT, and reported ones by the start of the box's text.
 */
#include "fake.h"
#include "ordinary_user.h"
#include "test_support.h"
#include "tibro_version.h"
#include "utils.h"

#include <QCoreApplication>

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

QString release() {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(TIBRO_VERSION_MAJOR)
      .arg(TIBRO_VERSION_MINOR)
      .arg(TIBRO_VERSION_BUILD)
      .arg(TIBRO_VERSION_REVISION);
}

QString pathText(const fs::path& p) { return QString::fromStdString(p.string()); }

class VersionInformationTest : public CoreTest {
 protected:
  static fs::path built(const char* name) { return fs::path(binFolder().toStdString()) / name; }
  // An error can leave two traces, a message box and a log file in the settings folder, so silence
  // means that neither is there.
  bool nothingReported() const { return boxes_.empty() && !exists(settingsPath() / "ERRLOG.DAT"); }

  // Where a built (little-endian) file keeps our note: its sizes, type and
  // padded name, then the four numbers.
  static size_t noteAt(const std::string& bytes) {
    // The length is given because the literal holds NUL bytes and would otherwise end after its
    // first byte. The name's size of 6 counts "Tibro" and its NUL, padded to 8 bytes; the 0x10 is
    // the size of the four 32-bit numbers.
    static const std::string header("\x06\0\0\0\x10\0\0\0\x42\x54\0\0Tibro\0\0\0", 20);
    return bytes.find(header);
  }
  static std::string withNumbers(std::string bytes, const uint32_t (&numbers)[4]) {
    const size_t at = noteAt(bytes);
    // An ASSERT can't be used in a function that returns a value, so the failure is recorded here
    // and the bytes go back unchanged.
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return bytes;
    // The numbers start right after the 20 header bytes. They are copied in the machine's own byte
    // order, which fits the file on a little-endian machine.
    std::memcpy(bytes.data() + at + 20, numbers, sizeof numbers);
    return bytes;
  }
};

TEST_F(VersionInformationTest, BuiltProgramsAndLibrariesCarryTheRelease) {
  // Ties the version macros to a literal, so a new release must be entered here too.
  EXPECT_EQ(release(), QStringLiteral("3.3.0.0"));
  for (const char* name : {"Database", "libKelvarin.so"}) {
    EXPECT_EQ(UTILS::VersionInformation(pathText(built(name))), release()) << name;
  }
  // The name is found whatever its case, as on Windows.
  EXPECT_EQ(UTILS::VersionInformation(pathText(built("database"))), release());
  EXPECT_TRUE(nothingReported());
}

TEST_F(VersionInformationTest, NoNoteOrNoFileGivesTheEmptyTextSilently) {
  writeFile(dataPath() / "readme.txt", "not a program\n");
  const QString cases[] = {
      QCoreApplication::applicationFilePath(),  // an ELF program without our note
      pathText(dataPath() / "readme.txt"),
      pathText(dataPath() / "missing.exe"),
      pathText(dataPath() / "no-folder" / "missing.exe"),
      pathText(dataPath()),  // a folder
      QString(),
  };
  for (const QString& path : cases) {
    EXPECT_EQ(UTILS::VersionInformation(path), QString()) << path.toStdString();
  }
  EXPECT_TRUE(nothingReported());
}

TEST_F(VersionInformationTest, PartsAreShownUnsigned) {
  const std::string kelvarin = readFile(built("libKelvarin.so"));
  ASSERT_FALSE(kelvarin.empty());
  const fs::path copy = dataPath() / "patched.so";
  // The last three numbers exceed 32767 and would turn negative if read as signed 16-bit values:
  // 40000 would show as -25536.
  writeFile(copy, withNumbers(kelvarin, {3, 32768, 40000, 65535}));
  EXPECT_EQ(UTILS::VersionInformation(pathText(copy)), QStringLiteral("3.32768.40000.65535"));
}

TEST_F(VersionInformationTest, TruncatedOrGarbledProgramsGiveTheEmptyText) {
  const std::string kelvarin = readFile(built("libKelvarin.so"));
  const size_t note = noteAt(kelvarin);
  // The position is used below to cut and to overwrite, so the test can't go on without it.
  ASSERT_NE(note, std::string::npos);
  const fs::path copy = dataPath() / "damaged.so";
  // Cut inside the header, inside the program headers and inside the note.
  for (size_t length : {size_t(0), size_t(20), size_t(100), note, note + 30}) {
    writeFile(copy, kelvarin.substr(0, length));
    EXPECT_EQ(UTILS::VersionInformation(pathText(copy)), QString()) << length;
  }
  // Header fields that point far outside the file.
  std::string garbled = kelvarin;
  // Both 64-bit offsets become the largest possible value, so adding a size to one of them would
  // wrap round to a small number.
  std::memset(garbled.data() + 32, 0xff, 16);  // e_phoff and e_shoff
  writeFile(copy, garbled);
  EXPECT_EQ(UTILS::VersionInformation(pathText(copy)), QString());
  // The note's sizes garbled.
  garbled = kelvarin;
  // These 8 bytes are the name's and the data's size. The type and the name behind them stay
  // right, so only the sizes can give the damage away.
  std::memset(garbled.data() + note, 0xff, 8);
  writeFile(copy, garbled);
  EXPECT_EQ(UTILS::VersionInformation(pathText(copy)), QString());
  EXPECT_TRUE(nothingReported());
}

TEST_F(VersionInformationTest, AnUnreadableFileIsReported) {
  const fs::path folder = tempPath() / "locked";
  // Folders on the way are opened to everyone, which leaves the file's own mode 0 as the barrier
  // under test.
  fs::create_directories(folder);
  ::chmod(tempPath().c_str(), 0755);
  ::chmod(folder.c_str(), 0755);
  const fs::path file = folder / "Database";
  fs::copy_file(built("Database"), file);
  ::chmod(file.c_str(), 0);
  // Root may read a file whatever its mode, so the call runs as an ordinary user. The lambda
  // returns which check failed: 1 for a text, 2 for the number of boxes, 3 for the wrong message.
  const int r = testsupport::asOrdinaryUser([&] {
    const QString text = UTILS::VersionInformation(pathText(file));
    if (!text.isEmpty()) return 1;
    if (boxes_.size() != 1) return 2;
    return boxes_[0].text.startsWith(QStringLiteral("UTILS/VersionInformation :  75\r")) ? 0 : 3;
  });
  // Where the rights can't be given up the test proves nothing, so it is skipped and not failed.
  if (r == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
  EXPECT_EQ(r, 0);
}

TEST_F(CoreTest, OSVersionIsTheSystemNameAndTheKernelRelease) {
  std::ifstream in("/proc/sys/kernel/osrelease");
  std::string kernel;
  std::getline(in, kernel);
  const QString text = UTILS::OSVersion();
  EXPECT_TRUE(text.endsWith(QLatin1Char(' ') + QString::fromStdString(kernel))) << text.toStdString();
  // Longer than the release and its space together, so some system name must stand in front.
  EXPECT_GT(text.size(), qsizetype(kernel.size() + 1));
  EXPECT_EQ(text, text.trimmed());
  EXPECT_TRUE(boxes_.empty());
}

// ---------------------------------------------------------------------------

class PavixTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    driver_ = std::make_shared<ftd2xx::FakeDriver>();
    ftd2xx::installDriver(driver_);
  }
  void TearDown() override {
    // The driver is installed outside the fixture, so it must be taken out here or later tests
    // would still meet the fake.
    ftd2xx::removeDriver();
    CoreTest::TearDown();
  }
  // Shared with the installed driver, so devices added through this pointer are seen by the code
  // under test.
  std::shared_ptr<ftd2xx::FakeDriver> driver_;
};

TEST_F(PavixTest, FirstDeviceAndPavixSetting) {
  struct Case {
    const char* what;
    std::vector<const char*> devices;
    const char* ini;  // nullptr: no tibro.ini
    int16_t result;
  };
  // Only the first device counts, and its description must begin with the 18 characters "Pavix
  // Base Station" in this case; 17 of them are not enough. A missing, zero or negative pavix gives
  // 2049, any other value here is taken as it is.
  const Case cases[] = {
      {"no key", {"Pavix Base Station"}, "[setup]\r\nuploadport=1\r\n", 2049},
      {"no tibro.ini", {"Pavix Base Station"}, nullptr, 2049},
      {"pavix 2050", {"Pavix Base Station"}, "[Setup]\r\npavix=2050\r\n", 2050},
      {"pavix 0", {"Pavix Base Station"}, "[setup]\r\npavix=0\r\n", 2049},
      {"pavix negative", {"Pavix Base Station"}, "[setup]\r\npavix=-7\r\n", 2049},
      {"pavix 256", {"Pavix Base Station"}, "[setup]\r\npavix=256\r\n", 256},
      {"longer description", {"Pavix Base Station USB 2"}, "[setup]\r\npavix=2051\r\n", 2051},
      {"other case", {"PAVIX BASE STATION"}, "[setup]\r\npavix=2050\r\n", 0},
      {"17 characters", {"Pavix Base Statio"}, "[setup]\r\npavix=2050\r\n", 0},
      {"another first device", {"FT232R USB UART", "Pavix Base Station"}, "[setup]\r\npavix=2050\r\n", 0},
      {"base station first of two", {"Pavix Base Station", "FT232R USB UART"}, nullptr, 2049},
      {"no device", {}, "[setup]\r\npavix=2050\r\n", 0},
  };
  for (const Case& c : cases) {
    // Devices add up in a driver, so each row starts with a new one.
    driver_ = std::make_shared<ftd2xx::FakeDriver>();
    ftd2xx::installDriver(driver_);
    for (const char* d : c.devices) driver_->add(d, "SN1");
    // The file of the row before would otherwise still answer for the rows that want none.
    fs::remove(settingsPath() / "tibro.ini");
    if (c.ini) writeTibroIni(c.ini);
    EXPECT_EQ(UTILS::GetPavixAddress(), c.result) << c.what;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PavixTest, NoDriverOrNoDeviceListIsSilent) {
  driver_->add("Pavix Base Station", "SN1");
  writeTibroIni("[setup]\r\npavix=2050\r\n");
  // A device and a valid setting are both present, so the 0 can only come from the failing list.
  driver_->setListFails(true);
  EXPECT_EQ(UTILS::GetPavixAddress(), 0);
  ftd2xx::installDriver(nullptr);  // no libftdi1 on this machine
  EXPECT_EQ(UTILS::GetPavixAddress(), 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(exists(settingsPath() / "ERRLOG.DAT"));
}

TEST_F(PavixTest, APavixBeyondSixteenBitsIsReported) {
  driver_->add("Pavix Base Station", "SN1");
  // 99999 does not fit 16 bits. The result is 0, as without a device, and not the 2049 used for a
  // missing setting.
  writeTibroIni("[setup]\r\npavix=99999\r\n");
  EXPECT_EQ(UTILS::GetPavixAddress(), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("UTILS/GetPavixAddress :  6\r"))) << boxes_[0].text.toStdString();
  // The log has a space after the number where the box has a carriage return.
  EXPECT_NE(readFile(settingsPath() / "ERRLOG.DAT").find("UTILS/GetPavixAddress :  6 "), std::string::npos);
}

}  // namespace
