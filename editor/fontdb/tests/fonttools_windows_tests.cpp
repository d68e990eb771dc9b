// The font tools' windows offscreen over a real font database: the preview
// and its commands, the printer, the import window and its options, and the
// comparison.
#include "fontdialog.h"
#include "fontprintqt.h"
#include "fonttools.h"
#include "fonttools_fixture.h"
#include "frmCharImp.h"
#include "frmCharOptions.h"
#include "frmFontCompare.h"
#include "frmFontPrev.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `fn` on the next modal dialog that opens (once it is up).
void onModal(const std::function<void(QWidget*)>& fn) {
  // The zero timer fires only when an event loop next runs, so this has to be called before the
  // code that opens the dialog; that code then blocks in the dialog's own loop, where the timer is
  // served.
  QTimer::singleShot(0, [fn] {
    // Waits at most 200 times 10 ms, about two seconds. qWait keeps handling events, so the dialog
    // can finish opening. If none opens, `fn` is given a null pointer.
    for (int i = 0; i < 200 && !QApplication::activeModalWidget(); ++i) QTest::qWait(10);
    fn(QApplication::activeModalWidget());
  });
}

// Plays the part of the editor window for the font tools: the hooks read and write scroll_ instead
// of a real scroll bar, so a test sees which character a tool chose without creating an editor.
class FontToolsWindowsTest : public FontToolsTest {
 protected:
  // A loaded single-byte font, the editor at code `code`.
  void editorAt(int32_t code) {
    // A 16-bit scroll value covers all codes from 0 to 65535 by starting at -32768: code 65 is
    // held as -32703 and 0xA440 (42048) as 9280. The expectations below apply the same shift.
    scroll_ = int16_t(code - 32768);
    fontdb::FontEditorWindows& w = fontdb::fontEditorWindows();
    // The hooks capture this fixture and are stored globally. FontToolsTest::TearDown puts an
    // empty FontEditorWindows back before the fixture is destroyed, so they don't outlive it.
    w.scrollValue = [this] { return scroll_; };
    w.setScrollValue = [this](int16_t v) {
      scroll_ = v;
      ++moves_;
    };
    w.fontReady = [] { return true; };
    w.CurrentCharPosition = scroll_;
  }
  void typeInto(QWidget* w, const QString& text) {
    // One key click for each character, so the receiving widget can accept or refuse every one by
    // itself, which setText would bypass.
    for (QChar c : text) QTest::keyClick(w, c.toLatin1());
  }
  int16_t scroll_ = 0;
  int moves_ = 0;
};

