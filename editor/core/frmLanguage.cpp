/*
 * Builds a fixed-size window of flags and option buttons and keeps it in step with a model object
 * that holds the choice. A click on either control goes to the model, after which showModel copies
 * the model's selection and Cancel caption back to the widgets, so the widgets never decide the
 * state themselves. Flags and options are both keyed by the language's code, which ties a picture
 * to its button. The constructor creates all widgets before it runs the model's load, and
 * ShowLanguage opens the window only if that load succeeded.
 */
#include "frmLanguage.h"

#include "state.h"
#include "utils.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// The window's design in twips: 7,185 by 5,640 outside; inside, less the
// borders (60 each side) and the title bar (about 330) of a fixed dialog.
constexpr int kInsideWidth = 7185 - 120;
constexpr int kInsideHeight = 5640 - 390;

// The languages' grid: a flag and, to its right, its option, five rows of
// three columns.
constexpr int kGridLeft = 360;
// Cell origin is left + column * width, top + row * height: column 2, row 4 gives 360 + 4560 =
// 4920 and 1320 + 2400 = 3720. That last row ends at 4050, above the buttons at 4560, so a sixth
// row would run into them.
constexpr int kGridTop = 1320;
constexpr int kColumnWidth = 2280;
constexpr int kRowHeight = 600;
constexpr int kFlagWidth = 480;  // the 16 x 11 flags shown twice their size
constexpr int kFlagHeight = 330;
constexpr int kOptionGap = 120;
constexpr int kOptionWidth = 1560;

}  // namespace

frmLanguage::frmLanguage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmLanguage"));
  setWindowTitle(QStringLiteral("Language"));
  const int dpi = logicalDpiX();
  // 1440 twips make an inch, so at 96 dpi a flag's 480 by 330 twips become 32 by 22 pixels.
  auto px = [dpi](int twips) { return int(std::lround(double(twips) * dpi / 1440.0)); };
  setFixedSize(px(kInsideWidth), px(kInsideHeight));

  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);

  lblLanguage = new QLabel(QStringLiteral("Language  Langage  Lengua  Lingua  Sprache  Språk Taal"), this);
  lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
  lblLanguage->setAlignment(Qt::AlignCenter);
  lblLanguage->setWordWrap(true);
  lblLanguage->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblLanguage->setLineWidth(1);
  lblLanguage->setAutoFillBackground(true);
  QPalette yellow = lblLanguage->palette();
  yellow.setColor(QPalette::Window, QColor(255, 255, 0));
  yellow.setColor(QPalette::WindowText, QColor(0, 0, 0));
  lblLanguage->setPalette(yellow);
  lblLanguage->setGeometry(px(240), px(120), px(6585), px(495));

  // The Greek word in Greek letters, as the original's Symbol font showed it.
  lblGlwssa = new QLabel(QStringLiteral("Γλώσσα"), this);
  lblGlwssa->setObjectName(QStringLiteral("lblGlwssa"));
  lblGlwssa->setAlignment(Qt::AlignCenter);
  QFont greek = font();
  greek.setPointSizeF(12);
  greek.setBold(true);
  lblGlwssa->setFont(greek);
  lblGlwssa->setGeometry(px(240), px(720), px(6585), px(435));

  options_ = new QButtonGroup(this);
  const QString flags = core::state().AppFolder + QStringLiteral("/flags/");
  for (const languagedialog::LanguageOption& language : languagedialog::languageOptions()) {
    // Copied to a local because the click handler below captures it by value and runs long after
    // this loop has ended.
    const int16_t code = language.code;
    const QString name = QString::fromUtf16(language.name);
    const int left = kGridLeft + language.column * kColumnWidth;
    const int top = kGridTop + language.row * kRowHeight;

    auto* flag = new QLabel(this);
    flag->setObjectName(QStringLiteral("Picflag_%1").arg(code));
    flag->setAccessibleName(name);
    flag->setGeometry(px(left), px(top), px(kFlagWidth), px(kFlagHeight));
    // A missing picture leaves the flag empty.
    QPixmap picture(flags + QString::fromLatin1(language.flagFile));
    if (!picture.isNull()) {
      flag->setPixmap(picture.scaled(flag->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    flag->setEnabled(language.enabled);
    // A QLabel has no clicked signal, so eventFilter picks the clicks out of its mouse events.
    flag->installEventFilter(this);
    Picflag[code] = flag;

    auto* option = new QRadioButton(name, this);
    option->setObjectName(QStringLiteral("optLangName_%1").arg(code));
    option->setGeometry(px(left + kFlagWidth + kOptionGap), px(top), px(kOptionWidth), px(kFlagHeight));
    option->setEnabled(language.enabled);
    options_->addButton(option);
    // Uses clicked, which only the user's action emits. The setChecked calls in showModel would
    // also raise toggled and lead back into the model.
    connect(option, &QRadioButton::clicked, this, [this, code] { optLangName_Click(code); });
    optLangName[code] = option;
  }

  cmdDone = new QPushButton(QStringLiteral("O&K"), this);
  cmdDone->setObjectName(QStringLiteral("cmdDone"));
  cmdDone->setGeometry(px(4080), px(4560), px(1215), px(420));
  cmdDone->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(px(5460), px(4560), px(1215), px(420));
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  UTILS::CentreForm(this);
  // Must follow the creation of the widgets, since showModel reaches the options, their group and
  // cmdCancel. showModel runs even after a failed load.
  loaded_ = model_.Form_Load();
  showModel();
}

// Redraws from the model alone, whatever Qt has already checked on its own after a click. A
// selected code must have an option button, because at() throws on an unknown one.
void frmLanguage::showModel() {
  const std::optional<int16_t> selected = model_.selected();
  if (selected) {
    optLangName.at(*selected)->setChecked(true);
  } else {
    // An exclusive group keeps one button checked; clear them all at once.
    options_->setExclusive(false);
    for (auto& [code, option] : optLangName) option->setChecked(false);
    options_->setExclusive(true);
  }
  cmdCancel->setText(model_.cancelCaption());
}

void frmLanguage::optLangName_Click(int16_t index) {
  model_.optLangName_Click(index);
  showModel();
}

void frmLanguage::Picflag_Click(int16_t index) {
  model_.Picflag_Click(index);
  showModel();
}

// When the model returns false the dialog stays open and the selection stands.
void frmLanguage::cmdDone_Click() {
  if (model_.cmdDone_Click()) accept();
}

void frmLanguage::cmdCancel_Click() {
  model_.cmdCancel_Click();
  // Names the base class on purpose: a plain reject() would call the override below, which calls
  // this method again without end.
  QDialog::reject();
}

void frmLanguage::reject() { cmdCancel_Click(); }

// Watches the flag labels and turns a left-button release into Picflag_Click. Qt sends the release
// to the label where the press began, even if the pointer has since left it, hence the test
// against the label's rectangle. A handled click is consumed; everything else goes on to QDialog.
bool frmLanguage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    for (auto& [code, flag] : Picflag) {
      if (watched != flag) continue;
      // A click: released inside the picture; a disabled flag takes none.
      if (flag->isEnabled() && mouse->button() == Qt::LeftButton && flag->rect().contains(mouse->position().toPoint())) {
        Picflag_Click(code);
        return true;
      }
      break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowLanguage(QWidget* parent) {
  frmLanguage dialog(parent);
  if (!dialog.loaded()) {
    // The user saw no dialog, so the caller is told the same as after a cancel.
    core::state().DialogCancelled = basic::True;
    return;
  }
  dialog.exec();
}
