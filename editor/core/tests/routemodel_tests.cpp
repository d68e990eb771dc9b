/*
 * Checks the in-memory route model: its state after a reset, the fixed length of driver pages and
 * the limits of its indexes. ResetRouteData sizes the one shared model from MaxSigns and MaxPages,
 * so the fixture sets both and each test resets before it touches a record. Signs count from 0 and
 * pages from 1.
 */
#include "routemodel.h"
#include "test_support.h"

using basic::BasicError;
using core::routeModel;

namespace {

class RouteModelTest : public CoreTest {
 protected:
  void SetUp() override {
    // The base setup comes first, so that the limits set here are the ones the reset sees.
    CoreTest::SetUp();
    core::state().MaxSigns = 16;
    core::state().MaxPages = 16;
  }
};

}  // namespace

TEST_F(RouteModelTest, ResetGivesEmptyRecordsWithMsFlagSet) {
  core::ResetRouteData();
  const core::RouteModel& m = routeModel();
  int records = 0;
  for (int s = 0; s < 16; ++s) {
    for (int p = 1; p <= 16; ++p) {
      const core::PageRecord& r = m.PageRecords(s, p);
      ++records;
      // -1 is True in Visual Basic; the other numbers of a fresh record are 0.
      EXPECT_EQ(r.MsFlag, -1);
      EXPECT_EQ(r.FieldMask, 0);
      EXPECT_EQ(r.PageLock, 0);
      EXPECT_TRUE(r.ExtText.isEmpty());
      EXPECT_EQ(r.Fields(5).ForePen, 0);
      EXPECT_EQ(m.PageBitmaps(255, s, p, 3), 0u);
    }
  }
  EXPECT_EQ(records, 256);
  // A page never written holds 32 zero characters, not blanks.
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(m.DriverPages(k), QString(32, QChar(0)));
}

TEST_F(RouteModelTest, ResetReplacesWhatWasThere) {
  core::ResetRouteData();
  // One value in each of the three stores, so that a reset that leaves one of them out is noticed.
  routeModel().PageRecords(3, 4).Fields(2).Text = QStringLiteral("X");
  routeModel().PageBitmaps(10, 3, 4, 1) = 7;
  routeModel().DriverPages(2) = QStringLiteral("HELLO");
  core::ResetRouteData();
  EXPECT_TRUE(routeModel().PageRecords(3, 4).Fields(2).Text.isEmpty());
  EXPECT_EQ(routeModel().PageBitmaps(10, 3, 4, 1), 0u);
  EXPECT_EQ(routeModel().DriverPages(2), QString(32, QChar(0)));
}

// A driver page holds 32 characters whatever it is given.
TEST_F(RouteModelTest, DriverPagesAreThirtyTwoCharacters) {
  core::ResetRouteData();
  core::RouteModel& m = routeModel();
  m.DriverPages(1) = QStringLiteral("0123456789").repeated(4);
  m.DriverPages(2) = QStringLiteral("HELLO");
  EXPECT_EQ(m.DriverPages(1), QStringLiteral("0123456789").repeated(4).left(32));
  // Short text is filled up with blanks, long text is cut: 40 digits become the first 32.
  EXPECT_EQ(m.DriverPages(2), QStringLiteral("HELLO").leftJustified(32, u' '));
}

TEST_F(RouteModelTest, IndexesOutsideTheBoundsAreRejected) {
  core::ResetRouteData();
  core::RouteModel& m = routeModel();
  // Each line steps just past one bound. Columns run from 1 to 255, signs from 0 to 15 and pages
  // from 1 to 16 under the limits of the fixture.
  EXPECT_THROW(m.PageBitmaps(256, 0, 1, 0), BasicError);  // no column beyond 255
  EXPECT_THROW(m.PageBitmaps(0, 0, 1, 0), BasicError);
  EXPECT_THROW(m.PageBitmaps(1, 0, 1, 4), BasicError);
  EXPECT_THROW(m.PageRecords(16, 1), BasicError);
  EXPECT_THROW(m.PageRecords(0, 0), BasicError);
  EXPECT_THROW(m.PageRecords(0, 17), BasicError);
  EXPECT_THROW(m.PageRecords(0, 1).Fields(6), BasicError);
  EXPECT_THROW(m.PageRecords(0, 1).RnPens(4), BasicError);
  EXPECT_THROW(m.PageRecords(0, 1).RnStripe(256), BasicError);
  EXPECT_THROW(m.RnColourMap(0, 1, 39, 1), BasicError);
  EXPECT_THROW(m.RnColourMap(0, 1, 1, 43), BasicError);
  EXPECT_THROW(m.DriverPages(17), BasicError);
}
