/*
 * Draws one character of a desktop font, samples it into column words and shows these as round
 * dots. The code scroll bar drives the window: typed keys, the code box and a running import move
 * it, and its signal leads through positionChanged to ShowChar, which refills sample_ and then has
 * PreviewChar paint it. Changes of font, size, position or contrast go to ShowChar again with the
 * code kept in code_. During an import saving_ holds back the dot display, turns closing into a
 * cancel request and stops typed characters from choosing a code.
 */
#include "frmCharImp.h"

#include "errorreport.h"
#include "fontdialog.h"
#include "fontedhooks.h"
#include "frmCharOptions.h"
#include "language.h"
#include "msgbox.h"
#include "utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using LANGUAGE::langStrOLE;

namespace {
const QColor kYellow(255, 255, 0);
}

void SampleSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawImage(0, 0, image);
}

void DotPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image);
}

frmCharImp::frmCharImp(QWidget* parent) : QDialog(parent) {
  setModal(true);
  // A copy taken as the window opens: the cell size and the choice between single-byte and
  // double-byte codes come from it from here on.
  font_ = fontdb::fontState().CurrentFont;
  setWindowTitle(QStringLiteral("Import"));

  pctFont = new SampleSurface(this);
  pctFont->setFixedSize(fontdb::kSampleWidth, fontdb::kSampleHeight);
  pctFont->setAccessibleName(QStringLiteral("Sample"));
  pctChar = new DotPreview(this);
  pctChar->setAccessibleName(QStringLiteral("Dots"));
  scrCharCode = new QScrollBar(Qt::Horizontal, this);
  scrCharCode->setAccessibleName(QStringLiteral("Code"));
  scrCharCode->setPageStep(16);
  txtCharCode = new QLineEdit(this);
  txtCharCode->setMaxLength(4);
  txtCharCode->setAlignment(Qt::AlignCenter);
  txtCharCode->setAccessibleName(QStringLiteral("Code"));
  txtCharCode->setFixedWidth(60);

  fraOptions = new QGroupBox(this);
  chkInvert = new QCheckBox(fraOptions);
  chkBold = new QCheckBox(fraOptions);
  chkItalic = new QCheckBox(fraOptions);
  chkSmoothing = new QCheckBox(fraOptions);
  auto* optionsLayout = new QVBoxLayout(fraOptions);
  for (QCheckBox* c : {chkInvert, chkBold, chkItalic, chkSmoothing}) optionsLayout->addWidget(c);

  fraContrast = new QGroupBox(this);
  hsbContrast = new QScrollBar(Qt::Horizontal, fraContrast);
  hsbContrast->setRange(0, 254);
  hsbContrast->setPageStep(10);
  {
    const QSignalBlocker quiet(hsbContrast);
    hsbContrast->setValue(216);
  }
  hsbContrast->setAccessibleName(QStringLiteral("Contrast"));
  lblContrast = new QLabel(fraContrast);
  auto* contrastLayout = new QHBoxLayout(fraContrast);
  contrastLayout->addWidget(hsbContrast, 1);
  contrastLayout->addWidget(lblContrast);
  fraContrast->setVisible(false);

  lblSize = new QLabel(this);
  lblSizeSpin = new QLabel(this);
  lblPosSpin = new QLabel(this);
  cmdSizeUp = new QToolButton(this);
  cmdSizeDown = new QToolButton(this);
  cmdPosUp = new QToolButton(this);
  cmdPosDown = new QToolButton(this);
  cmdSizeUp->setArrowType(Qt::UpArrow);
  cmdSizeDown->setArrowType(Qt::DownArrow);
  cmdPosUp->setArrowType(Qt::UpArrow);
  cmdPosDown->setArrowType(Qt::DownArrow);
  cmdChangeFont = new QPushButton(this);
  cmdSave = new QPushButton(this);
  cmdExit = new QPushButton(this);
  cmdCancel = new QPushButton(this);
  cmdCancel->setVisible(false);
  cmdCancel->setAutoDefault(true);

  auto* grid = new QGridLayout(this);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(scrCharCode, 1);
  codeRow->addWidget(txtCharCode);
  grid->addWidget(pctChar, 0, 0, 4, 1, Qt::AlignTop | Qt::AlignLeft);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdSave, cmdExit, cmdCancel}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 1, 4, 1);
  grid->addLayout(codeRow, 4, 0, 1, 2);
  grid->addWidget(pctFont, 5, 0, Qt::AlignLeft);
  grid->addWidget(fraOptions, 5, 1);
  auto* spinners = new QGridLayout;
  spinners->addWidget(lblSizeSpin, 0, 0);
  spinners->addWidget(cmdSizeUp, 0, 1);
  spinners->addWidget(cmdSizeDown, 0, 2);
  spinners->addWidget(lblSize, 0, 3);
  spinners->addWidget(lblPosSpin, 1, 0);
  spinners->addWidget(cmdPosUp, 1, 1);
  spinners->addWidget(cmdPosDown, 1, 2);
  grid->addLayout(spinners, 6, 0, 1, 2);
  grid->addWidget(fraContrast, 7, 0, 1, 2);
  grid->addWidget(cmdChangeFont, 8, 0, 1, 2);

  connect(scrCharCode, &QScrollBar::valueChanged, this, [this](int v) { positionChanged(v); });
  connect(chkBold, &QCheckBox::toggled, this, [this] { applyFont(); });
  connect(chkItalic, &QCheckBox::toggled, this, [this] { applyFont(); });
  // Invert needs no new sample: PreviewChar applies it while drawing the dots, and sample_ stays
  // as it is.
  connect(chkInvert, &QCheckBox::toggled, this, [this] { PreviewChar(); });
  // Switching smoothing on does not move the slider, so its signal is sent by hand. That copies
  // the slider's value into contrast_, which is 0 until then, fills in the percentage and redraws.
  // The starting value 216 shows as 216 * 100 / 254 = 85%. Switching it off only redraws.
  connect(chkSmoothing, &QCheckBox::toggled, this, [this](bool on) {
    fraContrast->setVisible(on);
    if (on)
      hsbContrast->valueChanged(hsbContrast->value());
    else
      ShowChar(code_);
  });
  connect(hsbContrast, &QScrollBar::valueChanged, this, [this](int v) {
    lblContrast->setText(QString::number(v * 100 / 254) + QLatin1Char('%'));
    contrast_ = int16_t(v);
    ShowChar(code_);
  });
  // Changes the sample font by one size step. A step that would end below 1 is dropped, so size 1
  // stays 1. Focus returns to the code scroll bar, where the arrow keys step through the codes.
  auto sizeBy = [this](double step) {
    fontdb::SampleFont f = sampler_.font();
    if (f.Size + step < 1) return;
    f.Size += step;
    sampler_.setFont(f);
    lblSize->setText(QString::number(f.Size));
    ShowChar(code_);
    scrCharCode->setFocus();
  };
  connect(cmdSizeUp, &QToolButton::clicked, this, [sizeBy] { sizeBy(1); });
  connect(cmdSizeDown, &QToolButton::clicked, this, [sizeBy] { sizeBy(-1); });
  auto moveBy = [this](int step) {
    ui::HourglassGuard hourglass;
    rowOffset_ = int16_t(rowOffset_ + step);
    ShowChar(code_);
    scrCharCode->setFocus();
  };
  connect(cmdPosDown, &QToolButton::clicked, this, [moveBy] { moveBy(1); });
  connect(cmdPosUp, &QToolButton::clicked, this, [moveBy] { moveBy(-1); });
  connect(cmdChangeFont, &QPushButton::clicked, this, [this] { changeFont(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });

  txtCharCode->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{chkBold, chkItalic, chkInvert, scrCharCode, pctFont, pctChar})
    w->installEventFilter(this);
  // Comes last because load moves the scroll bar, and the handlers connected above must then find
  // their widgets in place.
  load();
}

