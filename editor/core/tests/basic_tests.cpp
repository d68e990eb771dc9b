/*
 * Pins down the rules of the basic helpers that other code builds on: reading numbers from text,
 * rounding and narrowing, error numbers and descriptions, the 16-bit truth value, bounded arrays
 * and blank trimming. Most tests run small tables of inputs and expected results. Failures are
 * checked by number through errorOf, which turns a thrown BasicError into a value that EXPECT_EQ
 * can compare. The tests share no state, so their order does not matter.
 */
#include "basic.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using basic::BasicArray;
using basic::BasicError;
using basic::Bounds;

namespace {

// Zero means that nothing was thrown, so a missing error shows up as a mismatch such as 0 against
// 6. Exceptions of other types pass through and fail the test.
template <typename F>
int32_t errorOf(F&& f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.number();
  }
  return 0;
}

struct ValCase {
  const char* text;
  double value;
};

// Reading stops at the first character that cannot continue the number, so "1,000" is 1 and
// "1.2.3" is 1.2. Text without a leading number gives 0, not an error.
TEST(BasicVal, ReadsTheLeadingNumber) {
  const ValCase cases[] = {
      {"12abc", 12},   {"  351 ", 351}, {"-5", -5},     {"+7", 7},        {"\t 2.5x", 2.5},
      {".5", 0.5},     {"3.", 3},       {"1.2.3", 1.2}, {"abc", 0},       {"", 0},
      {"-", 0},        {".", 0},        {"1,000", 1},   {"007", 7},
  };
  for (const ValCase& c : cases) {
    EXPECT_DOUBLE_EQ(basic::val(QString::fromLatin1(c.text)), c.value) << c.text;
  }
}

struct RoundCase {
  double value;
  int32_t rounded;
};

// A half goes to the even side, unlike std::lround: 2.5 gives 2 and 3.5 gives 4. -32768.5 is still
// in range for 16 bits because it rounds to the even -32768.
TEST(BasicRound, HalvesGoToTheEvenNeighbour) {
  const RoundCase cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {32767.4, 32767}, {-32768.5, -32768},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(basic::roundToInt16(c.value), c.rounded) << c.value;
    EXPECT_EQ(basic::roundToInt32(c.value), c.rounded) << c.value;
  }
}

TEST(BasicRound, OutsideTheFieldIsOverflow) {
  // The range is tested after rounding: 32767.5 goes to the even 32768, one too many, while
  // 32767.4 in the table above still fits.
  EXPECT_EQ(errorOf([] { basic::roundToInt16(32767.5); }), 6);
  EXPECT_EQ(errorOf([] { basic::roundToInt16(-32769); }), 6);
  EXPECT_EQ(errorOf([] { basic::valInt16(u"40000"); }), 6);
  EXPECT_EQ(basic::valInt32(u"40000"), 40000);
  // The same edge for 32 bits: the half rounds up to 2147483648, one above the largest value.
  EXPECT_EQ(errorOf([] { basic::valInt32(u"2147483647.5"); }), 6);
  EXPECT_EQ(basic::valInt32(u"-2147483648"), INT32_MIN);
  // NaN compares false with both limits, so a plain range test written as "below or above" would
  // let it through.
  EXPECT_EQ(errorOf([] { basic::roundToInt32(std::numeric_limits<double>::quiet_NaN()); }), 6);
}

TEST(BasicNarrow, OutsideTheRangeIsOverflow) {
  EXPECT_EQ(basic::toInt16(-32768), -32768);
  EXPECT_EQ(errorOf([] { basic::toInt16(32768); }), 6);
  EXPECT_EQ(errorOf([] { basic::toInt32(int64_t(1) << 31); }), 6);
  EXPECT_EQ(errorOf([] { basic::narrow<uint8_t>(-1); }), 6);
}

