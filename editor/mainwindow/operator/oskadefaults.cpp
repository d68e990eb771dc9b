#include "oskadefaults.h"
#include "oskapaths.h"

#include "basic.h"
#include "colourcorrectionfile.h"
#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "shell.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>

#include <functional>

namespace oska {

namespace {

constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int32_t kObjectNotSet = 91;  // a required element or attribute is missing
constexpr int32_t kNotParsed = 5;

struct Stop {
  Failure failure;
};

[[noreturn]] void stop(int32_t number, const QString& what = QString()) {
  QString description = basic::errorDescription(number);
  if (!what.isEmpty()) description += QStringLiteral(" (") + what + QLatin1Char(')');
  throw Stop{Failure{number, description}};
}

// The parser takes UTF-8 and UTF-16 by themselves; a document declared in
// an 8-bit code page is decoded here first, as its declaration says.
bool parseText(QDomDocument& doc, const QByteArray& xml, QString* message, int* line, int* column) {
  static const QRegularExpression declaration(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"));
  const QRegularExpressionMatch m = declaration.match(QString::fromLatin1(xml.left(200)));
  if (m.hasMatch()) {
    const QString name = m.captured(1).toLower();
    if (name == QLatin1String("iso-8859-1") || name == QLatin1String("windows-1252") ||
        name == QLatin1String("latin1") || name == QLatin1String("us-ascii"))
      return doc.setContent(basic::fromAnsi(std::string_view(xml.constData(), size_t(xml.size()))), message, line,
                            column);
  }
  return doc.setContent(xml, message, line, column);
}

QDomDocument parse(const QByteArray& xml) {
  QDomDocument doc;
  QString message;
  int line = 0;
  int column = 0;
  if (!parseText(doc, xml, &message, &line, &column)) {
    throw Stop{Failure{kNotParsed,
                       QStringLiteral("Parameters.xml: %1 (line %2, column %3)").arg(message).arg(line).arg(column)}};
  }
  return doc;
}

// The element's children of that name, in document order.
std::vector<QDomElement> children(const QDomElement& parent, const QString& name) {
  std::vector<QDomElement> out;
  for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name)) out.push_back(e);
  return out;
}

QDomElement root(const QDomDocument& doc) {
  const QDomElement r = doc.documentElement();
  return r.tagName() == QLatin1String("parameters") ? r : QDomElement();
}

std::vector<QDomElement> signEntries(const QDomDocument& doc) {
  std::vector<QDomElement> out;
  for (const QDomElement& signs : children(root(doc), QStringLiteral("signs")))
    for (const QDomElement& sign : children(signs, QStringLiteral("sign"))) out.push_back(sign);
  return out;
}

std::vector<QDomElement> fieldEntries(const QDomElement& sign) {
  std::vector<QDomElement> out;
  for (const QDomElement& fields : children(sign, QStringLiteral("fields")))
    for (const QDomElement& field : children(fields, QStringLiteral("field"))) out.push_back(field);
  return out;
}

// An attribute's number: the number at its start, rounded halves to even.
int32_t number(const QDomElement& e, const QString& attribute) {
  if (!e.hasAttribute(attribute)) stop(kObjectNotSet, QLatin1Char('@') + attribute);
  try {
    return basic::valInt32(e.attribute(attribute));
  } catch (const basic::BasicError& err) {
    stop(err.number(), QLatin1Char('@') + attribute);
  }
}

QString text(const QDomElement& e) { return e.text().trimmed(); }

using FieldMember = QString OskaFieldDefault::*;
const std::array<std::pair<const char*, FieldMember>, 6> kFieldValues = {{
    {"tc", &OskaFieldDefault::tc},
    {"tp", &OskaFieldDefault::tp},
    {"altspeed", &OskaFieldDefault::altspeed},
    {"scrollspeed", &OskaFieldDefault::scrollspeed},
    {"ics", &OskaFieldDefault::ics},
    {"font", &OskaFieldDefault::font},
}};

bool hasFieldValue(const QDomElement& field) {
  for (const auto& [name, member] : kFieldValues)
    if (!field.firstChildElement(QLatin1String(name)).isNull()) return true;
  return false;
}

// The entry's number checked against `count` entries.
size_t index(int32_t n, size_t count, const char* what) {
  if (n < 0 || size_t(n) >= count) stop(kSubscriptOutOfRange, QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(n));
  return size_t(n);
}

// XML holds no other control characters, nor unpaired surrogates.
bool xmlStorable(const QString& value) {
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t c = value[i].unicode();
    if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
    if (c == 0xFFFE || c == 0xFFFF) return false;
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 >= value.size() || !value[i + 1].isLowSurrogate()) return false;
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

void setText(QDomElement& e, const QString& value) {
  if (!xmlStorable(value)) stop(kNotParsed, QStringLiteral("a character XML cannot hold in ") + e.tagName());
  while (!e.firstChild().isNull()) e.removeChild(e.firstChild());
  if (!value.isEmpty()) e.appendChild(e.ownerDocument().createTextNode(value));
}

// The project's file, else the program's copy after the message of `key`.
std::optional<QByteArray> loadFile(const char* key) {
  const auto project = shell::resolveNoCase(parametersPath(content::OskaProjectFolder()));
  std::filesystem::path file;
  if (project && std::filesystem::is_regular_file(*project)) {
    file = *project;
  } else {
    file = shippedFile(QStringLiteral("Parameters.xml"));
    ui::msgBox(LANGUAGE::langStrInStr(QString::fromLatin1(key), QStringLiteral("Parameters.Xml")), ui::Buttons::Ok,
               ui::Icon::Exclamation);
  }
  std::error_code ec;
  const auto bytes = shell::readFile(file, ec);
  if (!bytes) basic::throwFileError(ec, file);
  return QByteArray::fromStdString(*bytes);
}

}  // namespace

