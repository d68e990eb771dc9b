#pragma once
// What the defaults dialog frmOskaDefaults shows and stores, without
// widgets: per sign 0 to 2 (front, side, rear) the field 1 values (spacing,
// full and partial time, font) and for fields 2 to 4 the alternation,
// scroll, spacing and font, and the partial-service text.
#include "oskadefaults.h"

#include <QString>
#include <QStringList>

#include <array>

namespace oska {

struct SignValues {
  bool enabled = false;  // the sign has an element of the defaults
  QString title;         // "Afficheur Frontal (160 x 19)"
  std::array<bool, 5> fieldShown{};  // by field number 1 to 4
  int tc = 0;
  int tp = 0;
  std::array<int, 5> ics{};    // fields 1 to 4
  std::array<int, 5> freq{};   // fields 2 to 4
  std::array<int, 5> speed{};  // fields 2 to 4
  std::array<QString, 5> font;            // fields 1 to 4; empty: none selected
  std::array<QStringList, 5> fontChoices;  // fields 1 to 4
};

class OskaDefaultsModel {
 public:
  static constexpr int kSigns = 3;
  static constexpr int kTimeMax = 100;  // TC, TP, alternation and scroll
  static constexpr int kSpacingMax = 9;

  // From OskaSignDefaults and PartialServiceText; `fonts` are the font
  // database's names.
  explicit OskaDefaultsModel(const QStringList& fonts);

  std::array<SignValues, kSigns> signs;
  QString partialService;

  // OK: the values of the enabled signs into OskaSignDefaults, the text into
  // PartialServiceText, then the file written.
  void ok() const;

  // A stored number as shown: lenient (the number at its start) or strict
  // (the whole text a number, else 0), rounded, within 0 to `max`.
  static int shown(const QString& text, int max, bool strict);
};

}  // namespace oska
