// The defaults dialog offscreen: what it shows of the defaults, what OK
// stores and writes, and that Cancel changes nothing.
#include "oska_fixture.h"

#include "frmOskaDefaults.h"
#include "oskadefaultsmodel.h"
#include "uilayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Input with one case per rule: sign 0 has a value above the range (300), a fraction (1.5), a
// non-number (x) and a font not in the list; sign 1 has an empty scrollspeed; sign 2 is absent.
const char* const kFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<parameters><SPtext>Partiel</SPtext><signs>"
    "<sign sign=\"0\"><height>19</height><width>160</width><style/><type/><fields>"
    "<field field=\"1\"><tc>20</tc><tp>300</tp><ics>1.5</ics><font>lost</font></field>"
    "<field field=\"3\"><altspeed>x</altspeed><scrollspeed>5</scrollspeed></field></fields></sign>"
    "<sign sign=\"1\"><height>16</height><width>112</width><style/><type/><fields>"
    "<field field=\"2\"><altspeed>3</altspeed><scrollspeed/><ics>2</ics><font>oska14s</font></field>"
    "</fields></sign></signs></parameters>\n";

class OskaDefaultsDialog : public OskaTest {
 protected:
  // The order counts: the project folders must exist before the file is written, and the file
  // before it is read. Reading it must raise no message box.
  void SetUp() override {
    OskaTest::SetUp();
    makeProject();
    writeFile(file(), kFile);
    oska::ReadOskaDefaults();
    ASSERT_TRUE(boxes_.empty());
  }
  std::filesystem::path file() const { return shared("Paramètres/Parameters.xml"); }
  const QStringList fonts_ = {QStringLiteral("oska24f"), QStringLiteral("oska14s")};
};

TEST_F(OskaDefaultsDialog, ShowsTheDefaultsOfTheSignsThatHaveThem) {
  frmOskaDefaults d(fonts_);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Éditer paramètres par défaut"));
  EXPECT_EQ(d.fraSign(0)->title(), QStringLiteral("Afficheur Frontal (160 x 19)"));
  EXPECT_EQ(d.fraSign(1)->title(), QStringLiteral("Afficheur Latéral (112 x 16)"));
  EXPECT_EQ(d.fraSign(2)->title(), QStringLiteral("Rear"));  // no defaults: disabled
  EXPECT_TRUE(d.fraSign(0)->isEnabled());
  EXPECT_FALSE(d.fraSign(2)->isEnabled());
  // Rows are signs and columns are field numbers, with column 0 a filler. The frames shown depend
  // on the sign, not on the file: sign 1 shows fields 1, 2 and 4 though only field 2 is stored.
  const bool shown[3][5] = {{false, true, false, true, false}, {false, true, true, false, true}, {false, true, false, false, false}};
  // isHidden is asked because the dialog is never shown here, so isVisible would be false for
  // every frame.
  for (int i = 0; i < 3; ++i)
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(!d.fraField(i, k)->isHidden(), shown[i][k]) << i << " " << k;
  EXPECT_EQ(d.fraField(1, 4)->geometry().top(), consoleparams::twipsToPixels(&d, 1200));
  // Out of range at the nearest value, not a number at 0.
  EXPECT_EQ(d.udTC(0)->value(), 20);
  // The stored 300 is cut to the maximum of 100; below, 1.5 rounds to 2 and "x" becomes 0.
  EXPECT_EQ(d.udTP(0)->value(), 100);
  EXPECT_EQ(d.udICS(0, 1)->value(), 2);
  EXPECT_EQ(d.udFreq(0, 3)->value(), 0);
  EXPECT_EQ(d.udSpeed(0, 3)->value(), 5);
  EXPECT_EQ(d.udFreq(1, 2)->value(), 3);
  // The font database's names and a stored name missing there.
  EXPECT_EQ(d.cmbFont(0, 1)->count(), 3);
  EXPECT_EQ(d.cmbFont(0, 1)->currentText(), QStringLiteral("lost"));
  EXPECT_EQ(d.cmbFont(1, 2)->currentText(), QStringLiteral("oska14s"));
  EXPECT_EQ(d.cmbFont(0, 3)->currentIndex(), -1);
  EXPECT_EQ(d.txtSp()->text(), QStringLiteral("Partiel"));
  EXPECT_EQ(d.cmdOk()->text(), QStringLiteral("OK"));
  EXPECT_EQ(d.cmdCancel()->text(), QStringLiteral("Cancel"));
}

TEST_F(OskaDefaultsDialog, OkStoresTheShownValuesAndWritesThePresentElements) {
  frmOskaDefaults d(fonts_);
  d.udFreq(1, 2)->setValue(7);
  d.txtSp()->setText(QStringLiteral("SP"));
  d.cmdOk()->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const auto& signs = oska::OskaSignDefaults();
  EXPECT_EQ(signs[1].fields[2].altspeed, QStringLiteral("7"));
  // OK stores what the boxes show, touched or not: the empty scrollspeed becomes 0 and the 300
  // becomes 100.
  EXPECT_EQ(signs[1].fields[2].scrollspeed, QStringLiteral("0"));
  EXPECT_EQ(signs[0].fields[1].tp, QStringLiteral("100"));
  EXPECT_EQ(oska::PartialServiceText(), QStringLiteral("SP"));
  // The expected file is the input with six texts replaced, so an element absent from the input,
  // such as an altspeed in field 1 of sign 0, must not be added.
  std::string expected = kFile;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"<altspeed>3<", "<altspeed>7<"}, {"<scrollspeed/>", "<scrollspeed>0</scrollspeed>"}, {"<tp>300<", "<tp>100<"},
           {"<ics>1.5<", "<ics>2<"}, {"<altspeed>x<", "<altspeed>0<"}, {"Partiel<", "SP<"}})
    expected.replace(expected.find(from), from.size(), to);
  // Trees are compared instead of bytes, so indentation and the form of empty elements are free to
  // differ.
  EXPECT_EQ(elementTree(readFile(file())), elementTree(expected));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(OskaDefaultsDialog, CancelChangesNothing) {
  // A copy, not a reference, or the comparison below would test the defaults against themselves.
  const auto before = oska::OskaSignDefaults();
  frmOskaDefaults d(fonts_);
  d.udFreq(1, 2)->setValue(7);
  d.txtSp()->setText(QStringLiteral("SP"));
  d.cmdCancel()->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(oska::OskaSignDefaults(), before);
  EXPECT_EQ(oska::PartialServiceText(), QStringLiteral("Partiel"));
  // Here the bytes must match, since Cancel may not rewrite the file even with equal content.
  EXPECT_EQ(readFile(file()), kFile);
}

}  // namespace
