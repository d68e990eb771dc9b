// The surface between the client's window and the emulator: made private
// to its user, opened only when it is what it claims, and copied whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "surface.h"

namespace qdisplay {
namespace {

// Opens the object by name rather than through a Surface, so the tests see the mode, owner and
// size another process would see.
struct stat statOf(const std::string& name) {
  struct stat st {};
  const int fd = shm_open(name.c_str(), O_RDONLY, 0);
  EXPECT_GE(fd, 0) << name;
  fstat(fd, &st);
  close(fd);
  return st;
}

TEST(Surface, TheWindowMakesItPrivateUnderItsHandleAndUnlinksIt) {
  std::string name;
  {
    Surface a, b;
    EXPECT_NE(a.handle(), 0u);
    EXPECT_NE(a.handle(), b.handle());
    // Copied out because the name must outlive both surfaces: the last check opens it after their
    // destructors have run.
    name = a.name();
    EXPECT_EQ(name, surfaceName(getuid(), getpid(), a.handle()));
    const struct stat st = statOf(name);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(size_t(st.st_size), kSurfaceBytes);
    Frame f;
    EXPECT_FALSE(a.snapshot(f)) << "nothing drawn yet";
  }
  EXPECT_LT(shm_open(name.c_str(), O_RDONLY, 0), 0);
}

TEST(Surface, AFrameWrittenIsCopiedWholeWithItsPlace) {
  Surface s;
  SurfaceWriter w;
  // The test process plays both sides, so its own pid stands for the client's.
  ASSERT_TRUE(w.open(getpid(), s.handle()));
  std::vector<uint32_t> pixels(6 * 4);
  // Every pixel differs, the last (i = 23) being 0xFF172E45, so a swapped or shifted word shows in
  // the comparison.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 0x010203);
  ASSERT_TRUE(w.write(pixels.data(), 6, 4, 3, -2));
  Frame f;
  ASSERT_TRUE(s.snapshot(f));
  EXPECT_EQ(f.width, 6u);
  EXPECT_EQ(f.height, 4u);
  EXPECT_EQ(f.left, 3);
  EXPECT_EQ(f.top, -2);
  EXPECT_EQ(f.frames, 1u);
  EXPECT_EQ(f.pixels, pixels);
  EXPECT_EQ(s.frames(), 1u);
  // An image beyond the capacity is not written.
  EXPECT_FALSE(w.write(pixels.data(), 1025, 1024, 0, 0));
  EXPECT_FALSE(w.fits(0, 5));
  // The refused write leaves the count alone, so a client would not take it for a new frame.
  EXPECT_EQ(s.frames(), 1u);
}

TEST(Surface, TheEmulatorRefusesWhatIsNotTheClientsSurface) {
  const struct {
    const char* what;
    bool (*spoil)(Surface&);  // false: cannot be done here
  } cases[] = {
      {"a lying capacity", [](Surface& s) { s.header()->capacity = kSurfaceCapacity * 2; return true; }},
      {"a lying magic", [](Surface& s) { s.header()->magic = 0x12345678; return true; }},
      {"a foreign owner", [](Surface& s) {
         const int fd = shm_open(s.name().c_str(), O_RDWR, 0);
         const bool given = fchown(fd, getuid() + 1, getgid()) == 0;  // needs root
         close(fd);
         return given;
       }},
      {"others may open it", [](Surface& s) {
         const int fd = shm_open(s.name().c_str(), O_RDWR, 0);
         // Group and others gain read: 0644 & 077 is 044, not zero.
         fchmod(fd, 0644);
         close(fd);
         return true;
       }},
      {"a short size", [](Surface& s) {
         const int fd = shm_open(s.name().c_str(), O_RDWR, 0);
         // Half the size still holds the whole header with its right magic and capacity, so only
         // the size check can refuse it.
         const bool cut = ftruncate(fd, off_t(kSurfaceBytes / 2)) == 0;
         close(fd);
         return cut;
       }},
  };
  for (const auto& c : cases) {
    // A fresh surface for each case keeps one spoiled property from hiding behind another.
    Surface s;
    if (!c.spoil(s)) {
      std::printf("skipped: %s\n", c.what);
      continue;
    }
    SurfaceWriter w;
    EXPECT_FALSE(w.open(getpid(), s.handle())) << c.what;
    EXPECT_FALSE(w.isOpen());
  }
  Surface s;
  SurfaceWriter w;
  EXPECT_FALSE(w.open(getpid(), 0)) << "handle 0";
  EXPECT_FALSE(w.open(getpid(), s.handle() + 1000)) << "an unknown handle";
  EXPECT_FALSE(w.open(getpid() + 1, s.handle())) << "another process's name";
  // The same writer then opens the untouched surface, so the refusals came from the arguments and
  // left nothing that blocks a later open.
  EXPECT_TRUE(w.open(getpid(), s.handle()));
}

}  // namespace
}  // namespace qdisplay
