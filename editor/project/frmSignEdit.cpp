/*
 * Builds the sign editor's dialog from twip coordinates and keeps it in step with model_, which
 * holds the state the window shows. A click or a choice runs a model handler through run, and
 * refresh then copies the model's state back into the widgets; typed text and list selections go
 * straight into the model without a refresh. The model closes the window through its unload
 * callback, which ends the dialog with the result run stored beforehand. The constructor sets that
 * callback before Form_Load, since a load can already unload the window.
 */
#include "frmSignEdit.h"

#include "utils.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace project {

namespace {

// A fixed dialog's borders (60 twips each side) and title bar (about 330):
// the model's window sizes are outside sizes, Qt's are inside ones.
constexpr int kBorderWidth = 120;
// The title bar's 330 twips plus one border of 60.
constexpr int kBorderHeight = 390;

// The order is that of the masking arrays and of MaskSide's side number, so index 2 must stay the
// left side in all of them.
const char* const kSideNames[] = {"top", "bottom", "left", "right"};

// The small square beside a masking value, with a thick black line on the
// side it masks.
class MaskSide : public QWidget {
 public:
  MaskSide(QWidget* parent, int side) : QWidget(parent), side_(side) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // without this the right and bottom edges would fall outside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(r);
    // A fifth of the height but at least 2 pixels: the 240-twip square is 16 pixels at 96 dpi,
    // which gives a line of 3.
    const int t = std::max(2, height() / 5);
    switch (side_) {
      case 0: p.fillRect(0, 0, width(), t, Qt::black); break;
      case 1: p.fillRect(0, height() - t, width(), t, Qt::black); break;
      case 2: p.fillRect(0, 0, t, height(), Qt::black); break;
      default: p.fillRect(width() - t, 0, t, height(), Qt::black); break;
    }
  }

 private:
  int side_;
};

// A white label with a border, as the value labels are.
QLabel* valueLabel(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setFrameStyle(QFrame::Box | QFrame::Plain);
  l->setAlignment(Qt::AlignCenter);
  // Without this the label would not paint its Window colour and the frame's background would show
  // through.
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, Qt::white);
  l->setPalette(pal);
  return l;
}

QLabel* colouredLabel(QWidget* parent, Qt::GlobalColor colour) {
  auto* l = new QLabel(parent);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, colour);
  l->setPalette(pal);
  return l;
}

// Refills the box only when its entries differ from the model's, but sets the index every time, so
// a choice the model turned down goes back to the model's own. An index of -1 shows no entry.
void setItems(QComboBox* box, const QStringList& items, int index) {
  QStringList now;
  for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
  if (now != items) {
    box->clear();
    box->addItems(items);
  }
  box->setCurrentIndex(index);
}

// Same approach for a list. These calls can emit currentRowChanged, which is why refresh holds
// syncing_ while it uses them.
void setItems(QListWidget* list, const SortedListBox& box) {
  QStringList now;
  for (int i = 0; i < list->count(); ++i) now << list->item(i)->text();
  if (now != box.items()) {
    list->clear();
    list->addItems(box.items());
  }
  if (box.listIndex() < 0) {
    list->setCurrentRow(-1);
    list->clearSelection();
  } else {
    list->setCurrentRow(box.listIndex());
  }
}

void setState(QWidget* w, const ControlState& s) {
  w->setVisible(s.visible);
  w->setEnabled(s.enabled);
}

// Writes the text only when it differs, because QLineEdit::setText moves the cursor to the end and
// drops the selection and the undo history.
void setText(QLineEdit* box, const TextBox& t) {
  if (box->text() != t.text) box->setText(t.text);
  box->setEnabled(t.enabled);
}

}  // namespace

