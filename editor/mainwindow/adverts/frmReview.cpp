#include "frmReview.h"

#include "language.h"
#include "splash.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

namespace {

using LANGUAGE::langStrOLE;

constexpr int kInsideWidth = 6600;
constexpr int kInsideHeight = 4200;

// An entry stands on one row of the list, as in a list box: a line feed in
// the start of a message is drawn as a blank, not as a line break.
class OneRowPerEntry : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    QString text = value.toString();
    text.replace(u'\n', u' ');
    return QStyledItemDelegate::displayText(text, locale);
  }
};

}  // namespace

frmReview::frmReview(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmReview"));
  setWindowTitle(QStringLiteral("Review Messages"));
  setModal(true);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  setFont(font);
  const int dpi = logicalDpiX();
  auto px = [dpi](int twips) { return splash::twipsToPixels(twips, dpi); };
  setFixedSize(px(kInsideWidth), px(kInsideHeight));

  lstResults = new QListWidget(this);
  lstResults->setObjectName(QStringLiteral("lstResults"));
  lstResults->setGeometry(px(120), px(120), px(6360), px(2940));
  lstResults->setSortingEnabled(true);
  lstResults->setItemDelegate(new OneRowPerEntry(lstResults));
  lstResults->setAccessibleName(QStringLiteral("Messages"));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPointSizeF(9.75);
  lstResults->setFont(mono);
  lstResults->installEventFilter(this);

  fraSendPort = new QGroupBox(QStringLiteral("Send Port"), this);
  fraSendPort->setObjectName(QStringLiteral("fraSendPort"));
  fraSendPort->setGeometry(px(120), px(3180), px(4200), px(900));
  for (int k = 1; k <= 4; ++k) {
    auto* o = new QRadioButton(QStringLiteral("COM&%1").arg(k), fraSendPort);
    o->setObjectName(QStringLiteral("optCom%1").arg(k));
    o->setGeometry(px(120 + (k - 1) * 1020), px(360), px(960), px(300));
    optCom[size_t(k)] = o;
    connect(o, &QRadioButton::clicked, this, [this, k] { run([&] { model_.optCom_Click(k); }); });
  }
  cmdStop = new QPushButton(QStringLiteral("&Stop Sending"), this);
  cmdStop->setObjectName(QStringLiteral("cmdStop"));
  cmdStop->setGeometry(px(4560), px(3480), px(1920), px(450));
  connect(cmdStop, &QPushButton::clicked, this, [this] { run([&] { model_.cmdStop_Click(); }); });
  connect(lstResults, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { run([&] { model_.startMessage(item ? item->text() : QString()); }); });
  tmrComms.setObjectName(QStringLiteral("tmrComms"));
  connect(&tmrComms, &QTimer::timeout, this, [this] { run([&] { model_.tmrComms_Timer(); }); });

  model_.Form_Load();
  cmdStop->setText(langStrOLE("stopsending"));
  fraSendPort->setTitle(langStrOLE("sendport"));
  setWindowTitle(langStrOLE("reviewmessages"));
  refresh();
}

frmReview::~frmReview() {
  if (!unloaded_) model_.Form_Unload();
}

void frmReview::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    model_.Form_Unload();
  }
  QDialog::done(result);
}

template <typename Fn>
void frmReview::run(Fn&& fn) {
  fn();
  refresh();
}

QString frmReview::selectedEntry() const {
  const QList<QListWidgetItem*> selected = lstResults->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

bool frmReview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstResults && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      run([&] { model_.lstResults_KeyPress(13, selectedEntry()); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmReview::refresh() {
  if (lstResults->count() != model_.lstResults.size()) {
    lstResults->clear();
    lstResults->addItems(model_.lstResults);
  }
  for (int k = 1; k <= 4; ++k) {
    QRadioButton* o = optCom[size_t(k)];
    o->setEnabled(model_.optComEnabled[size_t(k)]);
    o->setAutoExclusive(false);
    o->setChecked(model_.optComSelected == k);
    o->setAutoExclusive(true);
  }
  cmdStop->setEnabled(model_.cmdStopEnabled);
}
