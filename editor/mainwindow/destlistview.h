#pragma once
// The thin Qt side of the destination lists: a table model
// over one list's data (project::codeLists()), the view that shows it as the
// grid fgData(i) did, and the main window's part that holds the three views
// and the list switch frInfoDest. What the lists decide is in destlists.h.
#include <QAbstractTableModel>
#include <QFont>
#include <QTableView>

#include <array>

class QGroupBox;
class QMainWindow;
class QRadioButton;

namespace destlists {

// The lists' font as designed: "Courier New" 9.75 pt bold, asked for by
// name with the monospace hint (a machine without it gets a fixed-pitch
// face).
QFont gridFont();

// One list's rows as a table: model row n is grid row n + 1 (the grid's
// title row is the horizontal header). Nothing is copied: every call reads
// the list's data, and reload() tells the views that it changed.
class DestListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DestListModel(int list, QObject* parent = nullptr);

  int list() const { return list_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  void reload();

 private:
  int list_;
};

// The grid fgData(list): shows its list's data as it stands after each
// follow() (rows, titles, column widths in twips at the screen's logical
// DPI, shading, whether it is hidden, the selection and the top row), and
// writes what the user does back into the data: a click or an arrow key
// selects a whole row as SelectGridRow does, a scroll moves the top row. A
// double-click and a key press go to the list events (fgData_DblClick,
// fgData_KeyDown).
class DestListView : public QTableView {
  Q_OBJECT

 public:
  explicit DestListView(int list, QWidget* parent = nullptr);

  int list() const { return model_->list(); }
  DestListModel* listModel() const { return model_; }
  void follow();
  // The width that shows every column whole: the columns, the frame and a
  // vertical scroll bar.
  int widthForColumns(int twips) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  DestListModel* model_;
  bool following_ = false;  // follow() is at work: nothing goes back into the data
  bool userAction_ = false; // a click or a key of the user is at work
};

// The main window's lists: the three views at (120, 120) twips and the list
// switch frInfoDest with its buttons opDestInfo(0..2) beside them, in the
// window's central widget (made when the window has none). It follows the
// lists' data (project::setListObserver) while it lives.
class DestListsUi : public QObject {
  Q_OBJECT

 public:
  explicit DestListsUi(QMainWindow* window);
  ~DestListsUi() override;

  DestListView* fgData(int index) const { return views_.at(size_t(index)); }
  QRadioButton* opDestInfo(int index) const { return switches_.at(size_t(index)); }
  QGroupBox* frInfoDest() const { return frame_; }

  // Turns switch `index` on and runs the list switch.
  void opDestInfo_Click(int index);
  // The window's Resize event (the window's own size may change with it).
  void Form_Resize();
  // The views of `list` (-1: all three) show its data anew.
  void follow(int list);

 private:
  QMainWindow* window_;
  std::array<DestListView*, 3> views_{};
  std::array<QRadioButton*, 3> switches_{};
  QGroupBox* frame_ = nullptr;
  bool resizing_ = false;
};

}  // namespace destlists
