/*
 * Runs the loading, freeing and reloading of the editor's three shared libraries against a
 * temporary program folder made of symbolic links, and checks the message box of the comms error
 * callback. modMain finds the libraries through AppFolder, so a test arranges the folder, calls
 * useApp() and only then loads. The handles are kept between calls and read through
 * libraryHandles().
 */
#include "modmain.h"

#include "test_support.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using core::state;

namespace {

// A program folder with the three libraries, zlib taken from the system.
class LibrariesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    app_ = tempPath() / "app";
    fs::create_directories(app_ / "Dlls");
    const fs::path bin = binFolder().toStdString();
    fs::create_symlink(bin / "libcorvanelang.so", app_ / "libcorvanelang.so");
    fs::create_symlink(bin / "libKelvarin.so", app_ / "libKelvarin.so");
    // Opened only to learn where the system keeps zlib: the link map gives the path of the loaded
    // file.
    void* zlib = dlopen("libz.so.1", RTLD_NOW);
    ASSERT_NE(zlib, nullptr);
    link_map* map = nullptr;
    ASSERT_EQ(dlinfo(zlib, RTLD_DI_LINKMAP, &map), 0);
    // The link map belongs to the loaded library, so its path must be used before dlclose.
    fs::create_symlink(map->l_name, app_ / "Dlls" / "libz.so.1");
    dlclose(zlib);
  }
  // Kept out of SetUp so that a test can change the folder before pointing the editor at it.
  void useApp() { state().AppFolder = QString::fromStdString(app_.string()); }
  fs::path app_;
};

TEST_F(LibrariesTest, LoadsTheThreeLibrariesOfTheProgramFolder) {
  useApp();
  modMain::loadLibraries();
  const modMain::LibraryHandles loaded = modMain::libraryHandles();
  EXPECT_NE(loaded.language, nullptr);
  EXPECT_NE(loaded.zlib, nullptr);
  EXPECT_NE(loaded.comms, nullptr);
  EXPECT_NE(dlsym(loaded.zlib, "compress2"), nullptr);

  modMain::freeLibraries();
  const modMain::LibraryHandles freed = modMain::libraryHandles();
  // After freeing, the handles are only compared as pointers. Symbols are looked up again only
  // once the libraries have been reloaded.
  EXPECT_EQ(freed.language, loaded.language);  // freeing keeps the handles
  EXPECT_EQ(freed.zlib, loaded.zlib);
  EXPECT_EQ(freed.comms, loaded.comms);

  modMain::loadLibraries();
  // Reloading twice in a row must still leave handles that resolve a symbol in each library.
  modMain::reloadLibraries();
  modMain::reloadLibraries();
  const modMain::LibraryHandles again = modMain::libraryHandles();
  ASSERT_NE(again.zlib, nullptr);
  EXPECT_NE(dlsym(again.zlib, "crc32"), nullptr);
  EXPECT_NE(dlsym(again.comms, "KV_Reset"), nullptr);
  EXPECT_NE(dlsym(again.language, "langStrOLE"), nullptr);
  modMain::freeLibraries();
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LibrariesTest, AMissingLibraryLeavesItsHandleNull) {
  // Removes the link only; the system's zlib stays. The other two libraries must load regardless.
  fs::remove(app_ / "Dlls" / "libz.so.1");
  useApp();
  modMain::loadLibraries();
  EXPECT_NE(modMain::libraryHandles().language, nullptr);
  EXPECT_EQ(modMain::libraryHandles().zlib, nullptr);
  EXPECT_NE(modMain::libraryHandles().comms, nullptr);
  modMain::freeLibraries();

  // This folder is never created, so all three loads fail, and the handles must be null rather
  // than left from the load before.
  state().AppFolder = QString::fromStdString((tempPath() / "empty").string());
  modMain::loadLibraries();
  EXPECT_EQ(modMain::libraryHandles().language, nullptr);
  EXPECT_EQ(modMain::libraryHandles().zlib, nullptr);
  EXPECT_EQ(modMain::libraryHandles().comms, nullptr);
  modMain::freeLibraries();  // null handles: nothing to free
  EXPECT_TRUE(boxes_.empty());
}

class CommsCallbackTest : public CoreTest {};

TEST_F(CommsCallbackTest, ShowsTheCodeAndKelvarinsLastErrorText) {
  // The string is handed over by the Kelvarin library, so its own free function is the deleter.
  std::unique_ptr<char16_t, void (*)(char16_t*)> last(KV_GetLastErrorMessageOLE(), KV_FreeOLEString);
  ASSERT_NE(last, nullptr);
  const QString lastText = QString::fromUtf16(last.get());
  ASSERT_FALSE(lastText.isEmpty());

  for (kv_error code : {kv_error(0), kv_error(12), kv_error(-1)}) {
    // Emptied on each pass so that the count of one belongs to this code alone. Code 12 must give
    // "12: " followed by the last error text.
    boxes_.clear();
    modMain::commsErrorCallback(code, "the callback's own text is not shown");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QString::number(code) + QStringLiteral(": ") + lastText);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Error!"));
    EXPECT_EQ(boxes_[0].icon, ui::Icon::Critical);
    EXPECT_EQ(boxes_[0].buttons, ui::Buttons::Ok);
  }
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("-1: ")));
}

// Checked at compile time: the callback's signature must stay one that Kelvarin's callback type
// accepts.
static_assert(std::is_convertible_v<decltype(&modMain::commsErrorCallback), kv_error_callback>);

}  // namespace
