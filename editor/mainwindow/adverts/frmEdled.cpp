#include "frmEdled.h"

#include "frmReview.h"
#include "language.h"
#include "splash.h"
#include "utils.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

using LANGUAGE::langStrOLE;

// The window's inside in twips.
constexpr int kInsideWidth = 4920;
constexpr int kInsideHeight = 3300;

QPointer<frmEdled>& theDialog() {
  static QPointer<frmEdled> dialog;
  return dialog;
}

}  // namespace

frmEdled::frmEdled(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmEdled"));
  setWindowTitle(QStringLiteral("LED Advert/Stop List Converter"));
  setModal(false);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  setFont(font);
  const int dpi = logicalDpiX();
  auto px = [dpi](int twips) { return splash::twipsToPixels(twips, dpi); };
  setFixedSize(px(kInsideWidth), px(kInsideHeight));

  auto place = [&](QWidget* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(left), px(top), px(width), px(height));
  };
  auto frame = [&](const char* name, const char* caption, int left, int top, int width, int height) {
    auto* f = new QGroupBox(QString::fromUtf8(caption), this);
    place(f, name, left, top, width, height);
    return f;
  };
  auto option = [&](QWidget* in, const char* name, const char* caption, int left, int top, int width) {
    auto* o = new QRadioButton(QString::fromUtf8(caption), in);
    place(o, name, left, top, width, 300);
    o->setAutoExclusive(true);
    return o;
  };
  auto button = [&](QWidget* in, const char* name, const char* caption, int left, int top, int width) {
    auto* b = new QPushButton(QString::fromUtf8(caption), in);
    b->setAutoDefault(false);
    place(b, name, left, top, width, 375);
    return b;
  };

  fraSignType = frame("fraSignType", "LED Sign Type", 120, 120, 2280, 1335);
  optSignType[0] = option(fraSignType, "optSignType0", "AN&SI", 180, 300, 1980);
  optSignType[1] = option(fraSignType, "optSignType1", "Upper+Lo&wer", 180, 630, 1980);
  optSignType[2] = option(fraSignType, "optSignType2", "&Upper Case", 180, 960, 1980);

  fraLedSignAddr = frame("fraLedSignAddr", "LED Graphics Sign Addr.", 2520, 120, 2280, 1335);
  lblSignAddr = new QLabel(QStringLiteral("0"), fraLedSignAddr);
  place(lblSignAddr, "lblSignAddr", 720, 540, 600, 360);
  lblSignAddr->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lblSignAddr->setAlignment(Qt::AlignCenter);
  lblSignAddr->setAutoFillBackground(true);
  lblSignAddr->setAccessibleName(QStringLiteral("Graphics sign"));
  spnSignAddr = new QWidget(fraLedSignAddr);
  place(spnSignAddr, "spnSignAddr", 1380, 540, 255, 360);
  spnSignAddrUp = new QToolButton(spnSignAddr);
  spnSignAddrUp->setObjectName(QStringLiteral("spnSignAddrUp"));
  spnSignAddrUp->setArrowType(Qt::UpArrow);
  spnSignAddrUp->setGeometry(0, 0, px(255), px(180));
  spnSignAddrUp->setAccessibleName(QStringLiteral("Next graphics sign"));
  spnSignAddrDown = new QToolButton(spnSignAddr);
  spnSignAddrDown->setObjectName(QStringLiteral("spnSignAddrDown"));
  spnSignAddrDown->setArrowType(Qt::DownArrow);
  spnSignAddrDown->setGeometry(0, px(180), px(255), px(180));
  spnSignAddrDown->setAccessibleName(QStringLiteral("Previous graphics sign"));

  fraSourceText = frame("fraSourceText", "Source Text File", 120, 1560, 4680, 1095);
  txtFile = new QLabel(fraSourceText);
  place(txtFile, "txtFile", 120, 300, 4440, 300);
  txtFile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  txtFile->setAccessibleName(QStringLiteral("Source text file"));
  cmdLocate = button(fraSourceText, "cmdLocate", "&Locate...", 120, 660, 1335);
  cmdEdit = button(fraSourceText, "cmdEdit", "&Edit", 1560, 660, 1335);

  cmdReview = button(this, "cmdReview", "Review", 120, 2790, 1335);
  cmdExit = button(this, "cmdExit", "E&xit", 3465, 2790, 1335);

  // Never shown: the advert type is the one in force.
  fraDBType = frame("fraDBType", "Database Type", 120, 120, 2280, 1335);
  optDBType[0] = option(fraDBType, "optDBType0", "&Advert", 180, 300, 1980);
  optDBType[1] = option(fraDBType, "optDBType1", "&Next Stop List", 180, 630, 1980);
  fraDBType->hide();
  fraDestCode = frame("fraDestCode", "Destination Code", 120, 120, 2280, 1335);
  optCodeChars[0] = option(fraDestCode, "optCodeChars0", "&4 char", 180, 300, 1980);
  optCodeChars[1] = option(fraDestCode, "optCodeChars1", "&10 char", 180, 630, 1980);
  fraCodeType = frame("fraCodeType", "Code Type", 2520, 120, 2280, 1335);
  optCodeType[0] = option(fraCodeType, "optCodeType0", "N&umeric", 180, 300, 1980);
  optCodeType[1] = option(fraCodeType, "optCodeType1", "Alp&hanumeric", 180, 630, 1980);

  for (int i = 0; i < 3; ++i)
    connect(optSignType[size_t(i)], &QRadioButton::clicked, this, [this, i] { run([&] { model_.optSignType_Click(i); }); });
  for (int i = 0; i < 2; ++i) {
    connect(optDBType[size_t(i)], &QRadioButton::clicked, this, [this, i] { run([&] { model_.optDBType_Click(i); }); });
    connect(optCodeChars[size_t(i)], &QRadioButton::clicked, this,
            [this, i] { run([&] { model_.optCodeChars_Click(i); }); });
    connect(optCodeType[size_t(i)], &QRadioButton::clicked, this,
            [this, i] { run([&] { model_.optCodeType_Click(i); }); });
  }
  connect(spnSignAddrUp, &QToolButton::clicked, this, [this] { run([&] { model_.spnSignAddr_UpClick(); }); });
  connect(spnSignAddrDown, &QToolButton::clicked, this, [this] { run([&] { model_.spnSignAddr_DownClick(); }); });
  connect(cmdLocate, &QPushButton::clicked, this, [this] { run([&] { model_.cmdLocate_Click(); }); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] {
    // The editor waits for the text editor; the window takes no input meanwhile.
    setEnabled(false);
    run([&] { model_.cmdEdit_Click(); });
    setEnabled(true);
  });
  connect(cmdReview, &QPushButton::clicked, this, [this] { run([&] { model_.cmdReview_Click(); }); });
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);

  adverts::edledHooks().showReview = [this] {
    frmReview review(this);
    review.exec();
  };

  model_.Form_Load();
  setCaptions();
  UTILS::CentreForm(this);
  refresh();
}

