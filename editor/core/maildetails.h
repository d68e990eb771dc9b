#pragma once
// What the sender details window shows and stores: the support and
// back-up addresses (shown only) and the sender's name, company and
// telephone, all in tibro.ini's [setup] section.
#include <QColor>
#include <QString>

namespace maildetails {

struct MailDetails {
  QString support;          // [setup] support
  QString backup;           // [setup] backup
  QString senderName;       // [setup] sendername
  QString senderCompany;    // [setup] sendercompany
  QString senderTelephone;  // [setup] sendertelephone
};

// The five keys as tibro.ini holds them (empty without the file).
MailDetails readMailDetails();

// Stores the three sender values as typed, untrimmed. When one of them
// cannot be stored (the code page lacks a character; a message says so)
// nothing is written and the result is false, so the user can correct it.
// Without tibro.ini nothing is written either, and the result is true.
bool writeSenderDetails(const MailDetails& details);

// Sender boxes hold one line: each line break (CR LF, CR or LF) becomes
// one blank.
QString singleLine(const QString& text);

// Background colours: the read-only address boxes; a sender box that is
// empty when the window opens; one that holds a value or was changed.
inline const QColor kAddressBoxColour{224, 224, 224};
inline const QColor kEmptySenderColour{255, 255, 0};
inline const QColor kSenderColour{255, 255, 255};
QColor senderBoxColour(const QString& text);

}  // namespace maildetails
