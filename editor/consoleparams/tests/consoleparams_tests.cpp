// The code table, parsing and storing one profile, the choice lists from
// tibro.ini and the slot helpers.
#include "consoleparams.h"

#include "settings.h"
#include "state.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace consoleparams;

namespace {

// What an empty profile is written as: all 47 codes in write order, TU last. Two items depend on
// the surroundings: IN=0 needs a data folder without an information file, and TU=0 needs the timed
// update flag to be off.
const QString kDefaultLine = QStringLiteral(
    "AL=1,AN=0,BC=,BR=0,CB=0,DD=*,DM=0,DN=1,DS=4,HA=0,HI=0,ID=,IN=0,LC=4729,LG=EN,P0=*,P1=*,P2=*,P3=*,P4=*,P5=*,"
    "RB=0,RC=0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ,RM=0,RN=0,RS=*,RT=0,S0=*,S1=*,S2=*,S3=*,S4=*,S5=*,S6=*,S7=*,S8=*,"
    "S9=*,SA=*,SB=*,SC=*,SD=*,SE=*,T0=30,T1=30,T2=30,T3=60,TU=0");

// Fixture for the parser and its helpers, without any window. Tests drive the shared console state
// in a fixed order: load the settings, set up the code table, put a text in CurrentProfile, parse,
// store. Since that state outlives a test, it is reset on both sides.
class ConsoleParamsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    consoleState() = ConsoleState{};
  }
  void TearDown() override {
    consoleState() = ConsoleState{};
    CoreTest::TearDown();
  }

  // The profile parsed and written again, as the dialog's OK does.
  static QString rewritten(const QString& profile) {
    // loadSysConfig comes first because it fills ProtocolList, from which initConsoleParams builds
    // the choices of the ports.
    loadSysConfig();
    initConsoleParams();
    // CurrentProfile is input and output at once: the parser reads it and the store replaces it
    // with the full line.
    consoleState().CurrentProfile = profile;
    parseConsoleProfile();
    storeConsoleProfile();
    return consoleState().CurrentProfile;
  }
  // Reads the table as the last parse left it, so call rewritten first.
  static QString valueOf(const char* code) { return entry(code).Value; }
};

TEST_F(ConsoleParamsTest, EmptyProfileGivesTheDefaultLine) {
  EXPECT_EQ(rewritten(QString()), kDefaultLine);
  EXPECT_TRUE(consoleState().ExtensionItems.isEmpty());

  // An information file in the data folder turns the Information function on.
  writeFile(dataPath() / "01.inf", "");
  QString withInfo = kDefaultLine;
  withInfo.replace(QStringLiteral("IN=0"), QStringLiteral("IN=1"));
  EXPECT_EQ(rewritten(QString()), withInfo);
}

TEST_F(ConsoleParamsTest, InformationDefaultFollowsTheFirstInfFileInByteOrder) {
  struct Case {
    std::vector<std::string> files;
    const char* in;
  };
  // The search accepts the extension in any case and takes the lowest name; only then must that
  // name end in lower-case .inf. With 01.INF and 02.inf the first is 01.INF, so the default is 0.
  // With b.INF and A.inf, "A" (65) sorts before "b" (98), so A.inf decides and gives 1.
  const Case cases[] = {
      {{}, "0"},
      {{"02.inf", "notes.txt"}, "1"},
      {{"01.INF", "02.inf"}, "0"},   // the first name found decides
      {{"B.inf", "A.Inf"}, "0"},
      {{"b.INF", "A.inf"}, "1"},     // upper-case letters sort before lower-case
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, or files of the case before would take part in the search.
    std::filesystem::remove_all(dataPath());
    std::filesystem::create_directories(dataPath());
    for (const std::string& f : c.files) writeFile(dataPath() / f, "");
    initConsoleParams();
    EXPECT_EQ(entry("IN").Default, QString::fromLatin1(c.in)) << ::testing::PrintToString(c.files);
  }
}

TEST_F(ConsoleParamsTest, ItemsParseAsTheFormatSays) {
  struct Case {
    const char* profile;
    const char* code;
    const char* value;
  };
  // Keys are compared exactly, case and blanks included, so "al" and " AL" are unknown and AL
  // keeps its default. Values are not checked here: LC=12 stays two digits long.
  const Case cases[] = {
      {"AL=2,,AN=1", "AL", "2"},  // the empty item ends the walk...
      {"AL=2,,AN=1", "AN", "0"},  // ...and AN=1 behind it is lost
      {"AL=2,AL=3", "AL", "2"},   // the first occurrence wins
      {"S0=a=b", "S0", "a=b"},    // the value keeps its own "="
      {"BC=", "BC", ""},          // empty, not the default
      {"LC=12", "LC", "12"},
      {"al=2", "AL", "1"},        // not a code: the default
      {" AL=3", "AL", "1"},
  };
  for (const Case& c : cases) {
    // The returned line is not needed; the call is made for the table it fills.
    rewritten(QString::fromLatin1(c.profile));
    EXPECT_EQ(valueOf(c.code), QString::fromLatin1(c.value)) << c.profile << " " << c.code;
  }
}

