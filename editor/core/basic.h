#pragma once
// The runtime conventions the whole editor shares: numbers read from texts,
// 16-bit truth values, arrays with explicit bounds, range-checked narrowing,
// the one exception type of a trapped failure, and the bridges between the
// editor's QString texts and the ANSI bytes and paths of the file system.
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace basic {

// ---------------------------------------------------------------------------
// Errors

// Error numbers the editor's traps branch on or report.
enum ErrorNumber : int32_t {
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kDiskNotReady = 71,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
  kInvalidUseOfNull = 94,
  kDbObjectNotFound = 3011,
  kDbFileNotFound = 3024,
  kDbFileNotAccessible = 3051,
  kDbColumnNotFound = 3265,
};

// The standard description of an error number; numbers without one give
// "Application-defined or object-defined error".
QString errorDescription(int32_t number);

// A trapped failure: the error number and its description, which the trap
// hands to reportError.
class BasicError : public std::runtime_error {
 public:
  explicit BasicError(int32_t number);
  BasicError(int32_t number, const QString& description);

  int32_t number() const { return number_; }
  const QString& description() const { return description_; }

 private:
  int32_t number_;
  QString description_;
};

// The error number of a failed file operation on `path`. A missing entry is
// 53 when its folder exists and 76 when the folder itself is missing (always
// 76 when `path` names a folder); access refusals are 75.
int32_t fileErrorNumber(const std::error_code& ec, const std::filesystem::path& path,
                        bool pathIsFolder = false);
[[noreturn]] void throwFileError(const std::error_code& ec, const std::filesystem::path& path,
                                 bool pathIsFolder = false);

// ---------------------------------------------------------------------------
// Numbers

// The number at the start of a text: blanks skipped, an optional sign,
// digits with an optional decimal point; 0 when there is none.
double val(QStringView text);

// Rounded to the nearest integer, halves to the even neighbour; a value
// outside the target range (or not a number) throws BasicError(6).
int16_t roundToInt16(double value);
int32_t roundToInt32(double value);

// val() stored into a 16-bit or 32-bit field.
inline int16_t valInt16(QStringView text) { return roundToInt16(val(text)); }
inline int32_t valInt32(QStringView text) { return roundToInt32(val(text)); }

// An integer stored into a narrower field; outside its range throws BasicError(6).
template <std::integral To, std::integral From>
To narrow(From value) {
  if (!std::in_range<To>(value)) throw BasicError(kOverflow);
  return static_cast<To>(value);
}
inline int16_t toInt16(int64_t value) { return narrow<int16_t>(value); }
inline int32_t toInt32(int64_t value) { return narrow<int32_t>(value); }

// Decimal digits with a leading blank for values of 0 or more, the minus
// sign in that place for negative ones.
QString numberWithSign(int64_t value);

// ---------------------------------------------------------------------------
// Truth values

inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// A truth value stored or returned as a 16-bit number: -1 true, 0 false.
// Any other stored number counts as true but keeps its value.
class Bool16 {
 public:
  constexpr Bool16() = default;
  constexpr Bool16(bool b) : value_(b ? kTrue : kFalse) {}  // NOLINT: implicit by design
  // Numbers must go through fromValue, so that 1 never passes for true by accident.
  template <typename T>
    requires(!std::same_as<T, bool>)
  Bool16(T) = delete;

  static constexpr Bool16 fromValue(int16_t value) {
    Bool16 b;
    b.value_ = value;
    return b;
  }

  constexpr int16_t value() const { return value_; }
  constexpr explicit operator bool() const { return value_ != 0; }
  constexpr bool operator!() const { return value_ == 0; }
  // Compared as truth values: every non-zero number is true.
  friend constexpr bool operator==(Bool16 a, Bool16 b) { return bool(a) == bool(b); }

 private:
  int16_t value_ = kFalse;
};

inline constexpr Bool16 True = Bool16(true);
inline constexpr Bool16 False = Bool16(false);

// ---------------------------------------------------------------------------
// Arrays with explicit bounds

struct Bounds {
  int32_t lower = 0;
  int32_t upper = -1;  // upper < lower: no elements
  int64_t count() const { return upper < lower ? 0 : int64_t(upper) - lower + 1; }
  bool contains(int64_t i) const { return i >= lower && i <= upper; }
};

// An array of Rank dimensions, each with its own lower and upper bound.
// An index outside the bounds, or any index before the first redim, throws
// BasicError(9).
template <typename T, std::size_t Rank = 1>
class BasicArray {
  static_assert(Rank >= 1);

 public:
  using Extents = std::array<Bounds, Rank>;

  BasicArray() = default;
  explicit BasicArray(const Extents& bounds) { redim(bounds); }
  template <typename... B>
    requires(sizeof...(B) == Rank && (std::same_as<B, Bounds> && ...))
  explicit BasicArray(B... bounds) { redim(Extents{bounds...}); }
  // One dimension from lower to upper.
  BasicArray(int32_t lower, int32_t upper)
    requires(Rank == 1)
  {
    redim(Extents{Bounds{lower, upper}});
  }

  bool dimensioned() const { return dimensioned_; }
  int32_t lbound(std::size_t dimension = 1) const { return extent(dimension).lower; }
  int32_t ubound(std::size_t dimension = 1) const { return extent(dimension).upper; }
  const Extents& bounds() const { return bounds_; }
  std::size_t size() const { return data_.size(); }

  // New bounds, every element reset.
  void redim(const Extents& bounds) {
    std::size_t total = 1;
    for (const Bounds& b : bounds) total *= static_cast<std::size_t>(b.count());
    bounds_ = bounds;
    data_.assign(total, T{});
    dimensioned_ = true;
  }
  void redim(int32_t lower, int32_t upper)
    requires(Rank == 1)
  {
    redim(Extents{Bounds{lower, upper}});
  }

  // New bounds, keeping every element whose indexes lie inside both the old
  // and the new bounds; the others start reset.
  void redimPreserve(const Extents& bounds) {
    if (!dimensioned_) {
      redim(bounds);
      return;
    }
    BasicArray fresh(bounds);
    std::array<int64_t, Rank> index{};
    bool any = true;
    for (std::size_t d = 0; d < Rank; ++d) {
      int64_t lo = std::max<int64_t>(bounds_[d].lower, bounds[d].lower);
      int64_t hi = std::min<int64_t>(bounds_[d].upper, bounds[d].upper);
      if (lo > hi) any = false;
      index[d] = lo;
    }
    while (any) {
      fresh.data_[fresh.offset(index)] = std::move(data_[offset(index)]);
      // Next index of the overlap, last dimension fastest.
      std::size_t d = Rank;
      while (d > 0) {
        --d;
        int64_t hi = std::min<int64_t>(bounds_[d].upper, bounds[d].upper);
        if (index[d] < hi) {
          ++index[d];
          break;
        }
        index[d] = std::max<int64_t>(bounds_[d].lower, bounds[d].lower);
        if (d == 0) any = false;
      }
    }
    *this = std::move(fresh);
  }
  void redimPreserve(int32_t lower, int32_t upper)
    requires(Rank == 1)
  {
    redimPreserve(Extents{Bounds{lower, upper}});
  }

  // Releases the elements; the array is no longer dimensioned.
  void erase() {
    data_.clear();
    bounds_ = Extents{};
    dimensioned_ = false;
  }

  template <std::integral... I>
    requires(sizeof...(I) == Rank)
  T& operator()(I... indexes) {
    return data_[offset(std::array<int64_t, Rank>{static_cast<int64_t>(indexes)...})];
  }
  template <std::integral... I>
    requires(sizeof...(I) == Rank)
  const T& operator()(I... indexes) const {
    return data_[offset(std::array<int64_t, Rank>{static_cast<int64_t>(indexes)...})];
  }

 private:
  const Bounds& extent(std::size_t dimension) const {
    if (!dimensioned_ || dimension < 1 || dimension > Rank) throw BasicError(kSubscriptOutOfRange);
    return bounds_[dimension - 1];
  }

  std::size_t offset(const std::array<int64_t, Rank>& index) const {
    if (!dimensioned_) throw BasicError(kSubscriptOutOfRange);
    std::size_t at = 0;
    for (std::size_t d = 0; d < Rank; ++d) {
      if (!bounds_[d].contains(index[d])) throw BasicError(kSubscriptOutOfRange);
      at = at * static_cast<std::size_t>(bounds_[d].count()) +
           static_cast<std::size_t>(index[d] - bounds_[d].lower);
    }
    return at;
  }

  Extents bounds_{};
  std::vector<T> data_;
  bool dimensioned_ = false;
};

// ---------------------------------------------------------------------------
// Texts and paths

// The text without its leading and trailing blanks (spaces only, as the
// editor's texts count blanks); trimTrailingBlanks cuts only the trailing ones.
QString trimBlanks(QStringView text);
QString trimTrailingBlanks(QStringView text);

// Texts of files the editor reads and writes as ANSI (the configured code page).
std::string toAnsi(QStringView text);
QString fromAnsi(std::string_view bytes);
// The ANSI bytes of a text the code page holds whole; nullopt when toAnsi
// would put '?' in place of one of its characters.
std::optional<std::string> toAnsiExact(QStringView text);

// File names are UTF-8 on Linux.
std::filesystem::path toPath(const QString& text);
QString fromPath(const std::filesystem::path& path);

// The file a path names as it exists, its last component found without
// regard to case (an exact match wins); the path as given when there is none.
std::filesystem::path namedFile(const QString& path);

}  // namespace basic
