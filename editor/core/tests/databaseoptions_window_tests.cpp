// The configuration dialog's window driven through its widgets (offscreen).
#include "frmDatabaseOptions.h"

#include "language.h"
#include "settings.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using core::state;

namespace {

// An environment variable set for one test and put back afterwards.
class EnvironmentGuard {
 public:
  // had_ is kept apart from old_ because qgetenv returns an empty array both for an unset variable
  // and for one set to nothing. Only the pointer to the name is stored, so the name must outlive
  // the guard; the tests pass literals.
  explicit EnvironmentGuard(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    if (had_) old_ = qgetenv(name);
  }
  // Runs on each way out of a test, also when an ASSERT_ macro returns early, so a changed PATH or
  // VISUAL doesn't reach the tests that follow.
  ~EnvironmentGuard() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }
  // A copy would put the variable back a second time, perhaps over a value set in between.
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

class DatabaseOptionsWindowTest : public CoreTest {
 protected:
  // Prepares both files and the global state before a test builds its dialog, because the dialog
  // takes its values while it is constructed. A test that needs another state, such as no project,
  // must change it before that point.
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    writeTibroIni(
        "[setup]\r\nuploadport=5\r\ndriverLowerCase=1\r\n"
        "compression_1=-c1\r\ncompression_2=-c2\r\ncompression_3=-auto\r\n");
    // Matches the three compression_N keys above. Level 3 is thereby the top level, the one whose
    // text can be opened for editing.
    state().CompressionMax = 3;
    state().ProjectCorName = QStringLiteral("bus.cor");
    writeFile(corPath(), "[proginfo]\r\nversion=3.3  \r\n[options]\r\nCompressionValue=1\r\ncontainerFileEnable=1\r\n");
    state().ListsLoaded = basic::True;
  }

  fs::path corPath() const { return dataPath() / "bus.cor"; }
  fs::path iniPath() const { return settingsPath() / "tibro.ini"; }
  // The Base role is the fill behind editable text. The tests read the dialog's red, white and
  // locked colours from it.
  static QColor base(const QWidget* w) { return w->palette().color(QPalette::Base); }
};

// The dialog is never shown here, so captions and values must be in place once the constructor
// returns.
TEST_F(DatabaseOptionsWindowTest, LoadShowsCaptionsAndValues) {
  frmDatabaseOptions dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configuration"));
  EXPECT_EQ(dialog.fraFileCreation->title(), QStringLiteral("File Creation"));
  EXPECT_EQ(dialog.optFile[2]->text(), QStringLiteral("Container File"));
  EXPECT_EQ(dialog.fraTibroIni->title(), QStringLiteral("Tibro.Ini "));
  EXPECT_EQ(dialog.cmdOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.cmdCancel->text(), QStringLiteral("Cancel"));
  EXPECT_NE(dialog.cmdOK->text(), QStringLiteral("ok"));  // an English text, not the bare key

  EXPECT_EQ(dialog.cmbPortList->currentText(), QStringLiteral("5"));
  EXPECT_EQ(dialog.cmbPortList->count(), 16);
  EXPECT_TRUE(dialog.optCase[1]->isChecked());
  EXPECT_TRUE(dialog.optFile[2]->isChecked());
  EXPECT_EQ(dialog.udCompression->value(), 1);
  EXPECT_EQ(dialog.udCompression->maximum(), 3);
  EXPECT_EQ(dialog.lblCompression->text(), QStringLiteral("1"));
  // Level 1 shows a descriptive text, not the raw -c1 from the ini file.
  EXPECT_EQ(dialog.txtCompressionString->toPlainText(), QStringLiteral("Standard compression"));
  EXPECT_TRUE(dialog.txtCompressionString->isReadOnly());
  EXPECT_NE(base(dialog.txtCompressionString), QColor(Qt::white));

  // The casts give the braced list a single element type; with differing pointer types the loop
  // wouldn't compile.
  for (QWidget* w : {static_cast<QWidget*>(dialog.cmbFontDBlist), static_cast<QWidget*>(dialog.cmbPortList),
                     static_cast<QWidget*>(dialog.udCompression), static_cast<QWidget*>(dialog.lblCompression),
                     static_cast<QWidget*>(dialog.txtCompressionString)}) {
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  }
}

TEST_F(DatabaseOptionsWindowTest, WithoutAProjectEveryProjectFrameIsDisabled) {
  state().ListsLoaded = basic::False;
  frmDatabaseOptions dialog;
  for (QGroupBox* box : {dialog.fraFontDatabase, dialog.fraFileCreation, dialog.fraDriversMessage,
                         dialog.fraCompression, dialog.fraRNpaste, dialog.fraMarvexoptions}) {
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  }
  for (QGroupBox* box : {dialog.fraUploadPort, dialog.fraEmailDetails, dialog.fraTibroIni}) {
    EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
  }
}

