#pragma once
// The console windows' tests: a fresh console state and language per test,
// the beeps counted, and a way to act in a modal window once it shows.
#include "consoleparams.h"
#include "language.h"
#include "state.h"
#include "test_support.h"
#include "uilayout.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the modal window of type W as soon as it is the active
// modal one (the caller then opens it).
template <typename W>
void whenShown(std::function<void(W*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

class ConsoleWindowTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LANGUAGE::startLanguageLibrary();
    consoleparams::consoleState() = consoleparams::ConsoleState{};
    consoleparams::beeper() = [this] { ++beeps_; };
  }
  void TearDown() override {
    consoleparams::beeper() = [] { QApplication::beep(); };
    consoleparams::consoleState() = consoleparams::ConsoleState{};
    CoreTest::TearDown();
  }

  int beeps_ = 0;
};