// ---------------------------------------------------------------------------
// UpDown and the picture

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
  up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QToolButton* b : {up, down}) {
    // A click on an arrow leaves the focus where it was, so it does not make txtX1 or txtY1 lose
    // focus and run their LostFocus handlers.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Overrides the buttons' own minimum size hint, so that two of them fit in a low control: 405
    // twips are 27 pixels at 96 dpi, about 13 for each arrow.
    b->setMinimumSize(1, 1);
    layout->addWidget(b);
  }
  // The callback is looked up at the click, so it can be assigned after construction, and a click
  // without one does nothing.
  QObject::connect(up, &QToolButton::clicked, this, [this] {
    if (UpClick) UpClick();
  });
  QObject::connect(down, &QToolButton::clicked, this, [this] {
    if (DownClick) DownClick();
  });
}

void UpDown::setName(const QString& name) {
  setAccessibleName(name);
  up->setAccessibleName(name + QStringLiteral(" up"));
  down->setAccessibleName(name + QStringLiteral(" down"));
}

// Keeps a reference, not a copy: what the model later writes into the picture shows at the next
// paint, and the picture must exist for as long as the widget can be painted.
FieldPictureBox::FieldPictureBox(QWidget* parent, const FieldPicture& picture)
    : QWidget(parent), picture_(picture) {}

void FieldPictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // A picture without a scale stays plain white; going on would divide by zero.
  if (picture_.scaleWidth <= 0 || picture_.scaleHeight <= 0) return;
  const double sx = double(width()) / picture_.scaleWidth;
  const double sy = double(height()) / picture_.scaleHeight;
  for (const FieldBox& b : picture_.boxes) {
    // The corners may come in either order, so the smaller coordinates are taken as the top left:
    // x1 = 30 and x2 = 10 fill from 10 to 30.
    const QPointF a(std::min(b.x1, b.x2) * sx, std::min(b.y1, b.y2) * sy);
    const QPointF z(std::max(b.x1, b.x2) * sx, std::max(b.y1, b.y2) * sy);
    p.fillRect(QRectF(a, z), Qt::black);
  }
  for (const FieldLine& l : picture_.lines) {
    // A pen of width 0 is cosmetic, one pixel wide whatever the scale. QRgb carries the colour as
    // red, green, blue from high byte to low.
    p.setPen(QPen(QColor::fromRgb(QRgb(l.rgb)), 0));
    // A line on the right or bottom edge stays inside the picture.
    const double x1 = std::min(l.x1 * sx, width() - 1.0), x2 = std::min(l.x2 * sx, width() - 1.0);
    // In a picture 100 pixels high, a line at scaleHeight maps to 100, one past the last row, and
    // is drawn at 99.
    const double y1 = std::min(l.y1 * sy, height() - 1.0), y2 = std::min(l.y2 * sy, height() - 1.0);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  }
}

}  // namespace project

using project::UpDown;
using project::colouredLabel;
using project::kSideNames;
using project::setItems;
using project::valueLabel;

// ---------------------------------------------------------------------------
// The window

int frmSignEdit::px(int twips) const { return (twips * logicalDpiX() + 720) / 1440; }

// Coordinates are twips from the corner of the widget's parent, so a control in a frame is placed
// relative to that frame. px rounds to the nearest pixel by adding half of 1440: 330 twips are 22
// pixels at 96 dpi and, at 120 dpi, 27.5 rounded to 28.
void frmSignEdit::place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(px(left), px(top), px(width), px(height));
}