// Follows one dialog through a refused and an accepted OK. The file option is changed together
// with the bad port, so the unchanged bus.cor shows that a refusal holds back the valid changes
// too, not just the port.
TEST_F(DatabaseOptionsWindowTest, RefusedPortTurnsTheComboRedUntilItHasTheFocus) {
  const std::string ini = readFile(iniPath());
  const std::string cor = readFile(corPath());
  frmDatabaseOptions dialog;
  dialog.show();
  dialog.cmbPortList->setEditText(QStringLiteral("257"));
  dialog.optFile[0]->setChecked(true);
  dialog.cmdOK->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(base(dialog.cmbPortList), QColor(255, 31, 31));
  EXPECT_EQ(readFile(iniPath()), ini);
  EXPECT_EQ(readFile(corPath()), cor);

  // The event is sent straight to the combo, so the test doesn't depend on the offscreen platform
  // activating the window.
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(dialog.cmbPortList, &focusIn);
  EXPECT_EQ(base(dialog.cmbPortList), QColor(Qt::white));

  dialog.cmbPortList->setEditText(QStringLiteral("3.5"));
  dialog.cmdOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The typed 3.5 is accepted and stored as the whole number 4.
  EXPECT_EQ(core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("uploadport")), QStringLiteral("4"));
  // The choice of optFile[0] made before the refusal is still in force: the setting goes from 1 to
  // 0 with the second OK.
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("options"), QStringLiteral("ContainerFileEnable")), QStringLiteral("0"));
}

// Goes from level 1 through 2 to 3 and double-clicks at both ends. The clicks go to the viewport
// because a QPlainTextEdit receives its mouse events there.
TEST_F(DatabaseOptionsWindowTest, DoubleClickAtTheTopLevelOpensItsTextForEditing) {
  frmDatabaseOptions dialog;
  dialog.show();
  QTest::mouseDClick(dialog.txtCompressionString->viewport(), Qt::LeftButton);
  EXPECT_TRUE(dialog.txtCompressionString->isReadOnly());  // level 1 is not the top

  dialog.udCompression->setValue(2);
  EXPECT_EQ(dialog.lblCompression->text(), QStringLiteral("2"));
  EXPECT_EQ(dialog.txtCompressionString->toPlainText(), QStringLiteral("Level of Compression 2"));
  // One step from 2 reaches the maximum of 3, where the text is the one for automatic compression.
  dialog.udCompression->stepUp();
  EXPECT_EQ(dialog.txtCompressionString->toPlainText(), QStringLiteral("Automatic compression"));

  QTest::mouseDClick(dialog.txtCompressionString->viewport(), Qt::LeftButton);
  EXPECT_FALSE(dialog.txtCompressionString->isReadOnly());
  EXPECT_EQ(base(dialog.txtCompressionString), QColor(Qt::white));
  // Opening the text swaps the description for the raw value of compression_3, which is what the
  // user edits.
  EXPECT_EQ(dialog.txtCompressionString->toPlainText(), QStringLiteral("-auto"));
  dialog.txtCompressionString->setPlainText(QStringLiteral("-auto -fast"));
  dialog.cmdOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The edited string ends up in the state, while the project file gets the level number 3.
  EXPECT_EQ(state().CustomCompressionString, QStringLiteral("-auto -fast"));
  EXPECT_EQ(core::ReadCorSetting(QStringLiteral("options"), QStringLiteral("CompressionValue")), QStringLiteral("3"));
}

// Touches every kind of input first, including the opened top-level text, then compares both files
// with their earlier contents and checks that the state was left alone as well.
TEST_F(DatabaseOptionsWindowTest, CancelWritesNothing) {
  const std::string ini = readFile(iniPath());
  const std::string cor = readFile(corPath());
  frmDatabaseOptions dialog;
  dialog.show();
  dialog.cmbPortList->setEditText(QStringLiteral("7"));
  dialog.optFile[1]->setChecked(true);
  dialog.optCase[0]->setChecked(true);
  dialog.udCompression->setValue(3);
  QTest::mouseDClick(dialog.txtCompressionString->viewport(), Qt::LeftButton);
  dialog.chkRNpaste->setChecked(true);
  dialog.chkMarvexasymmetric->setChecked(true);
  dialog.cmdCancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(readFile(iniPath()), ini);
  EXPECT_EQ(readFile(corPath()), cor);
  EXPECT_FALSE(state().ReloadPending);
  EXPECT_FALSE(state().AsymmetricTwoLineMVEnabled);
  EXPECT_EQ(state().CustomCompressionString, QString());
}

