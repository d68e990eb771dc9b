#include "frmSplash.h"

#include "language.h"
#include "splash.h"
#include "state.h"
#include "utils.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace {

QPointer<frmSplash>& theSplash() {
  static QPointer<frmSplash> window;
  return window;
}

// The same colour in every state: a disabled splash keeps its white labels
// and white background instead of greying them.
void setColourEverywhere(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, role, colour);
  }
  widget->setPalette(palette);
}

QFont windowsFont(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmSplash"));
  const int dpi = logicalDpiX();
  auto place = [dpi](QWidget* widget, const splash::TwipsRect& r) {
    widget->setGeometry(splash::twipsToPixels(r.left, dpi), splash::twipsToPixels(r.top, dpi),
                        splash::twipsToPixels(r.width, dpi), splash::twipsToPixels(r.height, dpi));
  };
  setFixedSize(splash::twipsToPixels(splash::kInsideWidth, dpi), splash::twipsToPixels(splash::kInsideHeight, dpi));
  setColourEverywhere(this, QPalette::Window, Qt::white);

  const QString appFolder = core::state().AppFolder;
  picture_ = splash::readPictureFile(splash::storedPicturePath(appFolder));
  const QIcon icon(splash::iconPath(appFolder));
  if (!icon.isNull()) setWindowIcon(icon);

  auto whiteLabel = [&](const char* name, const splash::TwipsRect& r, const QFont& font) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    setColourEverywhere(label, QPalette::WindowText, Qt::white);
    place(label, r);
    return label;
  };
  const QFont heading = windowsFont(QStringLiteral("MS Sans Serif"), 12, true);
  lblApplication = whiteLabel("lblApplication", splash::kApplicationRect, heading);
  lblSignEditor = whiteLabel("lblSignEditor", splash::kSignEditorRect, heading);
  lblNotice = whiteLabel("lblNotice", splash::kNoticeRect, windowsFont(QStringLiteral("MS Sans Serif"), 8.25, false));
  lblNotice->setWordWrap(true);
  lblNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  lblAddress = new QLabel(LANGUAGE::langStrOLE("splashaddress"), this);
  lblAddress->setObjectName(QStringLiteral("lblAddress"));
  lblAddress->setFont(windowsFont(QStringLiteral("Arial"), 8.25, false));
  lblAddress->setWordWrap(true);
  lblAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setColourEverywhere(lblAddress, QPalette::WindowText, Qt::black);
  place(lblAddress, splash::kAddressRect);

  txtNewFeatures = new QPlainTextEdit(this);
  txtNewFeatures->setObjectName(QStringLiteral("txtNewFeatures"));
  txtNewFeatures->setAccessibleName(LANGUAGE::langStrOLE("splashcomponents"));
  txtNewFeatures->setReadOnly(true);
  txtNewFeatures->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtNewFeatures->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The selection stays marked while another control has the focus.
  {
    QPalette palette = txtNewFeatures->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    txtNewFeatures->setPalette(palette);
  }
  place(txtNewFeatures, splash::kFeaturesRect);

  auto button = [&](const char* name, const QString& caption, const splash::TwipsRect& r) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    place(b, r);
    return b;
  };
  cmdOk = button("cmdOk", QStringLiteral("&OK"), splash::kOkRect);
  cmdSupport = button("cmdSupport", QStringLiteral("&Support"), splash::kSupportRect);
  cmdSend = button("cmdSend", QStringLiteral("S&end"), splash::kSendRect);
  cmdSend->setEnabled(false);
  connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  connect(cmdSupport, &QPushButton::clicked, this, [this] { cmdSupport_Click(); });
  connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });

  UTILS::CentreForm(this);
}

void frmSplash::Form_Load() {
  if (loaded_) return;
  loaded_ = true;
  core::EditorState& s = core::state();

  // 1. The splash picture, and its contact text only together with it.
  const splash::SplashBackground background =
      splash::loadSplashBackground(s.AppFolder, splash::splashSetting(), s.LanguageCode, splash::localeCountry());
  if (!background.image.isNull()) {
    picture_ = background.image;
    lblAddress->setText(background.address);
  }
  // 2 to 4.
  lblApplication->setText(splash::applicationLabel());
  lblSignEditor->setText(LANGUAGE::langStrOLE("signeditor"));
  lblNotice->setText(LANGUAGE::langStrOLE("splashnotice"));
  cmdSupport->setText(LANGUAGE::langStrOLE("support"));
  cmdSend->setText(LANGUAGE::langStrOLE("send"));
  // 5. The splash takes no clicks and has no buttons.
  for (QPushButton* b : {cmdOk, cmdSupport, cmdSend}) b->setVisible(!SplashMode);
  setEnabled(!SplashMode);
  // 6.
  if (SplashMode) {
    setWindowTitle(QString());
    txtNewFeatures->setVisible(false);
  } else {
    setWindowTitle(LANGUAGE::langStrOLE("about1"));
    txtNewFeatures->setVisible(true);
    // The box keeps its lines by line feeds; featuresText gives CR LF back.
    QString list = splash::componentList();
    txtNewFeatures->setPlainText(list.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
  update();
}

void frmSplash::showEvent(QShowEvent* event) {
  Form_Load();
  QDialog::showEvent(event);
}

void frmSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

void frmSplash::cmdOk_Click() { close(); }

void frmSplash::cmdSupport_Click() { support::cmdSupport_Click(*this, session_); }

void frmSplash::cmdSend_Click() { support::cmdSend_Click(*this, session_); }

QString frmSplash::featuresText() const {
  QString text = txtNewFeatures->toPlainText();
  return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmSplash::askForDescription(const QString& prompt) {
  txtNewFeatures->setReadOnly(false);
  txtNewFeatures->setPlainText(prompt);
  txtNewFeatures->selectAll();
  txtNewFeatures->setFocus();
}

void frmSplash::setSupportEnabled(bool enabled) { cmdSupport->setEnabled(enabled); }

void frmSplash::setSendEnabled(bool enabled) { cmdSend->setEnabled(enabled); }

void frmSplash::showSplash() {
  unloadSplash();
  auto* window = new frmSplash();
  theSplash() = window;
  window->setSplashMode(true);
  window->Form_Load();
  window->show();
  window->repaint();
  // Painted now, while the main window's load goes on.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash::unloadSplash() {
  if (frmSplash* window = theSplash().data()) {
    theSplash() = nullptr;
    delete window;
  }
}

void frmSplash::showAbout(QWidget* parent) {
  frmSplash about(parent);
  about.setSplashMode(false);
  about.Form_Load();
  about.exec();
}

frmSplash* frmSplash::splashWindow() { return theSplash().data(); }
