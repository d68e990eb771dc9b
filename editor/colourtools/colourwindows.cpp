/*
 * Builds four colour dialogs and the colour boxes in them, and hooks three of the dialogs into the
 * rest of the editor; the fourth, the custom colour picker, opens from the route-number dialog.
 * Each dialog keeps its state in model_: a widget's signal goes to a model method, then refresh()
 * copies the model back into the widgets. Form_Load runs before the widgets are filled, because
 * the constructors read captions, ranges and values from the model. Setting some widgets from code
 * raises the same signal as the user does, so settingSliders_, settingType_ and filling_ silence
 * those handlers meanwhile.
 */
#include "colourwindows.h"

#include "frmDatabaseOptions.h"
#include "designerhooks.h"
#include "language.h"
#include "msgbox.h"
#include "utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>

namespace colourtools {

namespace {

using LANGUAGE::langStrOLE;

// The design is in twips, 15 to a pixel.
int px(int twips) { return twips / 15; }
// Takes twips relative to the parent widget, not to the dialog. Each value is divided on its own
// and loses its remainder, so a width of 3860 becomes 257 pixels.
void place(QWidget* w, int x, int y, int width, int height) { w->setGeometry(px(x), px(y), px(width), px(height)); }

// The dialogs hold Windows colours with red in the lowest byte, while QColor wants separate
// channels. 0x0080FF therefore gives red 255, green 128, blue 0. Passing such a number straight to
// QColor would swap red and blue.
QColor qcolor(int32_t colour) {
  const RedGreenBlue c = windowsChannels(colour);
  return QColor(c.red, c.green, c.blue);
}

// Hands back the pointer with its own type, so that a widget can be created, named and stored in
// one expression.
template <class W>
W* named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

// Sets both palette roles because labels paint their background from Window and line edits from
// Base. Without autoFillBackground a plain label would stay transparent and show its parent's
// colour.
void fill(QWidget* w, int32_t colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, qcolor(colour));
  p.setColor(QPalette::Base, qcolor(colour));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The sample of the field and route-number colour dialogs: an H of three
// bars on the background, its outline segments and one stripe line.
class Sample : public QWidget {
 public:
  explicit Sample(QWidget* parent) : QWidget(parent) {}
  // Windows colours, like the other colour numbers here; paintEvent converts them through qcolor.
  // Whoever changes a field must call update() afterwards, as the fields are plain data and
  // trigger no repaint.
  int32_t back = 0, fore = 0, stripeColour = 0, outline = 0;
  StripeSample stripe;
  // False until a refresh() sets them, so a new sample has no outline. The index order is that of
  // the two line tables in paintEvent.
  std::array<bool, 16> segments{};

  // The bars in pixels of the sample.
  static std::array<QRect, 3> bars(QSize s) {
    // Example for the route-number dialog's sample of 89 by 73 pixels: bar is 17, the uprights
    // start at x 17 and 53, y 12, and are 48 high, and the crossbar starts at x 35, y 28. The
    // divisions round down, so gaps of one pixel can appear between the bars; at 160 by 104 the
    // bars meet exactly, at x 32, 64 and 96.
    const int w = s.width(), h = s.height();
    const int bar = w / 5;
    return {QRect(w / 5, h / 6, bar, h * 2 / 3), QRect(w * 3 / 5, h / 6, bar, h * 2 / 3),
            QRect(w * 2 / 5, h / 2 - bar / 2, w / 5, bar)};
  }

