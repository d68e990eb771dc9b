// Placeholder until the version note reader lands.
#include "utils.h"

namespace UTILS {
QString VersionInformation(const QString&) { return QString(); }
QString OSVersion() { return QString(); }
int16_t GetPavixAddress() { return 0; }
}  // namespace UTILS