// Works in a fixed order: create and name the controls, connect their events, hand the model its
// unload callback, run Form_Load, then show captions and state. The window flags ask for a title
// bar without a system menu or close button.
frmSignEdit::frmSignEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmSignEdit"));
  setWindowTitle(QStringLiteral("SIGN EDITOR"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(true);
  setFont(font);

  // The object names are more than labels: applyCaptions passes them to model_.caption to look up
  // the texts, so a changed name changes the lookup.
  auto named = [](QWidget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };

  // Sign location and size.
  fraLocnSize = new QGroupBox(QStringLiteral("Sign Location and Size"), this);
  named(fraLocnSize, "fraLocnSize");
  place(fraLocnSize, 120, 60, 3855, 1575);
  lblAddress = new QLabel(QStringLiteral(" Sign"), fraLocnSize);
  named(lblAddress, "lblAddress");
  place(lblAddress, 120, 330, 735, 285);
  lblSwitch = valueLabel(fraLocnSize, QString());
  named(lblSwitch, "lblSwitch");
  place(lblSwitch, 900, 300, 615, 315);
  spnSwitch = new UpDown(fraLocnSize);
  named(spnSwitch, "spnSwitch");
  place(spnSwitch, 1530, 255, 255, 405);
  lblSignType = new QLabel(QStringLiteral("Type"), fraLocnSize);
  named(lblSignType, "lblSignType");
  place(lblSignType, 120, 750, 735, 285);
  cmbSign = new QComboBox(fraLocnSize);
  named(cmbSign, "cmbSign");
  place(cmbSign, 900, 705, 2805, 315);
  lblHeight = new QLabel(QStringLiteral("Height"), fraLocnSize);
  named(lblHeight, "lblHeight");
  place(lblHeight, 120, 1155, 735, 285);
  cmbSignSize = new QComboBox(fraLocnSize);
  named(cmbSignSize, "cmbSignSize");
  place(cmbSignSize, 900, 1110, 2805, 315);
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPointSizeF(9.75);
  fixed.setBold(true);
  cmbSignSize->setFont(fixed);

  // Masking.
  frMasking = new QGroupBox(QStringLiteral("Masking"), this);
  named(frMasking, "frMasking");
  place(frMasking, 4095, 60, 2145, 1575);
  // Sides 0 and 1 stand one above the other in the left column, 2 and 3 in the right one; i = 3
  // gives x = 1110 and y = 960.
  for (int i = 0; i < 4; ++i) {
    const int x = i < 2 ? 120 : 1110;
    const int y = i % 2 == 0 ? 360 : 960;
    shpMiss[size_t(i)] = new project::MaskSide(frMasking, i);
    shpMiss[size_t(i)]->setObjectName(QStringLiteral("shpMiss(%1)").arg(i));
    place(shpMiss[size_t(i)], x, y + 30, 240, 240);
    lblMiss[size_t(i)] = valueLabel(frMasking, QStringLiteral("0"));
    lblMiss[size_t(i)]->setObjectName(QStringLiteral("lblMiss(%1)").arg(i));
    place(lblMiss[size_t(i)], x + 300, y, 375, 300);
    spnMiss[size_t(i)] = new UpDown(frMasking);
    spnMiss[size_t(i)]->setObjectName(QStringLiteral("spnMiss(%1)").arg(i));
    place(spnMiss[size_t(i)], x + 690, y - 45, 240, 390);
    // Captured by value, so that each pair of arrows keeps its own side after the loop has moved
    // on.
    const int16_t side = int16_t(i);
    spnMiss[size_t(i)]->UpClick = [this, side] { run(0, [this, side] { model_.spnMiss_UpClick(side); }); };
    spnMiss[size_t(i)]->DownClick = [this, side] { run(0, [this, side] { model_.spnMiss_DownClick(side); }); };
  }

  // Fields and justification.
  fraFieldsnJust = new QGroupBox(QStringLiteral("Fields and Justification"), this);
  named(fraFieldsnJust, "fraFieldsnJust");
  place(fraFieldsnJust, 120, 1740, 6120, 1140);
  lblFieldX1 = colouredLabel(fraFieldsnJust, Qt::red);
  named(lblFieldX1, "lblFieldX1");
  lblFieldX1->setText(QStringLiteral("Width: Route"));
  place(lblFieldX1, 120, 300, 1335, 285);
  txtX1 = new QLineEdit(fraFieldsnJust);
  named(txtX1, "txtX1");
  txtX1->setAlignment(Qt::AlignCenter);
  place(txtX1, 1500, 270, 615, 315);
  spnX1 = new UpDown(fraFieldsnJust);
  named(spnX1, "spnX1");
  place(spnX1, 2130, 225, 240, 405);
  lblFieldY1 = colouredLabel(fraFieldsnJust, Qt::blue);
  named(lblFieldY1, "lblFieldY1");
  lblFieldY1->setText(QStringLiteral("Height: Top"));
  place(lblFieldY1, 120, 720, 1335, 285);
  txtY1 = new QLineEdit(fraFieldsnJust);
  named(txtY1, "txtY1");
  txtY1->setAlignment(Qt::AlignCenter);
  place(txtY1, 1500, 690, 615, 315);
  spnY1 = new UpDown(fraFieldsnJust);
  named(spnY1, "spnY1");
  place(spnY1, 2130, 645, 240, 405);
  lblFieldY2 = colouredLabel(fraFieldsnJust, Qt::magenta);
  named(lblFieldY2, "lblFieldY2");
  lblFieldY2->setText(QStringLiteral("Field - Y2"));
  place(lblFieldY2, 2640, 720, 1335, 285);
  txtY2 = new QLineEdit(fraFieldsnJust);
  named(txtY2, "txtY2");
  place(txtY2, 4020, 690, 615, 315);
  spnY2 = new UpDown(fraFieldsnJust);
  named(spnY2, "spnY2");
  place(spnY2, 4650, 645, 240, 405);
  // Y2 is kept, never shown.
  for (QWidget* w : {static_cast<QWidget*>(lblFieldY2), static_cast<QWidget*>(txtY2), static_cast<QWidget*>(spnY2)})
    w->hide();
  lblJustify = new QLabel(QStringLiteral("Justification"), fraFieldsnJust);
  named(lblJustify, "lblJustify");
  place(lblJustify, 2640, 300, 1335, 285);
  lblJust = valueLabel(fraFieldsnJust, QStringLiteral("Left"));
  named(lblJust, "lblJust");
  place(lblJust, 4020, 270, 1095, 315);
  spnJust = new UpDown(fraFieldsnJust);
  named(spnJust, "spnJust");
  place(spnJust, 5130, 225, 240, 405);

  // Fonts.
  SSTab1 = new QTabWidget(this);
  named(SSTab1, "SSTab1");
  place(SSTab1, 120, 2985, 6120, 3495);
  // Created without a parent; addTab below puts the pages into SSTab1, which then owns them.
  fraFontSelect = new QWidget;
  named(fraFontSelect, "fraFontSelect");
  fraRNfonts = new QWidget;
  named(fraRNfonts, "fraRNfonts");
  SSTab1->addTab(fraFontSelect, QString());
  SSTab1->addTab(fraRNfonts, QString());
  // Fills the member pointers passed by reference. They are null until then, so the naming below
  // has to come after both calls.
  buildFontTab(fraFontSelect, lblUsed, lstSelFonts, ssAddFont, ssDelFont, lblAvailable, lstAllFonts, cmdStandard,
               cmdMakeStdDefault);
  buildFontTab(fraRNfonts, lblRNused, lstRNselFonts, cmdAddRNfont, cmdDelRNfont, lblRNavailable, lstAllRNfonts,
               cmdStdRNfonts, cmdMakeRNdefault);
  named(lblUsed, "lblUsed");
  named(lstSelFonts, "lstSelFonts");
  named(ssAddFont, "ssAddFont");
  named(ssDelFont, "ssDelFont");
  named(lblAvailable, "lblAvailable");
  named(lstAllFonts, "lstAllFonts");
  named(cmdStandard, "cmdStandard");
  named(cmdMakeStdDefault, "cmdMakeStdDefault");
  named(lblRNused, "lblRNused");
  named(lstRNselFonts, "lstRNselFonts");
  named(cmdAddRNfont, "cmdAddRNfont");
  named(cmdDelRNfont, "cmdDelRNfont");
  named(lblRNavailable, "lblRNavailable");
  named(lstAllRNfonts, "lstAllRNfonts");
  named(cmdStdRNfonts, "cmdStdRNfonts");
  named(cmdMakeRNdefault, "cmdMakeRNdefault");
  // These texts, like the other captions given in the constructor, last only until applyCaptions
  // replaces them.
  cmdStandard->setText(QStringLiteral("Add Standard      Fonts"));
  cmdStdRNfonts->setText(QStringLiteral("Add Standard RN Fonts"));
  cmdMakeStdDefault->setText(QStringLiteral("Make Default"));
  cmdMakeRNdefault->setText(QStringLiteral("Make Default"));

  cmdDone = new QPushButton(QStringLiteral("O&K"), this);
  named(cmdDone, "cmdDone");
  place(cmdDone, project::SignEditModel::kDoneLeft, 3300, project::SignEditModel::kDoneWidth, 375);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  named(cmdCancel, "cmdCancel");
  place(cmdCancel, project::SignEditModel::kDoneLeft, 3780, project::SignEditModel::kDoneWidth, 375);
  for (QPushButton* b : {cmdDone, cmdCancel}) {
    // Push buttons in a QDialog are auto-default unless told otherwise; with that off, Enter
    // pressed in a text box clicks neither of these two.
    b->setAutoDefault(false);
    b->setDefault(false);
  }

  // Gets no place here, since refresh takes its position and size from the model's picture each
  // time.
  pctFieldLocs = new project::FieldPictureBox(this, model_.picture);
  named(pctFieldLocs, "pctFieldLocs");

  // Events.
  connect(cmbSign, &QComboBox::activated, this, [this](int i) {
    run(0, [this, i] { model_.chooseSign(i); });
  });
  connect(cmbSignSize, &QComboBox::activated, this, [this](int i) {
    run(0, [this, i] { model_.chooseSignSize(i); });
  });
  cmbSign->installEventFilter(this);
  cmbSignSize->installEventFilter(this);
  const std::pair<QListWidget*, project::SortedListBox*> lists[] = {{lstSelFonts, &model_.lstSelFonts},
                                                                      {lstAllFonts, &model_.lstAllFonts},
                                                                      {lstRNselFonts, &model_.lstRNselFonts},
                                                                      {lstAllRNfonts, &model_.lstAllRNfonts}};
  for (const auto& [widget, box] : lists) {
    // Copied because a lambda could not capture a structured binding before C++20. The pointer
    // leads into model_, which lives as long as the window.
    project::SortedListBox* target = box;
    connect(widget, &QListWidget::currentRowChanged, this, [this, target](int row) {
      // While refresh refills a list, its current row passes through values nobody chose, and
      // syncing_ keeps these out of the model. Row -1, no selection, is passed on; a row past the
      // end of the model's list is dropped.
      if (!syncing_ && row < target->count()) target->setListIndex(row);
    });
  }
  connect(ssAddFont, &QToolButton::clicked, this, [this] { run(0, [this] { model_.ssAddFont_Click(); }); });
  connect(ssDelFont, &QToolButton::clicked, this, [this] { run(0, [this] { model_.ssDelFont_Click(); }); });
  connect(cmdAddRNfont, &QToolButton::clicked, this, [this] { run(0, [this] { model_.cmdAddRNfont_Click(); }); });
  connect(cmdDelRNfont, &QToolButton::clicked, this, [this] { run(0, [this] { model_.cmdDelRNfont_Click(); }); });
  connect(cmdStandard, &QPushButton::clicked, this, [this] { run(0, [this] { model_.cmdStandard_Click(); }); });
  connect(cmdStdRNfonts, &QPushButton::clicked, this, [this] { run(0, [this] { model_.cmdStdRNfonts_Click(); }); });
  connect(cmdMakeStdDefault, &QPushButton::clicked, this,
          [this] { run(0, [this] { model_.cmdMakeStdDefault_Click(); }); });
  connect(cmdMakeRNdefault, &QPushButton::clicked, this,
          [this] { run(0, [this] { model_.cmdMakeRNdefault_Click(); }); });
  spnSwitch->UpClick = [this] { run(0, [this] { model_.spnSwitch_UpClick(); }); };
  spnSwitch->DownClick = [this] { run(0, [this] { model_.spnSwitch_DownClick(); }); };
  spnX1->UpClick = [this] { run(0, [this] { model_.spnX1_UpClick(); }); };
  spnX1->DownClick = [this] { run(0, [this] { model_.spnX1_DownClick(); }); };
  spnY1->UpClick = [this] { run(0, [this] { model_.spnY1_UpClick(); }); };
  spnY1->DownClick = [this] { run(0, [this] { model_.spnY1_DownClick(); }); };
  spnJust->UpClick = [this] { run(0, [this] { model_.spnJust_UpClick(); }); };
  spnJust->DownClick = [this] { run(0, [this] { model_.spnJust_DownClick(); }); };
  // textEdited reports typing but not setText, so refresh does not write back through here. No
  // handler runs per keystroke; that waits until the box loses focus.
  connect(txtX1, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtX1.text = t; });
  connect(txtY1, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtY1.text = t; });
  txtX1->installEventFilter(this);
  txtY1->installEventFilter(this);
  connect(cmdDone, &QPushButton::clicked, this, [this] { run(QDialog::Accepted, [this] { model_.cmdDone_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this,
          [this] { run(QDialog::Rejected, [this] { model_.cmdCancel_Click(); }); });

  // unloadResult_ is read at the moment of unloading, so each run can choose the result.
  // QDialog::done does not pass through reject, so unloading from Cancel does not start a second
  // Cancel.
  model_.unload = [this] { QDialog::done(unloadResult_); };

  // The window's load.
  unloadResult_ = QDialog::Rejected;
  model_.Form_Load();
  applyCaptions();
  if (!model_.unloaded()) {
    // Comes before the centring because it fixes the window's size.
    refresh();
    UTILS::CentreForm(this);
  }
}

// Lays out one font page; both tabs share it, so a changed coordinate moves the control on both.
// The reference parameters are the window's member pointers, and the page owns what is created.
// Object names and the two push buttons' texts are left to the caller.
void frmSignEdit::buildFontTab(QWidget* page, QLabel*& used, QListWidget*& selected, QToolButton*& add,
                               QToolButton*& remove, QLabel*& availableLabel, QListWidget*& available,
                               QPushButton*& standard, QPushButton*& makeDefault) {
  used = new QLabel(QStringLiteral("Selected"), page);
  place(used, 120, 60, 2100, 285);
  selected = new QListWidget(page);
  place(selected, 120, 330, 2100, 2280);
  add = new QToolButton(page);
  // The arrows show which way a font moves: left into the Selected list, right out of it.
  add->setArrowType(Qt::LeftArrow);
  place(add, 2340, 900, 480, 375);
  remove = new QToolButton(page);
  remove->setArrowType(Qt::RightArrow);
  place(remove, 2340, 1440, 480, 375);
  availableLabel = new QLabel(QStringLiteral("Available"), page);
  place(availableLabel, 2940, 60, 2100, 285);
  available = new QListWidget(page);
  place(available, 2940, 330, 2100, 2280);
  standard = new QPushButton(page);
  place(standard, 120, 2700, 2100, 375);
  makeDefault = new QPushButton(page);
  place(makeDefault, 2940, 2700, 2100, 375);
}

// Sets the visible captions first and then builds the accessible names from them; the other way
// round, a screen reader would get the constructor's texts.
void frmSignEdit::applyCaptions() {
  auto caption = [this](QWidget* w) { return model_.caption(w->objectName()); };
  setWindowTitle(model_.caption(QStringLiteral("frmSignEdit")));
  for (QGroupBox* g : {fraLocnSize, frMasking, fraFieldsnJust}) g->setTitle(caption(g));
  for (QLabel* l : {lblAddress, lblSignType, lblHeight, lblUsed, lblAvailable, lblRNused, lblRNavailable, lblFieldX1,
                    lblFieldY1, lblFieldY2, lblJustify})
    l->setText(caption(l));
  for (QPushButton* b : {cmdStandard, cmdMakeStdDefault, cmdStdRNfonts, cmdMakeRNdefault, cmdDone, cmdCancel})
    b->setText(caption(b));
  SSTab1->setTabText(0, model_.caption(QStringLiteral("SSTab1(0)")));
  SSTab1->setTabText(1, model_.caption(QStringLiteral("SSTab1(1)")));
  SSTab1->setCurrentIndex(0);

  // Controls without a caption are named by the captions beside them.
  lblSwitch->setAccessibleName(lblAddress->text().trimmed());
  // Trimmed because the label's text can have a leading blank, as the constructor's " Sign" does.
  spnSwitch->setName(lblAddress->text().trimmed());
  cmbSign->setAccessibleName(lblSignType->text());
  cmbSignSize->setAccessibleName(lblHeight->text());
  const QString standardTab = SSTab1->tabText(0);
  const QString routeTab = SSTab1->tabText(1);
  // Both pages have lists with matching labels, so the tab's title goes in front to tell them
  // apart.
  lstSelFonts->setAccessibleName(standardTab + QStringLiteral(": ") + lblUsed->text());
  lstAllFonts->setAccessibleName(standardTab + QStringLiteral(": ") + lblAvailable->text());
  lstRNselFonts->setAccessibleName(routeTab + QStringLiteral(": ") + lblRNused->text());
  lstAllRNfonts->setAccessibleName(routeTab + QStringLiteral(": ") + lblRNavailable->text());
  ssAddFont->setAccessibleName(standardTab + QStringLiteral(": add the available font"));
  ssDelFont->setAccessibleName(standardTab + QStringLiteral(": remove the selected font"));
  cmdAddRNfont->setAccessibleName(routeTab + QStringLiteral(": add the available font"));
  cmdDelRNfont->setAccessibleName(routeTab + QStringLiteral(": remove the selected font"));
  for (int i = 0; i < 4; ++i) {
    // With the frame titled "Masking", i = 2 gives "Masking left"; the side words come from
    // kSideNames and not from the model's captions.
    const QString name = frMasking->title() + QLatin1Char(' ') + QString::fromLatin1(kSideNames[i]);
    lblMiss[size_t(i)]->setAccessibleName(name);
    spnMiss[size_t(i)]->setName(name);
    shpMiss[size_t(i)]->setAccessibleName(name);
  }
  txtX1->setAccessibleName(lblFieldX1->text());
  spnX1->setName(lblFieldX1->text());
  txtY1->setAccessibleName(lblFieldY1->text());
  spnY1->setName(lblFieldY1->text());
  txtY2->setAccessibleName(lblFieldY2->text());
  spnY2->setName(lblFieldY2->text());
  lblJust->setAccessibleName(lblJustify->text());
  spnJust->setName(lblJustify->text());
  pctFieldLocs->setAccessibleName(fraFieldsnJust->title());
}

// Stores the result before calling the handler, because the handler may unload the window on the
// spot and the unload callback reads it. The 0 that most callers pass equals QDialog::Rejected;
// only cmdDone passes Accepted. If the handler leaves the window open, the stored result has no
// effect and the next run replaces it.
void frmSignEdit::run(int result, const std::function<void()>& handler) {
  unloadResult_ = result;
  handler();
  if (!model_.unloaded()) refresh();
}

// Copies state one way, from the model to the widgets, and can be called at any time while the
// window is loaded; widgets whose lists or texts already match are not refilled.
void frmSignEdit::refresh() {
  // Covers the four font lists, whose signals are not blocked as those of the combo boxes are.
  syncing_ = true;
  project::SignEditModel& m = model_;
  {
    const QSignalBlocker a(cmbSign), b(cmbSignSize);
    setItems(cmbSign, m.cmbSign.items, m.cmbSign.listIndex);
    setItems(cmbSignSize, m.cmbSignSize.items, m.cmbSignSize.listIndex);
  }
  cmbSign->setVisible(m.cmbSign.visible);
  project::setState(cmbSignSize, m.cmbSignSize);
  lblHeight->setVisible(m.lblHeight.visible);
  setItems(lstSelFonts, m.lstSelFonts);
  setItems(lstAllFonts, m.lstAllFonts);
  setItems(lstRNselFonts, m.lstRNselFonts);
  setItems(lstAllRNfonts, m.lstAllRNfonts);
  lblSwitch->setText(m.lblSwitch);
  lblJust->setText(m.lblJust);
  for (int i = 0; i < 4; ++i) lblMiss[size_t(i)]->setText(m.lblMiss[size_t(i)]);
  project::setText(txtX1, m.txtX1);
  project::setText(txtY1, m.txtY1);
  // Y2 still follows the model although its controls stay hidden: setText and the enabling below
  // do not touch visibility.
  project::setText(txtY2, m.txtY2());
  spnX1->setEnabled(m.spnX1.enabled);
  spnY1->setEnabled(m.spnY1.enabled);
  spnY2->setEnabled(m.spnY2.enabled);
  ssAddFont->setEnabled(m.ssAddFont.enabled);
  // Hiding or disabling a frame or the tab widget does the same to the controls inside it,
  // whatever was set for them above.
  project::setState(fraFieldsnJust, m.fraFieldsnJust);
  project::setState(frMasking, m.frMasking);
  project::setState(SSTab1, m.SSTab1);

  // The model's sizes include the borders, so these come off before the conversion: a windowWidth
  // of 6360 twips leaves 6240, which is 416 pixels at 96 dpi.
  setFixedSize(px(m.windowWidth - project::kBorderWidth), px(m.windowHeight - project::kBorderHeight));
  const project::FieldPicture& p = m.picture;
  place(pctFieldLocs, p.left, p.top, p.width, p.height);
  pctFieldLocs->setVisible(m.pctFieldLocs.visible);
  // The box only refers to the picture, so new lines or boxes in it cause no repaint unless one is
  // asked for.
  pctFieldLocs->update();
  syncing_ = false;
}

// While the window is loaded this runs the model's Cancel, and the dialog ends only if that
// unloads it; otherwise it stays open. Once unloaded, the base class closes it without running
// Cancel again.
void frmSignEdit::reject() {
  if (model_.unloaded()) {
    QDialog::reject();
    return;
  }
  run(QDialog::Rejected, [this] { model_.cmdCancel_Click(); });
}

// Sees the events of the two combo boxes and two text boxes before they do: it swallows some keys
// of the former and runs the model's LostFocus handlers for the latter.
bool frmSignEdit::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == cmbSign || watched == cmbSignSize) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Left, Right, Delete and typed characters change neither list.
    const QString text = key->text();
    // A space counts as printable, so it does not open the list either. Up, Down, Tab and the
    // function keys have no printable text and reach the box.
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Delete ||
        (!text.isEmpty() && text[0].isPrint())) {
      event->accept();
      return true;
    }
  }
  // Closing the window can also take the focus from a box, and the handler must not run on a model
  // that has unloaded. Switching to another window sends FocusOut too, so the handler can run
  // without a move to another control.
  if ((watched == txtX1 || watched == txtY1) && event->type() == QEvent::FocusOut && !model_.unloaded()) {
    if (watched == txtX1) {
      run(0, [this] { model_.txtX1_LostFocus(); });
    } else {
      run(0, [this] { model_.txtY1_LostFocus(); });
    }
  }
  // The focus event is passed on rather than swallowed, so the text box still does its own work on
  // losing focus.
  return QDialog::eventFilter(watched, event);
}
