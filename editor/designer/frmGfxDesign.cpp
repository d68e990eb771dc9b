/*
 * The designer window: a modal dialog that builds its controls in code and leaves the page's state
 * and editing rules to model_. User actions go to the model, and most handlers then call
 * showModel, which copies the model's whole state back into the controls, the picture and the
 * emulator view. Because that refresh writes to the same controls that report edits, signal
 * blockers and the showing_ flag keep it from being taken for user input. The small widgets at the
 * top turn mouse presses into model calls or callbacks set by the window.
 */
#include "frmGfxDesign.h"

#include "language.h"
#include "signconfig.h"
#include "surfaceview.h"
#include "windowhooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using LANGUAGE::langStrOLE;

namespace designer {

SignPicture::SignPicture(QWidget* parent, DesignerModel& model) : QWidget(parent), model_(model) {}

namespace {

// Callers compare the result with ==, so a combination such as Shift with Ctrl matches neither key
// alone.
int16_t shiftState(Qt::KeyboardModifiers keys) {
  int16_t shift = 0;
  if (keys & Qt::ShiftModifier) shift |= kShiftKey;
  if (keys & Qt::ControlModifier) shift |= kCtrlKey;
  if (keys & Qt::AltModifier) shift |= kAltKey;
  return shift;
}

// The low byte is red: 0x00FF0000 gives pure blue.
QRgb rgbOf(int32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

}  // namespace

void SignPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.drawImage(0, 0, model_.picture());
  if (const auto& mark = model_.mark()) {
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    // Marks count dots from 1. drawRect with a one-pixel pen covers one pixel more than the width
    // given, hence the - 1: Left 3 and Cols 2 give x = 8 and width 7, which paints pixels 8 to 15,
    // just columns 3 and 4.
    p.drawRect(kDotPixels * (mark->Left - 1), kDotPixels * (mark->Top - 1), kDotPixels * mark->Cols - 1,
               kDotPixels * mark->Rows - 1);
  }
}

void SignPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  const QPoint at = event->position().toPoint();
  const int16_t shift = shiftState(event->modifiers());
  // Shift alone with the left button starts a mark whose two corners are both the pressed point.
  // Other presses go to the model as dot edits, with the key state passed along.
  if (shift == kShiftKey && event->button() == Qt::LeftButton) {
    markFrom_ = at;
    model_.setMark(at.x(), at.y(), at.x(), at.y());
  } else {
    model_.pctSign_MouseDown(event->button() == Qt::LeftButton ? DesignerModel::Button::Left
                                                               : DesignerModel::Button::Right,
                             at.x(), at.y(), shift);
  }
  // Called last, so the window reads the model after the press has taken effect.
  if (MouseDown) MouseDown();
}

void SignPicture::mouseMoveEvent(QMouseEvent* event) {
  if (!markFrom_) return;
  const QPoint at = event->position().toPoint();
  // The starting corner stays where the button went down. Only the picture is repainted during the
  // drag; the rest of the window waits for the release.
  model_.setMark(markFrom_->x(), markFrom_->y(), at.x(), at.y());
  update();
}

void SignPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (!markFrom_ || event->button() != Qt::LeftButton) return;
  // Clearing the start ends the drag, so later moves leave the mark as it is.
  markFrom_.reset();
  // The Edit menu follows the finished mark.
  if (MouseDown) MouseDown();
}

ColourBox::ColourBox(QWidget* parent) : QWidget(parent) { setFixedSize(24, 24); }

void ColourBox::setColour(int32_t colour) {
  rgb_ = rgbOf(colour);
  update();
}

void ColourBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(rgb_));
  p.setPen(Qt::gray);
  // drawRect reaches one pixel past its width and height, so without the - 1 the right and bottom
  // edges would fall outside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourBox::mousePressEvent(QMouseEvent* event) {
  if (!MouseDown || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
  MouseDown(event->button() == Qt::LeftButton ? DesignerModel::Button::Left : DesignerModel::Button::Right);
}

