#include "frmCPProfile.h"

#include "frmCPConfigure.h"
#include "language.h"
#include "uilayout.h"
#include "utils.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The design in twips: two rows of eight slot buttons under the label, the
// four command buttons below them.
constexpr int kSlotLeft = 120;
constexpr int kSlotTop = 480;
constexpr int kSlotWidth = 600;
constexpr int kSlotHeight = 495;
constexpr int kSlotGap = 60;
constexpr int kCommandTop = kSlotTop + 2 * kSlotHeight + kSlotGap + 240;
constexpr int kCommandWidth = 1155;
constexpr int kCommandHeight = 375;
constexpr int kInsideWidth = kSlotLeft * 2 + 8 * kSlotWidth + 7 * kSlotGap;
constexpr int kInsideHeight = kCommandTop + kCommandHeight + 180;

}  // namespace

frmCPProfile::frmCPProfile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmCPProfile"));
  setModal(true);
  setFont(consoleparams::designFont());
  const QSize inside(consoleparams::twipsToPixels(this, kInsideWidth),
                     consoleparams::twipsToPixels(this, kInsideHeight));
  setFixedSize(inside);

  lblSelectProfile = new QLabel(this);
  lblSelectProfile->setObjectName(QStringLiteral("lblSelectProfile"));
  lblSelectProfile->setGeometry(consoleparams::twipsRect(this, kSlotLeft, 120, 4000, 285));

  slots_ = new QButtonGroup(this);
  slots_->setExclusive(true);
  for (int i = 0; i < consoleparams::kProfileSlots; ++i) {
    auto* b = new QPushButton(QString::number(i), this);
    b->setObjectName(QStringLiteral("cmdProfile%1").arg(i));
    b->setCheckable(true);
    const int column = i % 8;
    const int row = i / 8;
    b->setGeometry(consoleparams::twipsRect(this, kSlotLeft + column * (kSlotWidth + kSlotGap),
                                            kSlotTop + row * (kSlotHeight + kSlotGap), kSlotWidth, kSlotHeight));
    slots_->addButton(b, i);
    cmdProfile[size_t(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { cmdProfile_Click(i); });
  }

  auto command = [&](const char* name, int left) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(consoleparams::twipsRect(this, left, kCommandTop, kCommandWidth, kCommandHeight));
    return b;
  };
  const int right = kInsideWidth - kSlotLeft;
  cmdModify = command("cmdModify", kSlotLeft);
  cmdClear = command("cmdClear", kSlotLeft + kCommandWidth + 120);
  cmdCancel = command("cmdCancel", right - kCommandWidth);
  cmdOK = command("cmdOK", right - 2 * kCommandWidth - 120);
  cmdOK->setDefault(true);
  connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  // The load.
  model_.Form_Load();
  UTILS::CentreForm(this);
  setWindowTitle(LANGUAGE::langStrOLE("labelconfpe"));
  lblSelectProfile->setText(LANGUAGE::langStrOLE("selprof"));
  cmdModify->setText(LANGUAGE::langStrOLE("modify"));
  cmdClear->setText(LANGUAGE::langStrOLE("clear"));
  cmdOK->setText(LANGUAGE::langStrOLE("ok"));
  cmdCancel->setText(LANGUAGE::langStrOLE("cancel"));
  cmdProfile[0]->setChecked(true);
  showSlotFonts();
}

void frmCPProfile::showSlotFonts() {
  for (int i = 0; i < consoleparams::kProfileSlots; ++i) {
    QFont f = cmdProfile[size_t(i)]->font();
    const bool filled = model_.filled(i);
    f.setBold(filled);
    f.setPointSize(filled ? 14 : 8);
    cmdProfile[size_t(i)]->setFont(f);
  }
}

void frmCPProfile::cmdProfile_Click(int index) {
  model_.cmdProfile_Click(index);
  // The selected slot stays pressed.
  cmdProfile[size_t(model_.selected())]->setChecked(true);
}

void frmCPProfile::cmdModify_Click() {
  model_.cmdModify_Click([this] { consoleparams::showConfigureDialog(this); });
  showSlotFonts();
}

void frmCPProfile::cmdClear_Click() {
  model_.cmdClear_Click();
  showSlotFonts();
}

void frmCPProfile::cmdOK_Click() {
  model_.cmdOK_Click();
  closing_ = true;
  accept();
}

void frmCPProfile::cmdCancel_Click() {
  model_.cmdCancel_Click();
  closing_ = true;
  QDialog::reject();
}

void frmCPProfile::reject() {
  if (closing_) {
    QDialog::reject();
    return;
  }
  cmdCancel_Click();
}

void frmCPProfile::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    model_.closeBox();
    closing_ = true;
    QDialog::reject();
  }
  event->accept();
}

namespace consoleparams {

void showProfileWindow(QWidget* parent) {
  frmCPProfile window(parent);
  window.exec();
}

}  // namespace consoleparams