TEST_F(FontToolsWindowsTest, PreviewDoubleClickChoosesACharacterAndExitKeepsTheOldOne) {
  makeFont("Prev", 2, 6, 8, {{65, {0x7E, 0x09, 0x09, 0x7E}}});
  ASSERT_TRUE(fontdb::loadFont("Prev"));
  editorAt(70);
  // Exit: the editor stays on its character.
  onModal([](QWidget* w) { static_cast<frmFontPrev*>(w)->mnuExit->trigger(); });
  // Returns only when the preview has closed, which is why the action for the dialog was queued
  // first.
  fontdb::mnuPreview_Click();
  EXPECT_EQ(scroll_, int16_t(70 - 32768));
  // A double-click in the cell of 'A' (33 + 32: row 2 of 28 cells? the
  // layout says where) makes it current.
  onModal([](QWidget* w) {
    auto* p = static_cast<frmFontPrev*>(w);
    const fontdb::PreviewLayout& l = p->layout();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Preview Font: Prev"));
    // The position comes from the window's own layout because the cells per row depend on its
    // width; 3 pixels in from the corner is inside the cell and not in the gap of 5.
    QTest::mouseDClick(p->pctMain, Qt::LeftButton, {}, QPoint(l.cellLeft(65) + 3, l.cellTop(65) + 3));
  });
  fontdb::mnuPreview_Click();
  EXPECT_EQ(scroll_, int16_t(65 - 32768));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FontToolsWindowsTest, PreviewOfADoubleBytePageChoosesInThePageHeld) {
  makeFont("Big", 3, 16, 16);
  ASSERT_TRUE(fontdb::loadFont("Big"));
  // The high byte of a code names its page and the low byte the slot on it: 0xA440 is slot 0x40 of
  // page 0xA4.
  ASSERT_TRUE(fontdb::loadFontPage("Big", 0xA4));
  editorAt(0xA440);
  onModal([](QWidget* w) {
    auto* p = static_cast<frmFontPrev*>(w);
    const fontdb::PreviewLayout& l = p->layout();
    EXPECT_EQ(l.FirstCode, 64);
    // After the last slot nothing happens; the cell of slot 0x41 chooses.
    const int32_t after = 256 - 64;
    // Slots 64 to 255 fill the cell indexes 0 to 191, so index 192 is the first place without a
    // character. With 11 cells a row it would be row 17, column 5, both counted from 0 (17 * 11 +
    // 5 = 192).
    QTest::mouseDClick(p->pctMain, Qt::LeftButton, {},
                       QPoint(5 + after % l.CellsPerRow * (l.CellWidth + 5) + 2,
                              5 + after / l.CellsPerRow * (l.CellHeight + 5) + 2));
    // A choice closes the preview, so its still being open shows that the first double-click chose
    // nothing.
    EXPECT_TRUE(p->isVisible());
    QTest::mouseDClick(p->pctMain, Qt::LeftButton, {}, QPoint(l.cellLeft(0x41) + 2, l.cellTop(0x41) + 2));
  });
  fontdb::mnuPreview_Click();
  // Slot 0x41 alone would be code 65; joined with the page held, 0xA4, it gives 0xA441.
  EXPECT_EQ(scroll_, int16_t(0xA441 - 32768));
}

TEST_F(FontToolsWindowsTest, PreviewStepsFontsAndWritesPrintoutCOnCtrlP) {
  makeFont("Aaa", 2, 4, 7, {{33, {1}}});
  makeFont("Bbb", 2, 5, 9, {{40, {3}}});
  ASSERT_TRUE(fontdb::loadFont("Aaa"));
  editorAt(40);
  core::state().AppFolder = QString::fromStdString(settingsPath().string());
  std::vector<int16_t> steps;
  // Stands in for the editor's font stepping: it records the direction and loads the font, and the
  // preview then shows whatever font is loaded.
  fontdb::fontEditorWindows().stepFont = [&](int16_t step) {
    steps.push_back(step);
    return fontdb::loadFont(step > 0 ? "Bbb" : "Aaa");
  };
  frmFontPrev preview;
  // A dot takes 5 pixels in the preview, so 4 columns give 20 here, and the 9 rows of Bbb give a
  // height of 45 further down.
  EXPECT_EQ(preview.layout().CellWidth, 20);
  preview.mnuNextFont->trigger();
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview Font: Bbb"));
  EXPECT_EQ(preview.layout().CellHeight, 45);
  QTest::keyClick(preview.pctMain, Qt::Key_P, Qt::ControlModifier);
  // Only slot 40 has a dot, so there is one line: 1 column, then its word 3 as two bytes, low byte
  // first, because 9 rows don't fit in one.
  EXPECT_EQ(readFile(settingsPath() / "printout.c"), "static const Byte fntXX_cx040[] = {  1,3,0 }\r\n");
  preview.mnuPreviousFont->trigger();
  EXPECT_EQ(steps, (std::vector<int16_t>{1, -1}));
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview Font: Aaa"));
  // The menu bar's entries in order.
  const QList<QAction*> menu = preview.menuBar->actions();
  ASSERT_EQ(menu.size(), 3);
  EXPECT_EQ(menu[0]->text(), QStringLiteral("E&xit"));
  EXPECT_EQ(menu[1]->text(), QStringLiteral("<<="));
  EXPECT_EQ(menu[2]->text(), QStringLiteral("=>>"));
}

