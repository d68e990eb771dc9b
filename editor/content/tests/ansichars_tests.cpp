#include "ansichars.h"

#include "codepage.h"
#include "test_support.h"

using content::stripToPrintable;
using content::stripWideChars;
using core::state;

namespace {

class AnsiCharsTest : public CoreTest {
 protected:
  void TearDown() override {
    codepage::setAnsiCodePage(savedCodePage_);
    CoreTest::TearDown();
  }
  const int savedCodePage_ = codepage::ansiCodePage();
};

// "A", e acute, a Chinese character, a Hebrew letter, a tab, "~", DEL and an
// emoji (a surrogate pair).
const QString kMixed = QString::fromUtf8("A\u00e9\u4e2d\u05d0\t~\x7f\U0001F600");

TEST_F(AnsiCharsTest, WithoutTheKeyboardsTextsStayAsTheyAre) {
  EXPECT_EQ(stripWideChars(kMixed), kMixed);
  EXPECT_EQ(stripToPrintable(kMixed), kMixed);
}

TEST_F(AnsiCharsTest, ChineseKeyboardDropsCharactersWithoutASingleByteCode) {
  state().ChineseKeyboard = true;
  ASSERT_TRUE(codepage::setAnsiCodePage(1252));
  EXPECT_EQ(stripWideChars(kMixed), QString::fromUtf8("A\u00e9\t~\x7f"));
  // Under a double-byte code page the Chinese character takes two bytes.
  ASSERT_TRUE(codepage::setAnsiCodePage(936));
  EXPECT_EQ(stripWideChars(QString::fromUtf8("AB\u4e2d\u6587C")), "ABC");
  // A surrogate pair goes whole, never half.
  EXPECT_EQ(stripWideChars(QString::fromUtf8("\U0001F600x")), "x");
}

TEST_F(AnsiCharsTest, HebrewKeyboardKeepsCodes32To127) {
  state().HebrewKeyboard = true;
  for (int cp : {1252, 1255}) {
    ASSERT_TRUE(codepage::setAnsiCodePage(cp));
    EXPECT_EQ(stripToPrintable(kMixed), QString::fromUtf8("A~\x7f")) << cp;
    EXPECT_EQ(stripToPrintable(QStringLiteral(" 12 B ")), " 12 B ") << cp;
  }
  EXPECT_EQ(stripWideChars(kMixed), kMixed);  // the Chinese keyboard's strip is not the Hebrew one's
}

}  // namespace