 protected:
  // Paints from back to front: background, stripe, bars, outline. The stripe has to come before
  // the bars, so that they cover it where they cross.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), qcolor(back));
    const int w = width(), h = height();
    QPen pen(qcolor(stripeColour));
    pen.setWidth(stripe.width);
    // A flat cap ends the stroke at its end points; a square cap would lengthen wide stripes by
    // half their width.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // y grows downwards, so Rising runs from the lower left to the upper right corner. The corner
    // shapes cut off 55 pixels along both edges whatever the sample's size, whereas the diagonals
    // follow the size.
    switch (stripe.shape) {
      case StripeShape::Rising: p.drawLine(0, h, w, 0); break;
      case StripeShape::Falling: p.drawLine(0, 0, w, h); break;
      case StripeShape::CornerRight: p.drawLine(w - 55, h, w, h - 55); break;
      case StripeShape::CornerLeft: p.drawLine(0, h - 55, 55, h); break;
      // The line's centre is raised by half its width so that the lower edge of the band stays
      // about 4 pixels above the bottom. With a height of 73 and a width of 10 the centre is at y
      // 64.
      case StripeShape::Band: p.drawLine(0, h - 4 - stripe.width / 2, w, h - 4 - stripe.width / 2); break;
      case StripeShape::None: break;
    }
    // Uses the same rectangles for filling and for the outline below, so a change in bars() moves
    // both together.
    const auto b = bars(size());
    for (const QRect& r : b) p.fillRect(r, qcolor(fore));
    // Segments 0 to 7 the right and lower edges, 8 to 15 the left and upper.
    QPen line(qcolor(outline));
    line.setWidth(2);
    p.setPen(line);
    // The left upright, the right upright and the crossbar, in the order in which bars() returns
    // them.
    const QRect l = b[0], r = b[1], c = b[2];
    // QRect::right() and bottom() give the last pixel inside the rectangle, so the + 1 puts these
    // lines just outside the bar. The left upright's right edge comes in two pieces, above and
    // below the crossbar, because the crossbar joins it in between.
    const QLine right[8] = {{l.right() + 1, l.top(), l.right() + 1, c.top()},
                            {l.right() + 1, c.bottom() + 1, l.right() + 1, l.bottom() + 1},
                            {r.right() + 1, r.top(), r.right() + 1, r.bottom() + 1},
                            {l.left(), l.bottom() + 1, l.right() + 1, l.bottom() + 1},
                            {r.left(), r.bottom() + 1, r.right() + 1, r.bottom() + 1},
                            {c.left(), c.bottom() + 1, c.right(), c.bottom() + 1},
                            {r.left(), r.bottom() + 1, r.left(), c.bottom() + 1},
                            {l.left(), l.bottom() + 1, l.left(), l.bottom() + 1}};
    // The mirror image of the table above: - 1 steps outside the left and upper edges. Here it is
    // the right upright's left edge that is split around the crossbar.
    const QLine left[8] = {{l.left() - 1, l.top(), l.left() - 1, l.bottom()},
                           {r.left() - 1, r.top(), r.left() - 1, c.top()},
                           {r.left() - 1, c.bottom(), r.left() - 1, r.bottom()},
                           {l.left(), l.top() - 1, l.right(), l.top() - 1},
                           {r.left(), r.top() - 1, r.right(), r.top() - 1},
                           {c.left(), c.top() - 1, c.right(), c.top() - 1},
                           {l.right(), l.top(), l.right(), c.top()},
                           {r.right(), r.top() - 1, r.right(), r.top() - 1}};
    for (int i = 0; i < 8; ++i)
      if (segments[size_t(i)]) p.drawLine(right[i]);
    // The second table starts at segment 8, so segments[10] switches left[2].
    for (int i = 0; i < 8; ++i)
      if (segments[size_t(8 + i)]) p.drawLine(left[i]);
  }
};

// Frame1: four overlapping rectangles of colours 1 to 4, the edited one
// with a dotted border.
class LayerSample : public QWidget {
 public:
  explicit LayerSample(QWidget* parent) : QWidget(parent) {}
  // Index 0 is the rearmost rectangle and index 3 the front one, since paintEvent draws them in
  // that order and each later one overlaps those before it.
  std::array<int32_t, 4> colours{};
  int dotted = 0;
  // Each rectangle is 80 by 40 pixels and lies 16 pixels right of and 8 below the one before. The
  // last starts at 48, 24 and ends at 128, 64, which fits the 144 by 72 pixels given to Frame1.
  static QRect rectangle(int i) { return QRect(px(240 * i), px(120 * i), px(1200), px(600)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int i = 0; i < 4; ++i) {
      QPen pen(Qt::black);
      pen.setStyle(i == dotted ? Qt::DotLine : Qt::SolidLine);
      p.setPen(pen);
      p.setBrush(qcolor(colours[size_t(i)]));
      // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
      // so both are reduced by one to keep the border inside.
      p.drawRect(rectangle(i).adjusted(0, 0, -1, -1));
    }
  }
};

}  // namespace

// ---- ColourSwatch

ColourSwatch::ColourSwatch(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  setAccessibleName(name);
  // Without tracking, Qt sends move events only while a button is held, and the tool tips that the
  // moved callbacks set would not follow a hovering pointer.
  setMouseTracking(true);
}

// Stores a Windows colour and asks for a repaint. While an image is set the colour has no visible
// effect, as paintEvent then draws the image alone.
void ColourSwatch::setColour(int32_t colour) {
  colour_ = colour;
  update();
}

void ColourSwatch::setFramed(bool framed) {
  framed_ = framed;
  update();
}

// A null image switches the box back to its plain colour and frame.
void ColourSwatch::setImage(const QImage& image) {
  image_ = image;
  update();
}

// Two modes: an image is drawn unscaled from the upper left corner and ends the painting,
// otherwise the box is filled and may get a frame. The widget should therefore be as large as its
// image.
void ColourSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_.isNull()) {
    p.drawImage(0, 0, image_);
    return;
  }
  p.fillRect(rect(), qcolor(colour_));
  if (framed_) {
    QPen pen(Qt::black);
    pen.setWidth(5);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // A pen 5 wide reaches two pixels to either side of its line, so the rectangle is pulled in
    // until the frame lies wholly inside. In a box of 17 pixels the lines run at 2 and 14 and
    // cover 0 to 4 and 12 to 16.
    p.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

// Calls moved before clicked, because the click callback carries no position: pictureClick, for
// one, is given just the picture and relies on the preceding pictureMouseMove. Callbacks that are
// not set are skipped.
void ColourSwatch::mousePressEvent(QMouseEvent* e) {
  // The press reads where the pointer is, as a move there would.
  if (moved) moved(e->position().toPoint());
  if (e->button() == Qt::LeftButton && clicked) clicked();
}
// Qt delivers a double click as press, release, double click, release, so clicked has already run
// once when doubleClicked is called. As this override does not pass on to mousePressEvent, clicked
// does not run a second time.
void ColourSwatch::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && doubleClicked) doubleClicked();
}
void ColourSwatch::mouseMoveEvent(QMouseEvent* e) {
  if (moved) moved(e->position().toPoint());
}

// ---- frmCustomColour

