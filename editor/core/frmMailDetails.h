#pragma once
// The sender details window: the support and back-up addresses shown, the
// sender's name, company and telephone edited; OK stores them in tibro.ini.
class QWidget;

namespace maildetails {
// Shows frmMailDetails modally.
void ShowMailDetails(QWidget* parent);
}  // namespace maildetails