TEST(BasicError, CarriesNumberAndStandardDescription) {
  const std::pair<int32_t, const char*> cases[] = {
      {6, "Overflow"},
      {9, "Subscript out of range"},
      {13, "Type mismatch"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {68, "Device unavailable"},
      {71, "Disk not ready"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {94, "Invalid use of Null"},
  };
  for (const auto& [number, description] : cases) {
    BasicError e(number);
    EXPECT_EQ(e.number(), number);
    EXPECT_EQ(e.description(), QString::fromLatin1(description));
  }
  // These numbers must have texts of their own, different from the one given for number 1; the
  // exact wording is left open.
  for (int32_t db : {3011, 3024, 3051, 3265}) {
    EXPECT_NE(BasicError(db).description(), basic::errorDescription(1)) << db;
  }
  EXPECT_EQ(BasicError(7, QStringLiteral("Own text")).description(), QStringLiteral("Own text"));
}

TEST(BasicError, FileErrorsMapToBasicNumbers) {
  namespace fs = std::filesystem;
  // ENOENT alone does not tell a missing file from a missing folder, so the path decides: 53 when
  // the parent folder exists, 76 when it does not. The two names must therefore not exist in the
  // temporary folder.
  fs::path existingFolder = fs::temp_directory_path();
  fs::path inExisting = existingFolder / "no-such-file.txt";
  fs::path inMissing = existingFolder / "no-such-folder-4711" / "file.txt";
  auto ec = [](int e) { return std::error_code(e, std::generic_category()); };
  EXPECT_EQ(basic::fileErrorNumber(ec(ENOENT), inExisting), 53);
  EXPECT_EQ(basic::fileErrorNumber(ec(ENOENT), inMissing), 76);
  // With the third argument true the path itself is meant as a folder, so 76 comes back although
  // its parent exists.
  EXPECT_EQ(basic::fileErrorNumber(ec(ENOENT), inExisting, true), 76);
  EXPECT_EQ(basic::fileErrorNumber(ec(ENOTDIR), inMissing), 76);
  for (int e : {EACCES, EROFS, EPERM}) EXPECT_EQ(basic::fileErrorNumber(ec(e), inExisting), 75) << e;
  EXPECT_EQ(basic::fileErrorNumber(ec(ENAMETOOLONG), inExisting), 52);
  EXPECT_EQ(basic::fileErrorNumber(ec(ENXIO), inExisting), 68);
  EXPECT_EQ(basic::fileErrorNumber(ec(ENOMEDIUM), inExisting), 71);
  EXPECT_EQ(basic::fileErrorNumber(std::make_error_code(std::errc::no_such_file_or_directory), inExisting), 53);
}

TEST(BasicNumberWithSign, LeadingBlankUnlessNegative) {
  EXPECT_EQ(basic::numberWithSign(53), QStringLiteral(" 53"));
  EXPECT_EQ(basic::numberWithSign(0), QStringLiteral(" 0"));
  EXPECT_EQ(basic::numberWithSign(-5), QStringLiteral("-5"));
  EXPECT_EQ(basic::numberWithSign(70000), QStringLiteral(" 70000"));
}

TEST(BasicBool16, TrueIsMinusOne) {
  EXPECT_EQ(basic::True.value(), -1);
  EXPECT_EQ(basic::False.value(), 0);
  basic::Bool16 b = true;
  EXPECT_EQ(b.value(), -1);
  // A raw 1 is kept as 1 yet equals True, whose value is -1: comparison goes by truth, not by the
  // stored number.
  EXPECT_TRUE(bool(basic::Bool16::fromValue(1)));
  EXPECT_TRUE(basic::Bool16::fromValue(1) == basic::True);
  EXPECT_EQ(basic::Bool16::fromValue(1).value(), 1);
  EXPECT_FALSE(basic::Bool16());
  // Neither direction converts silently, so an int cannot slip in as a flag, nor a flag into
  // arithmetic.
  static_assert(!std::is_convertible_v<int, basic::Bool16>);
  static_assert(!std::is_convertible_v<basic::Bool16, int>);
}

TEST(BasicArray, IndexesWithinTheBoundsOnly) {
  BasicArray<int> a(1, 3);
  EXPECT_EQ(a.lbound(), 1);
  EXPECT_EQ(a.ubound(), 3);
  a(1) = 10;
  a(3) = 30;
  EXPECT_EQ(a(1), 10);
  EXPECT_EQ(a(2), 0);
  EXPECT_EQ(errorOf([&] { a(0); }), 9);
  EXPECT_EQ(errorOf([&] { a(4); }), 9);

  // An array never given bounds fails even when asked for its upper bound, whereas bounds 0 to -1
  // make a valid array of size 0.
  BasicArray<int> never;
  EXPECT_EQ(errorOf([&] { never(0); }), 9);
  EXPECT_EQ(errorOf([&] { never.ubound(); }), 9);

  BasicArray<int> empty(0, -1);
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(errorOf([&] { empty(0); }), 9);
}

TEST(BasicArray, SeveralDimensionsEachWithItsBounds) {
  // Each index is checked against its own dimension, so (0, 0, 0) fails on the second one, which
  // starts at 1. Dimensions are numbered from 1 in lbound and ubound.
  BasicArray<int, 3> a(Bounds{0, 15}, Bounds{1, 4}, Bounds{-2, 2});
  EXPECT_EQ(a.size(), 16u * 4u * 5u);
  EXPECT_EQ(a.lbound(3), -2);
  EXPECT_EQ(a.ubound(2), 4);
  a(15, 4, 2) = 7;
  a(0, 1, -2) = 1;
  EXPECT_EQ(a(15, 4, 2), 7);
  EXPECT_EQ(a(0, 1, -2), 1);
  EXPECT_EQ(a(15, 4, 1), 0);
  EXPECT_EQ(errorOf([&] { a(16, 1, 0); }), 9);
  EXPECT_EQ(errorOf([&] { a(0, 0, 0); }), 9);
  EXPECT_EQ(errorOf([&] { a(0, 1, 3); }), 9);
  EXPECT_EQ(errorOf([&] { a.lbound(4); }), 9);
}

TEST(BasicArray, RedimResetsRedimPreserveKeepsTheOverlap) {
  BasicArray<int, 2> a(Bounds{1, 2}, Bounds{1, 3});
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) a(i, j) = i * 10 + j;

  // Elements keep their indexes, not their positions. Rows 1 to 2 and columns 2 to 3 overlap, so
  // a(1, 2) stays 12, new cells such as a(3, 2) are 0, and a(1, 1) is now out of bounds.
  a.redimPreserve({Bounds{1, 3}, Bounds{2, 4}});
  EXPECT_EQ(a(1, 2), 12);
  EXPECT_EQ(a(2, 3), 23);
  EXPECT_EQ(a(1, 4), 0);
  EXPECT_EQ(a(3, 2), 0);
  EXPECT_EQ(errorOf([&] { a(1, 1); }), 9);

  a.redim({Bounds{1, 3}, Bounds{2, 4}});
  EXPECT_EQ(a(1, 2), 0);

  BasicArray<QString> names(1, 2);
  names(1) = QStringLiteral("A");
  names(2) = QStringLiteral("B");
  names.redimPreserve(1, 1);
  EXPECT_EQ(names(1), QStringLiteral("A"));
  EXPECT_EQ(errorOf([&] { names(2); }), 9);
  // Nothing carries over, so element 5 holds a default QString rather than the old "A".
  names.redimPreserve(5, 6);  // no overlap
  EXPECT_EQ(names(5), QString());
}

TEST(BasicTexts, BlanksAreSpacesOnly) {
  // Tabs count as text here, unlike in val, which skips a leading one.
  EXPECT_EQ(basic::trimBlanks(u"  a b  "), QStringLiteral("a b"));
  EXPECT_EQ(basic::trimBlanks(u"\ta\t"), QStringLiteral("\ta\t"));
  EXPECT_EQ(basic::trimTrailingBlanks(u"  a  "), QStringLiteral("  a"));
}

}  // namespace
