// The language dialog: what OK and Cancel leave in LanguageCode, tibro.ini
// and the language library, and the window's options and flags driven as a
// user drives them (offscreen).
#include "frmLanguage.h"
#include "languagedialog.h"

#include "corvanelang.h"
#include "language.h"
#include "test_support.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using core::state;
using languagedialog::LanguageDialogModel;

namespace {

// A language file of the test's own, in which each language says "cancel"
// in its own word, so the texts show which language the library is in.
class LanguageDialogTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    writeFile(tempPath() / "language.ini",
              "[44]\n"
              "cancel=Cancel\n"
              "only49=English only\n"
              "[33]\n"
              "cancel=Annuler\n"
              "[34]\n"
              "cancel=Cancelar\n"
              "[49]\n"
              "cancel=Abbrechen\n"
              "only49=Nur Deutsch\n"
              "[343]\n"
              "cancel=Cancel\xC2\xB7la\n"
              "[40]\n"
              "cancel=Anulare\n");
    // No flags/ here: the pictures stay empty.
    state().AppFolder = QString::fromStdString(tempPath().string());
    state().LanguageCode = 44;
    LANGUAGE::startLanguageLibrary();
  }
  void TearDown() override {
    // Back to the shipped texts for the other tests.
    state().AppFolder = binFolder();
    state().LanguageCode = 44;
    state().LangFallback = 0;
    LANGUAGE::startLanguageLibrary();
    CoreTest::TearDown();
  }

  // The dialog opened over LanguageCode `code`, the library in that language
  // as the start-up leaves it.
  void openingWith(int16_t code) {
    state().LanguageCode = code;
    LANGUAGE::initLanguage(code);
  }

  std::string tibroIni() { return readFile(settingsPath() / "tibro.ini"); }
  static QString libraryCancel() { return LANGUAGE::langStrOLE("cancel"); }
};

// --- The model ---------------------------------------------------------------