// Prepares the dot image, the sampler and the code range, then shows the first character and sets
// the texts. The image, dbcsInDatabase_ and the sample font must be ready before the scroll bar is
// touched, since setRange and setValue can already run positionChanged and so draw. A font without
// width or height ends here as a reported failure, and loaded_ becomes false.
void frmCharImp::load() {
  loaded_ = core::trapped(QStringLiteral("frmCharImp/formload : "), [&] {
    if (font_.FWidth <= 0 || font_.FHeight <= 0) throw basic::BasicError(5, QStringLiteral("Invalid procedure call or argument"));
    // Ten pixels a dot and two to spare: a font of 8 by 16 dots gets an image of 82 by 162 pixels.
    pctChar->setFixedSize(font_.FWidth * 10 + 2, font_.FHeight * 10 + 2);
    pctChar->image = QImage(pctChar->size(), QImage::Format_RGB32);
    pctChar->image.fill(Qt::white);
    dbcsInDatabase_ = doubleByte() && fontdb::isDoubleByteFont(font_.Name);
    fontdb::SampleFont f;
    f.Bold = chkBold->isChecked();
    f.Italic = chkItalic->isChecked();
    sampler_.setFont(f);
    rowOffset_ = 0;
    // The editor's scroll value, handed over as it opens the window.
    const int32_t position = fontdb::fontEditorWindows().CurrentCharPosition;
    // The editor's code, put into the window's range.
    if (doubleByte()) {
      // A double-byte code is kept 32768 lower in the scroll bar: code 33 is -32735 and code 65535
      // is 32767. Single-byte fonts use the code itself, so an editor position of -32703 becomes
      // 65.
      scrCharCode->setRange(-32735, 32767);
      scrCharCode->setValue(std::clamp(position, -32735, 32767));
    } else {
      scrCharCode->setRange(33, 255);
      scrCharCode->setValue(std::clamp(position + 32768, 33, 255));
    }
    // setValue sends no signal when the bar already holds the value, so the first character is
    // drawn by a direct call.
    positionChanged(scrCharCode->value());
    setWindowTitle(langStrOLE("importingcharsto") + QStringLiteral(" : ") + font_.Name);
    cmdSave->setText(langStrOLE("save") + QStringLiteral("..."));
    cmdExit->setText(langStrOLE("exit"));
    cmdCancel->setText(langStrOLE("cancel"));
    chkInvert->setText(langStrOLE("invert"));
    chkBold->setText(langStrOLE("bold"));
    chkItalic->setText(langStrOLE("italic"));
    chkSmoothing->setText(langStrOLE("smoothing"));
    lblPosSpin->setText(langStrOLE("adjustposition"));
    lblSizeSpin->setText(langStrOLE("adjustfontsize"));
    fraOptions->setTitle(langStrOLE("options"));
    fraContrast->setTitle(langStrOLE("contrast"));
    cmdChangeFont->setText(langStrOLE("changefont"));
    lblSize->setText(QString::number(sampler_.font().Size));
    cmdSizeUp->setAccessibleName(lblSizeSpin->text() + QStringLiteral(" +"));
    cmdSizeDown->setAccessibleName(lblSizeSpin->text() + QStringLiteral(" -"));
    cmdPosUp->setAccessibleName(lblPosSpin->text() + QStringLiteral(" -"));
    cmdPosDown->setAccessibleName(lblPosSpin->text() + QStringLiteral(" +"));
  });
}

