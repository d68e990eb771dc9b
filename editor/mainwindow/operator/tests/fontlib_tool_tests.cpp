// The font-library tool as a program: the shipped fonts into one XML file
// with a log line per font and a total; nothing written when a font does
// not read or none matches.
#include "shell.h"

#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the line ends as written. A file that does not open gives an empty string, so
// a missing log fails the text checks that follow.
std::string slurp(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// No shell is involved, so a pattern such as *.fnt reaches the tool unexpanded. The call blocks
// for up to 60 seconds; a crash gives -1, apart from the tool's own exit codes 1 and 2.
int run(const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QStringLiteral(FONTLIB), args);
  p.waitForFinished(60000);
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Reads a library and log that must already stand in OSKA_DIR; the test does not run the tool
// itself.
TEST(FontLibTool, TheShippedFontsGoIntoTheLibraryWithTheirLog) {
  QDomDocument doc;
  ASSERT_TRUE(doc.setContent(QByteArray::fromStdString(slurp(fs::path(OSKA_DIR) / "fontlib.bin"))));
  std::map<QString, int> heights;
  for (QDomElement f = doc.documentElement().firstChildElement(QStringLiteral("font")); !f.isNull();
       f = f.nextSiblingElement(QStringLiteral("font"))) {
    heights[f.attribute(QStringLiteral("name"))] = f.attribute(QStringLiteral("height")).toInt();
    EXPECT_GT(f.elementsByTagName(QStringLiteral("char")).count(), 90) << f.attribute(QStringLiteral("name")).toStdString();
  }
  // Comparing whole maps also catches an unexpected extra font, while the order of the fonts in
  // the file does not matter.
  EXPECT_EQ(heights, (std::map<QString, int>{{QStringLiteral("oska10s"), 10}, {QStringLiteral("oska14s"), 14},
                                             {QStringLiteral("oska24f"), 24}}));
  const std::string log = slurp(fs::path(OSKA_DIR) / "fontlib.log");
  EXPECT_NE(log.find("oska24f.fnt: "), std::string::npos);
  EXPECT_NE(log.find("3 fonts read, 0 not read\n"), std::string::npos) << log;
}

TEST(FontLibTool, ABadFontOrNoneLeavesTheLibraryAlone) {
  QTemporaryDir dir;
  const fs::path d = dir.path().toStdString();
  const QString log = QString::fromStdString((d / "fontlib.log").string());
  const QString out = QString::fromStdString((d / "fontlib.bin").string());
  const QString pattern = QString::fromStdString((d / "*.fnt").string());
  // The folder is still empty here: the tool fails with 1 and writes no library, but it does write
  // the log.
  EXPECT_EQ(run({QStringLiteral("--log=") + log, QStringLiteral("-Fxml"), QStringLiteral("-c"), out, pattern}), 1);
  EXPECT_FALSE(fs::exists(d / "fontlib.bin"));
  EXPECT_NE(slurp(d / "fontlib.log").find("no font file matches"), std::string::npos);

  // The upper-case extension is deliberate input: the log below counts one font read, so the
  // pattern has to match whatever the case.
  fs::copy_file(fs::path(FONT_SOURCE_DIR) / "DejaVu10.fnt", d / "good.FNT");
  std::ofstream(d / "bad.fnt") << "2 x 32 0 1\n";
  // The old content is a marker: it must survive although one of the two fonts reads well.
  std::ofstream(d / "fontlib.bin") << "old";
  EXPECT_EQ(run({QStringLiteral("--log=") + log, QStringLiteral("-Fxml"), QStringLiteral("-c"), out, pattern}), 1);
  EXPECT_EQ(slurp(d / "fontlib.bin"), "old");
  const std::string text = slurp(d / "fontlib.log");
  EXPECT_NE(text.find("bad.fnt: not read: 13"), std::string::npos) << text;
  EXPECT_NE(text.find("1 fonts read, 1 not read"), std::string::npos) << text;
  // A command line without the pattern is a usage error with its own code, 2.
  EXPECT_EQ(run({QStringLiteral("-c"), out}), 2);
}

}  // namespace
