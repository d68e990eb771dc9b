/*
 * Lays out a fixed-size dialog of three sign frames in twips, fills its boxes from the model built
 * from the font list, and writes them back when OK is pressed. The constructor builds each sign's
 * widgets before it tests whether the sign is enabled, so the widget arrays are filled for all
 * three signs and the write-back can read them without null checks. Cancel rejects the dialog
 * without touching the model. The widget arrays are indexed by sign 0 to 2 and field 1 to 4;
 * element 0 of the field index stays null.
 */
#include "frmOskaDefaults.h"

#include "language.h"
#include "uilayout.h"
#include "utils.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using consoleparams::twipsRect;

// The zero width and height only serve to convert the corner; adjustSize then takes the size from
// the text, so a longer caption grows to the right.
QLabel* label(QWidget* parent, const QString& text, int left, int top) {
  auto* l = new QLabel(text, parent);
  l->move(twipsRect(parent, left, top, 0, 0).topLeft());
  l->adjustSize();
  return l;
}

// An up-down with the text box beside it, as one spin box over both.
QSpinBox* upDown(QWidget* parent, const QString& name, int left, int top, int max, bool readOnly) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setAccessibleName(name);
  s->setRange(0, max);
  s->setAlignment(Qt::AlignCenter);
  // A read-only line edit blocks typing while the arrows still step the value, so such a box
  // changes only in steps within 0 to max.
  if (readOnly)
    if (auto* box = s->findChild<QLineEdit*>()) box->setReadOnly(true);
  s->setGeometry(twipsRect(parent, left, top, 615 + 255, 315));
  return s;
}

QComboBox* fontBox(QWidget* parent, const QString& name, int left, int top) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setAccessibleName(name);
  c->setGeometry(twipsRect(parent, left, top, 2175, 315));
  return c;
}

}  // namespace

