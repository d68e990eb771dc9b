/*
 * Keeps a 16-bit number and the text of its box in step: an arrow click sends the value and both
 * limits through fontdb::spinUp or spinDown and gives the result to setValue, which stores and
 * shows it. Until the first setValue the box is blank, though value() already returns 0.
 */
#include "spinpair.h"

#include "fontops.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

SpinPair::SpinPair(const QString& text, int16_t minimum, int16_t maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(2);
  caption = new QLabel(text, this);
  box = new QLabel(this);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  box->setAlignment(Qt::AlignCenter);
  box->setAutoFillBackground(true);
  QPalette white = box->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  box->setPalette(white);
  box->setMinimumWidth(36);
  box->setAccessibleName(text);
  up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  up->setAccessibleName(text + QStringLiteral(" up"));
  down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  down->setAccessibleName(text + QStringLiteral(" down"));
  up->setFixedSize(18, 12);
  down->setFixedSize(18, 12);
  grid->addWidget(caption, 0, 0, 1, 2);
  grid->addWidget(box, 1, 0, 2, 1);
  grid->addWidget(up, 1, 1);
  grid->addWidget(down, 2, 1);
  // The limits act here and not in setValue. With 5 to 32 and a value of 7, 25 clicks reach 32 and
  // further ones leave it there.
  connect(up, &QToolButton::clicked, this, [this] { setValue(fontdb::spinUp(value_, minimum_, maximum_)); });
  connect(down, &QToolButton::clicked, this, [this] { setValue(fontdb::spinDown(value_, minimum_, maximum_)); });
}

void SpinPair::setValue(int16_t value) {
  value_ = value;
  box->setText(QString::number(value));
}
