/*
 * Starts one server process for each created object and turns every property or method use into
 * one request and one reply over a socket pair. Copies of an Object share one Connection, so the
 * socket and the process last until the last copy goes. The Create exchange must come first,
 * because its reply names the interface that later requests carry. A broken exchange ends the
 * connection for all references that share it.
 */
#include "client.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "channel.h"
#include "registry.h"
#include "server.h"

extern char** environ;

namespace com {

namespace detail {

class Connection {
 public:
  Connection(int fd, pid_t pid) : fd_(fd), pid_(pid) {}
  ~Connection() { end(false); }

  pid_t pid() const { return pid_; }

  // One request and its reply within the bound; the reply on success,
  // else throws the failure.
  wire::Message exchange(const wire::Message& request) {
    if (fd_ < 0) throw Error(kServerUnavailable);
    // One deadline spans sending and receiving together, so the two cannot take the bound twice.
    auto deadline = std::chrono::steady_clock::now() + kCallBound;
    wire::IoStatus s = wire::send(fd_, request, deadline);
    // Too big to send: nothing went out, the connection stays whole.
    if (s == wire::IoStatus::TooBig) throw Error(kInvalidArg);
    wire::Message reply;
    if (s == wire::IoStatus::Ok) s = wire::receive(fd_, reply, deadline);
    if (s == wire::IoStatus::Ok && reply.op != wire::Op::Reply) s = wire::IoStatus::Bad;
    if (s != wire::IoStatus::Ok) {
      // After a timeout or a garbled reply the stream cannot be used again: a late answer would be
      // taken for the reply to the next request. A failure carried in a proper reply, below,
      // leaves the connection usable.
      end(true);
      throw Error(s == wire::IoStatus::TimedOut ? kCallFailed : kServerUnavailable);
    }
    if (reply.hresult != kOk) throw Error(reply.hresult, reply.source, reply.description);
    return reply;
  }

 private:
  // Closes the socket and reaps the server: a released server ends by
  // itself within the bound, a failed one is killed at once.
  void end(bool kill) {
    // Closed before the wait, since the end of the stream is what tells the server to finish.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ <= 0) return;
    if (kill) ::kill(pid_, SIGKILL);
    auto deadline = std::chrono::steady_clock::now() + kCallBound;
    for (;;) {
      int status = 0;
      pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_ || (r < 0 && errno != EINTR)) break;
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      // waitpid has no timeout of its own, so the child is polled every millisecond until the
      // deadline.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pid_ = 0;
  }

  int fd_;
  // 0 once reaped, so that a second end() neither signals nor waits for a number the system may
  // have given to another process.
  pid_t pid_;
};

}  // namespace detail

Object Object::create(std::string_view id) {
  auto entry = lookupClass(id);
  if (!entry) throw Error(kClassNotRegistered);

  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) throw Error(kFail);
  // The child's end goes to the fixed descriptor; only that copy survives the exec.
  int childEnd = sv[1];
  // A plain dup2 onto the same number changes nothing and would leave close-on-exec set, so the
  // child's end first moves to a higher descriptor.
  if (childEnd == kServerSocketFd) {
    childEnd = ::fcntl(sv[1], F_DUPFD_CLOEXEC, kServerSocketFd + 1);
    ::close(sv[1]);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childEnd, kServerSocketFd);
  std::vector<std::string> args{entry->server, std::string(kEmbeddingArg)};
  // These pointers lead into the strings of args, which must stay alive and unchanged until the
  // spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, entry->server.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(childEnd);
  if (rc != 0) {
    ::close(sv[0]);
    throw Error(kServerUnavailable);
  }

  Object o;
  // From here the Connection owns the socket and the process, so a Create that throws still closes
  // the one and reaps the other.
  o.conn_ = std::make_shared<detail::Connection>(sv[0], pid);
  wire::Message req;
  req.op = wire::Op::Create;
  req.name = entry->clsid;
  o.iface_ = o.conn_->exchange(req).name;
  return o;
}

detail::Connection& Object::connection() const {
  // A reference without an object fails its calls as error 91.
  if (!conn_) throw Error::numbered(91, {}, "Object variable or With block variable not set");
  return *conn_;
}

// Only the first value of the reply counts, and a reply without values gives an Empty variant.
Variant Object::member(int op, std::string_view name, DispId id, std::vector<Variant> values) const {
  wire::Message m;
  m.op = wire::Op(op);
  m.iface = iface_;
  m.name = std::string(name);
  m.dispId = id;
  m.values = std::move(values);
  auto r = connection().exchange(m);
  return r.values.empty() ? Variant() : r.values[0];
}

Variant Object::get(std::string_view name) const { return member(int(wire::Op::Get), name, 0, {}); }
Variant Object::get(DispId id) const { return member(int(wire::Op::Get), {}, id, {}); }
void Object::put(std::string_view name, const Variant& value) const {
  member(int(wire::Op::Put), name, 0, {value});
}
void Object::put(DispId id, const Variant& value) const { member(int(wire::Op::Put), {}, id, {value}); }
Variant Object::call(std::string_view name, const std::vector<Variant>& args) const {
  return member(int(wire::Op::Call), name, 0, args);
}
Variant Object::call(DispId id, const std::vector<Variant>& args) const {
  return member(int(wire::Op::Call), {}, id, args);
}

Object Object::queryInterface(std::string_view nameOrIid) const {
  wire::Message m;
  m.op = wire::Op::QueryInterface;
  m.name = std::string(nameOrIid);
  auto r = connection().exchange(m);
  Object o;
  // Shares the connection, so no second server starts and the object lives until both references
  // are gone.
  o.conn_ = conn_;
  o.iface_ = r.name;
  return o;
}

pid_t Object::serverPid() const { return conn_ ? conn_->pid() : 0; }

}  // namespace com