frmOskaDefaults::frmOskaDefaults(const QStringList& fonts, QWidget* parent) : QDialog(parent), model_(fonts) {
  setObjectName(QStringLiteral("frmOskaDefaults"));
  setWindowTitle(QStringLiteral("Éditer paramètres par défaut"));
  setFixedSize(twipsRect(this, 0, 0, 10200, 9225).size());
  using oska::OskaDefaultsModel;
  const char* const designed[] = {"Front", "Side", "Rear"};
  for (int i = 0; i < 3; ++i) {
    const oska::SignValues& v = model_.signs[size_t(i)];
    const QString n = QString::number(i);
    auto* frame = new QGroupBox(v.enabled ? v.title : QString::fromLatin1(designed[i]), this);
    frame->setObjectName(QStringLiteral("fraSign%1").arg(i));
    // Frames start 2400 apart and are 2295 high, leaving a gap of 105: the tops are 360, 2760 and
    // 5160, and the last ends at 7455, above the partial-service frame at 7680.
    frame->setGeometry(twipsRect(this, 360, 360 + 2400 * i, 9495, 2295));
    signFrames_[size_t(i)] = frame;

    auto* f1 = new QGroupBox(frame);
    f1->setObjectName(QStringLiteral("fraField1_%1").arg(i));
    f1->setAccessibleName(QStringLiteral("fraField1"));
    f1->setGeometry(twipsRect(frame, 240, 240, 2655, 1815));
    fieldFrames_[size_t(i)][1] = f1;
    ics_[size_t(i)][1] = upDown(f1, QStringLiteral("udICS1_") + n, 120, 240, OskaDefaultsModel::kSpacingMax, false);
    label(f1, QStringLiteral("Entre-caractères"), 1080, 240);
    tc_[size_t(i)] = upDown(f1, QStringLiteral("udTC_") + n, 120, 720, OskaDefaultsModel::kTimeMax, true);
    label(f1, QStringLiteral("TC"), 1000, 720);
    tp_[size_t(i)] = upDown(f1, QStringLiteral("udTP_") + n, 1320, 720, OskaDefaultsModel::kTimeMax, true);
    label(f1, QStringLiteral("TP"), 2200, 720);
    label(f1, QStringLiteral("Police"), 120, 1080);
    font_[size_t(i)][1] = fontBox(f1, QStringLiteral("cmbFont1_") + n, 120, 1320);
    tp_[size_t(i)]->setToolTip(QStringLiteral("Temps partiel (1/10 Sec)"));
    // The lambda captures this sign's own pointer, not the loop index, and the box is also the
    // connection's context, so the connection ends with the box.
    QSpinBox* tcBox = tc_[size_t(i)];
    connect(tcBox, &QSpinBox::valueChanged, tcBox,
            [tcBox] { tcBox->setToolTip(QStringLiteral("Temps complet (1/10 Sec)")); });

    for (int k = 2; k <= 4; ++k) {
      const QString kn = QString::number(k);
      auto* fk = new QGroupBox(frame);
      fk->setObjectName(QStringLiteral("fraField%1_%2").arg(k).arg(i));
      fk->setAccessibleName(QStringLiteral("fraField") + kn);
      // The side sign's second and fourth field frames stand in the first and
      // third rows, as designed.
      int top = 240 + 480 * (k - 2);
      if (i == 1 && k == 2) top = 240;
      if (i == 1 && k == 4) top = 1200;
      fk->setGeometry(twipsRect(frame, 3000, top, 6135, 855));
      fieldFrames_[size_t(i)][size_t(k)] = fk;
      label(fk, QStringLiteral("Alternance"), 240, 120);
      label(fk, QStringLiteral("Défilement"), 1320, 120);
      label(fk, QStringLiteral("Entre-caractères"), 2280, 120);
      label(fk, QStringLiteral("Police"), 3840, 120);
      // Only fields 2 to 4 get frequency and speed boxes. Element 1 of both arrays stays null,
      // which is why loading and storing test k >= 2.
      freq_[size_t(i)][size_t(k)] =
          upDown(fk, QStringLiteral("udFreq%1_%2").arg(k).arg(i), 240, 360, OskaDefaultsModel::kTimeMax, true);
      freq_[size_t(i)][size_t(k)]->setToolTip(QStringLiteral("Fréquence (1/10 Sec)"));
      speed_[size_t(i)][size_t(k)] =
          upDown(fk, QStringLiteral("udSpeed%1_%2").arg(k).arg(i), 1320, 360, OskaDefaultsModel::kTimeMax, true);
      speed_[size_t(i)][size_t(k)]->setToolTip(QStringLiteral("Vitesse (1/100 Sec)"));
      ics_[size_t(i)][size_t(k)] =
          upDown(fk, QStringLiteral("udICS%1_%2").arg(k).arg(i), 2400, 360, OskaDefaultsModel::kSpacingMax, false);
      font_[size_t(i)][size_t(k)] = fontBox(fk, QStringLiteral("cmbFont%1_%2").arg(k).arg(i), 3840, 360);
    }
    // Frames 855 high at steps of 480 overlap their neighbours, so the model's choice of shown
    // fields matters: field 2 ends at 1095, below the top of field 3 at 720 but clear of field 4
    // at 1200.
    for (int k = 1; k <= 4; ++k) fieldFrames_[size_t(i)][size_t(k)]->setVisible(v.fieldShown[size_t(k)]);

    frame->setEnabled(v.enabled);
    // A disabled sign keeps its spin boxes at 0 and its font boxes empty.
    if (!v.enabled) continue;
    tc_[size_t(i)]->setValue(v.tc);
    tp_[size_t(i)]->setValue(v.tp);
    for (int k = 1; k <= 4; ++k) {
      // Hidden fields are loaded too, so their values survive an OK. A value beyond the box's
      // range is clamped here, and the clamped value is what gets stored.
      ics_[size_t(i)][size_t(k)]->setValue(v.ics[size_t(k)]);
      if (k >= 2) {
        freq_[size_t(i)][size_t(k)]->setValue(v.freq[size_t(k)]);
        speed_[size_t(i)][size_t(k)]->setValue(v.speed[size_t(k)]);
      }
      QComboBox* c = font_[size_t(i)][size_t(k)];
      c->addItems(v.fontChoices[size_t(k)]);
      // A font missing from the choices gives index -1, which clears the selection that adding
      // items made; the stored name is then empty.
      c->setCurrentIndex(c->findText(v.font[size_t(k)], Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
  }

  auto* fraSp = new QGroupBox(QStringLiteral("Service Partiel"), this);
  fraSp->setObjectName(QStringLiteral("fraSp"));
  fraSp->setGeometry(twipsRect(this, 360, 7680, 3375, 855));
  sp_ = new QLineEdit(model_.partialService, fraSp);
  sp_->setObjectName(QStringLiteral("txtSp"));
  sp_->setAccessibleName(QStringLiteral("Service Partiel"));
  sp_->setGeometry(twipsRect(fraSp, 240, 240, 2655, 405));

  ok_ = new QPushButton(LANGUAGE::langStrOLE("ok"), this);
  ok_->setObjectName(QStringLiteral("cmdOk"));
  ok_->setGeometry(twipsRect(this, 7080, 8520, 1095, 495));
  cancel_ = new QPushButton(LANGUAGE::langStrOLE("cancel"), this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  cancel_->setGeometry(twipsRect(this, 8280, 8520, 1095, 495));
  connect(ok_, &QPushButton::clicked, this, [this] {
    store();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  UTILS::CentreForm(this);
}

// Copies all three signs, enabled or not, and calls the model's ok() last so that it works on the
// complete set of values.
void frmOskaDefaults::store() {
  for (int i = 0; i < 3; ++i) {
    oska::SignValues& v = model_.signs[size_t(i)];
    v.tc = tc_[size_t(i)]->value();
    v.tp = tp_[size_t(i)]->value();
    for (int k = 1; k <= 4; ++k) {
      v.ics[size_t(k)] = ics_[size_t(i)][size_t(k)]->value();
      if (k >= 2) {
        v.freq[size_t(k)] = freq_[size_t(i)][size_t(k)]->value();
        v.speed[size_t(k)] = speed_[size_t(i)][size_t(k)]->value();
      }
      v.font[size_t(k)] = font_[size_t(i)][size_t(k)]->currentText();
    }
  }
  model_.partialService = sp_->text();
  model_.ok();
}
