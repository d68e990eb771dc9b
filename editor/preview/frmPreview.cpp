/*
 * Shows the signs of one destination in a modal dialog and steps through the destinations of the
 * current list. A timer ticks a PreviewCycle, which draws through the PreviewView methods near the
 * end; its state (list row, page interval, dirty signs, failed port) is shared with the handlers
 * here. Each SignPicture keeps a backing image and, on request, a child surface that covers it.
 * Handlers run risky work inside trapped(), which reports errors with the timer halted. The
 * controls must be built before formLoad() uses them, and done() stops the timer before it
 * releases the emulators and closes the line.
 */
#include "frmPreview.h"

#include "basic.h"
#include "codelists.h"
#include "contentqueries.h"
#include "errorreport.h"
#include "language.h"
#include "msgbox.h"
#include "routecodes.h"
#include "routefile.h"
#include "routemodel.h"
#include "settings.h"
#include "signconfig.h"
#include "signtype.h"
#include "state.h"
#include "surfaceview.h"
#include "utils.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolTip>

#include <algorithm>

namespace preview {

namespace {

// Opaque black: QImage's RGB32 format expects the top byte to be FF.
constexpr QRgb kCleared = 0xFF000000u;

QString lang(const char* key) { return LANGUAGE::langStrOLE(key); }

QString driverPageText(int k) {
  QString t = core::routeModel().DriverPages(k).text();
  t.remove(QChar(0));
  return t;
}

}  // namespace

// ---------------------------------------------------------------- SignPicture

SignPicture::SignPicture(int index, QWidget* parent) : QWidget(parent), index_(index) {
  // Without tracking, Qt sends move events only while a button is held, and hovered() would not
  // fire on a plain hover.
  setMouseTracking(true);
  setAccessibleName(QStringLiteral("pctSign(%1)").arg(index));
}

// Resizes the widget and its backing image together and keeps the old pixels at the top left.
// Going from 64 x 32 to 128 x 32 leaves the right half black; going back crops it. The size is at
// least 1 x 1 because an empty QImage is null and cannot be painted on.
void SignPicture::sizeTo(int width, int height) {
  setFixedSize(width, height);
  QImage img(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  img.fill(kCleared);
  if (!image_.isNull()) {
    QPainter p(&img);
    p.drawImage(0, 0, image_);
  }
  image_ = img;
  if (surface_) surface_->setGeometry(rect());
}

void SignPicture::clear() {
  image_.fill(kCleared);
  update();
}

// Replaces the whole picture with the text. TextDontClip lets a long caption run past the
// rectangle, so that only the edge of the image cuts it off.
void SignPicture::printCaption(const QString& text) {
  image_.fill(kCleared);
  QPainter p(&image_);
  QFont f = font();
  f.setPointSize(18);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, image_.width(), image_.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
             text);
  p.end();
  update();
}

// Creates the surface on the first call and reuses it until releaseSurface(). The surface covers
// the picture and receives the mouse events in its place, hence the tracking and the event filter
// here.
int32_t SignPicture::surfaceHandle() {
  if (!surface_) {
    surface_ = new qdisplay::SurfaceView(this);
    surface_->setAccessibleName(QStringLiteral("Emulated sign %1").arg(index_));
    surface_->setMouseTracking(true);
    surface_->installEventFilter(this);
  }
  surface_->setGeometry(rect());
  surface_->show();
  return surface_->hWnd();
}

void SignPicture::releaseSurface() {
  if (!surface_) return;
  surface_->hide();
  // Deletion waits for the event loop, as events for the surface may still be under way. The
  // pointer is cleared at once, so the next surfaceHandle() makes a new surface.
  surface_->deleteLater();
  surface_ = nullptr;
  update();
}

void SignPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.drawImage(0, 0, image_);
}

void SignPicture::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(index_); }

void SignPicture::mouseMoveEvent(QMouseEvent*) { emit hovered(index_); }

// Turns mouse events on the surface into the signals the bare picture would emit. The events are
// not consumed; they go on to the base class.
bool SignPicture::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_) {
    if (event->type() == QEvent::MouseButtonDblClick) emit doubleClicked(index_);
    if (event->type() == QEvent::MouseMove) emit hovered(index_);
  }
  return QWidget::eventFilter(watched, event);
}

