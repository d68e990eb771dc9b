/*
 * Draws the characters of the current font into one large image and shows it in a picture that a
 * scroll bar moves up and down. loadPrevData computes layout_, paintCells fills the image from the
 * font's columns, and place sizes the picture and the bar; the last two rely on layout_ being set
 * first. A resize or a step to another font runs the same path again. A double-click is turned
 * into a slot through layout_, and that slot is the dialog's result. The dot images are shared
 * with the font comparison.
 */
#include "frmFontPrev.h"

#include "errorreport.h"
#include "fontdb.h"
#include "fontedhooks.h"
#include "fonttools.h"
#include "language.h"
#include "msgbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

using LANGUAGE::langStrOLE;

namespace {
const QColor kGrey(128, 128, 128);
const QColor kYellow(255, 255, 0);

// A 5 x 5 dot: its top row and left column grey, the rest `inside`.
QImage tile(const QColor& inside) {
  QImage t(5, 5, QImage::Format_RGB32);
  t.fill(inside);
  for (int i = 0; i < 5; ++i) {
    t.setPixelColor(i, 0, kGrey);
    t.setPixelColor(0, i, kGrey);
  }
  return t;
}
}  // namespace

PreviewPicture::PreviewPicture(frmFontPrev* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  // Without a focus policy the picture could not take the focus by click or Tab, and Ctrl+P is
  // handled in its keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Font preview"));
}

void PreviewPicture::paintEvent(QPaintEvent* event) {
  // Only the exposed part is copied from the prepared cells.
  QPainter p(this);
  // One rectangle serves as source and target because the widget and the image share their origin.
  // Scrolling moves the whole widget, so no offset is needed.
  p.drawImage(event->rect().topLeft(), image, event->rect());
}

void PreviewPicture::mousePressEvent(QMouseEvent* event) {
  owner_->lastMouseX_ = event->position().x();
  owner_->lastMouseY_ = event->position().y();
  QWidget::mousePressEvent(event);
}

void PreviewPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  owner_->lastMouseX_ = event->position().x();
  owner_->lastMouseY_ = event->position().y();
  owner_->chooseAt(owner_->lastMouseX_, owner_->lastMouseY_);
}

void PreviewPicture::keyPressEvent(QKeyEvent* event) {
  // Ctrl+P (character 16) writes the C source.
  if (event->text() == QString(QChar(16)) ||
      (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier)) {
    fontdb::printCharData(owner_->layout_.FirstCode);
    return;
  }
  QWidget::keyPressEvent(event);
}

const QImage& frmFontPrev::litDot() {
  static const QImage image = tile(kYellow);
  return image;
}

// The grid is 300 x 160 pixels, which is 60 columns by 32 rows of unlit dots, built on the first
// call. Callers cut from it or cover it with lit dots and must not need more than that.
const QImage& frmFontPrev::background() {
  static const QImage image = [] {
    QImage b(300, 160, QImage::Format_RGB32);
    QPainter p(&b);
    const QImage unlit = tile(Qt::black);
    for (int y = 0; y < 160; y += 5)
      for (int x = 0; x < 300; x += 5) p.drawImage(x, y, unlit);
    return b;
  }();
  return image;
}

frmFontPrev::frmFontPrev(QWidget* parent) : QDialog(parent) {
  // No close box: Exit leaves the window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  menuBar = new QMenuBar(this);
  mnuExit = menuBar->addAction(langStrOLE("exit"));
  mnuPreviousFont = menuBar->addAction(QStringLiteral("<<="));
  mnuNextFont = menuBar->addAction(QStringLiteral("=>>"));
  outer->setMenuBar(menuBar);
  area = new QWidget(this);
  outer->addWidget(area);
  // The picture and the bar are children of area without a layout, so place() alone sets their
  // positions.
  pctMain = new PreviewPicture(this, area);
  VScroll1 = new QScrollBar(Qt::Vertical, area);
  VScroll1->setAccessibleName(QStringLiteral("Scroll"));
  connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
  connect(mnuPreviousFont, &QAction::triggered, this, [this] { stepFont(-1); });
  connect(mnuNextFont, &QAction::triggered, this, [this] { stepFont(1); });
  // The bar's value is the number of pixels hidden above the window: 100 puts the picture at y =
  // -100.
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { pctMain->move(0, -v); });
  core::trapped(QStringLiteral("frmFontPrev/Form Load : "), [&] {
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
      setGeometry(screen->availableGeometry());
  });
  // Needs the window geometry set above, since the picture's width is taken from width().
  loadPrevData();
  pctMain->setFocus();  // Ctrl+P is the picture's key
}

// The editor's hook changes the current font and the preview is then built from it. Without a hook
// the same font is drawn again.
void frmFontPrev::stepFont(int16_t step) {
  const auto& editorStep = fontdb::fontEditorWindows().stepFont;
  if (editorStep) editorStep(step);
  loadPrevData();
}

