#pragma once
// The About window's two support steps: Support packs the project folder
// with Support.Txt into the support archive; Send mails it to the support
// address. The window shows, the steps decide.
#include <QString>

class QWidget;

namespace support {

// What the steps need of the About window.
class SupportWindow {
 public:
  virtual ~SupportWindow() = default;
  // The component list box (txtNewFeatures): its text now.
  virtual QString featuresText() const = 0;
  // Makes the box editable, puts `prompt` in it, selects all of it and
  // gives it the focus.
  virtual void askForDescription(const QString& prompt) = 0;
  virtual void setSupportEnabled(bool enabled) = 0;
  virtual void setSendEnabled(bool enabled) = 0;
  // Parent of the boxes the steps show.
  virtual QWidget* window() = 0;
};

// What one showing of the About window keeps from Support for Send.
struct SupportSession {
  QString senderBlock;
};

void cmdSupport_Click(SupportWindow& window, SupportSession& session);
void cmdSend_Click(SupportWindow& window, SupportSession& session);

}  // namespace support
