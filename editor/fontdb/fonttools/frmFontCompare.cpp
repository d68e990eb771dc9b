/*
 * Shows one character code in the selected fonts as enlarged dot pictures and lets the user set
 * and clear dots with the mouse. LoadListBox builds fonts_, pctChar and lblFontName as parallel
 * vectors, so one index names a font, its picture and its label. A new selection goes through
 * selectionChanged and a new code through codeChanged. Both settle unsaved edits with
 * handleUnsaved before ShowCompareChar reads the columns again. ComparePicture only forwards the
 * mouse to editDot, which changes the column word and the picture together. anyChanged_ sums up
 * the fonts' Changed flags and decides whether to ask about saving.
 */
#include "frmFontCompare.h"

#include "basic.h"
#include "errorreport.h"
#include "frmFontPrev.h"
#include "language.h"
#include "msgbox.h"
#include "state.h"
#include "utils.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

using LANGUAGE::langStrOLE;

namespace {
const QColor kGrey(128, 128, 128);
const QColor kYellow(255, 255, 0);
// Twips at 96 pixels per inch.
int px(double twips) { return int(std::lround(twips / 15.0)); }
}  // namespace

ComparePicture::ComparePicture(frmFontCompare* owner, int index, QWidget* parent)
    : QWidget(parent), owner_(owner), index_(index) {
  setAccessibleName(QStringLiteral("Character"));
  setMouseTracking(false);
}

// The grey fill covers the whole widget and the image starts at (1, 1), which leaves the one-pixel
// border. The mouse handlers subtract the same 1 to get back to image coordinates.
void ComparePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kGrey);
  p.drawImage(1, 1, image);
}

void ComparePicture::mousePressEvent(QMouseEvent* event) {
  owner_->mouseHeld_ = true;
  owner_->editDot(index_, event->position().x() - 1, event->position().y() - 1, event->button() == Qt::RightButton);
}

// In a move event button() is always NoButton, so the right button is looked up in buttons() here,
// while the press handler can use button(). The held flag belongs to the dialog and is shared by
// the pictures.
void ComparePicture::mouseMoveEvent(QMouseEvent* event) {
  if (!owner_->mouseHeld_) return;
  owner_->editDot(index_, event->position().x() - 1, event->position().y() - 1,
                  (event->buttons() & Qt::RightButton) != 0);
}

void ComparePicture::mouseReleaseEvent(QMouseEvent*) { owner_->mouseHeld_ = false; }

