// Edit LEDs in the main window: its menu item opens the one converter over
// the main window, and an edit that leaves text behind disables the main
// window's Transfer File.
#include "advert_fixture.h"

#include "edled.h"
#include "frmDestList.h"
#include "frmEdled.h"
#include "menubar.h"
#include "menus.h"
#include "wiring.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class AdvertWiring : public AdvertTest {
 protected:
  void SetUp() override {
    AdvertTest::SetUp();
    adverts::edledHooks() = adverts::EdledHooks{};
  }
  void TearDown() override {
    delete frmEdled::instance();
    adverts::edledHooks() = adverts::EdledHooks{};
    menus::commands().showAdvertConverter = nullptr;
    AdvertTest::TearDown();
  }
};

TEST_F(AdvertWiring, EditLedsOpensTheConverterAndAnEditDisablesTransferFile) {
  frmDestList window;
  wiring::wireAdvertCommands(&window);
  QAction* editLeds = window.menuBarUi()->action(menus::mnuOptionsEditLEDs);
  QAction* transfer = window.menuBarUi()->action(menus::mnuFileTransfer);
  ASSERT_NE(editLeds, nullptr);
  ASSERT_NE(transfer, nullptr);
  editLeds->setEnabled(true);
  transfer->setEnabled(true);

  editLeds->trigger();
  frmEdled* d = frmEdled::instance();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->parentWidget(), &window);
  EXPECT_TRUE(d->isVisible());
  editLeds->trigger();
  EXPECT_EQ(frmEdled::instance(), d);

  adverts::edledHooks().editText = [](const QString& file) { writeFile(basic::toPath(file), "NEW TEXT\\*\r\n"); };
  d->cmdEdit->click();
  EXPECT_FALSE(transfer->isEnabled());
  EXPECT_TRUE(d->cmdReview->isEnabled());
}

}  // namespace