frmEdled::~frmEdled() { adverts::edledHooks().showReview = nullptr; }

frmEdled* frmEdled::instance() { return theDialog().data(); }

frmEdled* frmEdled::showDialog(QWidget* parent) {
  if (!theDialog()) {
    theDialog() = new frmEdled(parent);
    theDialog()->setAttribute(Qt::WA_DeleteOnClose);
  }
  frmEdled* d = theDialog();
  d->show();
  d->raise();
  d->activateWindow();
  return d;
}

template <typename Fn>
void frmEdled::run(Fn&& fn) {
  fn();
  refresh();
}

void frmEdled::setCaptions() {
  setWindowTitle(langStrOLE("advertstoplist"));
  fraSignType->setTitle(langStrOLE("ledsigntype"));
  optSignType[0]->setText(langStrOLE("ansi"));
  optSignType[1]->setText(langStrOLE("upperlower"));
  optSignType[2]->setText(langStrOLE("upper"));
  fraLedSignAddr->setTitle(langStrOLE("ledsignaddr"));
  fraSourceText->setTitle(langStrOLE("sourcetextfile"));
  cmdLocate->setText(langStrOLE("locate"));
  cmdEdit->setText(langStrOLE("edit1"));
  cmdReview->setText(langStrOLE("review"));
  cmdExit->setText(langStrOLE("exit"));
  fraDBType->setTitle(langStrOLE("databasetype"));
  optDBType[0]->setText(langStrOLE("advert"));
  fraDestCode->setTitle(langStrOLE("destinationcode"));
  optCodeChars[0]->setText(langStrOLE("fourchar"));
  optCodeChars[1]->setText(langStrOLE("tenchar"));
  fraCodeType->setTitle(langStrOLE("codetype"));
  optCodeType[0]->setText(langStrOLE("numeric"));
  optCodeType[1]->setText(langStrOLE("alphanumeric"));
}

void frmEdled::refresh() {
  auto check = [](auto& options, int selected) {
    for (size_t i = 0; i < options.size(); ++i) {
      options[i]->setAutoExclusive(false);
      options[i]->setChecked(int(i) == selected);
      options[i]->setAutoExclusive(true);
    }
  };
  check(optSignType, model_.optSignType);
  check(optDBType, model_.optDBType);
  check(optCodeChars, model_.optCodeChars);
  check(optCodeType, model_.optCodeType);
  fraSignType->setVisible(model_.fraSignTypeVisible);
  fraLedSignAddr->setVisible(model_.fraLedSignAddrVisible);
  fraDestCode->setVisible(model_.fraDestCodeVisible);
  fraCodeType->setVisible(model_.fraCodeTypeVisible);
  lblSignAddr->setText(model_.lblSignAddr);
  txtFile->setText(model_.txtFile);
  cmdReview->setEnabled(model_.cmdReviewEnabled);
}