frmCustomColour::frmCustomColour(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmCustomColour"));
  setFixedSize(px(4965), px(7575));
  // Must come before the widgets are built: the Pantone rows, the sliders and the samples below
  // take their contents from the loaded model.
  model_.Form_Load();
  setWindowTitle(langStrOLE("customcolours"));
  tabColourPicker = named(new QTabWidget(this), QStringLiteral("tabColourPicker"));
  place(tabColourPicker, 240, 120, 4485, 5295);
  auto* hexTab = new QWidget;
  auto* sliderTab = new QWidget;
  auto* pantoneTab = new QWidget;
  tabColourPicker->addTab(hexTab, langStrOLE("hexagon"));
  tabColourPicker->addTab(sliderTab, langStrOLE("sliders"));
  tabColourPicker->addTab(pantoneTab, QStringLiteral("Pantone"));

  // Placed relative to the tab control: less the page's offset in it.
  const int top = 360;
  pctHex = new ColourSwatch(hexTab, QStringLiteral("pctHex"));
  pctHex->setImage(hexagonPicture());
  // The position is converted from twips but the size is in pixels, because the picture is drawn
  // unscaled. The offsets 240 and 600 twips become 16 and 40 pixels.
  pctHex->setGeometry(px(480 - 240), px(960 - top), 231, 201);
  pctGreyHex = new ColourSwatch(hexTab, QStringLiteral("pctGreyHex"));
  pctGreyHex->setImage(greyPicture());
  pctGreyHex->setGeometry(px(480 - 240), px(4320 - top), 231, 41);
  // Both pictures share one set of handlers; which tells the model the picture to which the
  // coordinates belong. The lambdas copy box and which, since the loop variables are gone by the
  // time a callback runs.
  for (auto [box, which] : {std::pair{pctHex, CustomColourModel::Picture::Hex},
                            std::pair{pctGreyHex, CustomColourModel::Picture::GreyHex}}) {
    box->moved = [this, box, which](QPoint p) {
      model_.pictureMouseMove(which, p.x(), p.y());
      // The tip is read after the move has been reported, so that it can match the new position.
      box->setToolTip(model_.pictureTip(which));
    };
    box->clicked = [this, which] {
      model_.pictureClick(which);
      refresh();
    };
  }

  auto* fraSliders = named(new QGroupBox(sliderTab), QStringLiteral("fraSliders"));
  place(fraSliders, 480 - 240, 960 - top, 3375, 3735);
  // Windows colours, so 0x0000FF is red and 0xFF0000 is blue.
  const int32_t labelColours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
  const char* labelNames[3] = {"lblSliderRed", "lblSliderGreen", "lblSliderBlue"};
  const char* channelKeys[3] = {"Red", "Green", "Blue"};
  const int xs[3] = {120, 1200, 2520};
  for (int k = 0; k < 3; ++k) {
    sldColour[size_t(k)] = named(new QSlider(Qt::Vertical, fraSliders), QStringLiteral("sldColour%1").arg(k));
    QSlider* s = sldColour[size_t(k)];
    s->setAccessibleName(langStrOLE(channelKeys[k]));
    s->setRange(0, 255);
    s->setSingleStep(1);
    s->setPageStep(8);
    s->setTickInterval(16);
    s->setTickPosition(QSlider::TicksBothSides);
    // A vertical QSlider has its minimum at the bottom by default; inverted, 0 is at the top and
    // 255 at the bottom.
    s->setInvertedAppearance(true);
    place(s, xs[k], 240, 675, 2535);
    connect(s, &QSlider::valueChanged, this, [this, k](int v) {
      // refresh() sets the sliders itself, and those changes must not go back to the model as if
      // the user had moved them.
      if (settingSliders_) return;
      model_.sliderMoved(k, v);
      refresh();
    });
    lblSlider[size_t(k)] = named(new QLabel(fraSliders), QString::fromLatin1(labelNames[k]));
    QLabel* l = lblSlider[size_t(k)];
    fill(l, labelColours[k]);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(12);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(l, xs[k] == 1200 ? 1320 : xs[k], 2880, 675, 375);
  }

  grdPantone = named(new QTableWidget(pantoneTab), QStringLiteral("grdPantone"));
  place(grdPantone, 480 - 240, 600 - top, 3860, 4215);
  grdPantone->setColumnCount(2);
  // The model's grid counts a heading row as row 0, while QTableWidget keeps its headings apart.
  // Hence one row fewer here, and model row r is table row r - 1 in the loop below and in the
  // click handler.
  grdPantone->setRowCount(model_.gridRows() - 1);
  grdPantone->setHorizontalHeaderLabels({QStringLiteral("Pantone"), langStrOLE("Colour")});
  grdPantone->verticalHeader()->hide();
  grdPantone->setColumnWidth(0, px(1500));
  grdPantone->setColumnWidth(1, px(2000));
  grdPantone->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdPantone->setSelectionMode(QAbstractItemView::SingleSelection);
  // Row r of the grid shows entry r - 1 of pantone(). The table takes ownership of the items given
  // to setItem.
  for (int r = 1; r < model_.gridRows(); ++r) {
    auto* name = new QTableWidgetItem(model_.gridName(r));
    name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdPantone->setItem(r - 1, 0, name);
    auto* swatch = new QTableWidgetItem;
    swatch->setBackground(qcolor(model_.pantone()[size_t(r - 1)].Colour));
    grdPantone->setItem(r - 1, 1, swatch);
  }
  connect(grdPantone, &QTableWidget::cellClicked, this, [this](int row, int) {
    model_.pantoneClick(row + 1);
    refresh();
  });

  pctNewColour = new ColourSwatch(this, QStringLiteral("pctNewColour"));
  place(pctNewColour, 1800, 5520, 1335, 615);
  pctOldColour = new ColourSwatch(this, QStringLiteral("pctOldColour"));
  place(pctOldColour, 1800, 6120, 1335, 615);
  for (auto [box, isNew] : {std::pair{pctNewColour, true}, std::pair{pctOldColour, false}})
    box->moved = [this, box, isNew](QPoint) { box->setToolTip(model_.sampleTip(isNew)); };

  cmdOK = named(new QPushButton(langStrOLE("ok"), this), QStringLiteral("cmdOK"));
  place(cmdOK, 2280, 7080, 1215, 375);
  cmdCancel = named(new QPushButton(langStrOLE("cancel"), this), QStringLiteral("cmdCancel"));
  place(cmdCancel, 3600, 7080, 1215, 375);
  // The model acts before accept() ends the dialog's exec(). Cancel goes straight to reject and
  // tells the model nothing.
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    model_.cmdOK_Click();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after the tabs were added, because adding the first tab already changes the current
  // index and the handler's refresh() needs widgets that do not exist at that point.
  connect(tabColourPicker, &QTabWidget::currentChanged, this, [this](int tab) {
    model_.setTab(tab);
    refresh();
  });
  tabColourPicker->setCurrentIndex(CustomColourModel::kHexagonTab);
  // setCurrentIndex signals only when the index really changes, so the first fill is made
  // explicitly.
  refresh();
  // Shown from within the constructor, thus before the dialog itself appears, and after the
  // widgets have been filled. An empty text means there is nothing to report.
  if (!model_.pantoneMessage().isEmpty())
    ui::msgBox(model_.pantoneMessage(), ui::Buttons::Ok, ui::Icon::Exclamation);
  UTILS::CentreForm(this);
}