void frmCharImp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UTILS::CentreForm(this);
}

// Turns a scroll position into a code, writes it into the code box and draws it. Code 65 reads
// "0041" in a double-byte font, where the box is hexadecimal, and "0065" in a single-byte one.
void frmCharImp::positionChanged(int position) {
  if (adjusting_) return;
  int32_t code = position;
  if (doubleByte()) {
    code = position + 32768;
    // In a font that is double-byte in the database, a code outside Big5 is normalised first. The
    // scroll bar follows with its signals blocked, as its signal would enter this method a second
    // time.
    if (dbcsInDatabase_ && !fontdb::isValidBig5(code)) {
      UTILS::NormaliseDbcsCode(code);
      const QSignalBlocker quiet(scrCharCode);
      scrCharCode->setValue(code - 32768);
    }
    txtCharCode->setText(QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper());
  } else {
    txtCharCode->setText(QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0')));
  }
  ShowChar(code);
}

void frmCharImp::ShowChar(int32_t code) {
  // Set before the drawing that may fail, so later redraws use the code that was asked for.
  code_ = code;
  core::trapped(QStringLiteral("frmCharImp/ShowChar : "), [&] {
    const winfont::GreyImage surface = sampler_.draw(code, doubleByte(), chkSmoothing->isChecked());
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x) {
        const int g = surface.at(x, y);
        image.setPixel(x, y, qRgb(g, g, g));
      }
    pctFont->image = image;
    pctFont->update();
    pctFont->setToolTip(QStringLiteral("Font: ") + sampler_.font().Name + QStringLiteral(" - Char Set: ") +
                        QString::number(sampler_.font().Charset));
    // Reads the drawn surface itself, not the widget, so the sample is ready on return without
    // waiting for a repaint. If the drawing throws, the former columns stay.
    sample_ = fontdb::sampleColumns(surface, font_.FWidth, font_.FHeight, doubleByte(), rowOffset_, contrast_);
  });
  // An import takes its data from sample_, so the dots are not painted for each of its codes; save
  // paints them once at the end.
  if (!saving_) PreviewChar();
}

