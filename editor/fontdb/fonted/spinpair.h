#pragma once
// A number setting of the font dialogs: a bordered white label with the
// value beside an up-down button pair (Down decreases, Up increases, each
// stopping at its limit; spinDown and spinUp of fontops.h).
#include <QWidget>

#include <cstdint>

class QLabel;
class QToolButton;

class SpinPair : public QWidget {
  Q_OBJECT

 public:
  SpinPair(const QString& caption, int16_t minimum, int16_t maximum, QWidget* parent = nullptr);

  int16_t value() const { return value_; }
  void setValue(int16_t value);  // shown as it comes, also out of range

  QLabel* caption = nullptr;
  QLabel* box = nullptr;
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;

 private:
  int16_t value_ = 0;
  int16_t minimum_;
  int16_t maximum_;
};