TEST_F(FontToolsWindowsTest, ATallPreviewScrollsItsPicture) {
  makeFont("Huge", 2, 32, 32);
  ASSERT_TRUE(fontdb::loadFont("Huge"));
  frmFontPrev preview;
  preview.resize(1024, 768);
  // The layout depends on the window's size, so it is worked out again after the resize.
  preview.loadPrevData();
  const fontdb::PreviewLayout& l = preview.layout();
  EXPECT_EQ(l.CellWidth, 160);
  EXPECT_GT(l.PictureHeight, preview.height());
  // The test doesn't show the window, so isVisible() would be false for the bar in either case;
  // isHidden() tells whether the bar itself was hidden.
  ASSERT_FALSE(preview.VScroll1->isHidden());
  EXPECT_EQ(preview.VScroll1->singleStep(), l.CellHeight + 5);
  // The range is just the part of the picture that doesn't fit under the menu bar, so at the
  // maximum the picture's lower edge meets the window's.
  EXPECT_EQ(preview.VScroll1->maximum(), l.PictureHeight - (preview.height() - preview.menuBar->sizeHint().height()));
  preview.VScroll1->setValue(330);
  // The picture is moved up by the scroll value; 330 is two rows of 160 + 5 pixels.
  EXPECT_EQ(preview.pctMain->y(), -330);
  // A small font fits: no scroll bar.
  makeFont("Tiny", 2, 3, 5);
  ASSERT_TRUE(fontdb::loadFont("Tiny"));
  preview.loadPrevData();
  EXPECT_TRUE(preview.VScroll1->isHidden());
}

// The printed font as a PDF: its pages and its text.
struct Pdf {
  int pages = 0;
  QString text;
};
// Reads the file back with the command-line programs pdfinfo and pdftotext, which must be on the
// search path. If one can't be run its output is empty, which gives 0 pages or no text and makes
// the expectations fail.
Pdf readPdf(const QString& file) {
  auto run = [](const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  Pdf pdf;
  // The multiline option lets ^ match at the start of each line, since the page count is not on
  // the first line of pdfinfo's output.
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                       QRegularExpression::MultilineOption)
                                        .match(run(QStringLiteral("pdfinfo"), {file}));
  pdf.pages = m.hasMatch() ? m.captured(1).toInt() : 0;
  // With -layout the text keeps its place on the page, so the dots of one row stay together as a
  // string; the final "-" sends the text to standard output.
  pdf.text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  return pdf;
}

TEST_F(FontToolsWindowsTest, PrintIsOneJobWithAPageBreakBetweenPagesAndNoBlankLastPage) {
  // Bit 0 is the top row: column 1 is full, column 2 has only row 1 and column 3 only row 32. Row
  // 1 of 'A' therefore prints as "@@......", which is looked for in the PDF.
  makeFont("Tall", 2, 8, 32, {{65, {0xFFFFFFFFu, 0x1, 0x80000000u}}});
  ASSERT_TRUE(fontdb::loadFont("Tall"));
  editorAt(65);
  // This is the one printer the font tools share, so what is set here stays set after the test;
  // the page size is put back at the end.
  QPrinter& printer = fontdb::fontPrinter();
  const QString file = QString::fromStdString((tempPath() / "font.pdf").string());
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  fontdb::mnuPrint_Click(printer);
  ASSERT_TRUE(boxes_.empty()) << boxes_[0].text.toStdString();
  const Pdf pdf = readPdf(file);
  // 224 characters, 9 across an A4 line and two lines of 32-row blocks a
  // page: more than one page, each with its title.
  EXPECT_GT(pdf.pages, 1);
  // One title for each page also shows that no blank page was added, since that would raise the
  // page count without a title.
  EXPECT_EQ(pdf.text.count(QStringLiteral("Font: Tall")), pdf.pages);
  EXPECT_TRUE(pdf.text.contains(QStringLiteral("' ':032"))) << "the printout starts with the space";
  EXPECT_TRUE(pdf.text.contains(QStringLiteral("'A':065")));
  EXPECT_TRUE(pdf.text.contains(QStringLiteral("'\u00FF':255")));
  EXPECT_TRUE(pdf.text.contains(QStringLiteral("@@......")));
  QFile::copy(file, QStringLiteral(TIBRO_TEST_ARTEFACT_DIR "/fontprint.pdf"));

  // A page too small for one block says so and prints nothing.
  QFile::remove(file);
  printer.setPageSize(QPageSize(QSizeF(30, 30), QPageSize::Millimeter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  fontdb::mnuPrint_Click(printer);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("The page is too small")));
  EXPECT_FALSE(QFile::exists(file));
  // Without a font set up nothing happens at all.
  fontdb::fontEditorWindows().fontReady = [] { return false; };
  fontdb::mnuPrint_Click(printer);
  // The count stays at 1 although the page is still too small: the check for a font comes before
  // the layout and its message.
  EXPECT_EQ(boxes_.size(), 1u);
  printer.setPageSize(QPageSize(QPageSize::A4));
}

