// The raw editor driven through its real widgets, offscreen, on a project
// settings file of the test's own.
#include "frmCPEdit.h"

#include "console_fixture.h"
#include "rawedit.h"
#include "settings.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace consoleparams;

namespace {

// The base SetUp runs first, then the settings file is opened and the text set, so every test here
// begins with the same two profiles. The text must be in place before a frmCPEdit is constructed,
// because the window shows it at once.
class RawEditorTest : public ConsoleWindowTest {
 protected:
  void SetUp() override {
    ConsoleWindowTest::SetUp();
    core::OpenCorSettings(QStringLiteral("demo.mdb"));
    core::state().ConsoleParams = QStringLiteral("AL=1,TU=0:AL=2");
  }
  // Reads the file anew on each call, so two results can be compared to see whether a step wrote
  // to it.
  std::string corFile() { return readFile(dataPath() / "demo.cor"); }
};

TEST(ReplaceText, ReplacesEveryOccurrenceFromTheLeft) {
  // The scan takes the first two letters and leaves the third, giving "ba"; matching from the
  // right would give "ab".
  EXPECT_EQ(replaceText(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
  EXPECT_EQ(replaceText(QStringLiteral("a\r\nb\r\n"), QStringLiteral("\r\n"), QString()), QStringLiteral("ab"));
  // Matching is case-sensitive: the lower-case a stays.
  EXPECT_EQ(replaceText(QStringLiteral("aA"), QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("ax"));
}

TEST_F(RawEditorTest, ShowsTheTextUnderItsCaptions) {
  frmCPEdit window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Edit Parameters"));
  EXPECT_EQ(window.cmdOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(window.txtEdit->toPlainText(), QStringLiteral("AL=1,TU=0:AL=2"));
}

TEST_F(RawEditorTest, LineBreaksAreRemovedAndTheProjectMarkedModified) {
  frmCPEdit window;
  QTextCursor c = window.txtEdit->textCursor();
  // Position 5 lies just behind the comma of "AL=1,", so Return splits the text between two items.
  c.setPosition(5);
  window.txtEdit->setTextCursor(c);
  QTest::keyClick(window.txtEdit, Qt::Key_Return);
  window.txtEdit->moveCursor(QTextCursor::End);
  window.txtEdit->insertPlainText(QStringLiteral("\n,X=1\r"));
  // Without a real line break in the box, the check after OK would pass without testing any
  // removal.
  ASSERT_TRUE(window.txtEdit->toPlainText().contains(u'\n'));
  window.cmdOK->click();
  EXPECT_EQ(core::state().ConsoleParams, QStringLiteral("AL=1,TU=0:AL=2,X=1"));
  EXPECT_TRUE(consoleState().ConsoleParamsChanged);
  EXPECT_TRUE(bool(core::state().Modified));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("System"), QStringLiteral("Modified")), QStringLiteral("True"));
}

// The text ends as it began, yet OK reports a change: what counts is that an edit took place, not
// a comparison of the old and new text.
TEST_F(RawEditorTest, ACharacterTypedAndDeletedCountsAsAnEdit) {
  frmCPEdit window;
  window.txtEdit->moveCursor(QTextCursor::End);
  QTest::keyClick(window.txtEdit, 'x');
  QTest::keyClick(window.txtEdit, Qt::Key_Backspace);
  window.cmdOK->click();
  EXPECT_EQ(core::state().ConsoleParams, QStringLiteral("AL=1,TU=0:AL=2"));
  EXPECT_TRUE(consoleState().ConsoleParamsChanged);
  EXPECT_TRUE(bool(core::state().Modified));
}

TEST_F(RawEditorTest, CancelAndOkWithoutAnEditChangeNothing) {
  const std::string before = corFile();
  // SetUp runs once for both passes, so the Cancel pass must leave text, flags and file as they
  // were for the OK pass to start clean.
  for (bool ok : {false, true}) {
    frmCPEdit window;
    window.show();
    if (!ok) QTest::keyClicks(window.txtEdit, QStringLiteral("XY"));
    (ok ? window.cmdOK : window.cmdCancel)->click();
    EXPECT_EQ(core::state().ConsoleParams, QStringLiteral("AL=1,TU=0:AL=2"));
    EXPECT_FALSE(consoleState().ConsoleParamsChanged);
    EXPECT_FALSE(bool(core::state().Modified));
    EXPECT_EQ(corFile(), before);
  }
}

}  // namespace
