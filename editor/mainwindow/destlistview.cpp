/*
 * Shows the three code lists as tables beside a frame of radio buttons and passes the user's input
 * to the plain list code. The shared list data leads: a change announced there reaches
 * DestListsUi::follow, which makes the views concerned take over columns, rows, selection and
 * scroll position. The other way, a view writes back only its top row and the row the user moves
 * to. The flags following_ and userAction_ keep the two directions apart, so that a refresh is not
 * mistaken for input.
 */
#include "destlistview.h"

#include "codelists.h"
#include "destlists.h"
#include "state.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace destlists {

namespace {

const project::CodeList& listData(int list) { return project::codeLists().lists.at(size_t(list)); }
project::CodeList& listDataForWrite(int list) { return project::codeLists().lists.at(size_t(list)); }

// The list switch's buttons in its frame (twips).
constexpr int kSwitchButtonLeft = 120;
// The buttons stand at 300, 630 and 960, so the last one ends at 1260, inside the frame's height
// of 1335.
constexpr int kSwitchButtonTop = 300;
constexpr int kSwitchButtonStep = 330;
constexpr int kSwitchButtonWidth = 1455;
constexpr int kSwitchButtonHeight = 300;

// Whose observer is set: the last DestListsUi made that still lives.
DestListsUi*& observingUi() {
  static DestListsUi* ui = nullptr;
  return ui;
}

}  // namespace

QFont gridFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(9.75);
  font.setBold(true);
  return font;
}

// ---------------------------------------------------------------------------
// DestListModel

DestListModel::DestListModel(int list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

// A valid parent is a cell, and the cells of a table have no children.
int DestListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(listData(list_).rows.size());
}

int DestListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : project::kListColumns;
}

QVariant DestListModel::data(const QModelIndex& index, int role) const {
  const project::CodeList& l = listData(list_);
  // The data is shared and may shrink before reload() tells Qt, so an index can name a row that is
  // gone; it gets an empty value.
  if (!index.isValid() || index.row() >= int(l.rows.size()) || index.column() >= project::kListColumns) {
    return QVariant();
  }
  const project::ListRow& row = l.rows[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return row.cells.value(index.column());
    case Qt::TextAlignmentRole:
      // Columns 1 and 2 centred both ways, column 3 left and centred upright.
      return index.column() == 3 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    case Qt::BackgroundRole:
      if (row.shaded) return QGuiApplication::palette().brush(QPalette::Button);
      return QVariant();
    default:
      return QVariant();
  }
}

QVariant DestListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QVariant();
  if (role == Qt::DisplayRole) return listData(list_).titles.value(section);
  // Every shown title is centred (column 3's title cell too).
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
  return QVariant();
}

// The data has already changed by now, so nothing happens between the two calls. The reset makes
// the view drop its current item and selection, which is why follow() sets them again.
void DestListModel::reload() {
  beginResetModel();
  endResetModel();
}

// ---------------------------------------------------------------------------
// DestListView

DestListView::DestListView(int list, QWidget* parent) : QTableView(parent), model_(new DestListModel(list, this)) {
  setObjectName(QStringLiteral("fgData_%1").arg(list));
  // The views have no caption of their own: their names for screen readers.
  static const char* const kNames[3] = {"Destination list", "Information list", "AVL list"};
  // The array has three names, so the list index must be 0 to 2.
  setAccessibleName(QString::fromLatin1(kNames[list]));
  setModel(model_);
  const QFont font = gridFont();
  setFont(font);
  horizontalHeader()->setFont(font);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  // No fixed column; rows of one height, so that thousands of rows lay out
  // at once.
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 2);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  // Tab leaves the list for the next control instead of stepping through the cells.
  setTabKeyNavigation(false);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    // Scrolling goes by item, so the value is a row counted from 0, while topRow counts from 1.
    // During follow() the bar may move by itself, and writing that back would lose the top row
    // still to be restored.
    if (!following_) listDataForWrite(this->list()).topRow = value + 1;
  });
  follow();
}