// ----------------------------------------------------------------- frmPreview

frmPreview::frmPreview(PreviewHost host, QWidget* parent) : QDialog(parent), host_(std::move(host)) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The fallback factory must be in place before the next line hands it to the cycle.
  if (!host_.emulators) host_.emulators = createEled;
  cycle_ = std::make_unique<PreviewCycle>(*this, host_.emulators);
  tmrScroll_.setObjectName(QStringLiteral("tmrScroll"));
  connect(&tmrScroll_, &QTimer::timeout, this, [this] { cycle_->tick(); });
  buildControls();
  formLoad();
}

// Covers a dialog destroyed without passing through done(). The pictures still exist here, because
// Qt deletes child widgets later, in the base class destructor.
frmPreview::~frmPreview() { cycle_->releaseAll(); }

void frmPreview::buildControls() {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  content_ = new QWidget;
  scroll_->setWidget(content_);
  // Every picture and label is made once and hidden, so the index in the arrays is the sign
  // number; applyLayout() then shows the ones in use.
  for (int s = 0; s < kMaxShownSigns; ++s) {
    SignPicture* p = new SignPicture(s, content_);
    p->hide();
    connect(p, &SignPicture::doubleClicked, this, &frmPreview::pictureDoubleClicked);
    connect(p, &SignPicture::hovered, this, &frmPreview::pictureHovered);
    pctSign_[size_t(s)] = p;
    QLabel* l = new QLabel(content_);
    l->setAlignment(Qt::AlignCenter);
    l->setAccessibleName(QStringLiteral("lblPage(%1)").arg(s));
    l->hide();
    lblPage_[size_t(s)] = l;
  }

  fraDriver_ = new QGroupBox(content_);
  txtDriver_ = new QTextEdit(fraDriver_);
  txtDriver_->setReadOnly(true);
  txtDriver_->setAccessibleName(lang("driversmsg"));
  QPalette pal = txtDriver_->palette();
  pal.setColor(QPalette::Base, QColor(0, 0xC0, 0));
  pal.setColor(QPalette::Text, Qt::black);
  txtDriver_->setPalette(pal);
  QFont bold = txtDriver_->font();
  bold.setPointSize(12);
  bold.setBold(true);
  txtDriver_->setFont(bold);
  // Double clicks in a text edit arrive at its viewport, not at the edit itself, so eventFilter()
  // has to watch the viewport.
  txtDriver_->viewport()->installEventFilter(this);

  frControls_ = new QGroupBox(content_);
  frControls_->setAccessibleName(QStringLiteral("frControls"));
  sldRate_ = new QSlider(Qt::Horizontal, frControls_);
  sldRate_->setRange(0, 10);
  sldRate_->setAccessibleName(QStringLiteral("sldRate"));
  lblRate_ = new QLabel(frControls_);
  lblRate_->hide();
  ssBack_ = new QPushButton(QStringLiteral("<<"), frControls_);
  ssFore_ = new QPushButton(QStringLiteral(">>"), frControls_);
  ssBack_->setAccessibleName(QStringLiteral("ssBack"));
  ssFore_->setAccessibleName(QStringLiteral("ssFore"));
  chkMsgs_ = new QCheckBox(frControls_);
  cmdDone_ = new QPushButton(QStringLiteral("O&K"), frControls_);
  shape1_ = new QWidget(frControls_);
  shape1_->setAccessibleName(QStringLiteral("Shape1"));
  shape1_->setAutoFillBackground(true);
  shape1_->hide();
  // Needs shape1_ to exist, since it sets the lamp's palette.
  setSendingLamp(false);

  connect(ssBack_, &QPushButton::clicked, this, [this] {
    // Clicking the button gives it the focus; the next line takes it back to the dialog.
    showNextPreview(-1);
    setFocus();
  });
  connect(ssFore_, &QPushButton::clicked, this, [this] {
    showNextPreview(1);
    setFocus();
  });
  // reject() ends in done(), so this button shares the cleanup there with the other ways of
  // closing.
  connect(cmdDone_, &QPushButton::clicked, this, &QDialog::reject);
  connect(sldRate_, &QSlider::valueChanged, this, &frmPreview::rateChanged);
  connect(chkMsgs_, &QCheckBox::toggled, this, &frmPreview::messagesClicked);

  // Arrow keys step through the list whichever control has the focus.
  installEventFilter(this);
  // findChildren() sees only the widgets that exist now, so a new control must be created above
  // this line. The driver viewport is met a second time here, but Qt keeps one installation per
  // filter object, so its events still arrive once.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmPreview::formLoad() {
  core::EditorState& s = core::state();
  trapped("Form_Load", [&] {
    // The guard ends with the lambda, also when an exception leaves it, so it is gone before
    // trapped() shows its report.
    std::optional<ui::HourglassGuard> hourglass(std::in_place);
    cycle_->load();
    PreviewState& st = cycle_->state();
    const project::CodeList& list = project::codeLists().lists.at(size_t(s.CurrentList));
    st.ListRow = int16_t(list.selectedRow);
    setWindowTitle(LANGUAGE::langStrInStr(QStringLiteral("preview@"), s.CurrentId + QLatin1Char(' ') + driverPageText(1)));
    fraDriver_->setTitle(lang("driversmsg"));
    chkMsgs_->setText(lang("messages"));
    applyLayout();
    chkMsgs_->setVisible(core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("uploadport")) > 0);
    const SliderSetting slider = sliderFor(st.PageInterval);
    {
      // Unblocked, setValue() would run rateChanged(), which overwrites PageInterval with the
      // slider value times 1000 and replaces the label text.
      const QSignalBlocker block(sldRate_);
      sldRate_->setValue(slider.value);
    }
    lblRate_->setText(slider.text);
    tmrScroll_.setInterval(100);
    tmrScroll_.start();
  });
}

