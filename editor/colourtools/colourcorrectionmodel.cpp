/*
 * Edits the global colour correction table directly, so each accepted change is in the table at
 * once and not only after Save. Form_Load must run first: it takes the copy that Cancel compares
 * with and restores from. Selecting a row fills the edit boxes and the swatch, and the validate
 * and change methods write back through entry(). Save writes the named entries to the project's
 * file before it touches the table. The test send takes the swatch colour, opens the chosen serial
 * port, sends one frame and closes the port again.
 */
#include "colourcorrectionmodel.h"

#include "colourcorrectionfile.h"
#include "colourfunctions.h"
#include "kelvarin.h"
#include "language.h"
#include "msgbox.h"
#include "signframes.h"

#include <QApplication>

#include <chrono>
#include <cmath>
#include <thread>

namespace colourtools {

namespace {

using content::ColourCorrectionEntry;
using content::ColourCorrectionTable;
using content::RGB2BGR;
using LANGUAGE::langStrOLE;

constexpr int32_t kWhite = 0xFFFFFF;

// A copy of the table's entries from index 1 on; slot 0 is not an entry. A table that was never
// dimensioned gives an empty list.
std::vector<ColourCorrectionEntry> entries() {
  std::vector<ColourCorrectionEntry> out;
  const auto& t = ColourCorrectionTable();
  if (!t.dimensioned()) return out;
  for (int32_t i = std::max(1, t.lbound()); i <= t.ubound(); ++i) out.push_back(t(i));
  return out;
}

// Entry i of the list lands at index i + 1, with a blank in slot 0. An empty list leaves bounds 0
// to 0, which entries() reads as no rows. Pointers got from entry() should be taken afresh after
// this.
void setEntries(const std::vector<ColourCorrectionEntry>& list) {
  auto& t = ColourCorrectionTable();
  t.redim(0, int32_t(list.size()));
  t(0) = ColourCorrectionEntry{};
  for (size_t i = 0; i < list.size(); ++i) t(int32_t(i) + 1) = list[i];
}

bool same(const ColourCorrectionEntry& a, const ColourCorrectionEntry& b) {
  return a.Name == b.Name && a.OperatorRGB == b.OperatorRGB && a.SignRGB == b.SignRGB;
}

// A channel box's number, 0 to 255 to the nearest whole number.
std::optional<int> channel(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || text.trimmed().isEmpty()) return std::nullopt;
  // Rounding comes before the range check: "254.5" gives 254 and "-0.4" gives 0, but "255.5"
  // becomes 256 and is refused.
  const double r = std::nearbyint(v);
  if (r < 0 || r > 255) return std::nullopt;
  return int(r);
}

// The error numbers that initComms reports as "port not available"; others are shown with their
// number and text.
bool isOpenFailure(int number) {
  return number == 8006 || number == 8010 || number == 8013 || number == 68 || number == 8002;
}

QString ole(char16_t* text) {
  QString out = text ? QString::fromUtf16(text) : QString();
  KV_FreeOLEString(text);
  return out;
}

}  // namespace

PortSource kelvarinPorts() {
  return {[] { return KV_GetNumCommPorts(); }, [](int32_t i) { return KV_GetCommPortByIndex(i); },
          [](int32_t port) { return ole(KV_GetCommPortNameOLE(port)); }};
}

// Closing the port may throw, and an exception leaving a destructor would end the program, so it
// is swallowed here.
ColourCorrectionModel::~ColourCorrectionModel() {
  try {
    portSign_.setPortOpen(false);
  } catch (...) {
  }
}

void ColourCorrectionModel::Form_Load() {
  // Taken before anything can be edited, since tableChanged() and restore() rely on it.
  opened_ = entries();
  row_ = 0;
  if (rows() > 0) selectRow(1);
  listCommPorts();
}

int ColourCorrectionModel::rows() const { return int(entries().size()); }

// Null when no row is current. The upper bound is checked each time because the table can shrink,
// as when Save drops nameless entries, while row_ keeps its old value.
content::ColourCorrectionEntry* ColourCorrectionModel::entry() {
  auto& t = ColourCorrectionTable();
  if (row_ < 1 || !t.dimensioned() || row_ > t.ubound()) return nullptr;
  return &t(row_);
}

QString ColourCorrectionModel::cellText(int row, int column) const {
  const auto& t = ColourCorrectionTable();
  if (row < 1 || !t.dimensioned() || row > t.ubound()) return QString();
  const ColourCorrectionEntry& e = t(row);
  switch (column) {
    case 0: return e.Name;
    // A nameless entry shows no colour texts, though cellColour still paints its colours.
    case 3: return e.Name.isEmpty() ? QString() : RGB2text(e.OperatorRGB);
    case 4: return e.Name.isEmpty() ? QString() : RGB2text(e.SignRGB);
    default: return QString();
  }
}

