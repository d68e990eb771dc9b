#include "oskapaths.h"

#include "basic.h"
#include "shell.h"
#include "state.h"

namespace oska {

std::filesystem::path underNoCase(const std::filesystem::path& folder, std::initializer_list<QString> parts) {
  std::filesystem::path out = folder;
  for (const QString& part : parts) {
    const std::string name = basic::toPath(part).string();
    const auto found = shell::findNoCase(out, name);
    out = found ? *found : out / name;
  }
  return out;
}

std::filesystem::path shippedFile(const QString& relative) {
  return basic::toPath(core::state().AppFolder + QStringLiteral("/OSKA/") + relative);
}

bool existsNoCase(const std::filesystem::path& folder, const QString& name) {
  return shell::findNoCase(folder, basic::toPath(name).string()).has_value();
}

}  // namespace oska
