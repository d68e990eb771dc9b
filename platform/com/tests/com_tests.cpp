/*
 * Drives the client's Object against real server processes and checks the outcome through call
 * results, process ids, the registry file and a release log. The fixture gives each test its own
 * folder and points the servers to it with environment variables, which they inherit when started.
 * The log tells an orderly release from a kill: a released object leaves a line, a killed server
 * leaves none. Several tests also measure time, because a dead or hung server must fail a call
 * within a bound.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "client.h"
#include "message.h"
#include "profile.h"
#include "registry_fixture.h"
#include "registry.h"
#include "test_typelib.h"

namespace fs = std::filesystem;
using namespace com;
using Clock = std::chrono::steady_clock;
using comtest::readAll;

namespace {

// Signal 0 delivers nothing and just checks that the process exists. An ended process that nobody
// has reaped still exists, so a false here also shows that it was reaped.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0; }

// Waits for a process that is not this one's child to be gone.
bool goneWithin(pid_t pid, std::chrono::milliseconds bound) {
  auto end = Clock::now() + bound;
  while (Clock::now() < end) {
    int status;
    ::waitpid(pid, &status, WNOHANG);  // reaps it when it was handed to us
    // Asked after the waitpid, because an ended but unreaped process would still count as alive.
    if (!alive(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}


// A registry of its own with the stand-in server registered by its own
// --regserver, as the build does for the real one.
class ComTest : public comtest::RegistryFixture {
 protected:
  ComTest() : RegistryFixture(COM_TEST_SERVER) {}
  // Each release of a stand-in object adds a line to the log.
  void SetUp() override {
    // The base comes first because it creates dir_, in which the log lies. The variable has to be
    // set before a test starts a server, which takes its copy of the environment at that moment.
    RegistryFixture::SetUp();
    log_ = dir_ / "release.log";
    ::setenv("COM_TEST_LOG", log_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("COM_TEST_LOG");
    // The base removes the whole folder, the log included.
    RegistryFixture::TearDown();
  }
  // Gives one "released" line per released object, and an empty string when no log was written.
  std::string releases() { return readAll(log_); }

  fs::path log_;
};

TEST_F(ComTest, RegserverWritesCreatableClassesAndTheLibraryAndUnregserverRemovesThem) {
  using profile::readString;
  EXPECT_EQ(readString(registry_, "ProgID\\ComTest.Widget", "CLSID"), std::string(comtest::kWidgetClsid));
  // The server registers the path it reads from /proc/self/exe, where links are already resolved,
  // so the expected path is made canonical too.
  EXPECT_EQ(readString(registry_, "CLSID\\" + std::string(comtest::kWidgetClsid), "LocalServer"),
            fs::canonical(COM_TEST_SERVER).string());
  EXPECT_EQ(readString(registry_, "CLSID\\" + std::string(comtest::kWidgetClsid), "TypeLib"),
            std::string(comtest::kLibrary.libid));
  // The library's major 1 and minor 0 are joined to "1.0".
  EXPECT_EQ(readString(registry_, "TypeLib\\" + std::string(comtest::kLibrary.libid), "Version"), "1.0");
  EXPECT_EQ(readString(registry_, "TypeLib\\" + std::string(comtest::kLibrary.libid), "HelpString"),
            "Component layer test server");
  // The class that clients may not create gets no entry.
  EXPECT_FALSE(lookupClass(comtest::kHiddenClsid, registry_));

  // The command inherits CORVANE_COM_REGISTRY, so it works on this test's registry.
  std::string cmd = std::string(COM_TEST_SERVER) + " --unregserver";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_FALSE(lookupClass(comtest::kWidgetClsid, registry_));
  EXPECT_FALSE(lookupClass("ComTest.Widget", registry_));
  // Searching the raw text also finds leftovers that the lookups above would miss, such as the
  // library's Name value.
  EXPECT_EQ(readAll(registry_).find("ComTest"), std::string::npos);
}

TEST_F(ComTest, CreatedByClassIdOrProgIdEachInAProcessOfItsOwn) {
  Object byId = Object::create(comtest::kWidgetClsid);
  // The ProgID is registered as "ComTest.Widget", so this also shows that its case does not
  // matter.
  Object byProgId = Object::create("comtest.widget");
  // Create grants the first interface in the class's list.
  EXPECT_EQ(byId.interfaceName(), "_Widget");
  // The object answers Pid with its own getpid(), so this ties the client's idea of the server
  // process to the one that really serves.
  EXPECT_EQ(byId.get("Pid").toI4(), byId.serverPid());
  EXPECT_EQ(byProgId.get("Pid").toI4(), byProgId.serverPid());
  EXPECT_NE(byId.serverPid(), byProgId.serverPid());
  EXPECT_NE(byId.serverPid(), ::getpid());

  // Objects share nothing.
  byId.put("Count", 41);
  EXPECT_EQ(byId.get("Count").toI4(), 41);
  // A new Widget starts with Count 7, so the 41 put to the other object has not reached this one.
  EXPECT_EQ(byProgId.get("Count").toI4(), 7);

  // Releasing one ends its process only.
  pid_t first = byId.serverPid(), second = byProgId.serverPid();
  byId.reset();
  EXPECT_FALSE(alive(first));  // ended and reaped by the release
  EXPECT_TRUE(alive(second));
  EXPECT_EQ(byProgId.get("Count").toI4(), 7);
  // One line only: the second object is still held at this point.
  EXPECT_EQ(releases(), "released\n");
}

TEST_F(ComTest, TheLastReferenceReleasesOtherInterfacesShareTheObject) {
  Object w = Object::create("ComTest.Widget");
  // A second reference to the same object in the same process, not a new object.
  Object other = w.queryInterface("_Other");
  EXPECT_EQ(other.interfaceName(), "_Other");
  // The library writes this IID in upper case, so the match ignores case. The temporary reference
  // is dropped at the end of the statement, and the calls below show that the object outlives it.
  EXPECT_EQ(w.queryInterface("{0c0c0011-0000-4000-8000-000000000011}").interfaceName(), "_Other");
  other.put("Count", 12);
  // Count is in both interfaces under the same id, so the 12 put through _Other is read back
  // through _Widget.
  EXPECT_EQ(w.get("Count").toI4(), 12);
  // Members of one interface are not reached through another.
  EXPECT_THROW(other.get("Name"), Error);

  pid_t pid = w.serverPid();
  w.reset();
  EXPECT_TRUE(alive(pid));
  EXPECT_EQ(other.get("Count").toI4(), 12);
  other.reset();
  EXPECT_FALSE(alive(pid));
  // Three references existed, yet the object was released once.
  EXPECT_EQ(releases(), "released\n");
}

TEST_F(ComTest, CallsByNameInAnyCaseOrByIdWithValuesConvertedToTheMembersType) {
  Object w = Object::create(comtest::kWidgetClsid);
  // An I2 from a client is stored as I4.
  w.put("COUNT", Variant::i2(-3));
  Variant back = w.get("count");
  EXPECT_EQ(back.type(), VarType::I4);
  EXPECT_EQ(back.toI4(), -3);
  // The largest I4 passes through unchanged, here addressed by id.
  w.put(comtest::kCount, 2147483647);
  EXPECT_EQ(w.get(comtest::kCount).toI4(), 2147483647);
  // Text put to an I4 member is parsed, and below a number put to a String member becomes its
  // decimal text.
  w.put("Count", "12");
  EXPECT_EQ(w.get("Count"), Variant(12));
  w.put("name", 5);
  EXPECT_EQ(w.get("Name"), Variant("5"));
  w.put("Name", "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(w.get("Name").toString(), "\xc3\xa9t\xc3\xa9");
  // Arguments are not converted on the way; Add itself reads the I2 and the I4 as 32-bit numbers,
  // 2 + 40 = 42.
  EXPECT_EQ(w.call("add", {Variant::i2(2), 40}), Variant(42));
  EXPECT_EQ(w.call(comtest::kAdd, {1, 2}), Variant(3));
  Object other = w.queryInterface("_Other");
  // Value has the type Any, so even an empty Variant is stored as it is.
  other.put("Value", Variant());
  EXPECT_TRUE(other.get("Value").isEmpty());
}

TEST_F(ComTest, FailedCallsCarryTheirHresultSourceAndDescriptionAndTheObjectGoesOn) {
  Object w = Object::create(comtest::kWidgetClsid);
  struct Case {
    const char* what;
    std::function<void()> call;
    HRESULT hr;
  };
  // A failed lookup by name and one by id give different codes. A member of the wrong kind for the
  // operation is reported like a missing id.
  const Case cases[] = {
      {"unknown name", [&] { w.get("Colour"); }, kUnknownName},
      {"unknown dispatch id", [&] { w.get(0x4003FFFF); }, kMemberNotFound},
      {"put to a read-only member", [&] { w.put("Pid", 1); }, kMemberNotFound},
      {"method read as a property", [&] { w.get("Add"); }, kMemberNotFound},
      {"text that is no number", [&] { w.put("Count", "twelve"); }, kTypeMismatch},
      {"wrong argument count", [&] { w.call("Add", {1}); }, kBadParamCount},
      {"no such interface", [&] { w.queryInterface("_ELED"); }, kNoInterface},
  };
  // The rows share one object, so each row after the first also shows that the failure before it
  // did not break the connection.
  for (const Case& c : cases) {
    try {
      c.call();
      // ADD_FAILURE records the fault without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << c.what << " did not fail";
    } catch (const Error& e) {
      EXPECT_EQ(e.hresult(), c.hr) << c.what;
    }
  }
  try {
    w.call("Fail", {53});
    ADD_FAILURE() << "Fail did not fail";
  } catch (const Error& e) {
    // Error 53 is 0x35, carried in the low 16 bits below 0x800A; number() takes it out again.
    EXPECT_EQ(e.hresult(), 0x800A0035u);
    EXPECT_EQ(e.number(), 53u);
    EXPECT_EQ(e.source(), "ComTest.Widget");
    EXPECT_EQ(e.description(), "Widget failed");
  }
  // A value too big for one message is refused before it leaves.
  try {
    // The text alone fills the cap, so with the other fields the message is above it.
    w.put("Name", std::string(wire::kMaxMessage, 'x'));
    ADD_FAILURE() << "a value above the cap was sent";
  } catch (const Error& e) {
    EXPECT_EQ(e.hresult(), kInvalidArg);
  }
  // The refused puts of "twelve" and of the oversized name have left the starting values in place.
  EXPECT_EQ(w.get("Count").toI4(), 7);
  EXPECT_EQ(w.get("Name").toString(), "widget");
}

TEST_F(ComTest, ClassesThatCannotBeCreatedFailWithClassNotRegistered) {
  // A registry entry for a class that the server does not offer, as an
  // older or altered registry may hold one.
  ASSERT_EQ(profile::writeString(registry_, "CLSID\\" + std::string(comtest::kHiddenClsid),
                                 "LocalServer", fs::canonical(COM_TEST_SERVER).string()),
            profile::WriteStatus::Ok);
  // Here the lookup succeeds but the program cannot be started, which gives kServerUnavailable
  // instead of kClassNotRegistered.
  ASSERT_EQ(profile::writeString(registry_, "CLSID\\{0C0C0009-0000-4000-8000-000000000009}",
                                 "LocalServer", "/nonexistent/server"),
            profile::WriteStatus::Ok);
  // The rows fail at different stages: in the lookup, at the server's start, in the server's check
  // of the class, and in the factory, whose own error comes back unchanged.
  struct Case {
    const char* id;
    HRESULT hr;
  } cases[] = {
      {"{0C0C0004-0000-4000-8000-000000000004}", kClassNotRegistered},  // nowhere registered
      {"ComTest.Nothing", kClassNotRegistered},
      {comtest::kHiddenClsid.data(), kClassNotRegistered},       // registered but not creatable
      {"{0C0C0009-0000-4000-8000-000000000009}", kServerUnavailable},  // server missing
      {"ComTest.Broken", 0x800A0035},                                 // the object's own failure
  };
  for (auto c : cases) {
    try {
      Object::create(c.id);
      ADD_FAILURE() << c.id << " was created";
    } catch (const Error& e) {
      EXPECT_EQ(e.hresult(), c.hr) << c.id;
    }
  }
}

TEST_F(ComTest, ADeadServerFailsTheCallAndLaterOnesAtOnce) {
  // Covers a server that ends in the middle of a call and one that is killed between calls.
  for (bool killedFromOutside : {false, true}) {
    Object w = Object::create(comtest::kWidgetClsid);
    pid_t pid = w.serverPid();
    auto start = Clock::now();
    try {
      if (killedFromOutside) {
        ::kill(pid, SIGKILL);
        w.get("Count");
      } else {
        w.call("Die");
      }
      ADD_FAILURE() << "the call did not fail";
    } catch (const Error& e) {
      EXPECT_EQ(e.hresult(), kServerUnavailable);
    }
    // The end of the server has to be noticed as such, not waited out like a hang.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(alive(pid));  // reaped
    try {
      // The object stays unusable: a later call gives the same error and starts no new server.
      w.get("Count");
      ADD_FAILURE() << "a call on a dead server did not fail";
    } catch (const Error& e) {
      EXPECT_EQ(e.hresult(), kServerUnavailable);
    }
  }
}

TEST_F(ComTest, AHungServerFailsTheCallWithinTheBoundAndIsKilled) {
  Object w = Object::create(comtest::kWidgetClsid);
  pid_t pid = w.serverPid();
  auto start = Clock::now();
  try {
    // Hang never returns, so nothing but the client's bound ends this call.
    w.call("Hang");
    ADD_FAILURE() << "the call did not fail";
  } catch (const Error& e) {
    // A timeout has its own code, distinct from the kServerUnavailable of a server that has ended.
    EXPECT_EQ(e.hresult(), kCallFailed);
  }
  auto took = Clock::now() - start;
  // The lower limit shows that the client waited the full bound; the upper one leaves a second for
  // killing and reaping.
  EXPECT_GE(took, kCallBound);
  EXPECT_LT(took, kCallBound + std::chrono::seconds(1));
  EXPECT_FALSE(alive(pid));
  EXPECT_EQ(releases(), "");  // killed, not released
  EXPECT_THROW(w.get("Count"), Error);
}

TEST_F(ComTest, AServerThatNeverAnswersItsStartFailsTheCreationWithinTheBound) {
  fs::path silent = dir_ / "silent-server";
  // The script starts but never reads or answers the Create message. With exec the sleep takes
  // over the shell's process, so killing that one process leaves no sleep behind.
  std::ofstream(silent) << "#!/bin/sh\nexec sleep 60\n";
  fs::permissions(silent, fs::perms::owner_all);
  ASSERT_EQ(profile::writeString(registry_, "CLSID\\{0C0C0005-0000-4000-8000-000000000005}",
                                 "LocalServer", silent.string()),
            profile::WriteStatus::Ok);
  auto start = Clock::now();
  try {
    Object::create("{0C0C0005-0000-4000-8000-000000000005}");
    ADD_FAILURE() << "a silent server gave an object";
  } catch (const Error& e) {
    EXPECT_EQ(e.hresult(), kCallFailed);
  }
  auto took = Clock::now() - start;
  EXPECT_GE(took, kCallBound);
  EXPECT_LT(took, kCallBound + std::chrono::seconds(1));
}

TEST_F(ComTest, AServerWhoseClientDiedExits) {
  // Orphans come to this process, so their end can be seen and reaped.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  // Carries the server's pid from the forked client back to this process.
  int pipefd[2];
  ASSERT_EQ(::pipe(pipefd), 0);
  // The child plays the client, which makes the server a grandchild. When the client exits, the
  // server is handed to this process as the subreaper.
  pid_t client = ::fork();
  ASSERT_GE(client, 0);
  if (client == 0) {
    Object w = Object::create(comtest::kWidgetClsid);
    pid_t server = w.serverPid();
    (void)!::write(pipefd[1], &server, sizeof server);
    ::_exit(0);  // no release
  }
  pid_t server = 0;
  ASSERT_EQ(::read(pipefd[0], &server, sizeof server), ssize_t(sizeof server));
  ::close(pipefd[0]);
  ::close(pipefd[1]);
  int status;
  ::waitpid(client, &status, 0);
  EXPECT_TRUE(goneWithin(server, std::chrono::seconds(5)));
  // The server takes the closed connection as the last release, so the object is released although
  // its client never asked for it.
  EXPECT_EQ(releases(), "released\n");
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TEST_F(ComTest, AFailureWhileReleasingStillEndsTheServerAndIsWrittenToStandardError) {
  // The server writes to the standard error it inherits at its start: a file here.
  fs::path errFile = dir_ / "stderr.txt";
  int saved = ::dup(2);
  int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ::dup2(fd, 2);
  ::close(fd);
  // Declared outside the try so that it outlives it. A failed creation is swallowed first,
  // standard error is put back, and then the assertion below reports it.
  Object w;
  try {
    w = Object::create(comtest::kWidgetClsid);
  } catch (...) {
  }
  ::dup2(saved, 2);
  ::close(saved);
  ASSERT_TRUE(w);
  // Arms the failure; it is thrown only when the object is released.
  w.put("FailRelease", 1);
  pid_t pid = w.serverPid();
  w.reset();
  EXPECT_FALSE(alive(pid));
  // The object writes its log line before it throws, so the line is there despite the failure.
  EXPECT_EQ(releases(), "released\n");
  EXPECT_EQ(readAll(errFile), "error 0x800403E9 ComTest.Widget: Failed to let go\n");
}

}  // namespace
