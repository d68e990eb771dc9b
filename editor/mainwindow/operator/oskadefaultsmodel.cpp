#include "oskadefaultsmodel.h"

#include "basic.h"

#include <algorithm>
#include <cmath>

namespace oska {

namespace {

const char* const kTitles[] = {"Afficheur Frontal (", "Afficheur Latéral (", "Afficheur Arrière ("};

}  // namespace

int OskaDefaultsModel::shown(const QString& text, int max, bool strict) {
  double v = 0;
  if (strict) {
    bool ok = false;
    v = text.trimmed().toDouble(&ok);
    if (!ok) v = 0;
  } else {
    v = basic::val(text);
  }
  if (!std::isfinite(v)) return v > 0 ? max : 0;
  return int(std::clamp(std::nearbyint(v), 0.0, double(max)));
}

OskaDefaultsModel::OskaDefaultsModel(const QStringList& fonts) : partialService(PartialServiceText()) {
  const std::vector<OskaSignDefault>& all = OskaSignDefaults();
  const std::array<std::array<int, 3>, kSigns> shownFields = {{{1, 3, 0}, {1, 2, 4}, {1, 0, 0}}};
  for (int i = 0; i < kSigns; ++i) {
    SignValues& v = signs[size_t(i)];
    for (int f : shownFields[size_t(i)])
      if (f) v.fieldShown[size_t(f)] = true;
    if (size_t(i) >= all.size()) {
      v.title = QString::fromUtf8(kTitles[i]) + QStringLiteral(" x )");
      continue;
    }
    const OskaSignDefault& d = all[size_t(i)];
    v.enabled = true;
    v.title = QString::fromUtf8(kTitles[i]) + d.width + QStringLiteral(" x ") + d.height + QLatin1Char(')');
    v.tc = shown(d.fields[1].tc, kTimeMax, false);
    v.tp = shown(d.fields[1].tp, kTimeMax, false);
    for (size_t k = 1; k <= 4; ++k) {
      v.ics[k] = shown(d.fields[k].ics, kSpacingMax, false);
      if (k >= 2) {
        v.freq[k] = shown(d.fields[k].altspeed, kTimeMax, true);
        v.speed[k] = shown(d.fields[k].scrollspeed, kTimeMax, true);
      }
      v.fontChoices[k] = fonts;
      const QString& stored = d.fields[k].font;
      if (!stored.isEmpty() && !fonts.contains(stored)) v.fontChoices[k].append(stored);
      v.font[k] = stored;
    }
  }
}

void OskaDefaultsModel::ok() const {
  std::vector<OskaSignDefault>& all = OskaSignDefaults();
  for (int i = 0; i < kSigns; ++i) {
    const SignValues& v = signs[size_t(i)];
    if (!v.enabled || size_t(i) >= all.size()) continue;
    OskaSignDefault& d = all[size_t(i)];
    d.fields[1].tc = QString::number(v.tc);
    d.fields[1].tp = QString::number(v.tp);
    d.fields[1].ics = QString::number(v.ics[1]);
    d.fields[1].font = v.font[1];
    for (size_t k = 2; k <= 4; ++k) {
      d.fields[k].altspeed = QString::number(v.freq[k]);
      d.fields[k].scrollspeed = QString::number(v.speed[k]);
      d.fields[k].ics = QString::number(v.ics[k]);
      d.fields[k].font = v.font[k];
    }
  }
  PartialServiceText() = partialService;
  WriteOskaDefaults();
}

}  // namespace oska