frmFontCompare::frmFontCompare(QWidget* parent) : QDialog(parent) {
  setModal(true);
  ui::HourglassGuard hourglass;
  setWindowTitle(QStringLiteral("Multi-Font Tweaker"));
  menuBar = new QMenuBar(this);
  QAction* mnuExit = menuBar->addAction(langStrOLE("exit"));
  connect(mnuExit, &QAction::triggered, this, &QWidget::close);
  lstFonts = new QListWidget(this);
  lstFonts->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstFonts->setSortingEnabled(true);
  lstFonts->setAccessibleName(QStringLiteral("Fonts"));
  fraOptions = new QGroupBox(this);
  optSingle = new QRadioButton(fraOptions);
  optDouble = new QRadioButton(fraOptions);
  auto* optLayout = new QVBoxLayout(fraOptions);
  optLayout->addWidget(optSingle);
  optLayout->addWidget(optDouble);
  scrChar = new QScrollBar(Qt::Horizontal, this);
  // Setting the range lifts the bar's initial value from 0 to 33, which matches currentCode_ and
  // the label text set below.
  scrChar->setRange(33, 255);
  scrChar->setPageStep(16);
  scrChar->setAccessibleName(QStringLiteral("Character"));
  lblChar = new QLabel(this);
  lblChar->setAlignment(Qt::AlignCenter);
  lblCharVal = new QLabel(this);
  cmdSave = new QPushButton(this);

  // The controls along the top; the pictures go below the list.
  menuBar->setGeometry(0, 0, 640, menuBar->sizeHint().height());
  const int top = menuBar->sizeHint().height() + 6;
  lstFonts->setGeometry(7, top, 180, 160);
  fraOptions->setGeometry(195, top, 150, 80);
  scrChar->setGeometry(195, top + 90, 250, 18);
  lblChar->setGeometry(355, top, 90, 80);
  lblCharVal->setGeometry(195, top + 115, 80, 20);
  cmdSave->setGeometry(455, top, 90, 28);

  core::trapped(QStringLiteral("frmFontCompare/Form Load : "), [&] {
    anyChanged_ = false;
    setWindowTitle(langStrOLE("comparefonts"));
    cmdSave->setText(langStrOLE("save"));
    fraOptions->setTitle(langStrOLE("fontoptions"));
    optSingle->setText(langStrOLE("singlebyte"));
    optDouble->setText(langStrOLE("doublebyte"));
    optSingle->setChecked(true);
    optDouble->setEnabled(false);
    lblCharVal->setText(QStringLiteral("33"));
    QFont big(core::state().DefaultTTFont);
    big.setPointSize(16);
    lblChar->setFont(big);
    byteMode_ = 1;
    LoadListBox();
  });
  // These connections are made after LoadListBox has run in the constructor. Later reloads are
  // covered by loading_, which keeps the handler from running on half-built vectors.
  connect(lstFonts, &QListWidget::itemSelectionChanged, this, [this] {
    if (!loading_) selectionChanged();
  });
  connect(scrChar, &QScrollBar::valueChanged, this, [this](int v) { codeChanged(v); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { SaveChars(); });
  connect(optSingle, &QRadioButton::clicked, this, [this] {
    handleUnsaved();
    if (byteMode_ != 1) LoadListBox();
    byteMode_ = 1;
  });
  // The filter sits on the list, its viewport and the scroll bar, so typing a character picks its
  // code whichever of them has the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{lstFonts, scrChar, lstFonts->viewport()}) w->installEventFilter(this);
  resize(std::max(width(), 660), std::max(height(), 520));
  ArrangeCharPictures();
}

// Row i of the list is taken as fonts_[i], so the list's sorted order and the order of fonts_ have
// to agree. A missing row counts as not selected.
std::vector<bool> frmFontCompare::selection() const {
  std::vector<bool> s(fonts_.size(), false);
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (QListWidgetItem* item = lstFonts->item(int(i))) s[i] = item->isSelected();
  return s;
}

// Rebuilds the list, pictures and labels. The first picture and label are kept and reused, the
// others are deleted and created anew, so each picture's index_ still equals its position in
// pctChar.
void frmFontCompare::LoadListBox() {
  // Holds back selectionChanged while fonts_ and pctChar may differ in length, since it indexes
  // both with the same i.
  loading_ = true;
  for (size_t i = 1; i < pctChar.size(); ++i) {
    delete pctChar[i];
    delete lblFontName[i];
  }
  pctChar.resize(std::min<size_t>(pctChar.size(), 1));
  lblFontName.resize(std::min<size_t>(lblFontName.size(), 1));
  lstFonts->clear();
  fonts_ = fontdb::compareFontList();
  for (size_t i = 0; i < fonts_.size(); ++i) {
    const fontdb::CompareFont& f = fonts_[i];
    lstFonts->addItem(f.Name);
    if (i >= pctChar.size()) {
      pctChar.push_back(new ComparePicture(this, int(i), this));
      lblFontName.push_back(new QLabel(this));
      pctChar.back()->installEventFilter(this);
    }
    // Five pixels a dot plus the border: an 8 x 16 font gets a 42 x 82 widget around a 40 x 80
    // image. The new image has undefined pixels until ShowCompareChar draws it, so the picture
    // stays hidden.
    pctChar[i]->setFixedSize(5 * f.FWidth + 2, 5 * f.FHeight + 2);
    pctChar[i]->image = QImage(5 * f.FWidth, 5 * f.FHeight, QImage::Format_RGB32);
    pctChar[i]->hide();
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    small.setBold(false);
    lblFontName[i]->setFont(small);
    lblFontName[i]->setText(f.Name);
    lblFontName[i]->adjustSize();
    lblFontName[i]->hide();
  }
  loading_ = false;
  if (lstFonts->count() > 0) {
    lstFonts->setCurrentRow(0);
    // Called directly because in the constructor the list's signal is not connected yet.
    selectionChanged();
  }
  {
    // With the bar's signals blocked codeChanged does not run, so the label and currentCode_ are
    // set by hand below.
    const QSignalBlocker quiet(scrChar);
    scrChar->setValue(scrChar->minimum());
  }
  lblChar->setText(QString(QChar(33)));
  currentCode_ = 33;
}

bool frmFontCompare::AskSaveChanges() {
  return ui::msgBox(langStrOLE("fonthas2"), ui::Buttons::YesNo, ui::Icon::Exclamation, langStrOLE("Warning"), this) ==
         ui::Result::Yes;
}

// After this call no edit is pending. Answering No also clears the Changed flags, because
// SaveChars rebuilds anyChanged_ from them and would otherwise bring a dropped edit back.
void frmFontCompare::handleUnsaved() {
  if (!anyChanged_) return;
  if (AskSaveChanges()) {
    SaveChars();
  } else {
    for (fontdb::CompareFont& f : fonts_) f.Changed = false;
  }
  anyChanged_ = false;
}

void frmFontCompare::selectionChanged() {
  core::trapped(QStringLiteral("frmFontCompare/lstFonts_Click : "), [&] {
    // Comes first because ShowCompareChar, at the end, hands the selected fonts to readCompareChar
    // again.
    handleUnsaved();
    ArrangeCharPictures();
    const std::vector<bool> s = selection();
    bool first = true;
    for (size_t i = 0; i < fonts_.size(); ++i) {
      pctChar[i]->setVisible(s[i]);
      lblFontName[i]->setVisible(s[i]);
      // The big sample character can use one typeface only, so the first selected font decides
      // between the Arabic face at 24 points and the default one at 16.
      if (s[i] && first) {
        first = false;
        QFont big = LANGUAGE::isArabicFontName(fonts_[i].Name) ? QFont(QStringLiteral("CorArab1"))
                                                               : QFont(core::state().DefaultTTFont);
        big.setPointSize(LANGUAGE::isArabicFontName(fonts_[i].Name) ? 24 : 16);
        lblChar->setFont(big);
      }
    }
    ShowCompareChar(int16_t(scrChar->value()));
  });
}

void frmFontCompare::ShowCompareChar(int16_t code) {
  const std::vector<bool> s = selection();
  fontdb::readCompareChar(fonts_, s, code);
  for (size_t i = 0; i < fonts_.size(); ++i) {
    if (!s[i]) continue;
    const fontdb::CompareFont& f = fonts_[i];
    QImage& image = pctChar[i]->image;
    QPainter p(&image);
    // Drawing the unlit grid over the image wipes the dots of the code shown before, so only lit
    // dots need drawing after it.
    p.drawImage(0, 0, frmFontPrev::background());
    // Bit 0 of a column word is the top row. Rows stop at 32 because a word has 32 bits and a
    // longer shift would be undefined.
    for (int c = 1; c <= f.FWidth; ++c)
      for (int r = 0; r < std::min<int>(f.FHeight, 32); ++r)
        if ((f.Cols[size_t(c - 1)] >> r) & 1u) p.drawImage(5 * (c - 1), 5 * r, frmFontPrev::litDot());
    p.end();
    pctChar[i]->setVisible(true);
    lblFontName[i]->setVisible(true);
  }
  for (ComparePicture* picture : pctChar) picture->update();
}

void frmFontCompare::codeChanged(int code) {
  // Has to run before currentCode_ changes: SaveChars stores the edited dots under currentCode_,
  // which is still the code they were drawn for.
  handleUnsaved();
  currentCode_ = int16_t(code);
  // An ampersand shows as itself, not as an access key.
  lblChar->setText(code == 38 ? QStringLiteral("&&") : QString(QChar(code)));
  lblCharVal->setText(QString::number(code));
  core::trapped(QStringLiteral("frmFontCompare/scrChar_Change : "), [&] { ShowCompareChar(currentCode_); });
}

void frmFontCompare::editDot(int i, double x, double y, bool right) {
  core::trapped(QStringLiteral("frmFontCompare/pctChar_MouseDown : "), [&] {
    fontdb::CompareFont& f = fonts_[size_t(i)];
    // Two scale units a dot, 2.5 pixels a unit.
    const double h = x / 2.5, v = y / 2.5;
    // a is the column counted from 1 and b the row counted from 0; cx and cy are the dot's centre
    // in units. For x = 12, y = 3 the units are 4.8 and 1.2, so a = 3, b = 0, cx = 5, cy = 1, and
    // the centre lies at pixel (12.5, 2.5). The casts truncate toward zero, so the left and top
    // border count as the first column and row.
    const int a = int(h) / 2 + 1;
    const int b = int(v) / 2;
    const int cx = 2 * a - 1, cy = 2 * b + 1;
    // Drags can leave the picture while the button is held, so the position is checked before Cols
    // is indexed. The test on b keeps the shift below 32.
    if (cx < 1 || cx > 2 * f.FWidth - 1 || cy < 1 || cy > 2 * f.FHeight - 1 || b >= 32) return;
    uint32_t& word = f.Cols[size_t(a - 1)];
    if (right)
      word &= ~(1u << b);
    else
      word |= 1u << b;
    QPainter p(&pctChar[size_t(i)]->image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(kGrey);
    p.setBrush(right ? QColor(Qt::black) : kYellow);
    p.drawEllipse(QPointF(cx * 2.5, cy * 2.5), 2.5, 2.5);
    p.end();
    f.Changed = true;
    pctChar[size_t(i)]->update();
    anyChanged_ = true;
  });
}

void frmFontCompare::SaveChars() {
  fontdb::SaveChars(fonts_, currentCode_);
  anyChanged_ = false;
  // A font still marked Changed after the save keeps the dialog in its unsaved state.
  for (const fontdb::CompareFont& f : fonts_)
    if (f.Changed) anyChanged_ = true;
}

// Places the selected pictures below the list. Neighbours with the same number from compareColumns
// are stacked; a new number starts a column to the right of the widest item so far. If that is an
// 82-pixel picture, the second column starts at 7 + 82 + 7 = 96.
void frmFontCompare::ArrangeCharPictures() {
  const std::vector<bool> s = selection();
  QStringList names;
  std::vector<size_t> shown;
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (s[i]) {
      names << fonts_[i].Name;
      shown.push_back(i);
    }
  const std::vector<int32_t> columns = fontdb::compareColumns(names);
  // QRect's bottom() is the last row inside the rectangle, hence the 1 added.
  const int firstTop = lstFonts->geometry().bottom() + 1 + px(100);
  int left = px(100), top = firstTop, widest = 0;
  for (size_t k = 0; k < shown.size(); ++k) {
    const size_t i = shown[k];
    if (k > 0 && columns[k] != columns[k - 1]) {
      left += widest + px(100);
      top = firstTop;
      widest = 0;
    }
    ComparePicture* picture = pctChar[i];
    QLabel* label = lblFontName[i];
    picture->move(left, top);
    label->move(left, top + picture->height() + px(50));
    widest = std::max({widest, picture->width(), label->width()});
    // A small picture still takes 87 pixels of height, which keeps the stacked names apart.
    top += std::max(picture->height(), px(1300)) + label->height() + px(100);
  }
}

void frmFontCompare::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
  ArrangeCharPictures();
}

bool frmFontCompare::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Typing A moves the bar to 65, and its valueChanged signal then runs codeChanged. Returning
    // true keeps the key from the list's own search by typing.
    if (text.size() == 1 && text[0].unicode() >= 34 && text[0].unicode() <= 254) {
      scrChar->setValue(text[0].unicode());
      return true;
    }
  }
  // The list's mouse-up hands the focus to the scroll bar.
  if (watched == lstFonts->viewport() && event->type() == QEvent::MouseButtonRelease) scrChar->setFocus();
  return QDialog::eventFilter(watched, event);
}

// QDialog sends both Escape and close() here, and the menu's exit calls close(), so the question
// about saving is asked in this one place.
void frmFontCompare::reject() {
  // Exit, the close box and Escape: one way out.
  if (anyChanged_ && AskSaveChanges()) SaveChars();
  anyChanged_ = false;
  QDialog::reject();
}
