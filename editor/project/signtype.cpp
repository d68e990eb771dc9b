/*
 * Holds the table of known sign types and turns a Dots value into a technology number and its
 * text. initSignTypes rebuilds the one shared table from the application settings and must run
 * before lookupSignType can find a type; the technology functions do not use that table but rely
 * on project::deriveTypeFields.
 */
#include "signtype.h"

#include "errorreport.h"
#include "language.h"
#include "settings.h"
#include "signconfig.h"

#include <QComboBox>

namespace SIGNTYPE {

namespace {

// Pages hold at most this many columns.
constexpr int16_t kMaxPageWidth = 255;

struct SignKind {
  const char* key;
  int32_t technology;
};
constexpr SignKind kSignKinds[] = {
    {"notfitted", -1},        {"externalLED", project::ExternalLED},
    {"internalLED", project::InternalLED}, {"flipdot", project::FlipDot},
    {"colourRN", project::colourRN},       {"TFT", project::TFT},
    {"FullColour", project::FullColour},   {"FullColourRN", project::FullColourRN},
};

// signTechName indexes this by technology number, so the order must follow the values of the
// project constants, up to FullColourRN.
constexpr const char* kTechNames[] = {"FlipDot",  "InternalLED", "ExternalLED", "TFT",
                                      "colourRN", "FullColour",  "FullColourRN"};

}  // namespace

SignTypeTable& signTypeTable() {
  static SignTypeTable table;
  return table;
}

void initSignTypes() {
  SignTypeTable& t = signTypeTable();
  t = SignTypeTable{};
  int16_t stored = 0;
  try {
    for (int n = 1; n <= kMaxSignTypes; ++n) {
      const QString key = QStringLiteral("s%1").arg(n);
      const QString value = core::ReadAppSetting(QStringLiteral("signtypes"), key);
      // Gaps in the numbering are allowed: with valid s1 and s3 alone, the entries land in slots 1
      // and 2.
      if (value.isEmpty()) continue;
      const QStringList items = value.split(u',');
      if (items.size() != 5) continue;
      SignTypeEntry e;
      e.Name = items[0].left(kSignTypeNameLength);
      e.Width = basic::valInt16(items[1]);
      e.Height = basic::valInt16(items[2]);
      e.DotType = basic::valInt16(items[3]);
      e.Feats = basic::valInt16(items[4]);
      if (e.Name.isEmpty() || e.Width < 5 || e.Width > 512 || e.Height < 5 || e.Height > 38 ||
          e.DotType < 1 || e.DotType > 2047)
        continue;
      // Widths from 256 to 512 pass the range test above but are skipped here: 300 leaves a log
      // line, 600 is dropped without one.
      if (e.Width > kMaxPageWidth) {
        core::logError(QStringLiteral("SIGNTYPE/initSignTypes : signtypes %1 is %2 dots wide, "
                                      "more than a page holds (255); skipped")
                           .arg(key)
                           .arg(e.Width));
        continue;
      }
      e.Name = e.Name.leftJustified(kSignTypeNameLength, u' ');
      ++stored;
      t.SignTypes(stored) = e;
      t.SignTypeCount = stored;
    }
  } catch (const basic::BasicError& e) {
    core::reportError(QStringLiteral("SIGNTYPE/initSignTypes : "), e);
  }
  t.SignTypeCount = stored;
}

QString lookupSignType(int16_t dots, int16_t width, int16_t height, int16_t features,
                       int16_t& index) {
  // Slots count from 1, so index 0 means no match; of equal entries the first wins.
  const SignTypeTable& t = signTypeTable();
  for (int16_t i = 1; i <= t.SignTypeCount; ++i) {
    const SignTypeEntry& e = t.SignTypes(i);
    if (e.DotType == dots && e.Width == width && e.Height == height && e.Feats == features) {
      index = i;
      return basic::trimBlanks(e.Name);
    }
  }
  index = 0;
  return QString();
}

int16_t signTechKind(int16_t dots) {
  // A throwaway configuration with only Dots set goes through the same rule that the sign loaders
  // apply.
  project::SignConfig probe;
  probe.Dots = dots;
  project::deriveTypeFields(probe);
  return int16_t(probe.Technology);
}

QString signTechName(int16_t sign) {
  const int16_t tech = signTechKind(project::SignConfigs()(sign).Dots);
  // A number outside kTechNames gives empty text instead of an index out of range.
  if (tech < 0 || tech > project::FullColourRN) return QString();
  return LANGUAGE::langStrOLE(kTechNames[tech]);
}

void fillSignTechList(QComboBox* cmbSign) {
  // Rows are appended in the order of kSignKinds, so row numbers match it only in a box that was
  // empty.
  for (const SignKind& k : kSignKinds) cmbSign->addItem(LANGUAGE::langStrOLE(k.key));
}

}  // namespace SIGNTYPE