// Room for the scroll bar is included whether or not it shows, so that its appearance does not
// cover the last column.
int DestListView::widthForColumns(int twips) const {
  return twipsToPixels(twips, logicalDpiX()) + 2 * frameWidth() +
         style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void DestListView::follow() {
  following_ = true;
  const project::CodeList& l = listData(list());
  model_->reload();
  const int dpi = logicalDpiX();
  for (int c = 0; c < project::kListColumns; ++c) {
    const int width = l.widths[size_t(c)];
    setColumnHidden(c, width <= 0);
    if (width > 0) setColumnWidth(c, twipsToPixels(width, dpi));
  }
  // Only the width follows the data; the height is set by DestListsUi::Form_Resize.
  resize(widthForColumns(ListWidth(list())), height());
  setHidden(l.hidden);

  const int rows = int(l.rows.size());
  QItemSelectionModel* selection = selectionModel();
  // A selected row of 0, or one past the end, leaves the list without a selection after the reset.
  if (l.selectedRow >= 1 && l.selectedRow <= rows) {
    const int col = std::clamp(l.col, 0, project::kListColumns - 1);
    // NoUpdate moves the current item alone; the rows to highlight are chosen below.
    selection->setCurrentIndex(model_->index(l.selectedRow - 1, col), QItemSelectionModel::NoUpdate);
    // rowSel may lie above or below selectedRow: 5 and 3 give rows 3 to 5, which are model rows 2
    // to 4. SingleSelection limits the user's input, not a range set through the selection model.
    const int top = std::clamp(std::min(l.selectedRow, l.rowSel), 1, rows);
    const int bottom = std::clamp(std::max(l.selectedRow, l.rowSel), 1, rows);
    // The grids select by row: the selected rows are highlighted across every
    // column, whichever columns the selection names (often only the hidden
    // column 0).
    selection->select(QItemSelection(model_->index(top - 1, 0), model_->index(bottom - 1, 0)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // The scroll range now, not at the next layout, so that the top row can
  // be set.
  executeDelayedItemsLayout();
  updateGeometries();
  verticalScrollBar()->setValue(std::max(l.topRow, 1) - 1);
  following_ = false;
}

void DestListView::mousePressEvent(QMouseEvent* event) {
  // Qt calls currentChanged from inside the base handler, so the flag needs to hold only for that
  // call.
  userAction_ = true;
  QTableView::mousePressEvent(event);
  userAction_ = false;
}

void DestListView::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  // The first click's press has already written the row to the list data. The base handler is left
  // out.
  fgData_DblClick(list());
}

void DestListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    // Accepted even when nothing is deleted, so the key does not travel on to the parent widget.
    event->accept();
    int shift = 0;
    // The modifiers add up as bits: Shift with Ctrl gives 3.
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    fgData_KeyDown(list(), kDeleteKey, shift);
    return;
  }
  userAction_ = true;
  QTableView::keyPressEvent(event);
  userAction_ = false;
}

void DestListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Only what the user does moves the data: a click, an arrow key (Qt also
  // sets a current item of its own when the view gets the focus).
  if (following_ || !userAction_ || !current.isValid()) return;
  project::CodeList& l = listDataForWrite(list());
  // Model row 0 is data row 1. ListChanged is not called, since the view already shows the move
  // and a refresh would reset it in the middle of the event.
  l.selectedRow = l.rowSel = current.row() + 1;
  l.col = 0;
  l.colSel = project::kListColumns - 1;
}

// ---------------------------------------------------------------------------
// DestListsUi

DestListsUi::DestListsUi(QMainWindow* window) : QObject(window), window_(window) {
  setObjectName(QStringLiteral("DestListsUi"));
  if (!window->centralWidget()) window->setCentralWidget(new QWidget(window));
  QWidget* area = window->centralWidget();
  const int dpi = area->logicalDpiX();
  auto px = [dpi](int twips) { return twipsToPixels(twips, dpi); };

  for (int i = 0; i < 3; ++i) {
    DestListView* view = new DestListView(i, area);
    view->move(px(kListLeft), px(kListTop));
    views_[size_t(i)] = view;
  }

  frame_ = new QGroupBox(area);
  frame_->setObjectName(QStringLiteral("frInfoDest"));
  frame_->setAccessibleName(QStringLiteral("Lists"));
  frame_->setGeometry(px(kSideFrameLeft), px(kSwitchTop), px(kSideFrameWidth), px(kSwitchHeight));
  const QString captions[3] = {QStringLiteral("De&stination"), QStringLiteral("&Information"), QStringLiteral("&AVL")};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* button = new QRadioButton(captions[i], frame_);
    button->setObjectName(QStringLiteral("opDestInfo_%1").arg(i));
    button->setGeometry(px(kSwitchButtonLeft), px(kSwitchButtonTop + i * kSwitchButtonStep), px(kSwitchButtonWidth),
                        px(kSwitchButtonHeight));
    // clicked comes from the user's click and not from setChecked, so setting a button in code
    // does not switch the list.
    connect(button, &QRadioButton::clicked, this, [i](bool checked) {
      if (checked) destlists::opDestInfo_Click(int16_t(i));
    });
    switches_[size_t(i)] = button;
  }
  switches_[1]->setChecked(true);  // as designed; the load turns the Destination switch on

  observingUi() = this;
  project::setListObserver([this](int list) { follow(list); });
}

