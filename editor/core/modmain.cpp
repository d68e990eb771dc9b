#include "modmain.h"

#include "basic.h"
#include "msgbox.h"
#include "state.h"

#include <dlfcn.h>

#include <memory>

namespace modMain {

namespace {

LibraryHandles& handles() {
  static LibraryHandles h;
  return h;
}

void* load(const QString& relativeName) {
  const std::string path = basic::toPath(core::state().AppFolder + relativeName).string();
  return dlopen(path.c_str(), RTLD_NOW);
}

void release(void* handle) {
  if (handle != nullptr) dlclose(handle);
}

}  // namespace

void loadLibraries() {
  LibraryHandles& h = handles();
  h.language = load(QStringLiteral("/libcorvanelang.so"));
  h.zlib = load(QStringLiteral("/Dlls/libz.so.1"));
  h.comms = load(QStringLiteral("/libKelvarin.so"));
}

void freeLibraries() {
  const LibraryHandles& h = handles();
  release(h.language);
  release(h.zlib);
  release(h.comms);
}

void reloadLibraries() {
  freeLibraries();
  loadLibraries();
}

const LibraryHandles& libraryHandles() { return handles(); }

void commsErrorCallback(kv_error code, const char* /*text: the same text, fetched below*/) {
  std::unique_ptr<char16_t, void (*)(char16_t*)> message(KV_GetLastErrorMessageOLE(), KV_FreeOLEString);
  QString text = QString::number(code) + QStringLiteral(": ");
  if (message) text += QString::fromUtf16(message.get());
  ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error!"));
}

}  // namespace modMain
