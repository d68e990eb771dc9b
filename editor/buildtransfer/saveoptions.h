#pragma once
// What the build options window shows and what its OK stores, and the
// calendar's text, as plain code that the thin windows forward to.
#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>

namespace dbbuild {

struct SaveFileModel {
  bool timedUpdate = false;      // chkTime, not changeable here
  int16_t extraData = 0;         // the selected optXtraMsg: 0 none, 1 advert, 2 AVL data
  bool advertEnabled = false;    // optXtraMsg(1)
  bool avlEnabled = false;       // optXtraMsg(2)
  QString compression;           // lblCompression
  bool compressionRed = false;   // any level above none
  bool userEnabled = false;      // chkUser
  bool userTicked = false;
  bool configEnabled = false;    // chkConfigParams
  bool configTicked = false;
  QString outputSize;            // lblOutputSize: the last image in KiB
  int16_t codeLength = 4;        // the selected optID: 4 or 10
  QString dataLoaderMessage;     // txtDataLoaderMessage

  // The window's initial state from the data folder, the settings and the
  // editor state.
  void load();
  // OK: the choices into the settings files and the build's state.
  void ok() const;
};

// The calendar's result: dd:mm:yy:hh:mm (24-hour), the colons literal.
QString timedUpdateText(const QDate& date, const QTime& time);

}  // namespace dbbuild
