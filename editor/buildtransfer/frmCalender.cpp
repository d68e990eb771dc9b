/*
 * Lets the user pick the date and time of a timed update and leaves them as text in the shared
 * BuildState. Only OK writes that text; every other way out goes through cmdCancel_Click, which
 * sets DialogCancelled. OK does not clear that flag, so a caller must have it cleared before
 * showing the window.
 */
#include "frmCalender.h"

#include "basic.h"
#include "dbbuild.h"
#include "language.h"
#include "regenwindows.h"
#include "msgbox.h"
#include "saveoptions.h"
#include "state.h"
#include "utils.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

using LANGUAGE::langStrOLE;

frmCalender::frmCalender(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  auto px = [this](int twips) { return regen::twipsPx(this, twips); };
  setObjectName(QStringLiteral("frmCalender"));
  setWindowTitle(langStrOLE("calender"));

  MonthView1 = new QCalendarWidget(this);
  MonthView1->setObjectName(QStringLiteral("MonthView1"));
  MonthView1->setAccessibleName(langStrOLE("calender"));
  MonthView1->setSelectedDate(QDate::currentDate());
  // The calendar takes the size its style asks for, so everything else is placed from its right
  // and lower edges and not at fixed positions.
  const QSize calendar = MonthView1->sizeHint();
  MonthView1->setGeometry(px(120), px(120), calendar.width(), calendar.height());
  const int right = px(120) + calendar.width();
  const int below = px(120) + calendar.height() + px(120);

  lblTime = new QLabel(langStrOLE("settime"), this);
  lblTime->setObjectName(QStringLiteral("lblTime"));
  lblTime->setAlignment(Qt::AlignCenter);
  QFont bold = lblTime->font();
  bold.setBold(true);
  bold.setPointSize(12);
  lblTime->setFont(bold);
  // A label does not paint its own background by default; without this the palette's Window colour
  // set below would not show.
  lblTime->setAutoFillBackground(true);
  QPalette palette = lblTime->palette();
  palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
  palette.setColor(QPalette::WindowText, Qt::black);
  lblTime->setPalette(palette);
  lblTime->setGeometry(px(120), below, px(1800), px(375));

  DTPicker1 = new QTimeEdit(QTime::currentTime(), this);
  DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
  DTPicker1->setAccessibleName(langStrOLE("settime"));
  DTPicker1->setDisplayFormat(QStringLiteral("HH:mm"));
  DTPicker1->setGeometry(px(2040), below, px(1095), px(375));

  cmdOk = new QPushButton(QStringLiteral("&OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setAutoDefault(true);
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton(langStrOLE("cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  const int buttons = below + px(375) + px(120);
  const int buttonWidth = px(1155);
  // The buttons are placed from the right edge inwards: Cancel ends level with the calendar, and
  // OK sits one button width and a gap of 120 twips to its left.
  cmdCancel->setGeometry(right - buttonWidth, buttons, buttonWidth, px(375));
  cmdOk->setGeometry(right - 2 * buttonWidth - px(120), buttons, buttonWidth, px(375));
  setFixedSize(right + px(120), buttons + px(375) + px(120));

  // The build showed the hourglass; the user picks with the arrow.
  ui::restoreNormalPointer();
  // Once a day is clicked the focus moves to OK, so Enter confirms the choice.
  connect(MonthView1, &QCalendarWidget::clicked, this, [this] { cmdOk->setFocus(); });
  connect(cmdOk, &QPushButton::clicked, this, &frmCalender::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmCalender::cmdCancel_Click);
  UTILS::CentreForm(this);
}

void frmCalender::changeEvent(QEvent* event) {
  // ActivationChange comes when the window gains activation and also when it loses it;
  // isActiveWindow() picks out the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) cmdOk->setFocus();
  QDialog::changeEvent(event);
}

void frmCalender::cmdOk_Click() {
  // A cancelled window leaves the value of an earlier build in place, so the text alone does not
  // tell whether the user confirmed.
  dbbuild::buildState().TimedUpdateValue = dbbuild::timedUpdateText(MonthView1->selectedDate(), DTPicker1->time());
  QDialog::accept();
}

void frmCalender::cmdCancel_Click() {
  core::state().DialogCancelled = basic::True;
  // The base class must be named here: a plain reject() would call the override below, which calls
  // this method again without end.
  QDialog::reject();
}

// Esc and the close box reach the dialog through reject(), so this makes them count as Cancel and
// set the flag too.
void frmCalender::reject() { cmdCancel_Click(); }
