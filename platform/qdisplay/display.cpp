// The display thread and the five calls. The object's thread makes every
// call; only StartDisplay and StopDisplay meet the running thread, and the
// records it reads are handed over before it starts.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "dotimage.h"
#include "qdisplay.h"
#include "surface.h"

namespace qdisplay {

namespace {

struct Display {
  // Set by the calls while the thread is stopped.
  pid_t clientPid = 0;
  DisplayConfig config{};
  DisplaySync* sync = nullptr;
  ExtHeader* extHeader = nullptr;
  ExtRegion* extRegions = nullptr;
  int extCount = 0;
  StripeSet stripes;
  std::vector<uint8_t> buffers[4];  // frame A, second A, frame B, second B
  SurfaceWriter surface;
  DotImage image;

  // The thread.
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopRequested = false;
  bool exited = true;

  void run();
  void readExt(ExtSnapshot& ext) const;
};

// Never destroyed: a display thread may outlive main's return.
Display& theDisplay() {
  static Display* d = new Display;
  return *d;
}

void Display::readExt(ExtSnapshot& ext) const {
  ext = {};
  // Only a colour part reads the records.
  if (!extHeader || config.ColorLeft <= 0) return;
  if (extHeader->ready.load(std::memory_order_acquire) != 1) return;
  ext.ready = true;
  for (int i = 0; i < 4; ++i) ext.pens[i] = extHeader->pens[i];
  ext.count = std::clamp<int>(extHeader->regionCount, 0, std::min(extCount, 4));
  for (int i = 0; i < ext.count; ++i) ext.regions[i] = extRegions[i];
}

void Display::run() {
  std::vector<uint32_t> pixels(size_t(image.width()) * image.height());
  const size_t frameBytes = buffers[0].size();
  std::vector<uint8_t> shown(frameBytes, 0);
  ExtSnapshot ext;
  bool dirty = true;  // the sign shows with every dot unlit until a frame comes
  std::unique_lock lock(mutex);
  while (!stopRequested) {
    lock.unlock();
    if (sync) {
      // The pair word 0 names is the one the player fills; once full it is
      // shown, and the pair shown before is handed back to the player.
      const int pair = sync->word[0].load(std::memory_order_acquire) != 0 ? 1 : 0;
      if (sync->word[1 + pair].load(std::memory_order_acquire) != 0) {
        std::memcpy(shown.data(), buffers[2 * pair].data(), frameBytes);
        readExt(ext);
        const int other = 1 - pair;
        sync->word[0].store(uint16_t(other), std::memory_order_release);
        sync->word[1 + other].store(0, std::memory_order_release);
        dirty = true;
      }
    }
    if (dirty && surface.isOpen() && !pixels.empty()) {
      image.paint(shown.data(), ext, stripes, pixels.data());
      surface.write(pixels.data(), image.width(), image.height(), config.SignLeft, config.SignTop);
    }
    dirty = false;
    lock.lock();
    wake.wait_for(lock, kFrameInterval, [this] { return stopRequested; });
  }
  exited = true;
  wake.notify_all();
}

bool running() {
  Display& d = theDisplay();
  std::lock_guard lock(d.mutex);
  return !d.exited;
}

}  // namespace

void setClientPid(pid_t pid) { theDisplay().clientPid = pid; }

bool clientFromSocket(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.pid <= 0) return false;
  setClientPid(cred.pid);
  return true;
}

int32_t InitStripeData(const uint8_t* bitmap, int16_t length, int16_t index) {
  if (!bitmap || length <= 0 || index < 0 || index > 15 || running()) return 0;
  theDisplay().stripes[size_t(index)].assign(bitmap, bitmap + length);
  return 1;
}

int32_t InitNewExt(ExtHeader* header, ExtRegionArray** regions) {
  if (running()) return 0;
  Display& d = theDisplay();
  d.extHeader = header;
  d.extRegions = regions && *regions ? (*regions)->data : nullptr;
  d.extCount = regions && *regions && d.extRegions ? int((*regions)->bounds[0].elements) : 0;
  return 1;
}

int32_t InitDisplay(int32_t hWnd, DisplayBuffers* buffers, const DisplayConfig* config, DisplaySync* sync,
                    DisplayExtBlock* ext) {
  if (!buffers || !config || running()) return 0;
  Display& d = theDisplay();
  d.config = *config;
  d.sync = sync;
  if (ext && !d.extHeader) d.extHeader = &ext->header;
  d.image.configure(d.config);
  const int w = std::clamp(d.config.SignWidth, 1, 255);
  const int h = std::clamp(d.config.SignHeight, 1, 255);
  const size_t bytes = size_t((w + 7) / 8) * size_t(h);
  for (auto& b : d.buffers) b.assign(bytes, 0);
  buffers->frameA = d.buffers[0].data();
  buffers->colourA = d.buffers[1].data();
  buffers->frameB = d.buffers[2].data();
  buffers->colourB = d.buffers[3].data();
  buffers->value5 = 0;
  buffers->value6 = 0;
  const pid_t client = d.clientPid > 0 ? d.clientPid : getpid();
  if (!d.surface.open(client, uint32_t(hWnd)) || !d.surface.fits(d.image.width(), d.image.height()))
    d.surface.close();
  return 1;
}

int32_t StartDisplay() {
  Display& d = theDisplay();
  std::lock_guard lock(d.mutex);
  if (!d.exited) return 1;
  if (d.thread.joinable()) d.thread.join();
  d.stopRequested = false;
  d.exited = false;
  d.thread = std::thread([&d] { d.run(); });
  return 1;
}

int16_t StopDisplay() {
  Display& d = theDisplay();
  std::unique_lock lock(d.mutex);
  d.stopRequested = true;
  d.wake.notify_all();
  if (!d.wake.wait_for(lock, kStopWait, [&d] { return d.exited; })) return 0;
  lock.unlock();
  if (d.thread.joinable()) d.thread.join();
  return 1;
}

}  // namespace qdisplay
