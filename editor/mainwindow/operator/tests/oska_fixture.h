#pragma once
// An operator project's test: the language library started from the build's
// program folder, then a program folder of the test's own (with its OSKA
// files) and an operator project folder in the test's temporary folder.
#include "test_support.h"

#include "colourcorrectionfile.h"
#include "language.h"
#include "oskadefaults.h"

#include <QDomDocument>

#include <filesystem>
#include <string>

class OskaTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    core::state().AppFolder = QString::fromStdString(programPath().string());
    std::filesystem::create_directories(programPath() / "OSKA" / "Templates");
    core::state().OskaMode = basic::True;
  }
  void TearDown() override {
    content::OskaProjectFolder().clear();
    content::ColourCorrectionTable().erase();
    oska::OskaSignDefaults().clear();
    oska::PartialServiceText() = oska::kDefaultPartialService;
    CoreTest::TearDown();
  }
  std::filesystem::path programPath() const { return tempPath() / "program"; }
  std::filesystem::path projectPath() const { return tempPath() / "projet"; }
  std::filesystem::path shared(const std::string& relative) const {
    return projectPath() / "Données partagées" / relative;
  }
  // The four folders of a project, and its folder as the open project.
  void makeProject() {
    for (const char* f : {"Centres bus", "Données partagées/Polices", "Données partagées/Couleurs",
                          "Données partagées/Paramètres", "Lignes spéciales", "Missions spéciales"})
      std::filesystem::create_directories(projectPath() / f);
    content::OskaProjectFolder() = QString::fromStdString(projectPath().string());
  }
  std::vector<QString> boxTexts() const {
    std::vector<QString> out;
    for (const auto& b : boxes_) out.push_back(b.text);
    return out;
  }
};

// Two documents' element trees (names, attributes, texts) are equal.
inline std::string elementTree(const std::string& xml) {
  QDomDocument doc;
  if (!doc.setContent(QByteArray::fromStdString(xml))) return "<unparsed>";
  std::string out;
  std::function<void(const QDomElement&, int)> walk = [&](const QDomElement& e, int depth) {
    out += std::string(size_t(depth), ' ') + e.tagName().toStdString();
    const QDomNamedNodeMap attrs = e.attributes();
    for (int i = 0; i < attrs.count(); ++i)
      out += " " + attrs.item(i).nodeName().toStdString() + "=" + attrs.item(i).nodeValue().toStdString();
    bool leaf = e.firstChildElement().isNull();
    if (leaf) out += " [" + e.text().trimmed().toStdString() + "]";
    out += "\n";
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) walk(c, depth + 1);
  };
  walk(doc.documentElement(), 0);
  return out;
}