TEST_F(ConsoleParamsTest, WrittenProfileHoldsEachCodeOnceWithExtensionsBeforeTu) {
  // AL=2 is taken and AL=3 dropped as a repeat. al=2, XX and Q= match no code and become extension
  // items in their old order. TU=1 is a code, but is written as TU=0 from the flag.
  const QString out = rewritten(QStringLiteral("AL=2,al=2,AL=3,XX,Q=,TU=1"));
  EXPECT_EQ(out.count(QStringLiteral("AL=")), 1);
  EXPECT_TRUE(out.startsWith(QStringLiteral("AL=2,AN=0,")));
  EXPECT_TRUE(out.endsWith(QStringLiteral(",T3=60,al=2,XX,Q=,TU=0"))) << out.toStdString();
  EXPECT_EQ(consoleState().ExtensionItems, QStringLiteral("al=2,XX,Q="));
}

TEST_F(ConsoleParamsTest, TimedUpdateComesFromTheFlagNotTheText) {
  // Flag and text disagree in both halves, so a copy of the text's value would be noticed.
  core::state().TimedUpdateEnabled = basic::True;
  EXPECT_TRUE(rewritten(QStringLiteral("TU=0")).endsWith(QStringLiteral(",TU=1")));
  core::state().TimedUpdateEnabled = basic::False;
  EXPECT_TRUE(rewritten(QStringLiteral("TU=1")).endsWith(QStringLiteral(",TU=0")));
}

TEST_F(ConsoleParamsTest, UnknownPortValueJoinsOnlyThatPortsChoices) {
  const QString out = rewritten(QStringLiteral("P3=FOO"));
  EXPECT_TRUE(out.contains(QStringLiteral(",P3=FOO,")));
  EXPECT_TRUE(entry("P3").Allowed.endsWith(QStringLiteral(",CGA_A,FOO")));
  // Each port has a choice list of its own; one shared list would offer FOO on all six.
  for (const char* port : {"P0", "P1", "P2", "P4", "P5"}) {
    EXPECT_FALSE(entry(port).Allowed.contains(QStringLiteral("FOO"))) << port;
  }
  // The next set-up starts from the protocol list again.
  initConsoleParams();
  EXPECT_FALSE(entry("P3").Allowed.contains(QStringLiteral("FOO")));
}

TEST_F(ConsoleParamsTest, ProtocolsAreWrittenBackOnlyWhenTibroIniExists) {
  // No settings file: the default list is used and no file is made.
  loadSysConfig();
  // "*" and "-" are put in front in memory only; the list written to tibro.ini below begins with
  // SIGN.
  EXPECT_EQ(consoleState().ProtocolList,
            QStringLiteral("*,-,SIGN,DIAG,TERM,SOCRIE-A,SOCRIE-B,PRODATA-A,SYSECA-A,SEREL,CGA_A"));
  EXPECT_FALSE(exists(settingsPath() / "tibro.ini"));

  // The file now exists but has no protocols entry, the case in which the default names are
  // written.
  writeTibroIni("[setup]\r\nmaxsigns=4\r\n");
  loadSysConfig();
  initConsoleParams();
  EXPECT_EQ(core::ReadAppSetting("console", "protocols"),
            QStringLiteral("SIGN,DIAG,TERM,SOCRIE-A,SOCRIE-B,PRODATA-A,SYSECA-A,SEREL,CGA_A"));
  // The sign-switch list has a default of its own, never written.
  EXPECT_EQ(entry("S0").Allowed, QString::fromLatin1(kDefaultSignParams));
  EXPECT_EQ(readFile(settingsPath() / "tibro.ini").find("sign_params"), std::string::npos);
}

TEST_F(ConsoleParamsTest, ProtocolNamesFromTibroIniAreAddedOnce) {
  // "-" is already in the list and the second SIGN is a repeat, so both are skipped. The empty
  // item ends the walk before LOST, leaving *,-,SIGN,MINE. The sign parameters are taken as they
  // stand, with no "*" or "-" added.
  writeTibroIni("[console]\r\nprotocols=SIGN,-,SIGN,MINE,,LOST\r\nsign_params=A,B\r\n");
  loadSysConfig();
  initConsoleParams();
  EXPECT_EQ(consoleState().ProtocolList, QStringLiteral("*,-,SIGN,MINE"));
  EXPECT_EQ(entry("SE").Allowed, QStringLiteral("A,B"));
}

