// File > Print and Print Setup in the main window: Print opens the options
// over the main window and runs the listing chosen; Print Setup opens the
// printer dialog on the printer the listings print on.
#include "print_fixture.h"

#include "frmDestList.h"
#include "frmPrintOpt.h"
#include "menubar.h"
#include "menus.h"
#include "printerqt.h"
#include "wiring.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class PrintWiring : public PrintTest {
 protected:
  void TearDown() override {
    menus::commands().mnuFilePrinter_Click = nullptr;
    menus::commands().mnuPrintSetup_Click = nullptr;
    PrintTest::TearDown();
  }
};

TEST_F(PrintWiring, PrintAndPrintSetupOpenTheirWindowsOverTheMainWindow) {
  frmDestList window;
  wiring::wirePrintCommands(&window);
  showList(project::DestinationList, {"0000120001"});
  QAction* print = window.menuBarUi()->action(menus::mnuFilePrinter);
  QAction* setup = window.menuBarUi()->action(menus::mnuPrintSetup);
  ASSERT_NE(print, nullptr);
  ASSERT_NE(setup, nullptr);
  print->setEnabled(true);
  setup->setEnabled(true);

  bool options = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<frmPrintOpt*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    options = true;
    EXPECT_EQ(w->parentWidget(), &window);
    w->optDrivers->click();
    w->chkPrinttoFile->click();
    w->cmdOK->click();
  });
  print->trigger();
  EXPECT_TRUE(options);
  EXPECT_TRUE(exists(dataPath() / "Drivers.TXT"));

  bool dialog = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    dialog = true;
    EXPECT_EQ(d->printer(), &printing::editorPrinter());
    d->reject();
  });
  setup->trigger();
  EXPECT_TRUE(dialog);
}

}  // namespace
