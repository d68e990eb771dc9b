/*
 * Checks how route ids and file names are turned into each other, and which ids are accepted.
 * IdMode selects the form: in modes 0 and 2 an id has ten characters, the last two of which go
 * into the extension, while in mode 1 it is a short number with the extension inf. The tests set
 * the shared state first, since the functions read the mode, the digit limit and the data folder
 * from it.
 */
#include "routecodes.h"
#include "test_support.h"

using core::state;

namespace {
class RouteCodesTest : public CoreTest {};
}  // namespace

TEST_F(RouteCodesTest, RouteFileNames) {
  const QString data = state().DataFolder;
  state().IdMode = 0;
  EXPECT_EQ(core::routeFileName("ABCDEFGH12"), data + "ABCDEFGH.12r");
  state().IdMode = 2;
  EXPECT_EQ(core::routeFileName("ABCDEFGH12"), data + "ABCDEFGH.12r");
  state().IdMode = 1;
  EXPECT_EQ(core::routeFileName("ABCDEFGH12"), data + "ABCDEFGH12.inf");
}

TEST_F(RouteCodesTest, FontFileNameOnce) {
  state().IdMode = 0;
  state().NextNameIsFontFile = true;
  EXPECT_EQ(core::routeFileName("FONTA"), state().DataFolder + "FONTA.fnt");
  // The flag covers one name: the call clears it, and the same text is then split as a route id,
  // FON and TA.
  EXPECT_FALSE(bool(state().NextNameIsFontFile));
  EXPECT_EQ(core::routeFileName("FONTA"), state().DataFolder + "FON.TAr");
}

TEST_F(RouteCodesTest, CodesThatWouldLeaveTheDataFolderAreRefused) {
  for (int mode : {0, 1}) {
    state().IdMode = int16_t(mode);
    // Separators of both kinds and an embedded zero character are refused in both modes. The zero
    // is appended as a QChar because a plain literal would end there.
    for (const QString& id : {QStringLiteral("../../etc12"), QStringLiteral("AB/CD"),
                              QStringLiteral("AB\\CD"), QStringLiteral("AB") + QChar(0) + "C"}) {
      EXPECT_THROW(core::routeFileName(id), basic::BasicError) << id.toStdString();
    }
  }
  state().IdMode = 0;
  // In mode 0 a name needs two characters for its extension, so a single one fails.
  EXPECT_THROW(core::routeFileName("A"), basic::BasicError);
}

TEST_F(RouteCodesTest, IdFromFileName) {
  state().MaxMsgIdDigits = 2;
  struct Case {
    const char* name;
    const char* id;
  } cases[] = {
      {"abcdefgh.12r", "ABCDEFGH12"}, {"07.INF", "07"},      {"7.inf", ""},
      {"123.inf", ""},                {"ABCDEFG.12r", ""},   {"ABCDEFGH.12x", ""},
      {"ABCDEFGH.1r", ""},            {"AB-DEFGH.12r", ""},  {"ABCDEFGH.1 r", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(core::idFromFileName(c.name), QString(c.id)) << c.name;
}

TEST_F(RouteCodesTest, IsValidId) {
  state().MaxMsgIdDigits = 2;
  EXPECT_TRUE(bool(core::isValidId("abcdefgh12", 0)));
  EXPECT_TRUE(bool(core::isValidId("ABCDEFGH12", 2)));
  EXPECT_FALSE(bool(core::isValidId("ABCDEFGH1", 0)));
  EXPECT_FALSE(bool(core::isValidId("ABCDEFGH1-", 0)));
  // Fewer digits than the limit are accepted here, unlike in a file name.
  EXPECT_TRUE(bool(core::isValidId("7", 1)));
  EXPECT_TRUE(bool(core::isValidId("07", 1)));
  EXPECT_FALSE(bool(core::isValidId("123", 1)));
  EXPECT_FALSE(bool(core::isValidId("7a", 1)));
}

TEST_F(RouteCodesTest, IdFileMissingFindsTheFileWithoutRegardToCase) {
  state().IdMode = 0;
  EXPECT_TRUE(bool(core::idFileMissing("ABCDEFGH12")));
  writeFile(dataPath() / "abcdefgh.12R", "[setup]\r\n");
  EXPECT_FALSE(bool(core::idFileMissing("ABCDEFGH12")));
}

TEST_F(RouteCodesTest, LongRouteIds) {
  EXPECT_FALSE(bool(core::HasLongRouteIds()));
  writeFile(dataPath() / "00000012.34r", "");
  writeFile(dataPath() / "00000099.99r", "");
  writeFile(dataPath() / "12.inf", "");
  EXPECT_FALSE(bool(core::HasLongRouteIds()));
  // Name and extension count as one number: 00000012.34r is 1234, four digits, while 00000112.34r
  // is 11234 and makes the ids long.
  writeFile(dataPath() / "00000112.34r", "");
  EXPECT_TRUE(bool(core::HasLongRouteIds()));
}