// Copies the model into both samples, the sliders and their labels. The flag must cover the whole
// loop: otherwise setting the first slider would call sliderMoved and a nested refresh() while the
// other two still held their old values.
void frmCustomColour::refresh() {
  pctNewColour->setColour(model_.newColour());
  pctOldColour->setColour(model_.oldColour());
  settingSliders_ = true;
  for (int k = 0; k < 3; ++k) {
    sldColour[size_t(k)]->setValue(model_.sliderValue(k));
    lblSlider[size_t(k)]->setText(model_.sliderLabel(k));
  }
  settingSliders_ = false;
}

// ---- frmFieldColour

frmFieldColour::frmFieldColour(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmFieldColour"));
  setFixedSize(px(7200), px(4980));
  model_.Form_Load();
  setWindowTitle(model_.caption());
  // The index into these three arrays is also cast to FieldColourModel::Group, so their order has
  // to match that enumeration. fra[2], used for the stripe controls below, depends on it too.
  const char* keys[4] = {"fore", "back", "stripe", "outline"};
  const char* frames[4] = {"fraFore", "fraBack", "fraStripe", "fraOutline"};
  const char* opts[4] = {"optForeColour", "optBackColour", "optStripeColour", "optOutlineColour"};
  for (int g = 0; g < 4; ++g) {
    fra[size_t(g)] = named(new QGroupBox(langStrOLE(keys[g]), this), QString::fromLatin1(frames[g]));
    QFont f = fra[size_t(g)]->font();
    f.setBold(true);
    fra[size_t(g)]->setFont(f);
    place(fra[size_t(g)], 120 + 1740 * g, 120, 1620, 2520);
    // Only the outline group gets a fifth button, so the last entry of the other groups' opt rows
    // is not set here and must not be used.
    const int buttons = g == FieldColourModel::Outline ? 5 : 4;
    for (int b = 0; b < buttons; ++b) {
      // Each button has its group box as parent. Radio buttons with the same parent exclude one
      // another, so the four groups keep independent choices.
      auto* o = named(new QRadioButton(fra[size_t(g)]), QStringLiteral("%1%2").arg(QLatin1String(opts[g])).arg(b));
      if (b == FieldColourModel::kNone) {
        o->setText(langStrOLE("none"));
      } else {
        o->setAccessibleName(QStringLiteral("%1 %2").arg(langStrOLE(keys[g])).arg(b + 1));
        fill(o, model_.penColour(b));
      }
      place(o, 240, 300 + 420 * b, b == FieldColourModel::kNone ? 1300 : 615, 375);
      opt[size_t(g)][size_t(b)] = o;
      // clicked comes from the user's action and not from setChecked, so ticking the initial
      // buttons further down does not call optClick.
      connect(o, &QRadioButton::clicked, this, [this, g, b] {
        model_.optClick(FieldColourModel::Group(g), b);
        refresh();
      });
    }
  }
  udType = named(new QSpinBox(fra[2]), QStringLiteral("udType"));
  udType->setAccessibleName(langStrOLE("stripetype"));
  // The range is widened to the current type where that exceeds the maximum. With a maximum of 15
  // and a current type of 20 the range is 0 to 20; with 0 to 15, setValue would cut the type to
  // 15. The signal is connected later, so this first value does not go to the model as a change.
  udType->setRange(0, std::max(model_.udMaximum(), model_.stripeType()));
  udType->setValue(model_.stripeType());
  place(udType, 900, 1560, 600, 375);
  txtType = named(new QLineEdit(fra[2]), QStringLiteral("txtType"));
  txtType->setAccessibleName(langStrOLE("stripetype"));
  txtType->setReadOnly(true);
  txtType->setAlignment(Qt::AlignCenter);
  place(txtType, 900, 2000, 600, 375);
  connect(udType, &QSpinBox::valueChanged, this, [this](int v) {
    model_.udType_Change(v);
    refresh();
  });
  const bool stripe = model_.stripeEnabled();
  for (QWidget* w : {static_cast<QWidget*>(fra[2]), static_cast<QWidget*>(udType), static_cast<QWidget*>(txtType)})
    w->setEnabled(stripe);
  Picture1 = new Sample(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setAccessibleName(QStringLiteral("Picture1"));
  place(Picture1, 2400, 2760, 2400, 1560);
  cmdExit = named(new QPushButton(langStrOLE("ok"), this), QStringLiteral("cmdExit"));
  place(cmdExit, 4560, 4440, 1215, 375);
  cmdCancel = named(new QPushButton(langStrOLE("cancel"), this), QStringLiteral("cmdCancel"));
  place(cmdCancel, 5880, 4440, 1215, 375);
  connect(cmdExit, &QPushButton::clicked, this, [this] {
    model_.cmdExit_Click();
    accept();
  });
  // Goes through the overridden reject(), so the button behaves as Escape does.
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  for (int g = 0; g < 4; ++g) {
    // A negative selection means that no button of the group matches, and the group then starts
    // with none ticked.
    const int s = model_.selected(FieldColourModel::Group(g));
    if (s >= 0) opt[size_t(g)][size_t(s)]->setChecked(true);
  }
  refresh();
  UTILS::CentreForm(this);
}

// Pushes the model's colours and stripe into the sample. The cast holds because the constructor
// puts a Sample into Picture1. This dialog switches the outline as a whole, so the sixteen
// segments get the same value.
void frmFieldColour::refresh() {
  auto* s = static_cast<Sample*>(Picture1);
  s->back = model_.sampleBack();
  s->fore = model_.sampleFore();
  s->stripeColour = model_.sampleStripe();
  s->outline = model_.sampleOutline();
  s->stripe = model_.stripe();
  s->segments.fill(model_.outlineVisible());
  s->update();
  txtType->setText(model_.txtType());
}

// Overrides the virtual function that Escape and the window's close button also reach, so the
// model hears of every way of cancelling before the dialog closes.
void frmFieldColour::reject() {
  model_.cmdCancel_Click();
  QDialog::reject();
}

// ---- frmRnColour

frmRnColour::frmRnColour(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmRnColour"));
  setFixedSize(px(6480), px(5400));
  // Set before Form_Load so that the model has its way to the picker from the start. exec()
  // returns once the picker is closed, and whether it was accepted is not passed on; the colour
  // travels through PickerColour().
  model_.showPicker = [this] {
    frmCustomColour picker(this);
    picker.exec();
  };
  model_.Form_Load();
  setWindowTitle(model_.caption());
  // Chooses between two layouts: four numbered colour layers with the overlapping rectangles, or
  // the four named roles with the H sample and the stripe and outline controls. It is read once,
  // so the layout stays fixed for the life of the dialog.
  const bool full = model_.fullColour();
  fraColour = named(new QGroupBox(langStrOLE("colour"), this), full ? QStringLiteral("fraLayer") : QStringLiteral("fraColour"));
  place(fraColour, 120, 120, 2040, 1800);
  const char* roleKeys[4] = {"foreground", "outline", "stripe", "background"};
  const char* roleNames[4] = {"optForeground", "optContour", "optStripe", "optBackground"};
  // Maps the place on the form to the role. Role 1, the outline, comes last at 300 + 360 * 3 =
  // 1380 twips, or 92 pixels; in the layer layout the role itself gives the place, so it stands at
  // 660 twips, or 44 pixels.
  const int order[4] = {0, 3, 2, 1};  // as laid out: fore, back, stripe, outline
  for (int i = 0; i < 4; ++i) {
    const int role = order[i];
    const QString caption = full ? langStrOLE("colour") + QStringLiteral(" %1").arg(role + 1) : langStrOLE(roleKeys[role]);
    optRole[size_t(role)] = named(new QRadioButton(caption, fraColour),
                                  full ? QStringLiteral("optLayer%1").arg(role) : QString::fromLatin1(roleNames[role]));
    place(optRole[size_t(role)], 120, 300 + 360 * (full ? role : i), 1800, 300);
    // Reacts to clicked, so ticking the first button below changes the display alone and does not
    // call optRole_Click.
    connect(optRole[size_t(role)], &QRadioButton::clicked, this, [this, role] {
      model_.optRole_Click(RnColourModel::Role(role));
      refresh();
    });
  }
  optRole[0]->setChecked(true);

  fraFeature = named(new QGroupBox(langStrOLE("feature"), this), QStringLiteral("fraFeature"));
  place(fraFeature, 2280, 120, 2400, 1800);
  auto* lblType = named(new QLabel(langStrOLE("stripetype"), fraFeature), QStringLiteral("lblType"));
  place(lblType, 120, 300, 1200, 300);
  txtType = named(new QLineEdit(fraFeature), QStringLiteral("txtType"));
  txtType->setAccessibleName(langStrOLE("stripetype"));
  txtType->setReadOnly(true);
  txtType->setAlignment(Qt::AlignCenter);
  place(txtType, 1320, 300, 480, 330);
  udType = named(new QSpinBox(fraFeature), QStringLiteral("udType"));
  udType->setAccessibleName(langStrOLE("stripetype"));
  // Widened to the current type for the same reason as in the field colour dialog: setValue would
  // otherwise reduce a type above the maximum.
  udType->setRange(0, std::max(model_.udMaximum(), model_.stripeType()));
  place(udType, 1800, 300, 480, 330);
  chkOutline = named(new QCheckBox(langStrOLE("Outline"), fraFeature), QStringLiteral("chkOutline"));
  place(chkOutline, 120, 900, 2000, 300);
  chkOutline->setChecked(model_.chkOutline());
  settingType_ = true;
  udType->setValue(model_.stripeType());
  settingType_ = false;
  connect(udType, &QSpinBox::valueChanged, this, [this](int v) {
    if (settingType_) return;
    model_.udType_Change(v);
    refresh();
  });
  connect(chkOutline, &QCheckBox::clicked, this, [this](bool on) {
    model_.chkOutline_Click(on);
    refresh();
  });

  fraStandardColours = named(new QGroupBox(langStrOLE("standardcolours"), this), QStringLiteral("fraStandardColours"));
  place(fraStandardColours, 120, 2040, 6240, 1800);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 16; ++c) {
      // Numbers the boxes so that 0 to 63 each occur once: c % 4 selects a block of 16, c / 4 a
      // group of four in it, and r the entry. Column 5, row 2 gives 16 * 1 + 4 * 1 + 2 = 22. The
      // name, colour, handlers and slot in pctColour use this index, so it must stay in step with
      // the model's numbering.
      const int index = 16 * (c % 4) + 4 * (c / 4) + r;
      auto* box = new ColourSwatch(fraStandardColours, QStringLiteral("pctColour%1").arg(index));
      place(box, 240 + 360 * c, 300 + 360 * r, 255, 255);
      // Set once, as refresh() changes only the visibility and frame of these boxes. The custom
      // boxes can change while the dialog is open and are coloured in refresh().
      box->setColour(model_.standardColour(index));
      box->clicked = [this, index] {
        model_.pctColour_Click(index);
        refresh();
      };
      box->moved = [this, box, index](QPoint) { box->setToolTip(model_.standardTip(index)); };
      pctColour[size_t(index)] = box;
    }
  fraCustomColours = named(new QGroupBox(langStrOLE("customcolours"), this), QStringLiteral("fraCustomColours"));
  place(fraCustomColours, 120, 3960, 6240, 840);
  for (int i = 0; i < 16; ++i) {
    auto* box = new ColourSwatch(fraCustomColours, QStringLiteral("pctCustom%1").arg(i));
    place(box, 240 + 360 * i, 300, 255, 255);
    box->clicked = [this, i] {
      model_.pctCustom_Click(i);
      refresh();
    };
    // Runs after the handler for the single click, so pctCustom_Click(i) has been called for the
    // same box beforehand.
    box->doubleClicked = [this, i] {
      model_.pctCustom_DblClick(i);
      refresh();
    };
    box->moved = [this, box, i](QPoint) { box->setToolTip(model_.customTip(i)); };
    pctCustom[size_t(i)] = box;
  }
  cmdSelect = named(new QPushButton(langStrOLE("select"), this), QStringLiteral("cmdSelect"));
  place(cmdSelect, 120, 4920, 1215, 375);
  connect(cmdSelect, &QPushButton::clicked, this, [this] {
    model_.cmdSelect_Click();
    refresh();
  });
  fraCustomColours->setEnabled(model_.customEnabled());
  cmdSelect->setEnabled(model_.customEnabled());

  Picture1 = new Sample(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setAccessibleName(QStringLiteral("Picture1"));
  place(Picture1, 4800, 120, 1335, 1095);
  Frame1 = new LayerSample(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setAccessibleName(QStringLiteral("Frame1"));
  place(Frame1, 2280, 120, 2160, 1080);
  // Frame1 and fraFeature share the same upper left corner, so just one of them may be visible.
  // All the widgets exist in both layouts, which lets refresh() fill them without asking for the
  // layout.
  Picture1->setVisible(!full);
  fraFeature->setVisible(!full);
  Frame1->setVisible(full);

  cmdClear = named(new QPushButton(langStrOLE("clear"), this), QStringLiteral("cmdClear"));
  place(cmdClear, 2520, 4920, 1215, 375);
  cmdOK = named(new QPushButton(langStrOLE("ok"), this), QStringLiteral("cmdOK"));
  place(cmdOK, 3840, 4920, 1215, 375);
  cmdCancel = named(new QPushButton(langStrOLE("cancel"), this), QStringLiteral("cmdCancel"));
  place(cmdCancel, 5160, 4920, 1215, 375);
  // refresh() does not touch udType or chkOutline, so they are reset here by hand. The spin box
  // needs the flag because setValue signals a change; the check box does not, as setChecked emits
  // no clicked.
  connect(cmdClear, &QPushButton::clicked, this, [this] {
    model_.cmdClear_Click();
    settingType_ = true;
    udType->setValue(0);
    settingType_ = false;
    chkOutline->setChecked(false);
    refresh();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    model_.cmdOK_Click();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  refresh();
  UTILS::CentreForm(this);
}

// Brings the boxes, both samples and the type text in line with the model. A frame is drawn where
// the box's index equals the model's frame index, so at most one box in each set is framed. The
// hidden sample is filled as well, at little cost.
void frmRnColour::refresh() {
  for (int i = 0; i < 64; ++i) {
    pctColour[size_t(i)]->setVisible(model_.standardVisible(i));
    pctColour[size_t(i)]->setFramed(model_.standardFrame() == i);
  }
  for (int i = 0; i < 16; ++i) {
    pctCustom[size_t(i)]->setColour(model_.customColour(i));
    pctCustom[size_t(i)]->setFramed(model_.customFrame() == i);
  }
  auto* s = static_cast<Sample*>(Picture1);
  s->fore = model_.colour(RnColourModel::ForeRole);
  s->back = model_.colour(RnColourModel::BackRole);
  s->stripeColour = model_.colour(RnColourModel::StripeRole);
  s->outline = model_.colour(RnColourModel::OutlineRole);
  s->stripe = model_.stripe();
  for (int i = 0; i < 16; ++i) s->segments[size_t(i)] = model_.outlineSegmentVisible(i);
  s->update();
  auto* f = static_cast<LayerSample*>(Frame1);
  for (int i = 0; i < 4; ++i) f->colours[size_t(i)] = model_.colour(RnColourModel::Role(i));
  f->dotted = model_.dottedRectangle();
  f->update();
  txtType->setText(model_.txtType());
}

// The model decides: on false the dialog stays open, for the cancel button as well as for Escape
// and the close button.
void frmRnColour::reject() {
  if (model_.cmdCancel_Click()) QDialog::reject();
}

// ---- frmColourCorrection

frmColourCorrection::frmColourCorrection(QWidget* parent, PortSource ports)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(std::move(ports)) {
  setObjectName(QStringLiteral("frmColourCorrection"));
  setFixedSize(px(10980), px(8715));
  setWindowTitle(langStrOLE("oskaColourCorrection"));
  model_.Form_Load();
  fgColourCorrection = named(new QTableWidget(this), QStringLiteral("fgColourCorrection"));
  fgColourCorrection->setColumnCount(5);
  fgColourCorrection->setHorizontalHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Oska"), QStringLiteral("Corvane"),
                                                 QStringLiteral("RVB(Oska)"), QStringLiteral("RVB(Corvane)")});
  fgColourCorrection->verticalHeader()->hide();
  fgColourCorrection->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fgColourCorrection->setSelectionBehavior(QAbstractItemView::SelectItems);
  fgColourCorrection->setSelectionMode(QAbstractItemView::NoSelection);
  fgColourCorrection->setColumnWidth(0, px(1500));
  fgColourCorrection->setColumnWidth(3, px(1300));
  fgColourCorrection->setColumnWidth(4, px(1300));
  // Table rows count from 0 and the model's rows from 1, hence the + 1 here and the r - 1 in
  // refresh().
  connect(fgColourCorrection, &QTableWidget::cellClicked, this, [this](int row, int) {
    model_.selectRow(row + 1);
    refresh();
  });

  auto* fraEdit = named(new QGroupBox(langStrOLE("edit"), this), QStringLiteral("fraEdit"));
  place(fraEdit, 8160, 120, 2640, 1320);
  cmdAdd = named(new QPushButton(langStrOLE("add1"), fraEdit), QStringLiteral("cmdAdd"));
  place(cmdAdd, 240, 360, 2160, 375);
  cmdDelete = named(new QPushButton(langStrOLE("delete"), fraEdit), QStringLiteral("cmdDelete"));
  place(cmdDelete, 240, 840, 2160, 375);
  cmdSave = named(new QPushButton(langStrOLE("Save"), this), QStringLiteral("cmdSave"));
  place(cmdSave, 8400, 1680, 2160, 375);
  cmdCancel = named(new QPushButton(langStrOLE("cancel"), this), QStringLiteral("cmdCancel"));
  place(cmdCancel, 8400, 2160, 2160, 375);

  auto* fraOska = named(new QGroupBox(QStringLiteral("Oska"), this), QStringLiteral("fraOska"));
  place(fraOska, 120, 6600, 3960, 1920);
  auto* lblName = named(new QLabel(langStrOLE("ident"), fraOska), QStringLiteral("lblName"));
  place(lblName, 120, 300, 960, 300);
  txtName = named(new QLineEdit(fraOska), QStringLiteral("txtName"));
  txtName->setAccessibleName(langStrOLE("ident"));
  place(txtName, 1080, 300, 2640, 330);
  const char* upper[3] = {"Red", "Green", "Blue"};
  const char* lower[3] = {"red", "green", "blue"};
  for (int k = 0; k < 3; ++k) {
    auto* l = named(new QLabel(langStrOLE(upper[k]), fraOska), QStringLiteral("lbl%1").arg(QLatin1String(upper[k])));
    place(l, 120 + 900 * k, 840, 840, 300);
    txtColourR[size_t(k)] = named(new QLineEdit(fraOska), QStringLiteral("txtColourR%1").arg(k));
    txtColourR[size_t(k)]->setAccessibleName(langStrOLE(upper[k]));
    // Limits the length, not the value: 999 still fits, so judging the number is left to
    // txtColourR_Validate.
    txtColourR[size_t(k)]->setMaxLength(3);
    txtColourR[size_t(k)]->setAlignment(Qt::AlignCenter);
    place(txtColourR[size_t(k)], 120 + 900 * k, 1140, 720, 330);
    // The four editable text boxes report to eventFilter, which passes their text to the model
    // when they lose the focus. There is no handler for single keystrokes.
    txtColourR[size_t(k)]->installEventFilter(this);
  }
  txtName->installEventFilter(this);
  txtColourDisplay = named(new QLabel(fraOska), QStringLiteral("txtColourDisplay"));
  txtColourDisplay->setAccessibleName(QStringLiteral("Oska"));
  place(txtColourDisplay, 2880, 840, 960, 960);

  auto* fraSign = named(new QGroupBox(QStringLiteral("Corvane"), this), QStringLiteral("fraCorvane"));
  place(fraSign, 4200, 6600, 3960, 1920);
  for (int k = 0; k < 3; ++k) {
    auto* l = named(new QLabel(langStrOLE(lower[k]), fraSign), QStringLiteral("lbl%1H").arg(QLatin1String(upper[k])));
    place(l, 120 + 900 * k, 300, 840, 300);
    txtColour[size_t(k)] = named(new QLineEdit(fraSign), QStringLiteral("txtColour%1").arg(k));
    txtColour[size_t(k)]->setAccessibleName(langStrOLE(lower[k]));
    txtColour[size_t(k)]->setReadOnly(true);
    txtColour[size_t(k)]->setAlignment(Qt::AlignCenter);
    place(txtColour[size_t(k)], 120 + 900 * k, 600, 540, 330);
    udColour[size_t(k)] = named(new QSpinBox(fraSign), QStringLiteral("udColour%1").arg(k));
    udColour[size_t(k)]->setAccessibleName(langStrOLE(lower[k]));
    // Matches the eight entries of SignColourLevels, where index 3, for example, is level 170. A
    // change in the number of levels has to be made here too.
    udColour[size_t(k)]->setRange(0, 7);
    place(udColour[size_t(k)], 660 + 900 * k, 600, 240, 330);
    connect(udColour[size_t(k)], &QSpinBox::valueChanged, this, [this, k](int v) {
      // refresh() sets the three spin boxes one after another; without this check the first would
      // report a change while the others were still old.
      if (filling_) return;
      model_.udColour_Change(k, v);
      refresh();
    });
  }
  pctColour = named(new QLabel(fraSign), QStringLiteral("pctColour"));
  pctColour->setAccessibleName(QStringLiteral("Corvane"));
  place(pctColour, 2880, 840, 960, 960);

  auto* fraReview = named(new QGroupBox(langStrOLE("Review"), this), QStringLiteral("fraReview"));
  place(fraReview, 8280, 6600, 2580, 1920);
  lstPorts = named(new QComboBox(fraReview), QStringLiteral("lstPorts"));
  lstPorts->setAccessibleName(langStrOLE("Review"));
  lstPorts->setEditable(true);
  place(lstPorts, 120, 360, 2280, 330);
  // Filled before the signals are connected, because adding the first item to an empty combo box
  // already makes it current.
  for (const auto& item : model_.ports()) lstPorts->addItem(item.name, item.port);
  cmdSend = named(new QPushButton(langStrOLE("Review"), fraReview), QStringLiteral("cmdSend"));
  place(cmdSend, 120, 960, 2280, 375);
  lstPorts->setEnabled(model_.sendEnabled());
  cmdSend->setEnabled(model_.sendEnabled());
  connect(lstPorts, &QComboBox::currentIndexChanged, this, [this](int i) { model_.selectedPort = i; });
  // Choosing an item also changes the text, but then the text equals that of the current item and
  // the port is kept.
  connect(lstPorts, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Text typed into the box selects no port.
    if (lstPorts->currentIndex() < 0 || text != lstPorts->itemText(lstPorts->currentIndex())) model_.selectedPort = -1;
  });

  // On false nothing is refreshed and the focus stays put; on true the focus moves to the name
  // box, ready for the new entry.
  connect(cmdAdd, &QPushButton::clicked, this, [this] {
    if (model_.cmdAdd_Click()) {
      refresh();
      txtName->setFocus();
    }
  });
  connect(cmdDelete, &QPushButton::clicked, this, [this] {
    model_.cmdDelete_Click();
    refresh();
  });
  // The dialog closes only when the model reports success, so after false the entries are still
  // there to be corrected.
  connect(cmdSave, &QPushButton::clicked, this, [this] {
    if (model_.cmdSave_Click()) accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdSend, &QPushButton::clicked, this, [this] { model_.cmdSend_Click(); });
  refresh();
  UTILS::CentreForm(this);
}

// Rebuilds the whole table and all the edit boxes from the model. filling_ is held throughout, so
// that neither the spin boxes nor a change of focus can write half-copied values back.
void frmColourCorrection::refresh() {
  filling_ = true;
  const int rows = model_.rows();
  fgColourCorrection->setRowCount(rows);
  for (int r = 1; r <= rows; ++r)
    for (int c = 0; c < 5; ++c) {
      // New items are made on every refresh; setItem deletes the item that was in the cell, so
      // nothing piles up.
      auto* item = new QTableWidgetItem(model_.cellText(r, c));
      if (c > 0) item->setTextAlignment(Qt::AlignCenter);
      if (c == 1 || c == 2) item->setBackground(qcolor(model_.cellColour(r, c)));
      fgColourCorrection->setItem(r - 1, c, item);
    }
  // Fits the table to its columns: 100 pixels for the name, two equal colour columns, twice 86 for
  // the RGB texts, and the frame. From 29 rows, 30 with the heading, 23 pixels are added as room
  // for the scroll bar.
  const int width = px(1500) + 2 * fgColourCorrection->columnWidth(1) + 2 * px(1300) +
                    2 * fgColourCorrection->frameWidth() + (rows + 1 >= 30 ? px(350) : 0);
  fgColourCorrection->setGeometry(px(120), px(120), width, px(6360));
  // The current row is marked in its text columns, so that both colour
  // cells stay visible.
  for (int r = 0; r < rows; ++r)
    for (int c = 3; c < 5; ++c)
      if (r + 1 == model_.currentRow()) {
        fgColourCorrection->item(r, c)->setBackground(fgColourCorrection->palette().color(QPalette::Highlight));
        fgColourCorrection->item(r, c)->setForeground(fgColourCorrection->palette().color(QPalette::HighlightedText));
      }
  txtName->setText(model_.txtName);
  // The background follows the model's flag in both directions, so a box marked pink turns white
  // again once its flag is cleared.
  fill(txtName, model_.namePink ? ColourCorrectionModel::kPink : 0xFFFFFF);
  for (int k = 0; k < 3; ++k) {
    txtColourR[size_t(k)]->setText(model_.txtColourR[size_t(k)]);
    fill(txtColourR[size_t(k)], model_.channelPink[size_t(k)] ? ColourCorrectionModel::kPink : 0xFFFFFF);
    udColour[size_t(k)]->setValue(model_.udColour[size_t(k)]);
    txtColour[size_t(k)]->setText(model_.txtColour(k));
  }
  fill(txtColourDisplay, model_.txtColourDisplay());
  fill(pctColour, model_.pctColour());
  filling_ = false;
}

// Validates a text box when it loses the focus, which is how typed text reaches the model. The
// event itself is passed on to QDialog in every case, so the boxes still do their own focus
// handling.
bool frmColourCorrection::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !filling_) {
    bool ok = true;
    if (watched == txtName) ok = model_.txtName_Validate(txtName->text());
    for (int k = 0; k < 3; ++k)
      if (watched == txtColourR[size_t(k)]) ok = model_.txtColourR_Validate(k, txtColourR[size_t(k)]->text());
    // Refreshes after a refusal as well as after success, so that the pink marks and the fields
    // that depend on the text are up to date.
    if (watched == txtName || std::find(txtColourR.begin(), txtColourR.end(), watched) != txtColourR.end()) {
      refresh();
      // The focus stays in a box that refused its text.
      // (Leaving the other box for it validates nothing.)
      if (!ok) {
        // Taking the focus back makes the other box lose it, which sends a further FocusOut
        // through this filter. The flag keeps that one from being validated.
        filling_ = true;
        static_cast<QWidget*>(watched)->setFocus();
        filling_ = false;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// As in the route-number dialog, a false from the model keeps the window open.
void frmColourCorrection::reject() {
  if (model_.cmdCancel_Click()) QDialog::reject();
}

// ---- wiring

void installColourDialogs() {
  designer::DesignerHooks& h = designer::designerHooks();
  h.showFieldColour = [] {
    // activeWindow() is null when no window of the program is active; the dialog then simply has
    // no parent.
    frmFieldColour dialog(QApplication::activeWindow());
    dialog.exec();
  };
  h.showRnColour = [] {
    frmRnColour dialog(QApplication::activeWindow());
    dialog.exec();
  };
  // colourCorrectionCommand() yields a reference, so the assignment replaces the stored command.
  // Unlike the two hooks above, this one is told its parent by the caller.
  dboptions::colourCorrectionCommand() = [](QWidget* parent) {
    frmColourCorrection dialog(parent);
    dialog.exec();
  };
}

}  // namespace colourtools
