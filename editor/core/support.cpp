// Placeholder until the support steps land.
#include "support.h"

namespace support {
void cmdSupport_Click(SupportWindow&, SupportSession&) {}
void cmdSend_Click(SupportWindow&, SupportSession&) {}
}  // namespace support
