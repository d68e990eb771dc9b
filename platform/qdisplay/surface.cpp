/*
 * Both ends of a shared-memory picture: one process creates the memory and copies frames out, the
 * other maps it by name and writes frames in. Nothing locks; the header's sequence word is odd
 * during a write, and a reader keeps a copy only if the word was even before it and the same after
 * it. The creator's constructor must finish before a writer can open, since open() checks the
 * magic and capacity set there. The scheme holds for one writer at a time, as the sequence is
 * advanced by a plain load and store.
 */
#include "surface.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace qdisplay {

namespace {
std::atomic<uint32_t> nextHandle{1};

// Pixels cross between the processes (and, in tests, threads) word by
// word while the sequence guards the whole frame.
inline void storePixel(uint32_t* p, uint32_t v) {
  std::atomic_ref<uint32_t>(*p).store(v, std::memory_order_relaxed);
}
inline uint32_t loadPixel(uint32_t* p) {
  return std::atomic_ref<uint32_t>(*p).load(std::memory_order_relaxed);
}
}  // namespace

// Both sides build the name here, so they must agree on all three numbers: user 1000, process 4321
// and handle 7 give /qdisplay-1000-4321-7.
std::string surfaceName(uid_t uid, pid_t pid, uint32_t handle) {
  return "/qdisplay-" + std::to_string(uid) + "-" + std::to_string(pid) + "-" + std::to_string(handle);
}

Surface::Surface() {
  for (;;) {
    handle_ = nextHandle.fetch_add(1);
    if (handle_ == 0) continue;
    name_ = surfaceName(getuid(), getpid(), handle_);
    const int fd = shm_open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // left behind by an earlier process of the same pid
      throw std::system_error(errno, std::generic_category(), "shm_open " + name_);
    }
    fchmod(fd, 0600);  // whatever the umask
    if (ftruncate(fd, off_t(kSurfaceBytes)) != 0) {
      // The destructor does not run when a constructor throws, so each failure path from here on
      // unlinks the name itself; errno is kept first because close and shm_unlink may change it.
      const int e = errno;
      ::close(fd);
      shm_unlink(name_.c_str());
      throw std::system_error(e, std::generic_category(), "ftruncate " + name_);
    }
    void* p = mmap(nullptr, kSurfaceBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const int e = errno;
    ::close(fd);
    if (p == MAP_FAILED) {
      shm_unlink(name_.c_str());
      throw std::system_error(e, std::generic_category(), "mmap " + name_);
    }
    // The bytes ftruncate added are zero, so sequence and frames begin at 0: even, with no frame
    // drawn.
    header_ = static_cast<SurfaceHeader*>(p);
    header_->magic = kSurfaceMagic;
    header_->capacity = kSurfaceCapacity;
    return;
  }
}

Surface::~Surface() {
  if (header_) munmap(header_, kSurfaceBytes);
  if (!name_.empty()) shm_unlink(name_.c_str());
}

uint32_t Surface::frames() const { return header_->frames.load(std::memory_order_acquire); }

bool Surface::snapshot(Frame& out) const {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const uint32_t s1 = header_->sequence.load(std::memory_order_acquire);
    if (s1 & 1u) {
      sched_yield();
      continue;
    }
    const uint32_t frames = header_->frames.load(std::memory_order_relaxed);
    const uint32_t w = header_->width.load(std::memory_order_relaxed);
    const uint32_t h = header_->height.load(std::memory_order_relaxed);
    if (frames == 0) return false;
    if (w == 0 || h == 0 || uint64_t(w) * h * 4u > kSurfaceCapacity) return false;
    out.width = w;
    out.height = h;
    out.left = header_->left.load(std::memory_order_relaxed);
    out.top = header_->top.load(std::memory_order_relaxed);
    out.frames = frames;
    out.pixels.resize(size_t(w) * h);
    uint32_t* src = surfacePixels(header_);
    for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = loadPixel(src + i);
    // The fence keeps the pixel loads before the second look at the sequence; a write that began
    // meanwhile changes it, and the next try overwrites `out`.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (header_->sequence.load(std::memory_order_relaxed) == s1) return true;
  }
  return false;
}

SurfaceWriter::~SurfaceWriter() { close(); }

void SurfaceWriter::close() {
  if (header_) munmap(header_, kSurfaceBytes);
  header_ = nullptr;
}

bool SurfaceWriter::open(pid_t clientPid, uint32_t handle) {
  close();
  if (handle == 0 || clientPid <= 0) return false;
  const std::string name = surfaceName(getuid(), clientPid, handle);
  const int fd = shm_open(name.c_str(), O_RDWR | O_NOFOLLOW, 0);
  if (fd < 0) return false;
  struct stat st {};
  // The size is checked before mapping because touching pages past the end of a shared object
  // raises SIGBUS.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0 ||
      st.st_size != off_t(kSurfaceBytes)) {
    ::close(fd);
    return false;
  }
  void* p = mmap(nullptr, kSurfaceBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  if (p == MAP_FAILED) return false;
  auto* h = static_cast<SurfaceHeader*>(p);
  if (h->magic != kSurfaceMagic || h->capacity != kSurfaceCapacity) {
    munmap(p, kSurfaceBytes);
    return false;
  }
  header_ = h;
  return true;
}

bool SurfaceWriter::fits(uint32_t w, uint32_t h) const {
  return header_ && w > 0 && h > 0 && uint64_t(w) * h * 4u <= kSurfaceCapacity;
}

bool SurfaceWriter::write(const uint32_t* pixels, uint32_t w, uint32_t h, int32_t left, int32_t top) {
  if (!fits(w, h)) return false;
  const uint32_t s = header_->sequence.load(std::memory_order_relaxed);
  // From 4 the word goes to 5 and then 6; from a 5 left by a writer that stopped mid-frame it
  // stays 5 and still ends at 6. The fence keeps the pixel stores from showing before the odd
  // value.
  header_->sequence.store(s | 1u, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  header_->width.store(w, std::memory_order_relaxed);
  header_->height.store(h, std::memory_order_relaxed);
  header_->left.store(left, std::memory_order_relaxed);
  header_->top.store(top, std::memory_order_relaxed);
  uint32_t* dst = surfacePixels(header_);
  const size_t n = size_t(w) * h;
  for (size_t i = 0; i < n; ++i) storePixel(dst + i, pixels[i]);
  // Counted inside the sequence, so a snapshot's frame number belongs to its pixels.
  header_->frames.fetch_add(1, std::memory_order_relaxed);
  header_->sequence.store((s | 1u) + 1u, std::memory_order_release);
  return true;
}

}  // namespace qdisplay
