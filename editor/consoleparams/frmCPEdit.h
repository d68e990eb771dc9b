#pragma once
// The raw editor: the project's whole console parameter text as plain
// text, changed freely and stored on OK. It holds the widgets and forwards
// its events to consoleparams::RawEditor.
#include "rawedit.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmCPEdit : public QDialog {
  Q_OBJECT

 public:
  explicit frmCPEdit(QWidget* parent = nullptr);

  consoleparams::RawEditor& model() { return model_; }

  QPlainTextEdit* txtEdit = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  consoleparams::RawEditor model_;
};

namespace consoleparams {

// Shows frmCPEdit modally over `parent`.
void showRawEditor(QWidget* parent);

}  // namespace consoleparams
