/*
 * Plays a page's markup through an emulator object and replaces that object only when the view or
 * the sign's measurements change.
 */
#include "emulatedpage.h"

#include "surfaceview.h"

namespace designer {

std::pair<int32_t, int32_t> colourColumns(const EmulatedSign& sign) {
  if (sign.colourPanelWidth <= 0) return {0, 0};
  if (sign.justify == 0) return {1, sign.colourPanelWidth};
  // A width of 96 with a panel of 24 gives columns 73 to 96.
  return {sign.width - sign.colourPanelWidth + 1, sign.width};
}

void EmulatedPage::show(qdisplay::SurfaceView& view, const EmulatedSign& sign, const QString& markup) {
  const bool sameSign = active() && hWnd_ == view.hWnd() && sign_.width == sign.width &&
                        sign_.height == sign.height && sign_.colourPanelWidth == sign.colourPanelWidth &&
                        sign_.justify == sign.justify;
  if (sameSign) {
    // The new markup is remembered only after the emulator took it, so a call that throws is tried
    // again next time.
    if (markup != markup_) emulator_.setSignMessage(markup.toStdString());
    markup_ = markup;
    return;
  }
  release();
  const vistrel::client::ELED eled = vistrel::client::ELED::create();
  eled.sethWnd(view.hWnd());
  eled.setSignHeight(sign.height);
  eled.setSignWidth(sign.width);
  eled.setSignMsg(markup.toStdString());
  const auto [left, right] = colourColumns(sign);
  eled.setColourPanelWidth(sign.colourPanelWidth);
  eled.setJustification(sign.justify == 0 ? 0 : 1);
  eled.setColorLeft(left);
  eled.setColorRight(right);
  vistrel::client::Emulator emulator = eled.emulator();
  view.setFixedSize(emulator.DisplayWidth(), emulator.DisplayHeight());
  emulator.StartEmulator();
  // The members are set only once the emulator has started. A throw before this leaves active()
  // false, and the next show begins afresh.
  emulator_ = std::move(emulator);
  sign_ = sign;
  hWnd_ = view.hWnd();
  markup_ = markup;
}

void EmulatedPage::release() {
  emulator_.reset();
  markup_.clear();
}

}  // namespace designer