TEST_F(FontToolsWindowsTest, PrintSetupOffersNoSelectionAndNoPageNumbers) {
  // Set inside the dialog's callback, so that the test can't pass when the callback's checks were
  // not reached.
  bool seen = false;
  onModal([&](QWidget* w) {
    auto* d = qobject_cast<QPrintDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->printer(), &fontdb::fontPrinter());
    EXPECT_FALSE(d->testOption(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(d->testOption(QAbstractPrintDialog::PrintPageRange));
    seen = true;
    // Closes the dialog so that mnuPrintSetup_Click can return.
    d->reject();
  });
  fontdb::mnuPrintSetup_Click();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FontToolsWindowsTest, ImportWindowStartsInRangeAndTakesCodesFromTheBoxAndKeys) {
  makeFont("Sb", 2, 12, 16);
  ASSERT_TRUE(fontdb::loadFont("Sb"));
  editorAt(32);  // the space: the window starts at 33
  frmCharImp w;
  ASSERT_TRUE(w.loaded());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Importing Characters To : Sb"));
  EXPECT_EQ(w.code(), 33);
  EXPECT_EQ(w.txtCharCode->text(), QStringLiteral("0033"));
  EXPECT_EQ(w.cmdSave->text(), QStringLiteral("&Save..."));
  struct Typed {
    const char* text;
    const char* shown;
    int32_t code;
  };
  // A single-byte font imports codes 33 to 255: 7 is raised to 33, 300 is lowered to 255 and 65
  // stays. The box is then rewritten with four digits.
  for (const Typed t : {Typed{"7", "0033", 33}, Typed{"300", "0255", 255}, Typed{"65", "0065", 65}}) {
    w.txtCharCode->clear();
    typeInto(w.txtCharCode, QString::fromLatin1(t.text));
    // The typed text becomes the code only on Return; until then the box may hold a number out of
    // range.
    QTest::keyClick(w.txtCharCode, Qt::Key_Return);
    EXPECT_EQ(w.txtCharCode->text(), QString::fromLatin1(t.shown)) << t.text;
    EXPECT_EQ(w.code(), t.code) << t.text;
  }
  // Letters never reach the decimal box; a key on the scroll bar selects.
  w.txtCharCode->clear();
  typeInto(w.txtCharCode, QStringLiteral("A1"));
  EXPECT_EQ(w.txtCharCode->text(), QStringLiteral("1"));
  QTest::keyClick(w.scrCharCode, 'z');
  EXPECT_EQ(w.code(), int32_t('z'));
  // Offsets and contrast act on the sample.
  const std::vector<uint32_t> before = w.SampleColumns();
  w.cmdPosDown->click();
  ASSERT_EQ(w.SampleColumns().size(), before.size());
  // Bit 0 is the top row, so moving the sample down one row shifts each column's word left by one:
  // 0x3 becomes 0x6.
  EXPECT_EQ(w.SampleColumns()[0], before[0] << 1);
  w.chkSmoothing->click();
  EXPECT_FALSE(w.fraContrast->isHidden());
  EXPECT_EQ(w.ContrastLevel(), 216);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FontToolsWindowsTest, ImportWindowOfADoubleByteFontTakesHexAndTypedKeysAsCodes) {
  makeFont("Db", 3, 16, 16);
  ASSERT_TRUE(fontdb::loadFont("Db"));
  editorAt(0xA440);
  frmCharImp w;
  ASSERT_TRUE(w.loaded());
  EXPECT_EQ(w.code(), 0xA440);
  EXPECT_EQ(w.txtCharCode->text(), QStringLiteral("A440"));
  w.txtCharCode->clear();
  typeInto(w.txtCharCode, QStringLiteral("1F"));
  QTest::keyClick(w.txtCharCode, Qt::Key_Return);
  // The box of a double-byte font is read as hex: 1F is 31, below the lowest code 33, so it
  // becomes 0x21.
  EXPECT_EQ(w.txtCharCode->text(), QStringLiteral("0021"));
  EXPECT_EQ(w.code(), 0x21);
  // An invalid Big5 code moves to a valid one; a typed key is its own code.
  w.scrCharCode->setValue(0xA47F - 32768);
  // A Big5 second byte lies in 40 to 7E or A1 to FE. 7F falls in the gap, so the code moves up to
  // the next valid one, A4A1.
  EXPECT_EQ(w.code(), 0xA4A1);
  // The key goes to a check box on purpose: the window takes typed characters as codes whichever
  // of its controls has them.
  QTest::keyClick(w.chkBold, 'A');
  EXPECT_EQ(w.code(), 65);
  EXPECT_EQ(w.txtCharCode->text(), QStringLiteral("0041"));
}

TEST_F(FontToolsWindowsTest, ChangeFontAppliesTheChoiceAndCancelKeepsTheCharset) {
  makeFont("Sb", 2, 12, 16);
  ASSERT_TRUE(fontdb::loadFont("Sb"));
  editorAt(65);
  frmCharImp w;
  // Answers in place of the font dialog, which would otherwise wait for a user; a font means OK,
  // and nullopt, used further down, means Cancel.
  fontdb::setFontDialogAnswerer([](const QFont&) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(14);
    f.setBold(true);
    return std::optional<QFont>(f);
  });
  w.cmdChangeFont->click();
  EXPECT_EQ(w.sampler().font().Name, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(w.sampler().font().Size, 14);
  EXPECT_TRUE(w.chkBold->isChecked());
  EXPECT_TRUE(w.sampler().font().Bold);
  EXPECT_EQ(w.lblSize->text(), QStringLiteral("14"));
  EXPECT_EQ(w.pctFont->toolTip(), QStringLiteral("Font: DejaVu Sans - Char Set: 0"));
  fontdb::setFontDialogAnswerer([](const QFont&) { return std::nullopt; });
  w.cmdChangeFont->click();
  EXPECT_EQ(w.sampler().font().Name, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(w.sampler().font().Charset, 0);
  EXPECT_TRUE(w.chkBold->isChecked());
  // The answerer is global, so it is cleared for the tests that follow.
  fontdb::setFontDialogAnswerer({});
}

TEST_F(FontToolsWindowsTest, ImportRunLeavesOnlyCancelEnabledAndCancelStopsIt) {
  makeFont("Run", 2, 12, 16);
  ASSERT_TRUE(fontdb::loadFont("Run"));
  editorAt(80);
  frmCharImp w;
  bool checked = false;
  // The options: Selection 33 to 255, confirmed.
  onModal([&](QWidget* d) {
    auto* o = qobject_cast<frmCharOptions*>(d);
    ASSERT_NE(o, nullptr);
    // The options dialog is still on the call stack when click() returns. The zero timer queued
    // next is meant to be served by the event handling of the import run, so its checks see the
    // window in the middle of the run.
    o->cmdOK->click();
    // During the run: only Cancel can be used; it stops the run.
    QTimer::singleShot(0, [&] {
      EXPECT_FALSE(w.cmdCancel->isHidden());
      EXPECT_TRUE(w.cmdCancel->isEnabled());
      EXPECT_FALSE(w.cmdSave->isEnabled());
      EXPECT_FALSE(w.cmdExit->isEnabled());
      EXPECT_FALSE(w.scrCharCode->isEnabled());
      checked = true;
      w.close();  // the close box during a run is Cancel
      EXPECT_TRUE(w.cmdCancel->isEnabled());
    });
  });
  w.show();
  // Blocks until the options dialog is confirmed and the run has ended, so everything after this
  // line sees the finished state.
  w.cmdSave->click();
  EXPECT_TRUE(checked);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.cmdCancel->isHidden());
  EXPECT_TRUE(w.cmdSave->isEnabled());
  const auto rows = storedRows("Run", 12);
  // A full run over 33 to 255 would store 224 rows; fewer show that it was stopped. With 3 rows
  // stored, for 33, 34 and 35, the window must stand at 33 + 3 - 1 = 35.
  EXPECT_LT(rows.size(), 224u);
  EXPECT_GE(rows.size(), 1u);
  // The window stays at the code where the run stopped.
  EXPECT_EQ(w.code(), 33 + int32_t(rows.size()) - 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral("Importing characters 33 to 255"));
}

TEST_F(FontToolsWindowsTest, OptionsChoicesSetTheRangeAndCancelClearsIt) {
  {
    frmCharOptions o(false);
    EXPECT_TRUE(o.chkBlank->isChecked());
    EXPECT_TRUE(o.optWhole->isChecked());
    EXPECT_FALSE(o.txtFrom->isEnabled());
    // The range lives in the shared importOptions(), not in the dialog, and is updated with each
    // choice, before OK is clicked.
    EXPECT_EQ(fontdb::importOptions().ImportFrom, 33);
    EXPECT_EQ(fontdb::importOptions().ImportTo, 255);
    o.optLower->click();
    EXPECT_EQ(o.txtFrom->text(), QStringLiteral("97"));
    EXPECT_EQ(fontdb::importOptions().ImportTo, 122);
    // Selection only unlocks the boxes; the range of the choice before it, 97 to 122, stays as the
    // starting point. That is where the 122 below comes from.
    o.optSelection->click();
    EXPECT_TRUE(o.txtFrom->isEnabled());
    o.txtFrom->setText(QStringLiteral("300"));
    QTest::keyClick(o.txtFrom, Qt::Key_Return);
    // Above the maximum: 255; then above To (122): To's text.
    EXPECT_EQ(o.txtFrom->text(), QStringLiteral("122"));
    o.txtTo->setText(QStringLiteral("5"));
    QTest::keyClick(o.txtTo, Qt::Key_Return);
    // From is 122 by now, so a To of 5 would turn the range round; it is set to From's text
    // instead.
    EXPECT_EQ(o.txtTo->text(), QStringLiteral("122"));
    o.chkBlank->click();
    EXPECT_FALSE(fontdb::importOptions().ImportBlankOnly);
    o.cmdCancel->click();
    // A range of 0 to 0 marks that nothing is to be imported, as no valid code is 0.
    EXPECT_EQ(fontdb::importOptions().ImportFrom, 0);
    EXPECT_EQ(fontdb::importOptions().ImportTo, 0);
  }
  {
    frmCharOptions o(true);
    EXPECT_FALSE(o.optUpper->isEnabled());
    EXPECT_FALSE(o.optLower->isEnabled());
    EXPECT_EQ(o.txtTo->text(), QStringLiteral("FFFF"));
    EXPECT_EQ(fontdb::importOptions().ImportTo, 0xFFFF);
    // The confirmation's Cancel keeps the dialog open.
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return ui::Result::Cancel;
    });
    // The window must be shown here, or isVisible() below would be false whether or not the dialog
    // stayed open.
    o.show();
    o.cmdOK->click();
    EXPECT_TRUE(o.isVisible());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Importing characters 0021 to FFFF"));
    o.cmdCancel->click();
  }
}

