#include "support.h"

#include "errorreport.h"
#include "frmMailDetails.h"
#include "language.h"
#include "mail.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"
#include "state.h"
#include "utils.h"

#include <exception>
#include <functional>

namespace support {

namespace {

using LANGUAGE::langStrOLE;

const QString kCrLf = QStringLiteral("\r\n");
const QString kSetup = QStringLiteral("setup");
// The runtime's "Internal error" number stands for a failure of our own code
// (a filesystem or memory exception) that has no number of its own.
constexpr int32_t kInternalError = 51;

QString archiveName() {
  const QString name = core::ReadAppSetting(kSetup, QStringLiteral("supportfilename"));
  return name.isEmpty() ? QStringLiteral("Support.Zip") : name;
}

// The list box's lines as Windows texts have them: every line break CR LF.
QString crLfLines(QString text) {
  text.replace(kCrLf, QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QLatin1Char('\n'), kCrLf);
  return text;
}

struct SenderDetails {
  QString name, company, telephone;
  bool complete() const {
    return !name.trimmed().isEmpty() && !company.trimmed().isEmpty() && !telephone.trimmed().isEmpty();
  }
  QString block() const { return name + kCrLf + company + kCrLf + telephone; }
};

SenderDetails readSender() {
  return {core::ReadAppSetting(kSetup, QStringLiteral("sendername")),
          core::ReadAppSetting(kSetup, QStringLiteral("sendercompany")),
          core::ReadAppSetting(kSetup, QStringLiteral("sendertelephone"))};
}

// Support.Txt of the data folder, written whole in the ANSI code page.
void writeSupportText(const QString& text) {
  const std::filesystem::path file = basic::namedFile(core::state().DataFolder + QStringLiteral("Support.Txt"));
  std::error_code ec;
  if (!shell::replaceFile(file, basic::toAnsi(text), ec)) basic::throwFileError(ec, file);
}

// A missing file is passed over: the step goes on with its next statement.
void passingOverFileNotFound(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const basic::BasicError& e) {
    if (e.number() != basic::kFileNotFound) throw;
  }
}

// The trap of a step: every failure is reported with the step's place
// text and ends the step; none ends the program.
void trapped(const QString& place, const std::function<void()>& step) {
  try {
    step();
  } catch (const basic::BasicError& e) {
    core::reportError(place, e);
  } catch (const std::exception& e) {
    core::reportError(place, kInternalError, QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace

void cmdSupport_Click(SupportWindow& window, SupportSession& session) {
  trapped(QStringLiteral("frmSplash/cmdSupport_Click : "), [&] {
    QWidget* parent = window.window();
    if (ui::msgBox(langStrOLE("supportprompt1"), ui::Buttons::OkCancel, ui::Icon::Information, QString(), parent) !=
        ui::Result::Ok)
      return;
    core::EditorState& s = core::state();
    if (!s.ListsLoaded) {
      ui::msgBox(langStrOLE("youmust1"), ui::Buttons::Ok, ui::Icon::Information, langStrOLE("nolist"), parent);
      return;
    }
    SenderDetails sender = readSender();
    while (!sender.complete()) {
      if (ui::msgBox(langStrOLE("filldetails"), ui::Buttons::OkCancel, ui::Icon::Exclamation, QString(), parent) !=
          ui::Result::Ok)
        return;
      maildetails::ShowMailDetails(parent);
      sender = readSender();
    }
    session.senderBlock = sender.block();
    const QString text = crLfLines(window.featuresText()) + kCrLf + kCrLf + session.senderBlock + kCrLf;
    passingOverFileNotFound([&] { writeSupportText(text); });

    const QString archive = archiveName();
    // A failure of the packing itself is reported inside and leaves the
    // flag as given, so starting from "failed" keeps it from passing for a
    // success.
    int16_t failed = -1;
    QString resultText;
    UTILS::CompressDir(s.DataFolder, archive, failed, resultText);
    const bool packed = failed == 0;
    // A failed archive has had its one box already (the result text or
    // the error report).
    if (packed)
      ui::msgBox(langStrOLE("createdfile") + s.DataFolder + archive, ui::Buttons::Ok, ui::Icon::Information,
                 QString(), parent);
    ui::msgBox(langStrOLE("supportprompt"), ui::Buttons::Ok, ui::Icon::Information, QString(), parent);
    // Send would attach a stale or missing archive after a failure; Support
    // stays then, so that the user can try again.
    window.setSendEnabled(packed);
    window.setSupportEnabled(!packed);
    window.askForDescription(langStrOLE("enterdetails"));
  });
}

void cmdSend_Click(SupportWindow& window, SupportSession& session) {
  trapped(QStringLiteral("frmSplash/cmdSend_Click : "), [&] {
    const QString archive = archiveName();
    QString subject = core::ReadAppSetting(kSetup, QStringLiteral("supportsubject"));
    if (subject.isEmpty()) subject = QStringLiteral("Support");
    const std::string to = core::ReadAppSetting(kSetup, QStringLiteral("support")).toStdString();

    mail::Message message;
    message.recipient = {to, to};
    message.subject = subject.toStdString();
    message.body = (crLfLines(window.featuresText()) + kCrLf + kCrLf + session.senderBlock).toStdString();
    message.attachment = basic::namedFile(core::state().DataFolder + archive);
    const mail::Result result = mail::sendMail(message);
    if (result.code == mail::kLogonFailure) {
      ui::msgBox(langStrOLE("CommFail"), ui::Buttons::Ok, ui::Icon::None, QString(), window.window());
      return;
    }
    if (result.code != mail::kSent) {
      core::reportError(QStringLiteral("frmSplash/cmdSend_Click : "), result.code, QString::fromStdString(result.text));
      return;
    }
    window.setSendEnabled(false);
    window.setSupportEnabled(true);
  });
}

}  // namespace support
