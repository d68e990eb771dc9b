/*
 * Runs a callback in a forked child, stripped of root when the caller has it, and reports its exit
 * status, so the calling process keeps its own identity.
 */
#include "ordinary_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

bool runningAsRoot() { return ::geteuid() == 0; }

// Only the low 8 bits of the body's result survive: 256 comes back as 0.
int asOrdinaryUser(const std::function<int()>& body) {
  const bool root = runningAsRoot();
  const pid_t pid = ::fork();
  if (pid < 0) return kChildDied;
  if (pid == 0) {
    if (root) {
      // Groups go first, since after setuid the process may no longer change them.
      const bool dropped =
          ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
      // A drop that could be undone did not happen.
      if (!dropped || ::setuid(0) == 0) ::_exit(255);
    }
    ::_exit(body() & 0xFF);
  }
  int status = 0;
  // A signal can interrupt the wait, so EINTR retries.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return kChildDied;
  }
  if (!WIFEXITED(status)) return kChildDied;
  if (root && WEXITSTATUS(status) == 255) return kNotDropped;
  return WEXITSTATUS(status);
}

// On a symlink, lchown changes the link itself, not its target.
bool giveToNobody(const std::filesystem::path& path) {
  if (!runningAsRoot()) return false;
  return ::lchown(path.c_str(), kNobody, kNobody) == 0;
}

}  // namespace testsupport