FontButton::FontButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void FontButton::mousePressEvent(QMouseEvent* event) {
  // Ctrl must be the only one of the three keys held. The press is used up here and acts at once,
  // while other presses go on to QPushButton, which gives its usual click on release of the left
  // button.
  if (event->button() == Qt::RightButton && shiftState(event->modifiers()) == kCtrlKey) {
    if (CtrlRightPress) CtrlRightPress();
    return;
  }
  QPushButton::mousePressEvent(event);
}

void installDesignerWindow() {
  project::windowHooks().showDesigner = [] {
    // A new window is made for each call and lives on the stack. exec() returns only when it
    // closes, so model and controls last exactly as long as the dialog is in use.
    frmGfxDesign window(QApplication::activeWindow());
    window.exec();
  };
}

}  // namespace designer

frmGfxDesign::frmGfxDesign(QWidget* parent) : QDialog(parent) {
  setModal(true);
  // The order matters: showModel writes to the controls and reads the loaded model, so both steps
  // must be done before it.
  buildControls();
  model_.Form_Load();
  showModel();
}

void frmGfxDesign::buildControls() {
  setWindowTitle(langStrOLE("dsgtitle"));
  auto* outer = new QVBoxLayout(this);

  auto* menus = new QMenuBar(this);
  mnuOptions = menus->addMenu(langStrOLE("options"));
  mnuMaxSpaceSaving = mnuOptions->addAction(QStringLiteral("&Max Space Saving"));
  mnuMaxSpaceSaving->setCheckable(true);
  mnuEdit = menus->addMenu(langStrOLE("dsgedit"));
  mnuCopy = mnuEdit->addAction(langStrOLE("dsgcopy"));
  mnuCut = mnuEdit->addAction(langStrOLE("dsgcut"));
  mnuPaste = mnuEdit->addAction(langStrOLE("dsgpaste"));
  outer->setMenuBar(menus);

  auto* choosers = new QHBoxLayout;
  lblSign = new QLabel(langStrOLE("dsgsign"), this);
  cboSign = new QComboBox(this);
  cboSign->setAccessibleName(lblSign->text());
  lblSign->setBuddy(cboSign);
  lblPage = new QLabel(langStrOLE("dsgpage"), this);
  cboPage = new QComboBox(this);
  cboPage->setAccessibleName(lblPage->text());
  lblPage->setBuddy(cboPage);
  lblLayout = new QLabel(langStrOLE("dsglayout"), this);
  cboLayout = new QComboBox(this);
  cboLayout->setAccessibleName(lblLayout->text());
  lblLayout->setBuddy(cboLayout);
  // A layout code is the set of text fields the page uses, one bit a field.
  for (int code = 0; code <= 15; ++code) cboLayout->addItem(QString::number(code));
  for (QWidget* w : std::initializer_list<QWidget*>{lblSign, cboSign, lblPage, cboPage, lblLayout, cboLayout})
    choosers->addWidget(w);
  chkMvPage = new QCheckBox(langStrOLE("dsgmvpage"), this);
  chkPageLock = new QCheckBox(langStrOLE("dsgpagelock"), this);
  choosers->addWidget(chkMvPage);
  choosers->addWidget(chkPageLock);
  choosers->addStretch();
  outer->addLayout(choosers);

  pctSign = new designer::SignPicture(this, model_);
  pctSign->setAccessibleName(langStrOLE("dsgpicture"));
  outer->addWidget(pctSign, 0, Qt::AlignLeft);

  fraPalette = new QWidget(this);
  auto* palette = new QHBoxLayout(fraPalette);
  palette->setContentsMargins(0, 0, 0, 0);
  const QString colourName = langStrOLE("dsglayercolour");
  for (int i = 0; i < core::kLayers; ++i) {
    layerBoxes_[size_t(i)] = new designer::ColourBox(fraPalette);
    layerBoxes_[size_t(i)]->setAccessibleName(colourName + QLatin1Char(' ') + QString::number(i + 1));
    palette->addWidget(layerBoxes_[size_t(i)]);
  }
  palette->addSpacing(16);
  pctForeLayerColour = new designer::ColourBox(fraPalette);
  pctForeLayerColour->setAccessibleName(langStrOLE("dsgforecolour"));
  pctBackLayerColour = new designer::ColourBox(fraPalette);
  pctBackLayerColour->setAccessibleName(langStrOLE("dsgbackcolour"));
  palette->addWidget(pctForeLayerColour);
  palette->addWidget(pctBackLayerColour);
  palette->addStretch();
  outer->addWidget(fraPalette);

  auto* grid = new QGridLayout;
  const QString fieldName = langStrOLE("dsgfield");
  const QString fontName = langStrOLE("dsgfont");
  const QString fontButton = langStrOLE("dsgfontbutton");
  for (int i = 0; i < designer::kFieldBoxes; ++i) {
    const QString number = QString::number(i + 1);
    fields_[size_t(i)] = new QLineEdit(this);
    fields_[size_t(i)]->setAccessibleName(fieldName + QLatin1Char(' ') + number);
    // Double clicks on a field box reach the window through eventFilter, as QLineEdit has no
    // signal for them.
    fields_[size_t(i)]->installEventFilter(this);
    fonts_[size_t(i)] = new QComboBox(this);
    fonts_[size_t(i)]->setAccessibleName(fontName + QLatin1Char(' ') + number);
    fontButtons_[size_t(i)] = new designer::FontButton(fontButton, this);
    fontButtons_[size_t(i)]->setAutoDefault(false);
    grid->addWidget(fields_[size_t(i)], i, 0);
    grid->addWidget(fonts_[size_t(i)], i, 1);
    grid->addWidget(fontButtons_[size_t(i)], i, 2);
  }
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
  outer->addLayout(grid);

  ExtText = new QLineEdit(this);
  ExtText->setReadOnly(true);
  ExtText->setAccessibleName(langStrOLE("dsgexttext"));
  outer->addWidget(ExtText);
  pctEmulator = new qdisplay::SurfaceView(this);
  pctEmulator->setAccessibleName(langStrOLE("dsgemulator"));
  // Hidden until showEmulation has a running emulator to show; until then the markup box stands in
  // its place.
  pctEmulator->hide();
  outer->addWidget(pctEmulator, 0, Qt::AlignHCenter);

  auto* buttons = new QHBoxLayout;
  cmdDrop = new QPushButton(langStrOLE("dsgdrop"), this);
  cmdSave = new QPushButton(langStrOLE("dsgsave"), this);
  cmdRnColour = new QPushButton(langStrOLE("dsgrncolour"), this);
  // Enter in a field box is no shortcut for any button.
  cmdDrop->setAutoDefault(false);
  cmdSave->setAutoDefault(false);
  cmdRnColour->setAutoDefault(false);
  buttons->addWidget(cmdRnColour);
  buttons->addStretch();
  buttons->addWidget(cmdDrop);
  buttons->addWidget(cmdSave);
  outer->addLayout(buttons);

  // Events, each forwarded to the model; the window then shows the model.
  connect(cboSign, &QComboBox::activated, this, [this](int i) {
    // The list position is looked up in signs(), which showModel used to fill the box in the same
    // order. The entry's own sign number is passed on, not its position.
    if (i < 0 || size_t(i) >= model_.signs().size()) return;
    model_.selectSign(model_.signs()[size_t(i)].sign);
    showModel();
  });
  connect(cboPage, &QComboBox::activated, this, [this](int i) {
    model_.selectPage(int16_t(i + 1));
    showModel();
  });
  connect(cboLayout, &QComboBox::activated, this, [this](int i) {
    // The entries were added as codes 0 to 15 in order, so the position is the layout code itself.
    model_.setLayout(i);
    showModel();
  });
  // clicked comes only from the user, not from setChecked, so a refresh cannot call back into the
  // model here.
  connect(chkMvPage, &QCheckBox::clicked, this, [this](bool on) {
    model_.setControllerFormat(on);
    showModel();
  });
  connect(chkPageLock, &QCheckBox::clicked, this, [this](bool on) {
    model_.setPageLocked(on);
    showModel();
  });
  for (int i = 0; i < designer::kFieldBoxes; ++i) {
    // The model numbers fields from 1 and the arrays from 0. Each lambda captures its own copy, so
    // it keeps its field after the loop moves on.
    const int field = i + 1;
    connect(fields_[size_t(i)], &QLineEdit::textChanged, this, [this, field](const QString& text) {
      // textChanged fires for setText as well, so without this test showModel would send the
      // model's own text back as an edit.
      if (!showing_) model_.setFieldText(field, text);
    });
    connect(fonts_[size_t(i)], &QComboBox::activated, this, [this, field](int index) {
      model_.setFontIndex(field, index);
      showModel();
    });
    connect(fontButtons_[size_t(i)], &QPushButton::clicked, this, [this, field] {
      model_.cmdFont_Click(field, false);
      showModel();
    });
    fontButtons_[size_t(i)]->CtrlRightPress = [this, field] {
      model_.cmdFont_Click(field, true);
      showModel();
    };
  }
  for (int i = 0; i < core::kLayers; ++i) {
    // Layers, unlike fields, are passed to the model counted from 0.
    layerBoxes_[size_t(i)]->MouseDown = [this, i](designer::DesignerModel::Button button) {
      model_.pctLayerColour_MouseDown(button, i);
      showModel();
    };
  }
  connect(cmdRnColour, &QPushButton::clicked, this, [this] {
    model_.cmdRnColour_Click();
    showModel();
  });
  connect(mnuCopy, &QAction::triggered, this, [this] {
    model_.mnuCopy_Click();
    showModel();
  });
  connect(mnuCut, &QAction::triggered, this, [this] {
    model_.mnuCut_Click();
    showModel();
  });
  connect(mnuPaste, &QAction::triggered, this, [this] {
    model_.mnuPaste_Click();
    showModel();
  });
  connect(cmdDrop, &QPushButton::clicked, this, [this] {
    model_.cmdDrop_Click();
    showModel();
  });
  connect(cmdSave, &QPushButton::clicked, this, [this] {
    model_.cmdSave_Click();
    showModel();
  });
  // A checkable action flips its own tick before triggered fires; showModel then sets the tick to
  // what the model says. setChecked does not emit triggered, so this does not loop.
  connect(mnuMaxSpaceSaving, &QAction::triggered, this, [this] {
    model_.mnuMaxSpaceSaving_Click();
    showModel();
  });
  // A press may change the page (a dot, a drop after the font editor) or the mark.
  pctSign->MouseDown = [this] { showModel(); };
}

