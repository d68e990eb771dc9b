#include "frmDia.h"

#include "services.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

QFont formFont(int points, bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

}  // namespace

frmDia::frmDia(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Tibro"));
  // A dialog frame: no minimise or maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(formFont(8, false));
  setFixedSize(px(7440), px(5520));

  auto place = [this](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
  };

  // The banner: white across the top, the heading on it.
  Picture1 = new QLabel(this);
  Picture1->setAccessibleName(QStringLiteral("Select Installation Folder"));
  Picture1->setAutoFillBackground(true);
  QPalette white = Picture1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(white);
  place(Picture1, 0, 0, 7455, 1095);

  lblTitle = new QLabel(QStringLiteral("Select Installation Folder"), Picture1);
  lblTitle->setFont(formFont(12, true));
  lblTitle->setAutoFillBackground(true);
  lblTitle->setPalette(white);
  place(lblTitle, 240, 360, 3495, 375);

  lblDia1 = new QLabel(QStringLiteral("The installer will install your database to the following folder."), this);
  place(lblDia1, 240, 1320, 5895, 255);

  // Too long for one line of the window's width: it wraps, using the room
  // down to the next control.
  lblDia2 = new QLabel(
      QStringLiteral("To install in this folder, click \"Next\". To install to a different folder, enter it "
                     "below or click \"Browse\""),
      this);
  lblDia2->setWordWrap(true);
  place(lblDia2, 240, 1680, 7095, 480);

  lblFolder = new QLabel(QStringLiteral("Folder"), this);
  place(lblFolder, 360, 2160, 1095, 255);

  txtPath = new QLineEdit(this);
  txtPath->setAccessibleName(QStringLiteral("Folder"));
  lblFolder->setBuddy(txtPath);
  place(txtPath, 360, 2520, 5295, 315);

  cmdBrowse = new QPushButton(QStringLiteral("B&rowse"), this);
  place(cmdBrowse, 5880, 2520, 1455, 375);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  place(cmdCancel, 4080, 4920, 1455, 375);
  cmdNext = new QPushButton(QStringLiteral("&Next >"), this);
  place(cmdNext, 5760, 4920, 1455, 375);
  // Enter presses no button; Esc is Cancel (reject).
  for (QPushButton* button : {cmdBrowse, cmdCancel, cmdNext}) button->setAutoDefault(false);

  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });

  Form_Load();
}

void frmDia::Form_Load() { custom::FloatWindow(this, true); }

int frmDia::px(int twips) const { return int(std::lround(twips * logicalDpiX() / 1440.0)); }

void frmDia::cmdBrowse_Click() {
  custom::FolderChoice() = custom::kChoiceBrowse;
  hide();
}

void frmDia::cmdCancel_Click() {
  custom::FolderChoice() = custom::kChoiceCancel;
  hide();
}

void frmDia::cmdNext_Click() {
  custom::FolderChoice() = custom::kChoiceNext;
  hide();
}

void frmDia::reject() { cmdCancel_Click(); }

void frmDia::setFolderText(const QString& text) { txtPath->setText(text); }

QString frmDia::folderText() const { return txtPath->text(); }

void frmDia::showModal() { exec(); }

void frmDia::showEvent(QShowEvent* event) {
  if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

namespace custom {

QString GetDestPath() {
  frmDia dialog;
  return GetDestPath(dialog);
}

}  // namespace custom
