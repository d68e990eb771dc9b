#include "maildetails.h"

#include "settings.h"

namespace maildetails {

namespace {
const QString kSetup = QStringLiteral("setup");
}

MailDetails readMailDetails() {
  MailDetails d;
  d.support = core::ReadAppSetting(kSetup, QStringLiteral("support"));
  d.backup = core::ReadAppSetting(kSetup, QStringLiteral("backup"));
  d.senderName = core::ReadAppSetting(kSetup, QStringLiteral("sendername"));
  d.senderCompany = core::ReadAppSetting(kSetup, QStringLiteral("sendercompany"));
  d.senderTelephone = core::ReadAppSetting(kSetup, QStringLiteral("sendertelephone"));
  return d;
}

bool writeSenderDetails(const MailDetails& d) {
  // Checked first, so that a refused value does not leave the other two
  // written and the window closed on a half-stored sender.
  for (const QString* value : {&d.senderName, &d.senderCompany, &d.senderTelephone})
    if (!core::SettingStorable(*value)) return false;
  core::WriteAppSetting(kSetup, QStringLiteral("sendername"), d.senderName);
  core::WriteAppSetting(kSetup, QStringLiteral("sendercompany"), d.senderCompany);
  core::WriteAppSetting(kSetup, QStringLiteral("sendertelephone"), d.senderTelephone);
  return true;
}

QString singleLine(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  out.replace(QLatin1Char('\r'), QLatin1Char(' '));
  out.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return out;
}

QColor senderBoxColour(const QString& text) { return text.isEmpty() ? kEmptySenderColour : kSenderColour; }

}  // namespace maildetails