// Edits are made by clicks on the pictures and stay in the window until they are saved. A dot is 5
// pixels wide after a border of 1, and columns and rows count from 1: dot(2, 3) is the pixel (8,
// 13).
class CompareWindowTest : public FontToolsWindowsTest {
 protected:
  // The inside pixel of a dot of picture i.
  static QPoint dot(int column, int row) { return QPoint(1 + 5 * (column - 1) + 2, 1 + 5 * (row - 1) + 2); }
};

TEST_F(CompareWindowTest, ASavedDotAddsTheMissingRowAndColumnsFollowTheNames) {
  makeFont("Ar1", 2, 5, 7, {{33, {1}}});
  makeFont("Ar2", 2, 6, 8);
  makeFont("Bk", 2, 4, 7);
  frmFontCompare w;
  // The pictures are indexed in the order of this list, Ar1, Ar2, Bk, so the test stops here if
  // the count is wrong.
  ASSERT_EQ(w.lstFonts->count(), 3);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Compare Fonts"));
  EXPECT_EQ(w.lblCharVal->text(), QStringLiteral("33"));
  EXPECT_FALSE(w.optDouble->isEnabled());
  w.lstFonts->selectAll();
  // Ar1 and Ar2 in one column, Bk in the next.
  EXPECT_EQ(w.pctChar[0]->x(), w.pctChar[1]->x());
  EXPECT_GT(w.pctChar[1]->y(), w.pctChar[0]->y());
  EXPECT_GT(w.pctChar[2]->x(), w.pctChar[0]->x());
  EXPECT_EQ(w.pctChar[2]->y(), w.pctChar[0]->y());
  // A dot in column 2, row 3 of Ar2, which has no row for 33; then a
  // right click clears Ar1's only dot.
  QTest::mouseClick(w.pctChar[1], Qt::LeftButton, {}, dot(2, 3));
  QTest::mouseClick(w.pctChar[0], Qt::RightButton, {}, dot(1, 1));
  EXPECT_TRUE(w.AnyChanged());
  // The click right of the last whole dot is ignored.
  QTest::mouseClick(w.pctChar[2], Qt::LeftButton, {}, QPoint(5 * 4 + 1, 3));
  // Bk has 4 columns, which cover the pixels 1 to 20; the click at x = 21 would fall in a fifth.
  EXPECT_FALSE(w.CompareFonts()[2].Changed);
  w.cmdSave->click();
  EXPECT_FALSE(w.AnyChanged());
  // The first number is Summary, the last column with a dot, here 2. Row 3 is bit 2, so Col2 holds
  // 4.
  EXPECT_EQ(storedRows("Ar2", 6).at(33), (std::vector<int64_t>{2, 0, 4, 0, 0, 0, 0}));
  // A character whose last dot is cleared keeps its row, with Summary 0.
  EXPECT_EQ(storedRows("Ar1", 5).at(33), (std::vector<int64_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CompareWindowTest, PendingEditsAreAskedAboutAndYesStoresThemUnderTheOldCode) {
  makeFont("Fa", 2, 5, 7);
  frmFontCompare w;
  // The answers are used up in order, one for each question: Yes for the move to 65, No for the
  // move to 38.
  std::vector<ui::Result> answers{ui::Result::Yes, ui::Result::No};
  ui::setMessageBoxAnswerer([&](const ui::MessageBoxRequest& r) {
    boxes_.push_back(r);
    const ui::Result a = answers.front();
    answers.erase(answers.begin());
    return a;
  });
  QTest::mouseClick(w.pctChar[0], Qt::LeftButton, {}, dot(3, 1));
  QTest::keyClick(w.scrChar, 'A');  // the key moves to 65
  EXPECT_EQ(w.CurrentCode(), 65);
  EXPECT_EQ(w.lblCharVal->text(), QStringLiteral("65"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, QStringLiteral("Warning"));
  EXPECT_EQ(boxes_[0].buttons, ui::Buttons::YesNo);
  // The question comes before the move takes effect, so Yes stores the dot under 33. Its column 3
  // gives Summary 3, and code 65 gets no row.
  EXPECT_EQ(storedRows("Fa", 5).at(33)[0], 3);
  EXPECT_EQ(storedRows("Fa", 5).count(65), 0u);
  // No discards; the ampersand shows as itself.
  QTest::mouseClick(w.pctChar[0], Qt::LeftButton, {}, dot(1, 1));
  // Moving the scroll bar asks the same question as a key does, because an edit of 65 is still
  // pending.
  w.scrChar->setValue(38);
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(storedRows("Fa", 5).count(65), 0u);
  EXPECT_EQ(w.lblChar->text(), QStringLiteral("&&"));
  // '!' is no key of the window.
  QTest::keyClick(w.scrChar, '!');
  EXPECT_EQ(w.CurrentCode(), 38);
}

}  // namespace