// The model acts on the double click before the box itself does, and the event is then passed on
// rather than swallowed.
bool frmGfxDesign::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < designer::kFieldBoxes; ++i) {
      if (watched != fields_[size_t(i)]) continue;
      model_.txtField_DblClick(i + 1);
      showModel();
      break;  // the box still selects the word under the pointer
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmGfxDesign::showModel() {
  // Covers the field boxes, whose textChanged handler checks this flag; the combo boxes and check
  // boxes are held quiet by blockers instead. The flag must stay up until the last field text is
  // written.
  showing_ = true;
  {
    const QSignalBlocker b(cboSign);
    cboSign->clear();
    // Stays -1, which shows no selection, when the model's sign is not in the list.
    int current = -1;
    for (size_t i = 0; i < model_.signs().size(); ++i) {
      cboSign->addItem(model_.signs()[i].text);
      if (model_.signs()[i].sign == model_.sign()) current = int(i);
    }
    cboSign->setCurrentIndex(current);
  }
  {
    const QSignalBlocker b(cboPage);
    cboPage->clear();
    for (int p = 1; p <= model_.pageCount(); ++p) cboPage->addItem(QString::number(p));
    cboPage->setCurrentIndex(model_.page() - 1);
  }
  {
    const QSignalBlocker b(cboLayout);
    const int layout = model_.layout();
    // A code without an entry shows an empty box: 16 gives -1.
    cboLayout->setCurrentIndex(layout >= 0 && layout <= 15 ? layout : -1);
  }
  {
    const QSignalBlocker b(chkMvPage);
    chkMvPage->setEnabled(model_.controllerFormatEnabled());
    chkMvPage->setChecked(model_.controllerFormat());
  }
  {
    const QSignalBlocker b(chkPageLock);
    chkPageLock->setChecked(model_.pageLocked());
  }
  for (int i = 0; i < designer::kFieldBoxes; ++i) {
    const int field = i + 1;
    QLineEdit* box = fields_[size_t(i)];
    QComboBox* font = fonts_[size_t(i)];
    const bool used = model_.fieldVisible(field);
    // Text is written only when it differs, because setText moves the cursor to the end and clears
    // the undo history, which would disturb someone typing.
    if (box->text() != model_.fieldText(field)) box->setText(model_.fieldText(field));
    box->setVisible(used);
    const QSignalBlocker b(font);
    // The choices are refilled on every refresh, so the selection has to be set again after them.
    font->clear();
    font->addItems(model_.fontChoices());
    font->setCurrentIndex(model_.fontIndex(field));
    font->setVisible(used);
    fontButtons_[size_t(i)]->setVisible(used);
  }
  fraPalette->setVisible(model_.paletteVisible());
  for (int i = 0; i < core::kLayers; ++i) layerBoxes_[size_t(i)]->setColour(model_.pctLayerColour(i));
  pctForeLayerColour->setColour(model_.pctForeLayerColour());
  pctBackLayerColour->setColour(model_.pctBackLayerColour());
  cmdRnColour->setVisible(model_.rnColourEnabled());
  mnuCopy->setEnabled(model_.copyEnabled());
  mnuCut->setEnabled(model_.cutEnabled());
  mnuPaste->setEnabled(model_.pasteEnabled());
  ExtText->setText(model_.extText());
  cmdSave->setEnabled(model_.saveEnabled());
  mnuMaxSpaceSaving->setChecked(model_.maxSpaceSavingChecked());
  showing_ = false;
  // The picture is sized before the emulator view is settled, and both read the model as it now
  // stands.
  showPicture();
  showEmulation();
}

void frmGfxDesign::showEmulation() {
  if (model_.controllerFormat()) {
    const project::SignConfig& c = project::SignConfigs()(model_.sign());
    try {
      // The values fill EmulatedSign in the order of its fields. This runs on every refresh, but
      // show() keeps the running emulator while the sign is unchanged.
      emulation_.show(*pctEmulator, {c.Width, c.Height, c.ColourPanelWidth, c.Justify}, model_.extText());
      ExtText->hide();
      pctEmulator->show();
      // Success leaves here. A component error falls through to the lines below, which drop the
      // emulator and bring the markup box back, just as for a page not in controller format.
      return;
    } catch (const com::Error&) {
      // Without the emulator the markup box shows the page as it did.
    }
  }
  emulation_.release();
  pctEmulator->hide();
  ExtText->show();
}

void frmGfxDesign::showPicture() {
  // The widget matches the picture pixel for pixel, so mouse positions can be handed to the model
  // without scaling.
  pctSign->setFixedSize(model_.picture().size());
  pctSign->update();
}

void frmGfxDesign::reject() {
  // Escape and the window's close button both arrive here in a QDialog. When the model answers
  // false, the dialog simply stays open.
  if (model_.Form_QueryUnload()) QDialog::reject();
}

void frmGfxDesign::done(int result) {
  // QDialog::reject ends in done, so closing comes through here too. The emulator is let go while
  // the view whose window handle it was given still exists.
  emulation_.release();
  pctEmulator->hide();
  QDialog::done(result);
}