// The click returns only when the editor has ended, so the dialog has to be observed from a timer
// that fires meanwhile. The script and the timer signal each other through two files: editor-args
// says that the editor runs, editor-go lets it end.
TEST_F(DatabaseOptionsWindowTest, EditingTibroIniWaitsDisabledForTheEditor) {
  EnvironmentGuard visual("VISUAL");
  const QString folder = QString::fromStdString(tempPath().string());
  const QString args = folder + QStringLiteral("/editor-args");
  const QString go = folder + QStringLiteral("/editor-go");
  const fs::path script = tempPath() / "fake editor";
  // The script writes its arguments to a .part file and renames it, so the timer never finds a
  // half-written list. It gives up after 400 waits of 0.05 s, about 20 s, so a missing editor-go
  // can't hang the test for ever.
  writeFile(script,
            "#!/bin/sh\n"
            "printf '%s\\n' \"$@\" > \"" + args.toStdString() + ".part\"\n"
            "mv \"" + args.toStdString() + ".part\" \"" + args.toStdString() + "\"\n"
            "i=0\n"
            "while [ ! -e \"" + go.toStdString() + "\" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n");
  fs::permissions(script, fs::perms::owner_all);
  // A program path with a blank cannot be given in VISUAL; a link without one can.
  const fs::path link = tempPath() / "fake-editor";
  fs::create_symlink(script, link);
  qputenv("VISUAL", QByteArray::fromStdString(link.string() + " --wait"));

  frmDatabaseOptions dialog;
  dialog.show();
  // Both start with the value that fails the checks below, so a timer that never gets to look
  // can't pass unnoticed.
  bool sawRunning = false;
  bool enabledWhileRunning = true;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!QFile::exists(args)) return;
    sawRunning = dialog.editingSettingsFile();
    enabledWhileRunning = dialog.isEnabled();
    QFile touch(go);
    // ASSERT_TRUE leaves only the lambda, not the test. The timer then keeps running and tries
    // again at the next tick.
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    poll.stop();
  });
  // Has to be started before the click, which blocks until the script sees editor-go.
  poll.start(20);
  dialog.cmdEditTibroIni->click();

  EXPECT_TRUE(sawRunning);
  EXPECT_FALSE(enabledWhileRunning);
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_FALSE(dialog.editingSettingsFile());
  EXPECT_TRUE(dialog.isVisible());
  QFile written(args);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // printf puts each argument on its own line: first the --wait taken from VISUAL, then the
  // settings file's path.
  EXPECT_EQ(QString::fromUtf8(written.readAll()),
            QStringLiteral("--wait\n") + basic::fromPath(core::appSettingsFile()) + QLatin1Char('\n'));
  EXPECT_TRUE(boxes_.empty());
}

// Both sources of an editor are shut off: VISUAL names a program that doesn't exist, and PATH
// holds only an empty folder. The ASSERT_FALSE confirms this before the dialog is tried.
TEST_F(DatabaseOptionsWindowTest, NoTextEditorFoundIsAMessage) {
  EnvironmentGuard visual("VISUAL");
  EnvironmentGuard path("PATH");
  const fs::path empty = tempPath() / "empty-bin";
  fs::create_directories(empty);
  qputenv("VISUAL", "no-such-editor-here");
  qputenv("PATH", QByteArray::fromStdString(empty.string()));
  ASSERT_FALSE(dboptions::textEditorCommand(QStringLiteral("tibro.ini")).has_value());

  frmDatabaseOptions dialog;
  dialog.cmdEditTibroIni->click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("No text editor was found to open tibro.ini."))) << boxes_[0].text.toStdString();
  EXPECT_NE(boxes_[0].text, QStringLiteral("noeditor"));
  EXPECT_TRUE(dialog.isEnabled());
}

// The file exists and is executable, but its interpreter is missing, so the failure appears only
// when the program is started. It is reported as error 53, and the dialog must be usable again
// afterwards.
TEST_F(DatabaseOptionsWindowTest, EditorThatCannotStartIsReported) {
  EnvironmentGuard visual("VISUAL");
  const fs::path broken = tempPath() / "broken-editor";
  writeFile(broken, "#!/no/such/interpreter\n");
  fs::permissions(broken, fs::perms::owner_all);
  qputenv("VISUAL", QByteArray::fromStdString(broken.string()));

  frmDatabaseOptions dialog;
  dialog.cmdEditTibroIni->click();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("frmDatabaseOptions/cmdEditTibroIni_Click :  53")))
      << boxes_[0].text.toStdString();
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_FALSE(dialog.editingSettingsFile());
}

// With two candidates in the only PATH folder, kate is preferred to leafpad and returned with its
// full path.
TEST_F(DatabaseOptionsWindowTest, DesktopEditorOnPathWhenVisualIsUnset) {
  EnvironmentGuard visual("VISUAL");
  EnvironmentGuard path("PATH");
  const fs::path bin = tempPath() / "bin";
  fs::create_directories(bin);
  for (const char* name : {"kate", "leafpad"}) {
    writeFile(bin / name, "#!/bin/sh\n");
    fs::permissions(bin / name, fs::perms::owner_all);
  }
  qunsetenv("VISUAL");
  qputenv("PATH", QByteArray::fromStdString(bin.string()));
  const auto command = dboptions::textEditorCommand(QStringLiteral("/s/tibro.ini"));
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ(command->program, QString::fromStdString((bin / "kate").string()));
  // kate hands a file to a running instance unless told to wait for it.
  EXPECT_EQ(command->arguments, (QStringList{QStringLiteral("--block"), QStringLiteral("/s/tibro.ini")}));
}

}  // namespace