void frmCharImp::PreviewChar() {
  core::trapped(QStringLiteral("frmCharImp/PreviewChar : "), [&] {
    QImage& image = pctChar->image;
    if (image.isNull()) return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < font_.FWidth; ++i)
      for (int r = 0; 10 * r + 5 <= image.height() - 5; ++r) {
        // Bit r of a column word is row r, counted from the top: a word of 5 lights rows 0 and 2.
        // Columns beyond the sample and rows from 32 on count as unlit; the row test also keeps
        // the shift within the 32 bits of the word.
        bool lit = size_t(i) < sample_.size() && r < 32 && ((sample_[size_t(i)] >> r) & 1u);
        if (chkInvert->isChecked()) lit = !lit;
        // load fills the image with white, which is neither of the two colours, so the first call
        // draws every dot.
        const QColor wanted = lit ? kYellow : QColor(Qt::black);
        // Only dots whose centre shows another colour are drawn again.
        if (image.pixelColor(10 * i + 5, 10 * r + 5) == wanted) continue;
        p.setBrush(wanted);
        p.drawEllipse(QPoint(10 * i + 5, 10 * r + 5), 5, 5);
      }
    p.end();
    pctChar->update();
  });
}

void frmCharImp::applyFont() {
  fontdb::SampleFont f = sampler_.font();
  f.Bold = chkBold->isChecked();
  f.Italic = chkItalic->isChecked();
  sampler_.setFont(f);
  ShowChar(code_);
}

void frmCharImp::changeFont() {
  core::trapped(QStringLiteral("cmdChangeFont_Click : "), [&] {
    const fontdb::SampleFont& now = sampler_.font();
    fontdb::FontChoice choice;
    choice.Name = now.Name;
    choice.Bold = now.Bold;
    // The dialog takes whole sizes, so a size of 10.5 is offered as 11.
    choice.Size = int16_t(std::lround(now.Size));
    choice.Italic = now.Italic;
    choice.Underline = false;
    choice.Charset = now.Charset;
    fontdb::ShowFontDialog(choice);
    // Whatever the answer, the record's values are the sample font's.
    fontdb::SampleFont f = now;
    f.Name = choice.Name;
    // A size of 0 or less in the answer keeps the present one.
    f.Size = choice.Size > 0 ? choice.Size : now.Size;
    f.Charset = choice.Charset;
    sampler_.setFont(f);
    lblSize->setText(QString::number(f.Size));
    {
      // Blocked so that two changed boxes do not each redraw the character. The applyFont below
      // reads both boxes and draws once, which is also how bold and italic reach the sampler.
      const QSignalBlocker quietBold(chkBold), quietItalic(chkItalic);
      chkBold->setChecked(choice.Bold);
      chkItalic->setChecked(choice.Italic);
    }
    applyFont();
  });
}

void frmCharImp::setRunning(bool running) {
  // While a run goes only Cancel can be used.
  for (QWidget* w : findChildren<QWidget*>()) {
    // Only direct children are switched. Qt disables what lies inside a group box along with it,
    // so the check boxes need no handling of their own.
    if (w == cmdCancel || w->parentWidget() != this) continue;
    w->setEnabled(!running);
  }
  cmdCancel->setVisible(running);
  cmdCancel->setEnabled(true);
  if (running) cmdCancel->setFocus();
}

