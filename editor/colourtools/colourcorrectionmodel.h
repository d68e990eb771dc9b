#pragma once
// The colour correction dialog without its window: the grid of the colour
// correction table, the edit boxes of the current entry, Add, Delete, Save
// and Cancel, the serial ports and the test send of one sign colour.
#include "colourcorrection.h"
#include "mscomm.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace colourtools {

// The ports the communications library lists.
struct PortSource {
  std::function<int32_t()> count;
  std::function<int32_t(int32_t)> byIndex;
  std::function<QString(int32_t)> name;
};
// Kelvarin's port list.
PortSource kelvarinPorts();

class ColourCorrectionModel {
 public:
  static constexpr int kMaxEntries = 32;
  static constexpr int32_t kPink = 0x00C0C0FF;  // RGB(255,192,192) as &H00BBGGRR

  explicit ColourCorrectionModel(PortSource ports = kelvarinPorts()) : ports_(std::move(ports)) {}
  ~ColourCorrectionModel();

  void Form_Load();

  // The grid: one row per entry (1 to n), columns 0 to 4.
  int rows() const;
  QString cellText(int row, int column) const;
  // The background of columns 1 and 2 (&H00BBGGRR).
  int32_t cellColour(int row, int column) const;
  int currentRow() const { return row_; }
  // A click on a row: shows the entry in the edit boxes, changes nothing.
  void selectRow(int row);

  // The edit boxes.
  QString txtName;
  std::array<QString, 3> txtColourR;
  bool namePink = false;
  std::array<bool, 3> channelPink{};
  int32_t txtColourDisplay() const;  // the operator swatch
  std::array<int, 3> udColour{};
  QString txtColour(int k) const;
  int32_t pctColour() const { return swatch_; }

  // Leaving the name box: a name the file cannot carry is refused (pink,
  // the focus stays) and not stored. The result is whether it was taken.
  bool txtName_Validate(const QString& text);
  // Leaving a channel box: a number 0 to 255 (to the nearest whole number,
  // a half to the even one).
  bool txtColourR_Validate(int k, const QString& text);
  // An up-down moved: the level into its box and the sign colour.
  void udColour_Change(int k, int value);

  // False (a beep) when the table holds kMaxEntries already.
  bool cmdAdd_Click();
  void cmdDelete_Click();
  // Writes the project's file; true when the dialog closes. A failure is
  // told and the dialog, the table and the file stay as they were.
  bool cmdSave_Click();
  // Cancel and the close box: with a change, "SaveBeforeExit"; No puts the
  // table back as it was opened. True when the dialog closes.
  bool cmdCancel_Click();

  // The port list: its items (port number, name) and the enabled state.
  struct PortItem {
    int32_t port;
    QString name;
  };
  const std::vector<PortItem>& ports() const { return portItems_; }
  int selectedPort = -1;  // index into ports(), -1 none
  bool sendEnabled() const { return !portItems_.empty(); }
  void listCommPorts();
  bool initComms(int16_t port);
  // Sends the shown sign colour to the selected port, waits until it has
  // left, and closes the port.
  void cmdSend_Click();
  serial::MSComm& portSign() { return portSign_; }

 private:
  content::ColourCorrectionEntry* entry();
  bool tableChanged() const;
  void restore();

  PortSource ports_;
  std::vector<content::ColourCorrectionEntry> opened_;
  int row_ = 0;
  int32_t swatch_ = 0;
  std::vector<PortItem> portItems_;
  serial::MSComm portSign_;
};

}  // namespace colourtools