int32_t ColourCorrectionModel::cellColour(int row, int column) const {
  const auto& t = ColourCorrectionTable();
  if (row < 1 || !t.dimensioned() || row > t.ubound()) return kWhite;
  const ColourCorrectionEntry& e = t(row);
  if (column == 1) return RGB2BGR(e.OperatorRGB);
  if (column == 2) return RGB2BGR(e.SignRGB);
  return kWhite;
}

// A row outside the table is ignored and the current one stays. After this check entry() can't be
// null, because rows() counts the same table.
void ColourCorrectionModel::selectRow(int row) {
  if (row < 1 || row > rows()) return;
  row_ = row;
  const ColourCorrectionEntry& e = *entry();
  txtName = e.Name;
  namePink = false;
  channelPink = {};
  const RedGreenBlue op = RGB2RedGreenBlue(e.OperatorRGB);
  txtColourR = {QString::number(op.red), QString::number(op.green), QString::number(op.blue)};
  const RedGreenBlue sign = RGB2RedGreenBlue(e.SignRGB);
  // Shown only: the sign colour changes when an up-down is moved.
  udColour = {RetIndex(sign.red), RetIndex(sign.green), RetIndex(sign.blue)};
  // Comes from the stored colour and not from the up-downs, so a sign colour whose channels are
  // not among the levels is shown and sent as it is.
  swatch_ = RGB2BGR(e.SignRGB);
}

// Reads the table and not the boxes, so a refused channel text leaves this swatch as it was.
int32_t ColourCorrectionModel::txtColourDisplay() const {
  const auto& t = ColourCorrectionTable();
  if (row_ < 1 || !t.dimensioned() || row_ > t.ubound()) return kWhite;
  return RGB2BGR(t(row_).OperatorRGB);
}

QString ColourCorrectionModel::txtColour(int k) const {
  return QString::number(SignColourLevels[size_t(std::clamp(udColour[size_t(k)], 0, 7))]);
}

bool ColourCorrectionModel::txtName_Validate(const QString& text) {
  ColourCorrectionEntry* e = entry();
  // Without a current entry there is nothing to refuse, and true lets the focus move on.
  if (!e) return true;
  txtName = text;  // a refused name stays in its box
  namePink = !content::colourNameStorable(text);
  if (namePink) return false;
  e->Name = text;
  return true;
}

bool ColourCorrectionModel::txtColourR_Validate(int k, const QString& text) {
  ColourCorrectionEntry* e = entry();
  if (!e || k < 0 || k > 2) return true;
  txtColourR[size_t(k)] = text;
  channelPink[size_t(k)] = !channel(text).has_value();
  if (channelPink[size_t(k)]) return false;
  int v[3];
  // All three boxes are read again, and one that holds no valid number counts as 0: "255", "x" and
  // "16" store 0xFF0010 when the first box is left.
  for (int i = 0; i < 3; ++i) v[i] = channel(txtColourR[size_t(i)]).value_or(0);
  e->OperatorRGB = (v[0] << 16) | (v[1] << 8) | v[2];
  return true;
}

void ColourCorrectionModel::udColour_Change(int k, int value) {
  ColourCorrectionEntry* e = entry();
  if (!e || k < 0 || k > 2) return;
  udColour[size_t(k)] = std::clamp(value, 0, 7);
  if (e->Name.isEmpty()) {
    e->SignRGB = kWhite;
  } else {
    // Built from all three levels, not just the moved one. A channel that had no matching level
    // was shown at index 0, so the first move of any up-down replaces it with that level.
    e->SignRGB = (txtColour(0).toInt() << 16) | (txtColour(1).toInt() << 8) | txtColour(2).toInt();
  }
  swatch_ = RGB2BGR(e->SignRGB);
}

bool ColourCorrectionModel::cmdAdd_Click() {
  std::vector<ColourCorrectionEntry> list = entries();
  if (int(list.size()) >= kMaxEntries) {
    QApplication::beep();
    return false;
  }
  list.push_back({});
  setEntries(list);
  // Selecting the new last row puts its blank values into the edit boxes, ready for a name.
  selectRow(int(list.size()));
  return true;
}

void ColourCorrectionModel::cmdDelete_Click() {
  ColourCorrectionEntry* e = entry();
  if (!e) return;
  if (ui::msgBox(langStrOLE("areyou"), ui::Buttons::OkCancel, ui::Icon::Question) != ui::Result::Ok) return;
  *e = {QString(), kWhite, kWhite};
  // The row is blanked, not removed, so the other rows keep their numbers until Save leaves it
  // out. Selecting it again refreshes the boxes and the swatch.
  selectRow(row_);
}