TEST_F(ConsoleParamsTest, LockCodeDefaultComesFromTheSetting) {
  struct Case {
    const char* ini;
    const char* lockCode;
  };
  // Only four digits are accepted: 12a4 holds a letter and 12345 is too long, so both fall back to
  // 4729, as a missing entry does.
  const Case cases[] = {
      {"[console]\r\ndefault_lockcode=1234\r\n", "1234"},
      {"[console]\r\n", "4729"},
      {"[console]\r\ndefault_lockcode=12a4\r\n", "4729"},
      {"[console]\r\ndefault_lockcode=12345\r\n", "4729"},
  };
  for (const Case& c : cases) {
    writeTibroIni(c.ini);
    const std::string before = readFile(settingsPath() / "tibro.ini");
    initConsoleParams();
    EXPECT_EQ(entry("LC").Default, QString::fromLatin1(c.lockCode)) << c.ini;
    EXPECT_TRUE(rewritten(QString()).contains(QStringLiteral(",LC=") + QString::fromLatin1(c.lockCode) + u','));
    // Read, never written back: the file differs only by the protocols.
    const std::string after = readFile(settingsPath() / "tibro.ini");
    // Compares from the second line on, because the protocols entry may be added under the section
    // heading.
    EXPECT_NE(after.find(before.substr(before.find("\r\n") + 2)), std::string::npos) << after;
    // Equal first and last positions mean that the key occurs at most once.
    EXPECT_EQ(after.rfind("default_lockcode"), after.find("default_lockcode"));
  }
}

TEST_F(ConsoleParamsTest, ListHelpers) {
  EXPECT_EQ(listFirst(QStringLiteral("a,b,c")), QStringLiteral("a"));
  EXPECT_EQ(listFirst(QStringLiteral("abc")), QStringLiteral("abc"));
  EXPECT_EQ(listRest(QStringLiteral("a,b,c")), QStringLiteral("b,c"));
  EXPECT_EQ(listRest(QStringLiteral("abc")), QString());
  EXPECT_EQ(listAppend(QString(), QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_EQ(listAppend(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("a,x"));
  EXPECT_TRUE(listContains(QStringLiteral("b"), QStringLiteral("a,b")));
  EXPECT_FALSE(listContains(QStringLiteral("B"), QStringLiteral("a,b")));
  EXPECT_FALSE(listContains(QStringLiteral("c"), QStringLiteral("a,,c")));  // the walk ends at ",,"
  const KeyValue none = splitKeyValue(QStringLiteral("XX"));
  // Without "=" the key is empty too, not XX, so such an item can match no code.
  EXPECT_TRUE(none.key.isEmpty() && none.value.isEmpty());
  // The first A wins over A=3, and the fallback d is used only if the key is absent.
  EXPECT_EQ(consoleValueOf(QStringLiteral("A"), QStringLiteral("d"), QStringLiteral("B=1,A=2,A=3")),
            QStringLiteral("2"));
}

TEST_F(ConsoleParamsTest, SlotsSplitAtColonsAndJoinToSixteen) {
  QStringList eighteen;
  // Two more than there are slots: AL=16 and AL=17 are dropped, and joining gives sixteen slots
  // with fifteen colons.
  for (int i = 0; i < 18; ++i) eighteen << QStringLiteral("AL=%1").arg(i);
  const auto pieces = splitProfiles(eighteen.join(u':'));
  EXPECT_EQ(pieces[0], QStringLiteral("AL=0"));
  EXPECT_EQ(pieces[15], QStringLiteral("AL=15"));
  EXPECT_EQ(joinProfiles(pieces).count(u':'), 15);
  EXPECT_EQ(joinProfiles(splitProfiles(QString())), QStringLiteral(":::::::::::::::"));
  const auto three = splitProfiles(QStringLiteral("A=1:B=2:C=3"));
  EXPECT_EQ(three[2], QStringLiteral("C=3"));
  EXPECT_TRUE(three[3].isEmpty());
}

TEST_F(ConsoleParamsTest, TimedUpdateItemChangesOnlyExactTuKeys) {
  struct Case {
    const char* slot;
    bool on;
    const char* result;
  };
  // Blanks around the slot are trimmed. Unlike the parser, this walk goes on past an empty item
  // and changes every TU it meets, so TU=0,,TU=0 becomes TU=1,,TU=1.
  const Case cases[] = {
      {"AL=1,TU=0", true, "AL=1,TU=1"},
      {"  AL=1,TU=1 ", false, "AL=1,TU=0"},
      {"AL=1", true, "AL=1"},                          // no item is added
      {"XTU=5,tu=1,TU=0", true, "XTU=5,tu=1,TU=1"},    // only the key TU itself
      {"TU=0,,TU=0", true, "TU=1,,TU=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withTimedUpdate(QString::fromLatin1(c.slot), c.on), QString::fromLatin1(c.result)) << c.slot;
  }
}

}  // namespace
