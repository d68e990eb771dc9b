// The version texts of the About window and the radio base station's port.
#include "errorreport.h"
#include "ftd2xx.h"
#include "settings.h"
#include "utils.h"
#include "versionnote.h"

#include <QStringList>

#include <string_view>

namespace UTILS {

using basic::BasicError;

QString VersionInformation(const QString& path) {
  try {
    const std::filesystem::path file = basic::namedFile(path);
    std::error_code ec;
    const std::optional<shell::VersionNumbers> numbers = shell::readVersionNote(file, ec);
    if (ec) {
      // A file that is not there has no version; that is no failure.
      if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return QString();
      basic::throwFileError(ec, file);
    }
    if (!numbers) return QString();
    QStringList parts;
    for (uint32_t n : *numbers) parts << QString::number(n);
    return parts.join(QLatin1Char('.'));
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("UTILS/VersionInformation : "), e);
  }
  return QString();
}

QString OSVersion() {
  try {
    std::error_code ec;
    const std::optional<std::string> osRelease = shell::readOsRelease(ec);
    if (ec) basic::throwFileError(ec, shell::osReleaseFiles().front());
    const std::optional<std::string> kernel = shell::kernelRelease(ec);
    if (!kernel) throw BasicError(basic::fileErrorNumber(ec, {}));
    return QString::fromStdString(shell::osVersionText(osRelease.value_or(std::string()), *kernel));
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("UTILS/OSVersion : "), e);
  }
  return QString();
}

int16_t GetPavixAddress() {
  constexpr std::string_view kBaseStation = "Pavix Base Station";
  constexpr int16_t kFirstUsbBaseStation = 2049;
  int16_t result = 0;
  try {
    // No library, no list, no device: no base station, and nothing to say.
    const std::optional<std::vector<ftd2xx::DeviceInfo>> devices = ftd2xx::listDevices();
    if (!devices || devices->empty()) return 0;
    // Only the first device counts, as the driver lists them.
    if (!std::string_view((*devices)[0].description).starts_with(kBaseStation)) return 0;
    const int16_t pavix = core::ReadAppSettingInt(QStringLiteral("setup"), QStringLiteral("pavix"));
    result = pavix < 1 ? kFirstUsbBaseStation : pavix;
  } catch (const BasicError& e) {
    core::reportError(QStringLiteral("UTILS/GetPavixAddress : "), e);
  }
  return result;
}

}  // namespace UTILS
