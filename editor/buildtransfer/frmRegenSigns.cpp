/*
 * Collects the options of a regeneration in widgets that mirror a model. Most events take one
 * path: event() copies the controls into the model, runs the model's handler, and writes the
 * model's state back, so that one option can tick, clear or grey others. OK does the same but
 * closes only if the model agrees, while Cancel copies nothing. The list boxes_ ties each single
 * check box to its model field, and both copying steps walk it.
 */
#include "frmRegenSigns.h"

#include "frmExceptions.h"
#include "language.h"
#include "regenwindows.h"
#include "utils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


namespace {

using LANGUAGE::langStrOLE;

// The window's design in twips, inside its border.
constexpr int kInsideWidth = 7800;
// The options box ends lowest, at 2760 + 1920 = 4680, which leaves a margin of 120.
constexpr int kInsideHeight = 4800;
constexpr int kRow = 270;       // one check box or option line
constexpr int kBoxHeight = 255;
// Left margin, column and gap: 120 + 3720 + 120.
constexpr int kRight = 3960;    // the right-hand column
constexpr int kColumn = 3720;   // the width of each column

}  // namespace

frmRegenSigns::frmRegenSigns(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmRegenSigns"));
  auto px = [this](int twips) { return regen::twipsPx(this, twips); };
  setFixedSize(px(kInsideWidth), px(kInsideHeight));
  QFont f = font();
  f.setPointSizeF(8.25);
  setFont(f);
  setWindowTitle(langStrOLE("regeneratesigns"));

  FraSigns = new QGroupBox(langStrOLE("signstoregenerate"), this);
  FraSigns->setObjectName(QStringLiteral("FraSigns"));
  FraSigns->setGeometry(px(120), px(120), px(kColumn), px(2520));
  // Eight boxes to a column, filled downwards. Index 10 gives 10 / 8 = 1 and 10 % 8 = 2, so it
  // lands at x = 120 + 1800 = 1920 and y = 300 + 2 * 270 = 840. These boxes have no handler of
  // their own; their ticks reach the model with the next event or with OK.
  for (int s = 0; s < regen::kSignBoxes; ++s) {
    auto* box = new QCheckBox(langStrOLE("sign") + u' ' + QString::number(s), FraSigns);
    box->setObjectName(QStringLiteral("chksign_%1").arg(s));
    box->setGeometry(px(120 + (s / 8) * 1800), px(300 + (s % 8) * kRow), px(1680), px(kBoxHeight));
    chksign[size_t(s)] = box;
  }

  lblCodeRange = new QLabel(langStrOLE("rangecodes"), this);
  lblCodeRange->setObjectName(QStringLiteral("lblCodeRange"));
  lblCodeRange->setGeometry(px(kRight), px(120), px(kColumn), px(kBoxHeight));
  // Takes the members by reference and fills them. The key serves twice, as the text's name and in
  // the label's object name, so "Start" gives lblStart.
  auto rangeList = [&](QLabel*& label, QComboBox*& list, const char* name, const char* key, int top) {
    label = new QLabel(langStrOLE(key), this);
    label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(key));
    label->setGeometry(px(kRight), px(top + 30), px(720), px(kBoxHeight));
    list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    // A code typed and confirmed with Enter joins the list in its sorted place.
    list->setInsertPolicy(QComboBox::InsertAlphabetically);
    list->setAccessibleName(langStrOLE(key));
    list->setGeometry(px(kRight + 780), px(top), px(kColumn - 780), px(315));
  };
  rangeList(lblStart, Combo1, "Combo1", "Start", 450);
  rangeList(lblStop, Combo2, "Combo2", "Stop", 870);

  lblFromSign = new QLabel(langStrOLE("signstoregeneratefrom"), this);
  lblFromSign->setObjectName(QStringLiteral("lblFromSign"));
  lblFromSign->setGeometry(px(kRight), px(1320), px(kColumn), px(kBoxHeight));
  cmbNewSign = new QComboBox(this);
  cmbNewSign->setObjectName(QStringLiteral("cmbNewSign"));
  cmbNewSign->setEditable(true);
  // Unlike the range lists, typed text is never added here; it counts only as the current text.
  cmbNewSign->setInsertPolicy(QComboBox::NoInsert);
  cmbNewSign->setAccessibleName(langStrOLE("signstoregeneratefrom"));
  cmbNewSign->setGeometry(px(kRight), px(1620), px(kColumn), px(315));

  fraCaseChange = new QGroupBox(langStrOLE("casechange"), this);
  fraCaseChange->setObjectName(QStringLiteral("fraCaseChange"));
  fraCaseChange->setGeometry(px(kRight), px(2040), px(kColumn), px(1680));
  cases_ = new QButtonGroup(this);
  const char* caseKeys[] = {"nochange", "uppercase", "lowercase", "titlecase"};
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(langStrOLE(caseKeys[i]), fraCaseChange);
    option->setObjectName(QStringLiteral("optCaseChange_%1").arg(i));
    option->setGeometry(px(120), px(300 + i * kRow), px(kColumn - 240), px(kBoxHeight));
    // The button's id is its case number, 0 to 3, which lets showModel() find it from the model's
    // optCaseChange.
    cases_->addButton(option, i);
    connect(option, &QRadioButton::clicked, this, [this, i] { optCaseChange_Click(i); });
    optCaseChange[size_t(i)] = option;
  }
  chkExceptions = new QCheckBox(langStrOLE("useexceptions"), fraCaseChange);
  chkExceptions->setObjectName(QStringLiteral("chkExceptions"));
  // A fifth line under the four cases, moved in from 120 to 360. It starts at 300 + 4 * 270 = 1380
  // and ends at 1635, inside the box's 1680.
  chkExceptions->setGeometry(px(360), px(300 + 4 * kRow), px(kColumn - 480), px(kBoxHeight));
  // Entered by hand because this box is not made by optionBox(). A check box missing from boxes_
  // would neither reach the model nor show its state.
  boxes_.push_back({chkExceptions, &regen::RegenSignsModel::chkExceptions});
  connect(chkExceptions, &QCheckBox::clicked, this, [this] { event([this] { model_.chkExceptions_Click(); }); });

  fraOptions = new QGroupBox(langStrOLE("options1"), this);
  fraOptions->setObjectName(QStringLiteral("fraOptions"));
  fraOptions->setGeometry(px(120), px(2760), px(kColumn), px(1920));
  using M = regen::RegenSignsModel;
  chkBlankOnly = optionBox(fraOptions, "chkBlankOnly", "blankonly", 0, &M::chkBlankOnly, &M::chkBlankOnly_Click);
  chkSinglePage = optionBox(fraOptions, "chkSinglePage", "singlepagesign", 1, &M::chkSinglePage, &M::chkSinglePage_Click);
  chkPageLock = optionBox(fraOptions, "chkPageLock", "removepagelock", 2, &M::chkPageLock, &M::chkPageLock_Click);
  chkCleanUp = optionBox(fraOptions, "chkCleanUp", "RemoveUnusedSignData", 3, &M::chkCleanUp, &M::chkCleanUp_Click);
  chkMarvex = optionBox(fraOptions, "chkMarvex", "marvex", 4, &M::chkMarvex, &M::chkMarvex_Click);
  // Row 5 is the last that fits: it starts at 300 + 5 * 270 = 1650 and ends at 1905, in a box 1920
  // high.
  chkText = optionBox(fraOptions, "chkText", "alltext", 5, &M::chkText, &M::chkText_Click);

  cmdDone = new QPushButton(langStrOLE("ok"), this);
  cmdDone->setObjectName(QStringLiteral("cmdDone"));
  cmdDone->setGeometry(px(5040), px(4200), px(1215), px(420));
  cmdDone->setDefault(true);
  cmdCancel = new QPushButton(langStrOLE("cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(px(6465), px(4200), px(1215), px(420));
  cmdCancel->setAutoDefault(false);
  cmdReset = new QPushButton(langStrOLE("reset"), this);
  cmdReset->setObjectName(QStringLiteral("cmdReset"));
  // Hidden, so it is given no place in the layout.
  cmdReset->setVisible(false);
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
  // activated comes from a choice by the user and not from setCurrentText(), so showModel() does
  // not run this handler again.
  connect(cmbNewSign, &QComboBox::activated, this, [this](int) { cmbNewSign_Click(); });

  // Set before the model's load, so the callback is there for every model event. The exceptions
  // window then opens modally over this one.
  model_.showExceptions = [this] { showExceptions(this); };
  UTILS::CentreForm(this);
  model_.Form_Load();
  // Filling an empty combo box selects its first entry. showModel() has to come after the lists,
  // so that the model's own texts replace that selection.
  Combo1->addItems(model_.Combo1List);
  Combo2->addItems(model_.Combo2List);
  cmbNewSign->addItems(model_.cmbNewSignList);
  showModel();
}

// Makes one line of the options box. The two member pointers name the model's field and the
// handler for a click, so a new option needs only a call with its row and these two.
QCheckBox* frmRegenSigns::optionBox(QWidget* parent, const char* name, const char* key, int row,
                                    regen::Box regen::RegenSignsModel::*box,
                                    void (regen::RegenSignsModel::*handler)()) {
  auto px = [this](int twips) { return regen::twipsPx(this, twips); };
  auto* check = new QCheckBox(langStrOLE(key), parent);
  check->setObjectName(QString::fromLatin1(name));
  check->setGeometry(px(120), px(300 + row * kRow), px(kColumn - 240), px(kBoxHeight));
  boxes_.push_back({check, box});
  // The handler is captured by value, since the connection outlives this call.
  connect(check, &QCheckBox::clicked, this, [this, handler] { event([this, handler] { (model_.*handler)(); }); });
  return check;
}

// The controls are taken first because the handler may read any of them, and showing the model
// last undoes whatever it did not accept. Being a template, this cannot override Qt's virtual
// event(QEvent*), which goes on working as before; the name only hides it inside the class.
template <typename F>
void frmRegenSigns::event(F&& handler) {
  takeControls();
  handler();
  showModel();
}

// Takes ticks and texts but not the enabled states, which belong to the model. The case change is
// not read either: it reaches the model by number through optCaseChange_Click().
void frmRegenSigns::takeControls() {
  for (int s = 0; s < regen::kSignBoxes; ++s) model_.chksign[size_t(s)].checked = chksign[size_t(s)]->isChecked();
  for (const auto& [check, box] : boxes_) (model_.*box).checked = check->isChecked();
  model_.Combo1 = Combo1->currentText();
  model_.Combo2 = Combo2->currentText();
  model_.cmbNewSign = cmbNewSign->currentText();
}

// Writes everything back, changed or not. setChecked() does not emit clicked, so no model handler
// is started from here.
void frmRegenSigns::showModel() {
  for (int s = 0; s < regen::kSignBoxes; ++s) {
    chksign[size_t(s)]->setChecked(model_.chksign[size_t(s)].checked);
    chksign[size_t(s)]->setEnabled(model_.chksign[size_t(s)].enabled);
  }
  for (const auto& [check, box] : boxes_) {
    check->setChecked((model_.*box).checked);
    check->setEnabled((model_.*box).enabled);
  }
  FraSigns->setEnabled(model_.FraSigns);
  fraCaseChange->setEnabled(model_.fraCaseChange);
  cmbNewSign->setEnabled(model_.cmbNewSignEnabled);
  // A number outside 0 to 3 finds no button, and the choice on screen then stays as it was.
  if (QAbstractButton* option = cases_->button(model_.optCaseChange)) option->setChecked(true);
  Combo1->setCurrentText(model_.Combo1);
  Combo2->setCurrentText(model_.Combo2);
  cmbNewSign->setCurrentText(model_.cmbNewSign);
}

void frmRegenSigns::cmbNewSign_Click() {
  event([this] { model_.cmbNewSign_Click(); });
}

void frmRegenSigns::optCaseChange_Click(int index) {
  event([this, index] { model_.optCaseChange_Click(index); });
}

// Runs the model's handler with the box as it stands; unlike a click by the user, it does not
// switch the tick.
void frmRegenSigns::chkCleanUp_Click() {
  event([this] { model_.chkCleanUp_Click(); });
}

void frmRegenSigns::cmdReset_Click() {
  event([this] { model_.cmdReset_Click(); });
}

void frmRegenSigns::cmdDone_Click() {
  takeControls();
  const bool close = model_.cmdDone_Click();
  // Shown before the answer is used: when the model refuses, the window stays open with the values
  // as the model left them.
  showModel();
  if (close) accept();
}

void frmRegenSigns::cmdCancel_Click() {
  // The controls are not taken, so whatever was changed since the last event never reaches the
  // model.
  model_.cmdCancel_Click();
  QDialog::reject();
}

void frmRegenSigns::reject() { cmdCancel_Click(); }

void showRegenSigns(QWidget* parent) {
  frmRegenSigns window(parent);
  // The dialog's result is not needed here, because the model has already acted on OK or Cancel.
  window.exec();
}