DestListsUi::~DestListsUi() {
  // A newer DestListsUi may have put its own observer in place; destroying an older one must not
  // cut it off.
  if (observingUi() == this) {
    project::setListObserver({});
    observingUi() = nullptr;
  }
}

void DestListsUi::opDestInfo_Click(int index) {
  QRadioButton* button = switches_.at(size_t(index));
  // The switch is made by the call at the end, so the button's signals are held back while it is
  // checked, then put back as they were.
  const bool blocked = button->blockSignals(true);
  button->setChecked(true);
  button->blockSignals(blocked);
  destlists::opDestInfo_Click(int16_t(index));
}

void DestListsUi::follow(int list) {
  for (int i = 0; i < 3; ++i) {
    if (list < 0 || list == i) views_[size_t(i)]->follow();
  }
}

void DestListsUi::Form_Resize() {
  // The resize below can raise another Resize event, which would enter here again.
  if (resizing_) return;
  QMainWindow* w = window_;
  const int dpiX = w->logicalDpiX();
  const int dpiY = w->logicalDpiY();
  int buttonFrameBottom = 0;
  if (QWidget* buttons = w->findChild<QWidget*>(QStringLiteral("frCommands"))) {
    // The frame's bottom edge in the window's coordinates. Without a frame it stays 0.
    buttonFrameBottom = pixelsToTwips(buttons->mapTo(w, QPoint(0, buttons->height())).y(), dpiY);
  }
  const std::optional<Layout> layout = destlists::Form_Resize(
      pixelsToTwips(w->width(), dpiX), pixelsToTwips(w->height(), dpiY), w->isMinimized(), buttonFrameBottom);
  if (!layout) return;
  resizing_ = true;
  // The window is only ever enlarged here: at 96 dpi, 400 pixels are 6000 twips, which the minimum
  // of 7800 turns into 520 pixels.
  const int width = std::max(w->width(), twipsToPixels(layout->width, dpiX));
  const int height = std::max(w->height(), twipsToPixels(layout->height, dpiY));
  if (width != w->width() || height != w->height()) w->resize(width, height);
  // The layout's height can be negative: with no button frame and a window of 800 twips or less it
  // is 800 - 1020 = -220.
  const int listHeight = std::max(0, twipsToPixels(layout->listHeight, dpiY));
  for (DestListView* view : views_) view->resize(view->width(), listHeight);
  DestListView* dest = views_[project::DestinationList];
  // The Destination list's width is set again from its current columns; the other two keep theirs.
  dest->resize(dest->widthForColumns(layout->destListWidth), listHeight);
  resizing_ = false;
}

}  // namespace destlists