TEST_F(LanguageDialogTest, LoadSelectsTheOptionOfTheCurrentCode) {
  struct Case {
    int16_t code;
    std::optional<int16_t> selected;
    const char16_t* cancel;
  };
  const Case cases[] = {
      {44, 44, u"Cancel"},
      {33, 33, u"Annuler"},
      {343, 343, u"Cancel·la"},
      // A code of tibro.ini that the dialog does not offer: nothing selected,
      // no failure, and OK or Cancel have that code to go back to.
      {7, std::nullopt, u"Cancel"},
  };
  for (const Case& c : cases) {
    openingWith(c.code);
    LanguageDialogModel model;
    EXPECT_TRUE(model.Form_Load()) << c.code;
    EXPECT_EQ(model.selected(), c.selected) << c.code;
    EXPECT_EQ(model.codeAtOpening(), c.code);
    EXPECT_EQ(state().LanguageCode, c.code);
    EXPECT_EQ(model.cancelCaption(), QString::fromUtf16(c.cancel)) << c.code;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LanguageDialogTest, OkWithoutAChangeWritesNothingAndStaysCancelled) {
  const std::string ini = "[language]\r\nlang=49\r\n[setup]\r\nmaxsigns=4\r\n";
  writeTibroIni(ini);
  // Straight OK, and a round trip through another language back to the first.
  for (bool roundTrip : {false, true}) {
    openingWith(49);
    state().DialogCancelled = basic::False;
    LanguageDialogModel model;
    ASSERT_TRUE(model.Form_Load());
    if (roundTrip) {
      model.optLangName_Click(33);
      model.optLangName_Click(49);
    }
    EXPECT_TRUE(model.cmdDone_Click());
    EXPECT_EQ(state().DialogCancelled.value(), -1) << roundTrip;
    EXPECT_EQ(state().LanguageCode, 49);
    EXPECT_EQ(tibroIni(), ini) << roundTrip;
  }
}

TEST_F(LanguageDialogTest, OkStoresTheNewLanguageInTibroIni) {
  writeTibroIni("[language]\r\nlang=44\r\n[setup]\r\nmaxsigns=4\r\n");
  openingWith(44);
  state().DialogCancelled = basic::True;
  LanguageDialogModel model;
  ASSERT_TRUE(model.Form_Load());
  model.optLangName_Click(33);
  EXPECT_TRUE(model.cmdDone_Click());

  EXPECT_FALSE(state().DialogCancelled);
  EXPECT_EQ(state().LanguageCode, 33);
  EXPECT_EQ(libraryCancel(), QStringLiteral("Annuler"));
  EXPECT_EQ(tibroIni(), "[language]\r\nlang=33\r\n[setup]\r\nmaxsigns=4\r\n");
  EXPECT_EQ(LANGUAGE::getLanguage(), 33);
  EXPECT_TRUE(boxes_.empty());
}

// Without tibro.ini the choice cannot be kept: the editor goes on in English,
// the code and the texts alike, and the main window still sets its captions.
TEST_F(LanguageDialogTest, OkWithoutTibroIniFallsBackToEnglishInCodeAndLibrary) {
  openingWith(49);
  LanguageDialogModel model;
  ASSERT_TRUE(model.Form_Load());
  model.optLangName_Click(33);
  ASSERT_EQ(libraryCancel(), QStringLiteral("Annuler"));
  EXPECT_TRUE(model.cmdDone_Click());

  EXPECT_EQ(state().LanguageCode, 44);
  EXPECT_EQ(libraryCancel(), QStringLiteral("Cancel"));
  EXPECT_FALSE(state().DialogCancelled);
  EXPECT_FALSE(exists(settingsPath() / "tibro.ini"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LanguageDialogTest, CancelRestoresTheCodeAndTheLibraryAndWritesNothing) {
  struct Case {
    int16_t opening;
    const char16_t* cancel;  // the library's text afterwards
  };
  // 7 has no option and no texts: the library gives English, as it did before.
  const Case cases[] = {{49, u"Abbrechen"}, {7, u"Cancel"}};
  const std::string ini = "[language]\r\nlang=49\r\n";
  writeTibroIni(ini);
  for (const Case& c : cases) {
    openingWith(c.opening);
    state().DialogCancelled = basic::False;
    LanguageDialogModel model;
    ASSERT_TRUE(model.Form_Load());
    model.optLangName_Click(33);
    model.cmdCancel_Click();

    EXPECT_EQ(state().LanguageCode, c.opening);
    EXPECT_EQ(libraryCancel(), QString::fromUtf16(c.cancel)) << c.opening;
    EXPECT_TRUE(state().DialogCancelled);
    EXPECT_EQ(tibroIni(), ini);
  }
}

TEST_F(LanguageDialogTest, AnOptionSwitchesTheLibraryWithTheFallback) {
  LanguageDialogModel model;
  ASSERT_TRUE(model.Form_Load());
  state().LangFallback = 49;
  model.optLangName_Click(33);
  EXPECT_EQ(model.cancelCaption(), QStringLiteral("Annuler"));
  EXPECT_EQ(LANGUAGE::langStrOLE("only49"), QStringLiteral("Nur Deutsch"));

  state().LangFallback = 0;
  model.optLangName_Click(34);
  EXPECT_EQ(model.cancelCaption(), QStringLiteral("Cancelar"));
  EXPECT_EQ(LANGUAGE::langStrOLE("only49"), QStringLiteral("English only"));
}

TEST_F(LanguageDialogTest, FlagsOfLanguagesThatCannotBeChosenDoNothing) {
  LanguageDialogModel model;
  ASSERT_TRUE(model.Form_Load());
  for (int16_t code : {int16_t(966), int16_t(86), int16_t(7)}) {
    model.Picflag_Click(code);
    EXPECT_EQ(model.selected(), int16_t(44)) << code;
    EXPECT_EQ(state().LanguageCode, 44) << code;
  }
}

// --- The window ----------------------------------------------------------------

class LanguageWindowTest : public LanguageDialogTest {
 protected:
  std::unique_ptr<frmLanguage> open() {
    auto dialog = std::make_unique<frmLanguage>();
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }
  static std::optional<int16_t> checked(const frmLanguage& dialog) {
    for (const auto& [code, option] : dialog.optLangName) {
      if (option->isChecked()) return code;
    }
    return std::nullopt;
  }
};

// What one click leaves behind, to compare a flag's click with its option's.
struct AfterClick {
  std::optional<int16_t> checked;
  int16_t languageCode;
  QString cancelButton;
  QString library;
  bool operator==(const AfterClick&) const = default;
};

TEST_F(LanguageWindowTest, AFlagSelectsItsLanguageExactlyAsItsOptionDoes) {
  for (int16_t code : {int16_t(33), int16_t(49), int16_t(343), int16_t(40)}) {
    AfterClick after[2];
    for (int i = 0; i < 2; ++i) {
      openingWith(44);
      auto dialog = open();
      QWidget* target = i == 0 ? static_cast<QWidget*>(dialog->Picflag.at(code)) : dialog->optLangName.at(code);
      QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
      after[i] = {checked(*dialog), state().LanguageCode, dialog->cmdCancel->text(), libraryCancel()};
    }
    EXPECT_EQ(after[0].checked, code);
    EXPECT_EQ(after[0].languageCode, code);
    EXPECT_EQ(after[0].cancelButton, after[0].library);
    EXPECT_NE(after[0].library, QStringLiteral("Cancel")) << code;
    EXPECT_TRUE(after[0] == after[1]) << "flag and option differ for " << code;
  }
}

TEST_F(LanguageWindowTest, ArabicAndChineseCannotBeChosen) {
  auto dialog = open();
  for (int16_t code : {int16_t(966), int16_t(86)}) {
    EXPECT_FALSE(dialog->optLangName.at(code)->isEnabled());
    EXPECT_FALSE(dialog->Picflag.at(code)->isEnabled());
    for (QWidget* target : {static_cast<QWidget*>(dialog->Picflag.at(code)),
                            static_cast<QWidget*>(dialog->optLangName.at(code))}) {
      QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
  }
  EXPECT_EQ(checked(*dialog), int16_t(44));
  EXPECT_EQ(state().LanguageCode, 44);
}

TEST_F(LanguageWindowTest, ACodeWithoutAnOptionShowsNoneSelected) {
  openingWith(7);
  auto dialog = open();
  EXPECT_EQ(checked(*dialog), std::nullopt);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LanguageWindowTest, EscapeIsCancelAndEnterIsOk) {
  writeTibroIni("[language]\r\nlang=49\r\n");
  openingWith(49);
  {
    auto dialog = open();
    QTest::mouseClick(dialog->optLangName.at(33), Qt::LeftButton);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(state().LanguageCode, 49);
    EXPECT_EQ(libraryCancel(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(state().DialogCancelled);
  }
  {
    auto dialog = open();
    QTest::mouseClick(dialog->optLangName.at(33), Qt::LeftButton);
    // Enter in the option that has the focus: the default button, OK.
    QTest::keyClick(dialog->optLangName.at(33), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(state().DialogCancelled);
    EXPECT_EQ(readFile(settingsPath() / "tibro.ini"), "[language]\r\nlang=33\r\n");
  }
}

TEST_F(LanguageWindowTest, TheWindowHasNoControlBoxAndItsControlsHaveNames) {
  auto dialog = open();
  const Qt::WindowFlags flags = dialog->windowFlags();
  for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                              Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint}) {
    EXPECT_FALSE(flags.testFlag(hint)) << int(hint);
  }
  const int dpi = dialog->logicalDpiX();
  EXPECT_NEAR(dialog->width(), (7185 - 120) * dpi / 1440, 1);
  EXPECT_NEAR(dialog->height(), (5640 - 390) * dpi / 1440, 1);
  EXPECT_TRUE(dialog->cmdDone->isDefault());
  EXPECT_EQ(dialog->cmdDone->text(), QStringLiteral("O&K"));
  EXPECT_EQ(dialog->optLangName.size(), 13u);
  for (const auto& [code, flag] : dialog->Picflag) {
    // The screen reader's name of a flag is its language's.
    EXPECT_EQ(flag->accessibleName(), dialog->optLangName.at(code)->text()) << code;
    EXPECT_FALSE(flag->accessibleName().isEmpty()) << code;
    // Left of its option, on the same row.
    EXPECT_LT(flag->geometry().right(), dialog->optLangName.at(code)->geometry().left()) << code;
    EXPECT_EQ(flag->geometry().top(), dialog->optLangName.at(code)->geometry().top()) << code;
    // No flags/ in this program folder: empty pictures, no failure.
    EXPECT_TRUE(flag->pixmap().isNull()) << code;
  }
  EXPECT_EQ(dialog->optLangName.at(40)->text(), QStringLiteral(u"Românã"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LanguageWindowTest, TheFlagsComeFromTheProgramFolder) {
  state().AppFolder = binFolder();
  auto dialog = open();
  for (const auto& [code, flag] : dialog->Picflag) {
    EXPECT_FALSE(flag->pixmap().isNull()) << code;
  }
}

}  // namespace
