#include "errorreport.h"

#include "language.h"
#include "msgbox.h"
#include "shell.h"
#include "state.h"

#include <QDate>
#include <QLocale>

namespace core {

namespace {

void appendLine(const QString& file, const QString& line) {
  std::error_code ec;
  // Nothing to report to when the log itself fails: the caller's box still shows.
  shell::appendToFile(basic::namedFile(file), basic::toAnsi(line + QStringLiteral("\r\n")), ec);
}

}  // namespace

void reportError(const QString& place, int32_t number, const QString& description) {
  const QString n = basic::numberWithSign(number);
  logError(place + n + QLatin1Char(' ') + description);
  const QString text = place + n + QLatin1Char('\r') + description + QLatin1Char('\r') +
                       LANGUAGE::langStrOLE("reporttocor");
  ui::msgBox(text, ui::Buttons::Ok, ui::Icon::None, LANGUAGE::langStrOLE("systemerror"));
  ui::restoreNormalPointer();
}

void reportError(const QString& place, const basic::BasicError& error) {
  reportError(place, error.number(), error.description());
}

void logError(const QString& text) {
  const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  appendLine(state().SettingsFolder + QStringLiteral("/ERRLOG.DAT"),
             date + QStringLiteral("     ") + text);
}

void logRegenError(const QString& text) {
  appendLine(state().DataFolder + QStringLiteral("REGENLOG.DAT"), QLatin1Char(' ') + text);
}

}  // namespace core