bool ColourCorrectionModel::cmdSave_Click() {
  std::vector<ColourCorrectionEntry> kept;
  for (const ColourCorrectionEntry& e : entries())
    if (!e.Name.isEmpty()) kept.push_back(e);
  QString error;
  const auto file = content::colourCorrectionPath(basic::toPath(content::OskaProjectFolder()));
  // The file is written before setEntries(), so a failed save returns with the nameless rows still
  // in the table.
  if (!content::saveColourCorrection(file, kept, error)) {
    ui::msgBox(LANGUAGE::langStrInStr(QStringLiteral("colourcorrectionnotsaved@"), basic::fromPath(file)) +
                   QStringLiteral("\n") + error,
               ui::Buttons::Ok, ui::Icon::Exclamation);
    return false;
  }
  setEntries(kept);
  return true;
}

bool ColourCorrectionModel::tableChanged() const {
  const std::vector<ColourCorrectionEntry> now = entries();
  // Equal sizes are settled first, which makes the index below valid for both lists. An added row
  // counts as a change even while it is blank.
  if (now.size() != opened_.size()) return true;
  for (size_t i = 0; i < now.size(); ++i)
    if (!same(now[i], opened_[i])) return true;
  return false;
}

void ColourCorrectionModel::restore() { setEntries(opened_); }

bool ColourCorrectionModel::cmdCancel_Click() {
  if (!tableChanged()) return true;
  switch (ui::msgBox(langStrOLE("SaveBeforeExit"), ui::Buttons::YesNoCancel, ui::Icon::Question)) {
    // A failed save returns false, so the dialog stays open and the edits are not lost.
    case ui::Result::Yes: return cmdSave_Click();
    case ui::Result::No: restore(); return true;
    default: return false;
  }
}

void ColourCorrectionModel::listCommPorts() {
  portItems_.clear();
  selectedPort = -1;
  // A PortSource without a count function lists no ports, and neither byIndex nor name is called.
  const int32_t n = ports_.count ? ports_.count() : 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t port = ports_.byIndex(i);
    // Only serial ports: a radio base station takes no sign frames.
    if (port < 1 || port > 255) continue;
    portItems_.push_back({port, ports_.name(port)});
  }
  if (!portItems_.empty()) selectedPort = 0;
}

bool ColourCorrectionModel::initComms(int16_t port) {
  try {
    // A port already open under this number is used as it is, without setting it up again.
    if (portSign_.PortOpen() && portSign_.CommPort() == port) return true;
    portSign_.setPortOpen(false);
    portSign_.setCommPort(port);
    portSign_.setSettings("4800,N,8,1");
    portSign_.setInputLen(0);
    portSign_.setOutBufferSize(2048);
    portSign_.setPortOpen(true);
    portSign_.setDTREnable(true);
    portSign_.setRTSEnable(true);
    return true;
  } catch (const serial::CommError& e) {
    // This close can fail as well; its error is dropped so that the first one, which tells the
    // cause, is reported.
    try {
      portSign_.setPortOpen(false);
    } catch (...) {
    }
    if (isOpenFailure(e.number()))
      ui::msgBox(langStrOLE("commsport") + QString::number(port) + langStrOLE("notavailable"));
    else
      ui::msgBox(langStrOLE("initComms") + QString::number(e.number()) + QLatin1Char(' ') +
                 QString::fromLocal8Bit(e.what()));
    return false;
  }
}

void ColourCorrectionModel::cmdSend_Click() {
  if (selectedPort < 0 || selectedPort >= int(portItems_.size())) return;
  const std::string frame = signframes::colourTestFrame(swatch_);
  if (!initComms(int16_t(portItems_[size_t(selectedPort)].port))) return;
  try {
    portSign_.Output(frame);
    // The frame leaves the line before the port closes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // At 4800 baud a byte takes ten bits with its start and stop bit, so about 480 bytes leave per
    // second and three seconds cover some 1440. The deadline keeps a stalled line from blocking
    // the dialog for good; the port is then closed with bytes still waiting.
    while (portSign_.OutBufferCount() > 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    portSign_.setPortOpen(false);
  } catch (const serial::CommError& e) {
    try {
      portSign_.setPortOpen(false);
    } catch (...) {
    }
    ui::msgBox(langStrOLE("initComms") + QString::number(e.number()) + QLatin1Char(' ') +
               QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace colourtools
