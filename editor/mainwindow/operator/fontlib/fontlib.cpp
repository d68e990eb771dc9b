// fontlib --log=LOG -Fxml -c OUTPUT PATTERN...
// The operator project's font library: every font text file that a pattern
// names (a folder and a file-name wildcard, matched without regard to case)
// is read with the editor's own reader and written as one <font> element of
// the XML file OUTPUT. LOG gets one line per font and a total. OUTPUT is
// replaced only when every font was read; the exit code is then 0, 1 when
// a font could not be read and 2 for a command line it does not take.
#include "basic.h"
#include "fontfiles.h"
#include "shell.h"
#include "utils.h"

#include <QCoreApplication>
#include <QXmlStreamWriter>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int usage() {
  std::fprintf(stderr, "usage: fontlib --log=LOG -Fxml -c OUTPUT PATTERN...\n");
  return 2;
}

// The files of a pattern, in name order; a pattern without wildcards is
// the one file.
std::vector<fs::path> expand(const std::string& pattern) {
  const fs::path p(pattern);
  const std::string name = p.filename().string();
  if (name.find_first_of("*?") == std::string::npos) return {p};
  std::error_code ec;
  std::vector<fs::path> out;
  for (const std::string& f : shell::listFiles(p.parent_path(), name, ec)) out.push_back(p.parent_path() / f);
  return out;
}

QString words(const std::vector<uint32_t>& columns, size_t from, size_t count) {
  QStringList out;
  for (size_t i = from; i < from + count && i < columns.size(); ++i) out << QString::number(columns[i]);
  return out.join(u' ');
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::string log;
  std::string output;
  std::vector<std::string> patterns;
  bool xml = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--log=", 0) == 0) {
      log = a.substr(6);
    } else if (a == "-Fxml") {
      xml = true;
    } else if (a == "-c" && i + 1 < argc) {
      output = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      patterns.push_back(a);
    }
  }
  if (!xml || output.empty() || patterns.empty()) return usage();

  QString report;
  QByteArray bytes;
  QXmlStreamWriter w(&bytes);
  w.setAutoFormatting(true);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("fontlib"));
  int read = 0;
  int failed = 0;
  for (const std::string& pattern : patterns) {
    for (const fs::path& file : expand(pattern)) {
      const QString shown = basic::fromPath(file.filename());
      try {
        std::error_code ec;
        const auto text = shell::readFile(file, ec);
        if (!text) basic::throwFileError(ec, file);
        const QString name = UTILS::FileBaseName(basic::fromPath(file));
        const fontdb::ParsedFont font = fontdb::parseFontText(*text, name, 0);
        if (!font.message.isEmpty()) throw basic::BasicError(basic::kOverflow, font.message);
        const fontdb::FontRecord& h = font.header;
        w.writeStartElement(QStringLiteral("font"));
        w.writeAttribute(QStringLiteral("name"), h.Name);
        w.writeAttribute(QStringLiteral("kind"), QString::number(h.ULE));
        w.writeAttribute(QStringLiteral("height"), QString::number(h.FHeight));
        w.writeAttribute(QStringLiteral("width"), QString::number(h.FWidth));
        w.writeAttribute(QStringLiteral("space"), QString::number(h.Space));
        w.writeAttribute(QStringLiteral("inter"), QString::number(h.Inter));
        int chars = 0;
        if (h.ULE <= 2) {
          for (int32_t c = 0; c < font.charCount; ++c) {
            w.writeStartElement(QStringLiteral("char"));
            w.writeAttribute(QStringLiteral("code"), QString::number(32 + c));
            w.writeAttribute(QStringLiteral("width"), QString::number(size_t(c) < font.widths.size() ? font.widths[size_t(c)] : 0));
            w.writeCharacters(words(font.columns, size_t(c) * size_t(h.FWidth), size_t(h.FWidth)));
            w.writeEndElement();
            ++chars;
          }
        } else {
          for (const fontdb::ParsedFont::Row& r : font.rows) {
            w.writeStartElement(QStringLiteral("char"));
            w.writeAttribute(QStringLiteral("code"), QString::number(r.key));
            w.writeAttribute(QStringLiteral("width"), QString::number(r.columns.size()));
            w.writeCharacters(words(r.columns, 0, r.columns.size()));
            w.writeEndElement();
            ++chars;
          }
        }
        w.writeEndElement();
        report += QStringLiteral("%1: %2 characters, %3 rows\n").arg(shown).arg(chars).arg(h.FHeight);
        ++read;
      } catch (const basic::BasicError& e) {
        report += QStringLiteral("%1: not read: %2 %3\n").arg(shown).arg(e.number()).arg(e.description());
        ++failed;
      }
    }
  }
  w.writeEndElement();
  w.writeEndDocument();
  report += QStringLiteral("%1 fonts read, %2 not read\n").arg(read).arg(failed);
  bool ok = failed == 0 && read > 0;
  if (read == 0 && failed == 0) report = QStringLiteral("no font file matches\n") + report;
  std::error_code ec;
  if (ok && !shell::replaceFile(output, bytes.toStdString(), ec)) {
    report += QStringLiteral("%1 not written: %2\n").arg(QString::fromStdString(output), QString::fromStdString(ec.message()));
    ok = false;
  }
  std::error_code logEc;
  if (!log.empty()) shell::replaceFile(log, report.toStdString(), logEc);
  std::fputs(report.toLocal8Bit().constData(), stdout);
  return ok ? 0 : 1;
}
