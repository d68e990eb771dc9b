#pragma once
// The shared-memory surface an emulated sign is drawn into. The client's
// window makes it and names it by its 32-bit handle, which the client puts
// as the emulator's hWnd; the emulator process opens it by the same name
// and draws whole frames into it. Layout: a 64-byte header, then the
// image's pixels as 0xFFRRGGBB words, row by row, width words a row.
#include <atomic>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace qdisplay {

inline constexpr uint32_t kSurfaceMagic = 0x51445331;  // "QDS1"
// Bytes of pixels every surface holds (a 1024 x 1024 image at most).
inline constexpr uint32_t kSurfaceCapacity = 4u * 1024u * 1024u;

struct SurfaceHeader {
  uint32_t magic;
  uint32_t capacity;  // bytes of pixels after the header
  // The image the emulator draws and its place in the window, in pixels;
  // written by the emulator inside its sequence.
  std::atomic<uint32_t> width;
  std::atomic<uint32_t> height;
  std::atomic<int32_t> left;
  std::atomic<int32_t> top;
  // Odd while the emulator writes a frame; the client takes a copy that
  // began and ended on the same even value.
  std::atomic<uint32_t> sequence;
  // Whole frames written so far.
  std::atomic<uint32_t> frames;
  uint32_t reserved[8];
};
static_assert(sizeof(SurfaceHeader) == 64, "the surface header is 64 bytes");
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the header's words are plain words");

inline constexpr size_t kSurfaceBytes = sizeof(SurfaceHeader) + kSurfaceCapacity;

// The shared-memory name of handle `handle` made by process `pid` of user `uid`.
std::string surfaceName(uid_t uid, pid_t pid, uint32_t handle);

// The pixels that follow a header.
inline uint32_t* surfacePixels(SurfaceHeader* h) { return reinterpret_cast<uint32_t*>(h + 1); }

// Windows colour 0x00BBGGRR as an opaque pixel 0xFFRRGGBB.
constexpr uint32_t pixelOf(int32_t colour) {
  const uint32_t c = uint32_t(colour);
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace qdisplay

#include <vector>

namespace qdisplay {

// One complete frame as the client copies it.
struct Frame {
  uint32_t width = 0, height = 0;
  int32_t left = 0, top = 0;
  uint32_t frames = 0;  // the header's frame count when it was copied
  std::vector<uint32_t> pixels;
};

// The client's side: makes the shared memory (mode 0600, the whole
// capacity) under a new handle and unlinks it when it goes. Throws
// std::system_error when the memory cannot be made.
class Surface {
 public:
  Surface();
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  uint32_t handle() const { return handle_; }
  const std::string& name() const { return name_; }
  // Whole frames the emulator has written so far.
  uint32_t frames() const;
  // A stable copy of the last whole frame; false when there is none yet or
  // the emulator kept writing through every try.
  bool snapshot(Frame& out) const;
  // For tests that play the emulator's part or lie about the surface.
  SurfaceHeader* header() const { return header_; }

 private:
  uint32_t handle_ = 0;
  std::string name_;
  SurfaceHeader* header_ = nullptr;
};

// The emulator's side: opens the surface of handle `handle` made by the
// client process `clientPid` and draws frames into it.
class SurfaceWriter {
 public:
  SurfaceWriter() = default;
  ~SurfaceWriter();
  SurfaceWriter(const SurfaceWriter&) = delete;
  SurfaceWriter& operator=(const SurfaceWriter&) = delete;

  // Opens the surface, refusing (false, nothing mapped) a handle of 0, a
  // name that does not exist, memory that another user owns or others may
  // open, a size other than the header's and the capacity's, or a header
  // whose magic or capacity lies.
  bool open(pid_t clientPid, uint32_t handle);
  void close();
  bool isOpen() const { return header_ != nullptr; }
  // Whether an image of w x h pixels fits the surface.
  bool fits(uint32_t w, uint32_t h) const;
  // Writes one whole frame of w x h pixels at (left, top); an image that
  // does not fit is not written (false).
  bool write(const uint32_t* pixels, uint32_t w, uint32_t h, int32_t left, int32_t top);

 private:
  SurfaceHeader* header_ = nullptr;
};

}  // namespace qdisplay
