/*
 * Runs the process that holds one component object: it reads requests from a socket one at a time,
 * carries them out on the object and answers them. serverMain chooses between registering and
 * serving. serve insists on Create as the first message, then passes later requests to dispatch
 * until the connection ends. Errors thrown on the way become failure replies, so a failed call
 * leaves the object and the connection in use.
 */
#include "server.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "channel.h"
#include "message.h"
#include "registry.h"

namespace com {

namespace {

void writeFailure(const Error& e) {
  std::fprintf(stderr, "%s\n", e.what());
}

// The value as the member's type, as automation converts it: integers and
// numeric strings to I4, integers to their decimal text.
Variant coerce(const Variant& v, VarType to) {
  if (to == VarType::Any) return v;
  if (to == VarType::I4) {
    if (v.type() != VarType::String) return Variant(v.toI4());
    std::string s = v.toString();
    int32_t n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text has to be a number that fits: "12" gives 12, while "", "12x" and "2147483648"
    // are a type mismatch.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) throw Error(kTypeMismatch);
    return Variant(n);
  }
  return Variant(v.display());
}

wire::Message reply() {
  wire::Message m;
  m.op = wire::Op::Reply;
  return m;
}

wire::Message failure(const Error& e) {
  wire::Message m = reply();
  m.hresult = e.hresult();
  m.source = e.source();
  m.description = e.description();
  return m;
}

// Reports failure by throwing, which serve turns into a reply. The interface is looked up anew for
// each request, so a member is found only through the interface that the request names.
wire::Message dispatch(const CoClass& cls, DispatchObject& obj, const wire::Message& req) {
  if (req.op == wire::Op::QueryInterface) {
    const Interface* i = findInterface(cls, req.name);
    if (!i) throw Error(kNoInterface);
    wire::Message r = reply();
    // The library's own name goes back, so a client that asked by IID learns the interface's name.
    r.name = std::string(i->name);
    return r;
  }
  const Interface* iface = findInterface(cls, req.iface);
  if (!iface) throw Error(kNoInterface);
  // An empty name selects the lookup by id. The object is then addressed by m->id in both cases.
  const Member* m = req.name.empty() ? findMember(*iface, req.dispId) : findMember(*iface, req.name);
  if (!m) throw Error(req.name.empty() ? kMemberNotFound : kUnknownName);
  wire::Message r = reply();
  switch (req.op) {
    case wire::Op::Get:
      // Get serves properties and read-only members, whereas Put below takes properties only.
      if (m->kind == MemberKind::Method) throw Error(kMemberNotFound);
      r.values.push_back(obj.get(m->id));
      break;
    case wire::Op::Put:
      if (m->kind != MemberKind::Property) throw Error(kMemberNotFound);
      if (req.values.size() != 1) throw Error(kBadParamCount);
      obj.put(m->id, coerce(req.values[0], m->type));
      break;
    case wire::Op::Call:
      if (m->kind != MemberKind::Method) throw Error(kMemberNotFound);
      // Arguments reach the object unconverted, unlike a put value, but their count is checked, so
      // invoke may index args up to argCount.
      if (int(req.values.size()) != m->argCount) throw Error(kBadParamCount);
      r.values.push_back(obj.invoke(m->id, req.values));
      break;
    default:
      throw Error(kFail);
  }
  return r;
}

}  // namespace

int serve(int fd, const TypeLibrary& lib, ObjectFactory factory) {
  wire::Message req;
  if (wire::receive(fd, req, std::nullopt) != wire::IoStatus::Ok || req.op != wire::Op::Create)
    return 1;
  const CoClass* cls = findClass(lib, req.name);
  // The interfaces may not be empty because front() is taken for the reply below. A class that is
  // not creatable is refused here even when a registry entry led to this server.
  if (!cls || !cls->creatable || cls->interfaces.empty()) {
    wire::send(fd, failure(Error(kClassNotRegistered)), std::nullopt);
    return 1;
  }
  std::unique_ptr<DispatchObject> obj;
  try {
    obj = factory(*cls);
    if (!obj) throw Error(kClassNotRegistered);
  } catch (const Error& e) {
    wire::send(fd, failure(e), std::nullopt);
    return 1;
  }
  wire::Message created = reply();
  created.name = std::string(cls->interfaces.front()->name);
  bool connected = wire::send(fd, created, std::nullopt) == wire::IoStatus::Ok;

  // The client's close (or its process's end) is the last release.
  while (connected && wire::receive(fd, req, std::nullopt) == wire::IoStatus::Ok) {
    wire::Message r;
    try {
      r = dispatch(*cls, *obj, req);
    } catch (const Error& e) {
      r = failure(e);
    } catch (const std::exception& e) {
      // An Error keeps its own hresult in the handler above; other standard exceptions go out as
      // kFail with their text.
      r = failure(Error(kFail, std::string(cls->progId), e.what()));
    }
    wire::IoStatus sent = wire::send(fd, r, std::nullopt);
    // A result too big for one message is replaced by a short failure, so the client still gets an
    // answer and the loop goes on.
    if (sent == wire::IoStatus::TooBig) sent = wire::send(fd, failure(Error(kInvalidArg)), std::nullopt);
    connected = sent == wire::IoStatus::Ok;
  }
  try {
    obj->release();
  } catch (const Error& e) {
    // No client is left to receive this failure, so it goes to standard error and the exit code
    // stays 0.
    writeFailure(e);
  }
  obj.reset();
  return 0;
}

int serverMain(int argc, char** argv, const TypeLibrary& lib, ObjectFactory factory) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--regserver" || a == "--unregserver") {
      std::error_code ec;
      auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
      // The link gives the program's path whatever argv[0] holds. If it cannot be read,
      // registering fails before anything is written; unregistering needs no path.
      bool ok = a == "--regserver" ? !ec && registerServer(lib, self) : unregisterServer(lib);
      if (!ok) std::fprintf(stderr, "%s: cannot write %s\n", argv[0], registryFile().c_str());
      return ok ? 0 : 1;
    }
    if (a == kEmbeddingArg) {
      int rc = serve(kServerSocketFd, lib, factory);
      ::close(kServerSocketFd);
      return rc;
    }
  }
  std::fprintf(stderr, "%s is started by its clients; use --regserver or --unregserver\n", argv[0]);
  return 2;
}

}  // namespace com