// Asks for the range, then lets SaveAll run it through three callbacks into this window. show
// moves the scroll bar, whose signal has filled sample_ by the time setValue returns; sample hands
// these columns over. If the bar already stands at the code, sample_ already belongs to it.
void frmCharImp::save() {
  const bool dbcs = doubleByte();
  {
    frmCharOptions options(dbcs, this);
    options.exec();
  }
  const fontdb::ImportOptions o = fontdb::importOptions();
  // The options window leaves 0 here when it is cancelled; its exec result is not needed.
  if (o.ImportFrom == 0) return;
  const int remembered = scrCharCode->value();
  cancelRequested_ = false;
  // Set before the run starts, as ShowChar, the key handlers and reject behave differently by it,
  // and cleared before the final redraw.
  saving_ = true;
  setRunning(true);
  fontdb::ImportRunWindow run;
  run.show = [this](int32_t p) {
    if (scrCharCode->value() != p) scrCharCode->setValue(p);
  };
  run.sample = [this] { return sample_; };
  run.cancelRequested = [this] {
    // The import runs on the window's own thread, so a click on Cancel arrives only when events
    // are handled here.
    QApplication::processEvents();
    return cancelRequested_;
  };
  fontdb::ImportEnd end = fontdb::ImportEnd::Failed;
  {
    ui::HourglassGuard hourglass;
    end = fontdb::SaveAll(o.ImportFrom, o.ImportTo, o.ImportBlankOnly, run);
  }
  saving_ = false;
  setRunning(false);
  scrCharCode->setFocus();
  // After a cancel the window stays at the code where the run stopped; otherwise it goes back to
  // the code shown before.
  if (end == fontdb::ImportEnd::Cancelled)
    cancelRequested_ = false;
  else
    scrCharCode->setValue(remembered);
  // Needed even after setValue, which draws nothing if the bar has not moved.
  PreviewChar();
}

// Filters the keys of the code box; true means the key is swallowed. Editing keys and keys without
// text pass, and so do digits, while A to F pass only in a double-byte font.
bool frmCharImp::codeBoxKey(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
      key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Tab)
    return false;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    core::trapped(QStringLiteral("frmCharImp/txtCharCode_Keypress : "), [&] {
      const QString text = txtCharCode->text().toUpper();
      bool ok = false;
      if (doubleByte()) {
        int64_t v = text.toLongLong(&ok, 16);
        // Text that is not a number counts as 0 and is then raised to the lowest code, 33. Values
        // above the range drop to its end: 300 in a single-byte font becomes 255.
        if (!ok) v = 0;
        if (v < 0x21) txtCharCode->setText(QStringLiteral("0021")), v = 0x21;
        if (v > 0xFFFF) txtCharCode->setText(QStringLiteral("FFFF")), v = 0xFFFF;
        scrCharCode->setValue(int(v - 32768));
      } else {
        int64_t v = text.toLongLong(&ok, 10);
        if (!ok) v = 0;
        if (v < 33) txtCharCode->setText(QStringLiteral("0033")), v = 33;
        if (v > 255) txtCharCode->setText(QStringLiteral("0255")), v = 255;
        scrCharCode->setValue(int(v));
      }
      // Called directly in case the bar has not moved: "41" typed at code 0041 is still rewritten
      // with four digits.
      positionChanged(scrCharCode->value());
    });
    // Enter stops here, as the dialog could otherwise press a default button with it.
    return true;
  }
  const QString text = event->text();
  if (text.size() != 1) return !text.isEmpty();
  const QChar c = text[0];
  const bool digit = c >= u'0' && c <= u'9';
  const bool hex = (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
  return !(digit || (doubleByte() && hex));
}

bool frmCharImp::selectCodeByKey(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() != 1) return false;
  const int key = text[0].unicode();
  // Typing "A" chooses code 65. The blank, 32, lies below the range, so it still toggles a focused
  // check box, and control characters such as Enter keep their usual effect.
  if (key < 33 || key > 255) return false;
  // In a double-byte font the key's code is taken as it is (33 to 255).
  scrCharCode->setValue(doubleByte() ? key - 32768 : key);
  return true;
}

bool frmCharImp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The code box comes first, so that a digit typed there is entered as text and does not choose
    // the character of that digit.
    if (watched == txtCharCode) return codeBoxKey(key);
    if (!saving_ && selectCodeByKey(key)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmCharImp::keyPressEvent(QKeyEvent* event) {
  if (!saving_ && selectCodeByKey(event)) return;
  QDialog::keyPressEvent(event);
}

void frmCharImp::reject() {
  // During a run the close box and Escape are Cancel: the window stays.
  if (saving_) {
    cancelRequested_ = true;
    return;
  }
  QDialog::reject();
}