// Lays the form out twice in twips: once against the real screen for the window and scroll bars,
// and once without a limit for the content. When the window is smaller than the content, the
// scroll area moves over the difference.
void frmPreview::applyLayout() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const double dpiX = screen ? screen->logicalDotsPerInchX() : 96;
  const double dpiY = screen ? screen->logicalDotsPerInchY() : 96;
  // There are 1440 twips to the inch: 96 dpi gives 15 per pixel, 120 dpi gives 12. The minimum of
  // 1 keeps px() and py() below from dividing by zero.
  twipsX_ = std::max(1, int(1440 / dpiX + 0.5));
  twipsY_ = std::max(1, int(1440 / dpiY + 0.5));

  LayoutInput in;
  const int16_t maxSigns = core::state().MaxSigns;
  for (int s = 0; s < maxSigns && s < kMaxShownSigns; ++s)
    in.signs.push_back({project::SignConfigs()(int16_t(s)).Width, project::SignConfigs()(int16_t(s)).Height});
  in.twipsPerPixelX = twipsX_;
  in.twipsPerPixelY = twipsY_;
  in.screenWidth = screenRect.width() * twipsX_;
  in.screenHeight = screenRect.height() * twipsY_;
  layout_ = layoutPreview(in);
  // Where everything lies when nothing has to fit the screen: the content
  // the scroll area moves over.
  LayoutInput unbounded = in;
  // Far larger than a real screen in twips, yet well below the int limit, which leaves room for
  // sums in the layout.
  unbounded.screenWidth = unbounded.screenHeight = 1 << 28;
  const PreviewLayout content = layoutPreview(unbounded);

  auto px = [this](int twips) { return twips / twipsX_; };
  auto py = [this](int twips) { return twips / twipsY_; };
  for (size_t s = 0; s < content.pictures.size(); ++s) {
    const PictureLayout& p = content.pictures[s];
    SignPicture* pic = pctSign_[s];
    pic->setVisible(p.visible);
    if (p.visible) {
      pic->move(px(p.left), py(p.top));
      pic->sizeTo(px(p.width), py(p.height));
    }
    QLabel* label = lblPage_[s];
    label->setVisible(p.labelVisible);
    label->setGeometry(px(p.labelLeft), py(p.labelTop), px(kLabelWidth), py(kLabelHeight));
  }
  // The frames are placed relative to content_, so they scroll with the signs. Sizes inside the
  // frames are mostly plain pixels.
  fraDriver_->setGeometry(px(content.driverLeft), py(content.framesTop), px(kDriverWidth), py(kControlsHeight));
  txtDriver_->setGeometry(8, 20, fraDriver_->width() - 16, fraDriver_->height() - 28);
  frControls_->setGeometry(0, py(content.framesTop), px(kControlsWidth), py(kControlsHeight));
  const int w = frControls_->width();
  sldRate_->setGeometry(8, 16, w - 16, 24);
  lblRate_->setGeometry(8, 40, w - 16, 16);
  ssBack_->setGeometry(8, 44, px(600), 28);
  ssFore_->setGeometry(w - 8 - px(600), 44, px(600), 28);
  shape1_->setGeometry(w / 2 - 6, 50, 12, 12);
  chkMsgs_->setGeometry(8, 76, w - 16, 20);
  cmdDone_->setGeometry(w / 2 - 40, frControls_->height() - 32, 80, 26);
  content_->resize(px(content.windowWidth), py(content.contentHeight));

  // The window takes its size from the screen-bound layout, unlike content_ above.
  const QSize window(px(layout_.windowWidth), py(layout_.windowHeight));
  setFixedSize(window);
  scroll_->setGeometry(0, 0, window.width(), window.height());
  scroll_->setVerticalScrollBarPolicy(layout_.vscroll.visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(layout_.hscroll.visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroll_->verticalScrollBar()->setSingleStep(py(layout_.vscroll.smallChange));
  scroll_->horizontalScrollBar()->setSingleStep(px(layout_.hscroll.smallChange));
  // Disabled until the first tick has drawn the signs.
  scroll_->verticalScrollBar()->setEnabled(false);
  scroll_->horizontalScrollBar()->setEnabled(false);
  // The difference of the two centres is the top left corner that makes them meet: a 624 x 468
  // window on a 1024 x 768 screen at the origin goes to 200, 150.
  if (screen) move(screenRect.center() - rect().center());
}

// Moves the list selection by one step and loads that row's destination. The selection moves first
// and stays moved even when the row has no usable id or file, so the next step carries on from
// there instead of sticking.
void frmPreview::showNextPreview(int16_t step) {
  trapped("showNextPreview", [&] {
    core::EditorState& s = core::state();
    PreviewState& st = cycle_->state();
    const int listIndex = s.CurrentList;
    project::CodeList& list = project::codeLists().lists.at(size_t(listIndex));
    const int rows = int(list.rows.size()) + 1;  // the header row counts
    if (rows < 2) return;
    int16_t row = st.ListRow;
    // Rows are numbered from 1 with the header as row 0. Three entries make rows 4, so the bounds
    // passed are 1 and 3, and row 1 is list.rows[0] below.
    UTILS::WrapIncrement(row, step, 1, int16_t(rows - 1));
    st.ListRow = row;
    project::SelectGridRow(listIndex, row);
    list.topRow = row;
    project::ListChanged(listIndex);

    const QString text = list.rows[size_t(row - 1)].cells.value(0);
    const int16_t idStart = host_.idStart ? host_.idStart() : int16_t(1);
    // idStart counts from 1 and mid() from 0. With a start of 3 and an IdLength of 4, "A 0012
    // Town" yields "0012".
    const QString id = text.mid(idStart - 1, s.IdLength).trimmed();
    if (UTILS::IsZeroNumber(id)) return;

    tmrScroll_.stop();
    // Restarts the timer on every way out from here on, early returns and exceptions included. No
    // tick may draw while the route model is being replaced.
    struct Restart {
      QTimer& t;
      ~Restart() { t.start(); }
    } restart{tmrScroll_};
    if (core::idFileMissing(id)) return;
    const QString shownId = s.CurrentId;
    ui::HourglassGuard hourglass;
    if (!content::loadRouteFile(basic::kFalse, id)) {
      // The model may hold part of the other file: the destination on show
      // is read again, so that its code and its pages stay together.
      content::loadRouteFile(basic::kFalse, shownId);
      content::howManyPages();
      return;
    }
    // Set only after a successful load, so CurrentId keeps naming the destination that the model
    // holds.
    s.CurrentId = id;
    setWindowTitle(LANGUAGE::langStrInStr(QStringLiteral("preview@"), text));
    content::howManyPages();
    cycle_->restart();
    // A short wait, so that the first tick for the new destination comes almost at once.
    tmrScroll_.setInterval(10);
  });
}

// Opens the designer on the sign with the timer stopped, then reads the route file again, so the
// preview shows what is on file and not what the designer left in the model. The restart stands
// outside trapped() and therefore also happens after an error.
void frmPreview::pictureDoubleClicked(int sign) {
  if (core::state().ViewOnly) return;
  // If the box was ticked, this runs messagesClicked(false) before the designer opens.
  chkMsgs_->setChecked(false);
  tmrScroll_.stop();
  trapped("pctSign_DblClick", [&] {
    if (host_.openDesigner) host_.openDesigner(int16_t(sign));
    content::loadRouteFile(basic::kFalse, core::state().CurrentId);
    content::howManyPages();
  });
  tmrScroll_.setInterval(10);
  // Marks the sign as dirty in the cycle's state before ticks resume; the check skips an index
  // beyond the flags.
  if (size_t(sign) < cycle_->state().SignDirty.size()) cycle_->state().SignDirty[size_t(sign)] = true;
  tmrScroll_.start();
}

void frmPreview::driverDoubleClicked() {
  if (core::state().ViewOnly) return;
  chkMsgs_->setChecked(false);
  trapped("txtDriver_DblClick", [&] {
    if (host_.cmdEdit_Click) host_.cmdEdit_Click();
  });
}

// Builds the tip anew on each hover. The size is added for technologies other than TFT, as in "
// 128 x 16". An existing surface gets the tip too, because it lies over the picture and is what
// the mouse is on.
void frmPreview::pictureHovered(int sign) {
  const project::SignConfig& c = project::SignConfigs()(int16_t(sign));
  QString tip = lang("Sign") + QLatin1Char(' ') + QString::number(sign) + QStringLiteral("  ") +
                SIGNTYPE::signTechName(int16_t(sign));
  if (c.Technology != project::TFT) tip += QStringLiteral(" %1 x %2").arg(c.Width).arg(c.Height);
  pctSign_[size_t(sign)]->setToolTip(tip);
  if (pctSign_[size_t(sign)]->surface()) pctSign_[size_t(sign)]->surface()->setToolTip(tip);
}

// A slider at 3 gives a PageInterval of 3000. At 0 the timer stops, and the preview stays as it is
// until the slider moves off 0.
void frmPreview::rateChanged(int value) {
  lblRate_->setText(QString::number(value));
  cycle_->state().PageInterval = value * 1000;
  if (cycle_->state().PageInterval != 0)
    tmrScroll_.start();
  else
    tmrScroll_.stop();
}

void frmPreview::messagesClicked(bool ticked) {
  PreviewState& st = cycle_->state();
  // Reached when the failure case below unticks the box, which calls this method again from inside
  // setChecked(). That nested call only clears the flag and restarts the timer; it must not be
  // taken for a request to close the port.
  if (st.PortFailed) {
    st.PortFailed = false;
    tmrScroll_.start();
    return;
  }
  const PortClick click = clickMessages(ticked, line_);
  switch (click.outcome) {
    case PortClick::Opened:
      // The cycle gets a pointer to line_ only while the line is open; closing takes it back.
      cycle_->setFrameLine(&line_);
      shape1_->show();
      break;
    case PortClick::Closed:
      cycle_->setFrameLine(nullptr);
      shape1_->hide();
      break;
    case PortClick::OpenFailed:
      tmrScroll_.stop();
      // Must be set before setChecked(false) below, as the nested call tests it. The timer stays
      // stopped until then, so no tick runs behind the message box.
      st.PortFailed = true;
      ui::msgBox(lang("serialporterror") + QLatin1Char(' ') + QString::number(click.number), ui::Buttons::Ok,
                 ui::Icon::None, QStringLiteral("Tibro"), this);
      chkMsgs_->setChecked(false);
      break;
    case PortClick::Failed:
      boxed([&] { core::reportError(QStringLiteral("PREVIEW/chkMsgs_Click : "), click.number, click.description); });
      break;
  }
}

// Runs a handler's work and turns exceptions into reports, since Qt does not support exceptions
// passing through its event loop. The handler name becomes the place, as in "PREVIEW/Form_Load :
// ". The std::exception clause comes last because the first matching clause wins; it has no number
// of its own to pass on and reports 51.
void frmPreview::trapped(const char* handler, const std::function<void()>& work) {
  const QString place = QStringLiteral("PREVIEW/") + QLatin1String(handler) + QStringLiteral(" : ");
  try {
    work();
  } catch (const basic::BasicError& e) {
    reportFailure(place, e.number(), e.description().isEmpty() ? QString::fromUtf8(e.what()) : e.description());
  } catch (const com::Error& e) {
    reportFailure(place, int32_t(e.number()), QString::fromStdString(e.description()));
  } catch (const std::exception& e) {
    reportFailure(place, 51, QString::fromUtf8(e.what()));
  }
}

// A message box runs its own event loop, in which timer ticks would go on arriving. The timer is
// restarted only if it was running, so a preview paused by the slider stays paused.
void frmPreview::boxed(const std::function<void()>& show) {
  const bool running = tmrScroll_.isActive();
  tmrScroll_.stop();
  show();
  if (running) tmrScroll_.start();
}

// Sees events for the dialog and the controls it was installed on. Returning true swallows the
// arrow keys, so they change the destination and never move the slider or the text cursor.
bool frmPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up: showNextPreview(-1); return true;
      case Qt::Key_Right:
      case Qt::Key_Down: showNextPreview(1); return true;
      default: break;
    }
  }
  if (watched == txtDriver_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    driverDoubleClicked();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Accepting, rejecting and closing the dialog all come through here. Ticks stop first, then the
// emulators go, and the cycle loses its pointer to line_ before the line is closed.
void frmPreview::done(int result) {
  tmrScroll_.stop();
  cycle_->releaseAll();
  cycle_->setFrameLine(nullptr);
  line_.close();
  QDialog::done(result);
}

// PreviewView

void frmPreview::showDriverText(const QString& text) {
  txtDriver_->setPlainText(text);
  // setAlignment() works on the paragraphs in the selection, so all the text is selected to centre
  // every line. The selection is then cleared so that no highlight shows.
  txtDriver_->selectAll();
  txtDriver_->setAlignment(Qt::AlignHCenter);
  QTextCursor cursor = txtDriver_->textCursor();
  cursor.clearSelection();
  txtDriver_->setTextCursor(cursor);
}

void frmPreview::setInterval(int ms) { tmrScroll_.setInterval(ms); }

bool frmPreview::messagesTicked() const { return chkMsgs_->isChecked(); }

void frmPreview::setSendingLamp(bool sending) {
  QPalette pal = shape1_->palette();
  // When idle, the lamp takes the dialog's button colour, so it does not stand out.
  pal.setColor(QPalette::Window, sending ? QColor(255, 0, 0) : palette().color(QPalette::Button));
  shape1_->setPalette(pal);
}

void frmPreview::printCaption(int sign, const QString& text) { pctSign_[size_t(sign)]->printCaption(text); }

void frmPreview::clearPicture(int sign) { pctSign_[size_t(sign)]->clear(); }

// Callers draw straight into this image; the change reaches the screen only after pictureDrawn()
// asks for a repaint.
QImage& frmPreview::pictureImage(int sign) { return pctSign_[size_t(sign)]->image(); }

void frmPreview::pictureDrawn(int sign) { pctSign_[size_t(sign)]->update(); }

// Creates the surface if there is none. It hides the picture's own image until emulationReleased()
// removes it.
int32_t frmPreview::pictureHandle(int sign) { return pctSign_[size_t(sign)]->surfaceHandle(); }

void frmPreview::sizePicture(int sign, int width, int height) { pctSign_[size_t(sign)]->sizeTo(width, height); }

void frmPreview::emulationReleased(int sign) { pctSign_[size_t(sign)]->releaseSurface(); }

void frmPreview::setCounter(int sign, const QString& text) { lblPage_[size_t(sign)]->setText(text); }

// Ends the disabled state that applyLayout() leaves the scroll bars in.
void frmPreview::enableScrollBars() {
  scroll_->verticalScrollBar()->setEnabled(true);
  scroll_->horizontalScrollBar()->setEnabled(true);
}

void frmPreview::reportFailure(const QString& place, int32_t number, const QString& description) {
  boxed([&] { core::reportError(place, number, description); });
}

void frmPreview::exclaim(const QString& text) {
  boxed([&] { ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Exclamation, QString(), this); });
}

// Blocks until the dialog is closed. The window lives on the stack, so its destructor has run by
// the time this returns.
void showPreview(const PreviewHost& host, QWidget* parent) {
  frmPreview window(host, parent);
  window.exec();
}

}  // namespace preview