void frmFontPrev::loadPrevData() {
  ui::HourglassGuard hourglass;
  core::trapped(QStringLiteral("frmFontPrev/Form Load : "), [&] {
    const fontdb::FontState& s = fontdb::fontState();
    setWindowTitle(langStrOLE("previewfont") + QStringLiteral(": ") + s.CurrentFont.Name);
    mnuExit->setText(langStrOLE("exit"));
    const bool paged = s.CurrentFont.ULE == 3 || s.CurrentFont.ULE == 4;
    const int32_t first = fontdb::previewFirstCode(s.CurrentFont, paged && fontdb::isDoubleByteFont(s.CurrentFont.Name));
    // The bar's width is taken off even when the bar ends up hidden, so the layout does not depend
    // on whether it is shown.
    const int32_t pictureWidth = this->width() - VScroll1->sizeHint().width();
    std::optional<fontdb::PreviewLayout> l = fontdb::layOutPreview(s.CurrentFont, first, pictureWidth);
    // The throw leaves before layout_ is assigned, so the previous layout and picture stay in
    // place.
    if (!l) throw basic::BasicError(11, QStringLiteral("Division by zero"));
    layout_ = *l;
    paintCells();
    place();
  });
}

void frmFontPrev::paintCells() {
  const fontdb::FontState& s = fontdb::fontState();
  const fontdb::PreviewLayout& l = layout_;
  core::trapped(QStringLiteral("frmFontPrev/PctMain_Paint : "), [&] {
    // A size of at least 1 x 1 avoids a null image, on which QPainter cannot paint.
    QImage image(std::max(l.PictureWidth, 1), std::max(l.PictureHeight, 1), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);
    const int32_t rows = std::min<int32_t>(s.CurrentFont.FHeight, 32);
    for (int32_t slot = l.FirstCode; slot <= 255; ++slot) {
      const int32_t left = l.cellLeft(slot), top = l.cellTop(slot);
      // Cells starting below the picture's bottom edge would not be seen, so the loop ends at the
      // first one.
      if (top > l.PictureHeight) break;
      p.drawImage(QPoint(left, top), background(), QRect(0, 0, l.CellWidth, std::min(l.CellHeight, 160)));
      for (int32_t c = 1; c <= s.CurrentFont.FWidth; ++c) {
        // Columns count from 1 in the loop and from 0 in FontColumns. Bit r - 1 is row r, so the
        // dot in column 3, row 2 is drawn at left + 10, top + 5.
        const uint32_t word = s.FontColumns(slot, c - 1);
        for (int32_t r = 1; r <= rows; ++r)
          if ((word >> (r - 1)) & 1u) p.drawImage(left + 5 * (c - 1), top + 5 * (r - 1), litDot());
      }
    }
    p.end();
    // The picture gets the image only once it is complete.
    pctMain->image = image;
  });
}

void frmFontPrev::place() {
  // The window's inner area below the menu bar (the layout gives it to
  // `area` once shown).
  const int inner = height() - menuBar->sizeHint().height();
  const int barWidth = VScroll1->sizeHint().width();
  pctMain->setGeometry(0, 0, layout_.PictureWidth, layout_.PictureHeight);
  VScroll1->setGeometry(width() - barWidth, 0, barWidth, int(0.95 * inner));
  if (inner < layout_.PictureHeight) {
    // For a picture 1000 pixels high in an inner height of 600 the range is 0 to 400, and 400
    // brings the picture's lower edge to the window's.
    VScroll1->setRange(0, layout_.PictureHeight - inner);
    VScroll1->setValue(0);
    // A single step is one row of cells with its 5-pixel gap. A page is one such row less than the
    // window, so a row stays in view as a guide.
    VScroll1->setPageStep(std::max(inner - (layout_.CellHeight + 5), 1));
    VScroll1->setSingleStep(layout_.CellHeight + 5);
    VScroll1->show();
  } else {
    VScroll1->hide();
  }
  // Needed as well as setValue(0), which is skipped for a hidden bar and sends no signal when the
  // value was 0 already.
  pctMain->move(0, 0);
  pctMain->update();
}

void frmFontPrev::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Does nothing until a first layout exists.
  if (layout_.CellsPerRow > 0) loadPrevData();
}

void frmFontPrev::keyPressEvent(QKeyEvent* event) {
  // Escape is no way out: Exit is.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

// A point without a slot leaves the dialog open. Otherwise the code is stored before accept(), so
// it is ready when the caller sees the dialog accepted.
void frmFontPrev::chooseAt(double x, double y) {
  const std::optional<int32_t> slot = fontdb::previewSlotAt(layout_, x, y);
  if (!slot) return;
  fontdb::PreviewCharCode() = *slot;
  accept();
}
