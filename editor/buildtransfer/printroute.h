#pragma once
// What the listings read from a code's route file: the driver's lines and
// the text keys of the sign sections, parsed once from the file's bytes
// with the settings-file rules (sections and keys without regard to case,
// the first section and the first key of a name count, blanks around a
// value and one pair of enclosing quotes dropped). Values are kept whole.
#include <QString>

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace printing {

inline constexpr int kDriverLines = 16;

class RouteTexts {
 public:
  // Key d<k> of section "driver" (k 1 to 16); empty when absent.
  const QString& driver(int k) const;
  // Key @<page>,<field> of section sign<sign>T, as read (parameters, a
  // comma and the text); empty when absent.
  const QString& value(int sign, int page, int field) const;

  void setDriver(int k, QString text);
  void setValue(int sign, int page, int field, QString text);
  bool hasDriver(int k) const;
  bool hasValue(int sign, int page, int field) const;

 private:
  static uint64_t keyOf(int sign, int page, int field);
  std::array<QString, kDriverLines + 1> drivers_;
  std::array<bool, kDriverLines + 1> driverSet_{};
  std::unordered_map<uint64_t, QString> values_;
};

// The texts of a route file's bytes (ANSI).
RouteTexts parseRouteTexts(std::string_view bytes);

// The route file of `code` in the data folder (found without regard to
// case), parsed; a missing file gives no texts. A file that exists but
// cannot be read throws BasicError with the file error's number.
RouteTexts readRouteTexts(const QString& code);

// What follows the first comma of a stored value, or the whole value.
QString textOf(const QString& value);

}  // namespace printing