std::vector<OskaSignDefault>& OskaSignDefaults() {
  static std::vector<OskaSignDefault> signs;
  return signs;
}

QString& PartialServiceText() {
  static QString text = kDefaultPartialService;
  return text;
}

DefaultsRead readDefaults(const QByteArray& xml) {
  DefaultsRead out;
  try {
    const QDomDocument doc = parse(xml);
    const QString sp = text(root(doc).firstChildElement(QStringLiteral("SPtext")));
    out.partialService = sp.isEmpty() ? kDefaultPartialService : sp;
    const std::vector<QDomElement> entries = signEntries(doc);
    out.signs.assign(entries.size(), OskaSignDefault{});
    for (const QDomElement& entry : entries) {
      OskaSignDefault& sign = out.signs[index(number(entry, QStringLiteral("sign")), out.signs.size(), "sign")];
      for (const auto& [name, member] : {std::pair{"height", &OskaSignDefault::height},
                                         std::pair{"width", &OskaSignDefault::width},
                                         std::pair{"style", &OskaSignDefault::style},
                                         std::pair{"type", &OskaSignDefault::type}}) {
        const QDomElement e = entry.firstChildElement(QLatin1String(name));
        if (e.isNull()) stop(kObjectNotSet, QLatin1String(name));
        sign.*member = text(e);
      }
      for (const QDomElement& field : fieldEntries(entry)) {
        const int32_t n = number(field, QStringLiteral("field"));
        if (!hasFieldValue(field)) continue;
        OskaFieldDefault& values = sign.fields[index(n, sign.fields.size(), "field")];
        for (const auto& [name, member] : kFieldValues) {
          const QDomElement e = field.firstChildElement(QLatin1String(name));
          if (!e.isNull()) values.*member = text(e);
        }
      }
    }
  } catch (const Stop& s) {
    out.failure = s.failure;
  }
  return out;
}

std::optional<QByteArray> writeDefaults(const QByteArray& xml, const std::vector<OskaSignDefault>& signs,
                                        const QString& partialService, Failure& failure) {
  try {
    QDomDocument doc = parse(xml);
    QDomElement sp = root(doc).firstChildElement(QStringLiteral("SPtext"));
    if (!sp.isNull()) setText(sp, partialService);
    for (const QDomElement& entry : signEntries(doc)) {
      const int32_t s = number(entry, QStringLiteral("sign"));
      for (const QDomElement& field : fieldEntries(entry)) {
        const int32_t f = number(field, QStringLiteral("field"));
        if (!hasFieldValue(field)) continue;
        const OskaFieldDefault& values = signs[index(s, signs.size(), "sign")].fields[index(f, 5, "field")];
        for (const auto& [name, member] : kFieldValues) {
          QDomElement e = field.firstChildElement(QLatin1String(name));
          if (!e.isNull()) setText(e, values.*member);
        }
      }
    }
    // The document is written as UTF-8, whatever its declaration said.
    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
      if (n.isProcessingInstruction() && n.nodeName() == QLatin1String("xml")) {
        doc.replaceChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                         QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                         n);
        break;
      }
    }
    // A document the parser took in spite of characters XML does not allow
    // may not read back once written: it is then not written at all.
    QByteArray out = doc.toByteArray(-1);
    if (QDomDocument check; !parseText(check, out, nullptr, nullptr, nullptr)) stop(kNotParsed, QStringLiteral("the document does not read back"));
    return out;
  } catch (const Stop& s) {
    failure = s.failure;
    return std::nullopt;
  }
}

std::filesystem::path parametersPath(const QString& projectFolder) {
  return underNoCase(basic::toPath(projectFolder), {kShared, QStringLiteral("Paramètres"), QStringLiteral("Parameters.xml")});
}

void ReadOskaDefaults() {
  const QString place = QStringLiteral("DESTLIST/ReadOskaDefaults : ");
  try {
    const auto xml = loadFile("osakMissingprojectfile@");
    DefaultsRead read = readDefaults(*xml);
    OskaSignDefaults() = std::move(read.signs);
    PartialServiceText() = read.partialService;
    if (read.failure) core::reportError(place, read.failure->number, read.failure->description);
  } catch (const basic::BasicError& e) {
    core::reportError(place, e);
  }
}

void WriteOskaDefaults() {
  const QString place = QStringLiteral("DESTLIST/WriteOskaDefaults : ");
  try {
    const auto xml = loadFile("oskaMissingprojectfile@");
    Failure failure;
    const auto out = writeDefaults(*xml, OskaSignDefaults(), PartialServiceText(), failure);
    if (!out) {
      core::reportError(place, failure.number, failure.description);
      return;
    }
    const std::filesystem::path file = parametersPath(content::OskaProjectFolder());
    std::error_code ec;
    if (!shell::replaceFile(file, out->toStdString(), ec)) basic::throwFileError(ec, file);
  } catch (const basic::BasicError& e) {
    core::reportError(place, e);
  }
}

}  // namespace oska
