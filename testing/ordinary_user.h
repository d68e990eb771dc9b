#pragma once
// Runs a piece of a test as an ordinary user. The tests run as root, and
// root may write any file, so a case about files we may not write must run
// where the permission bits count: in a forked child that has dropped to the
// user nobody. Link the library tibro_ordinary_user to use it.
//
//   int r = testsupport::asOrdinaryUser([&] { return tryTheWrite() ? 1 : 0; });
//   if (r == testsupport::kNotDropped) GTEST_SKIP() << testsupport::kNotDroppedMessage;
//   EXPECT_EQ(r, 0);
//
// GoogleTest assertions made inside the child do not reach the test; the
// child reports through its result (0 to 254).
#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace testsupport {

inline constexpr uid_t kNobody = 65534;  // uid and gid of the user nobody
inline constexpr int kNotDropped = -2;   // the child could not become an ordinary user
inline constexpr int kChildDied = -1;    // killed, or ended without a result
inline constexpr const char* kNotDroppedMessage =
    "cannot run as an ordinary user here (root could not drop to nobody)";

// Whether this process runs as root (and so can hand files to other users).
bool runningAsRoot();

// Runs `body` in a forked child as an ordinary user and returns its result.
// As root the child clears its supplementary groups and becomes nobody
// (gid, then uid 65534) first; as any other user it stays that user. The
// child ends with _exit, so nothing of the test's own clean-up runs there.
int asOrdinaryUser(const std::function<int()>& body);

// Gives `path` to nobody (chown 65534:65534) when running as root; false
// when that fails. Lets a test make a file that belongs to the ordinary user.
bool giveToNobody(const std::filesystem::path& path);

}  // namespace testsupport
