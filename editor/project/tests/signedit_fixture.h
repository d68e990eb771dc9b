#pragma once
// A project of 16 sign slots, none fitted, with a sign-type table in
// tibro.ini and a few fonts, for the sign configuration editor's tests.
#include "project_fixture.h"

#include "signedit.h"
#include "signtype.h"

#include <string>
#include <vector>

class SignEditTest : public ProjectTest {
 protected:
  // Exterior LED (type word 32) unless named otherwise; the list of one
  // technology keeps this order.
  static constexpr const char* kSignTypes =
      "[signtypes]\r\n"
      "s1=E96,96,16,32,0\r\n"
      "s2=E112,112,16,32,0\r\n"
      "s3=E8,8,7,32,0\r\n"
      "s4=E160,160,19,32,0\r\n"
      "s5=E40,40,7,32,0\r\n"
      "s6=E50a,50,10,32,0\r\n"
      "s7=E50b,50,11,32,0\r\n"
      "s8=E192,192,16,32,0\r\n"
      "s9=RN112,112,16,288,0\r\n"
      "s10=FC112,112,16,276,0\r\n"
      "s11=TFT,200,30,12,0\r\n"
      "s12=I96,96,15,4,1\r\n";

  // tibro.ini with the sign types and these [setup] lines.
  void writeIni(const std::string& setup = std::string()) {
    writeTibroIni("[setup]\r\nmaxsigns=16\r\n" + setup + kSignTypes);
  }
  // The ULE of a font's HeaderTab row (Null without a value).
  void setKind(const std::string& name, const jet::Value& kind) {
    jet::Database db = jet::Database::open(fontsPath_, false);
    jet::Recordset h = db.openTable("HeaderTab");
    for (; !h.eof(); h.moveNext()) {
      if (h.field("FontName").asText() != name) continue;
      h.edit();
      h.setField("ULE", kind);
      h.update();
    }
  }

  void SetUp() override {
    ProjectTest::SetUp();
    writeIni();
    core::state().MaxSigns = 16;
    core::state().LastSignIndex = 15;
    project::newSignConfigs();
    for (int n = 0; n < 16; ++n) project::SignConfigs()(n) = notFitted();
    SIGNTYPE::initSignTypes();
    project::LastSignSize() = project::SignSize{};
    core::state().CurrentSign = 0;
  }
  void TearDown() override {
    SIGNTYPE::signTypeTable() = SIGNTYPE::SignTypeTable{};
    project::LastSignSize() = project::SignSize{};
    ProjectTest::TearDown();
  }

  static TestFont font(const std::string& name, int height) { return {name, height, 5, 3, 1, 10, {4, 5, 6}}; }

  // Fonts 7 to 17 rows high, named by their height.
  void makeStandardFonts() {
    std::vector<TestFont> fonts;
    for (int h : {7, 8, 16, 17}) fonts.push_back({"F" + std::to_string(h), h, 5, 3, 1, 10, {4, 5, 6}});
    makeFonts(fonts);
  }

  // The index of the entry whose text, trimmed, is `text`; -1 when none.
  static int indexOf(const QStringList& items, const QString& text) {
    for (int i = 0; i < items.size(); ++i)
      if (items[i].trimmed() == text) return i;
    return -1;
  }

  // The model opened on sign 0, then technology `tech` and size `size`.
  void chooseSize(project::SignEditModel& m, int tech, const QString& size) {
    m.chooseSign(tech);
    const int i = indexOf(m.cmbSignSize.items, size);
    ASSERT_GE(i, 0) << size.toStdString();
    m.chooseSignSize(i);
  }
  void selectFont(project::SortedListBox& list, const QString& name) {
    const int i = list.find(name);
    ASSERT_GE(i, 0) << name.toStdString();
    list.setListIndex(i);
  }

  project::SignConfig& current() { return project::SignConfigs()(core::state().CurrentSign); }
};
