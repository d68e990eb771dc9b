/*
 * Each tick takes the next driver text, sends the current pages over the serial line when asked,
 * shows one page per sign, writes the counters and only then moves the signs on. load() has to run
 * before the first tick, because it sets LastSign and sizes the per-sign vectors that the loops
 * index. An emulator made for a sign stays in its slot across ticks until a page drawn in dots
 * needs the picture or the window unloads. Errors inside a tick unwind to tick(), which reports
 * them, so the steps below it need no handling of their own.
 */
#include "previewcycle.h"

#include "basic.h"
#include "client.h"
#include "contentqueries.h"
#include "errorreport.h"
#include "language.h"
#include "mscomm.h"
#include "previewframes.h"
#include "previewlayout.h"
#include "routemodel.h"
#include "settings.h"
#include "signconfig.h"
#include "state.h"
#include "utils.h"

#include <algorithm>

namespace preview {

namespace {

constexpr const char* kEledClassId = "{A7494C25-DDDC-48A6-9044-5ECE8CC87117}";
constexpr const char* kEmulatorIid = "{ABEC4A3E-EAE4-4614-A563-91A7B31CC7DE}";

// The tick ended on ten stop failures in a row: nothing to report.
struct SilentEnd {};

// Any other failure of the tick.
constexpr int32_t kInternalError = 51;

// put and get go to the object itself by property name, while the sizes and the start and stop go
// through the interface that emulator() asks for. A com::Error from either passes through to the
// caller, and retried() relies on that.
class EledObject : public EmulatorObject {
 public:
  explicit EledObject(com::Object eled) : eled_(std::move(eled)) {}
  void put(const std::string& name, const com::Variant& value) override { eled_.put(name, value); }
  com::Variant get(const std::string& name) override { return eled_.get(name); }
  int32_t DisplayWidth() override { return emulator().get("DisplayWidth").toI4(); }
  int32_t DisplayHeight() override { return emulator().get("DisplayHeight").toI4(); }
  com::Variant StartEmulator() override { return emulator().call("StartEmulator"); }
  void StopEmulator() override { emulator().call("StopEmulator"); }

 private:
  // Taken for each call, as the window holds its _Emulator reference only
  // while it starts or stops one object.
  com::Object emulator() const { return eled_.queryInterface(kEmulatorIid); }
  com::Object eled_;
};

const project::SignConfig& config(int16_t sign) { return project::SignConfigs()(sign); }

// The NULs go before the trim, since one standing at the end would shield the blanks in front of
// it.
QString driverForm(const QString& text, bool keepCase) {
  QString t = text;
  t.remove(QChar(0));
  if (!keepCase) t = t.toUpper();
  return basic::trimBlanks(t);
}

// The cap keeps sign numbers within the window's arrays, which hold kMaxShownSigns entries.
int shownSigns() { return std::min<int>(core::state().MaxSigns, kMaxShownSigns); }

}  // namespace

std::unique_ptr<EmulatorObject> createEled() {
  return std::make_unique<EledObject>(com::Object::create(kEledClassId));
}

PreviewCycle::PreviewCycle(PreviewView& view, EmulatorFactory factory)
    : view_(view), factory_(std::move(factory)) {}

PreviewCycle::~PreviewCycle() = default;

void PreviewCycle::load() {
  state_.ShowFirstDriverPage = core::ReadCorSetting(QStringLiteral("console"), QStringLiteral("cpparams"))
                                   .contains(QLatin1String("DM=1"), Qt::CaseInsensitive);
  // The value under options wins, and the one under setup counts only when the first is empty.
  // Anything but exactly 1 gives upper case.
  QString lower = core::ReadCorSetting(QStringLiteral("options"), QStringLiteral("driverLowerCase"));
  if (lower.isEmpty()) lower = core::ReadAppSetting(QStringLiteral("setup"), QStringLiteral("driverLowerCase"));
  state_.KeepDriverCase = lower == QLatin1String("1");
  state_.BinaryFrames =
      core::ReadAppSetting(QStringLiteral("Setup"), QStringLiteral("MsgBinary")).toLower() == QLatin1String("true");
  std::vector<SignSize> sizes;
  for (int s = 0; s < shownSigns(); ++s) sizes.push_back({config(int16_t(s)).Width, config(int16_t(s)).Height});
  // LastSign must be known before restart(), which sizes ShownPage from it.
  state_.LastSign = lastShownSign(sizes);
  state_.SignDirty.assign(size_t(state_.LastSign) + 1, false);
  state_.PageInterval =
      pageIntervalOf(core::ReadAppSettingInt(QStringLiteral("display"), QStringLiteral("pagespeed")));
  restart();
}

// Counts the non-blank texts among the 16 driver pages and puts the index back to 1, so that the
// next text starts from the beginning.
void PreviewCycle::countDriverPages() {
  state_.DriverPageCount = 0;
  state_.DriverPageIndex = 1;
  const auto& pages = core::routeModel().DriverPages;
  for (int k = 1; k <= 16; ++k)
    if (!UTILS::IsBlankText(pages(k).text())) ++state_.DriverPageCount;
}

void PreviewCycle::restart() {
  state_.ShownPage.assign(size_t(state_.LastSign) + 1, 1);
  // The flags are kept when the size still fits: a caption may still stand on a picture, and its
  // flag makes drawPage() clear it first.
  if (state_.SignDirty.size() != state_.ShownPage.size()) state_.SignDirty.assign(state_.ShownPage.size(), false);
  countDriverPages();
}

// Returns the text for DriverPageIndex and leaves the index on the page for the next call. With
// the first page kept on show and three pages, the calls give pages 1 and 2, then 1 and 3, then 1
// and 2 again, since index 4 exceeds the count and wraps to 1, which is raised to 2.
QString nextDriverText(PreviewState& state) {
  const auto& pages = core::routeModel().DriverPages;
  int16_t k = state.DriverPageIndex;
  if (state.ShowFirstDriverPage && k == 1) state.DriverPageIndex = k = 2;
  const QString line = driverForm(pages(k).text(), state.KeepDriverCase);
  QString text = line;
  if (state.ShowFirstDriverPage)
    text = driverForm(pages(1).text(), state.KeepDriverCase) + QStringLiteral("\r\n") + line;
  state.DriverPageIndex = int16_t(k + 1);
  if (state.DriverPageIndex > state.DriverPageCount) state.DriverPageIndex = 1;
  return text;
}

// Repeats the statement at once while it throws kStopFailure. Nine failures in a row are retried
// and the tenth ends the tick through SilentEnd. A success sets the count back to 0, and an error
// with another code goes straight to the caller. The result is held in a variable, so a statement
// without one has to return a dummy value.
template <class F>
auto PreviewCycle::retried(F&& statement) -> decltype(statement()) {
  for (;;) {
    try {
      auto result = statement();
      state_.StopRetries = 0;
      return result;
    } catch (const com::Error& e) {
      if (e.hresult() != kStopFailure) throw;
      if (++state_.StopRetries < kStopRetryLimit) continue;
      state_.StopRetries = 0;
      throw SilentEnd{};
    }
  }
}

void PreviewCycle::report(const QString& place, int32_t number, const QString& description) {
  // insert() tells whether the pair is new. Without this a lasting failure would bring up a box at
  // tick after tick.
  if (shownFailures_.insert({place, number}).second) {
    view_.reportFailure(place, number, description);
  } else {
    core::logError(place + QString::number(number) + QLatin1Char(' ') + description);
  }
}

void PreviewCycle::tick() {
  static const QString kPlace = QStringLiteral("PREVIEW/tmrScroll : ");
  try {
    view_.showDriverText(nextDriverText(state_));
    view_.setInterval(state_.PageInterval);
    if (view_.messagesTicked()) {
      view_.setSendingLamp(true);
      // The destructor puts the lamp out even when sending throws, and it does so before the signs
      // are drawn.
      struct Lamp {
        PreviewView& v;
        ~Lamp() { v.setSendingLamp(false); }
      } lamp{view_};
      sendPagesToSigns();
    }
    // Pages move on in the second loop only, so when showing a sign throws, no sign advances and
    // the next tick tries the same pages again.
    for (int16_t s = 0; s <= state_.LastSign; ++s) showSign(s);
    const auto& pagesPerSign = core::routeModel().PagesPerSign;
    for (int16_t s = 0; s <= state_.LastSign; ++s) {
      const int16_t pages = pagesPerSign(s);
      int16_t& shown = state_.ShownPage[size_t(s)];
      view_.setCounter(s, pages != 0 ? QStringLiteral("%1 \\ %2").arg(shown).arg(pages) : QStringLiteral("0 \\ 0"));
      if (++shown > pages) shown = 1;
    }
    view_.enableScrollBars();
  } catch (const SilentEnd&) {
  } catch (const basic::BasicError& e) {
    report(kPlace, e.number(), e.description().isEmpty() ? QString::fromUtf8(e.what()) : e.description());
  } catch (const com::Error& e) {
    report(kPlace, int32_t(e.number()), QString::fromStdString(e.description()));
  } catch (const serial::CommError& e) {
    report(kPlace, e.number(), QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    report(kPlace, kInternalError, QString::fromUtf8(e.what()));
  }
}

// Chooses one of three ways to show the page. A caption counts only when MvPage is 0, and the
// emulator is used only when MvPage is not 0 and there is markup. A page with MvPage set but no
// markup is therefore drawn in dots.
void PreviewCycle::showSign(int16_t s) {
  const int16_t p = state_.ShownPage[size_t(s)];
  const designer::PanelState panel = designer::panelSetUp(s, p);
  const core::PageRecord& record = core::routeModel().PageRecords(s, p);
  const QString caption = record.MvPage == 0 ? content::ContentCaption(s, p) : QString();
  if (!caption.isEmpty()) {
    view_.printCaption(s, caption.left(kCaptionLength));
    // Marks the picture as holding text, so that a later dot page does not get drawn over it.
    state_.SignDirty[size_t(s)] = true;
  } else if (!record.ExtText.isEmpty() && record.MvPage != 0) {
    emulatePage(s, p, panel);
  } else {
    drawPage(s, p, panel);
  }
}

void PreviewCycle::emulatePage(int16_t s, int16_t p, const designer::PanelState& panel) {
  const project::SignConfig& c = config(s);
  std::unique_ptr<EmulatorObject>& slot = slots_[size_t(s)];
  // The object is made on the sign's first emulated page and kept. It gets its handle and sign
  // size before it is asked for the display size and started.
  if (!slot) {
    slot = factory_();
    slot->put("hwnd", com::Variant(view_.pictureHandle(s)));
    slot->put("SignHeight", com::Variant::i2(c.Height));
    slot->put("SignWidth", com::Variant::i2(basic::toInt16(c.Width)));
    view_.sizePicture(s, slot->DisplayWidth(), slot->DisplayHeight());
    retried([&] { return slot->StartEmulator(); });
  }

  // Columns count from 1 and both ends are included. With Width 96, ColourPanelWidth 32 and
  // Justify not 0, the panel runs from 96 - 32 + 1 = 65 to 96; with Justify 0 it runs from 1 to
  // 32. A full-colour sign uses its whole width.
  if (panel.PanelActive) {
    int32_t left = 1, right = c.ColourPanelWidth;
    if (c.Technology == project::FullColour) {
      right = c.Width;
    } else if (c.Justify != 0) {
      left = c.Width - c.ColourPanelWidth + 1;
      right = c.Width;
    }
    slot->put("ColorLeft", com::Variant(left));
    slot->put("ColorRight", com::Variant(right));
    slot->put("ColourPanelWidth", com::Variant(c.ColourPanelWidth));
    slot->put("Justification", com::Variant(c.Justify));
  } else {
    slot->put("ColorLeft", com::Variant(0));
    slot->put("ColorRight", com::Variant(0));
    slot->put("ColourPanelWidth", com::Variant(0));
  }

  const QString markup = core::routeModel().PageRecords(s, p).ExtText;
  // The same markup is left running, so a page that stays on show is not stopped and started at
  // each tick. The panel values above are written before this test and so are refreshed even then.
  if (QString::fromStdString(slot->get("SignMsg").toString()) == markup) return;
  retried([&] {
    slot->StopEmulator();
    return 0;
  });
  slot->put("SignMsg", com::Variant(markup.toStdString()));
  const com::Variant result = retried([&] { return slot->StartEmulator(); });
  // The start result is a variant, so its type is checked before it is read as a number. The
  // warning comes once for each sign and markup.
  const bool missingFont = (result.type() == com::VarType::I2 || result.type() == com::VarType::I4) &&
                           result.toI4() == kMissingFont;
  if (missingFont && fontWarnings_.insert({s, markup}).second)
    view_.exclaim(QStringLiteral("Police choisie introuvable"));
}

// If the stop fails for good, the exception leaves the slot held and the view untold. Otherwise
// the object goes first and the view is told afterwards, so the surface it draws into outlives it.
void PreviewCycle::releaseSlot(int sign) {
  std::unique_ptr<EmulatorObject>& slot = slots_[size_t(sign)];
  if (!slot) return;
  retried([&] {
    slot->StopEmulator();
    return 0;
  });
  slot.reset();
  view_.emulationReleased(sign);
}

// Stops each held object once, without retries, and frees the slot even when the stop gives a
// com::Error, so one failing emulator does not keep the others from being released. It covers all
// the slots, not just those up to LastSign.
void PreviewCycle::releaseAll() {
  for (int s = 0; s < kSlots; ++s) {
    std::unique_ptr<EmulatorObject>& slot = slots_[size_t(s)];
    if (!slot) continue;
    try {
      slot->StopEmulator();
    } catch (const com::Error& e) {
      core::logError(QStringLiteral("PREVIEW/Form_Unload : ") + QString::number(e.number()) + QLatin1Char(' ') +
                     QString::fromStdString(e.description()));
    }
    slot.reset();
    view_.emulationReleased(s);
  }
}

void PreviewCycle::drawPage(int16_t s, int16_t p, const designer::PanelState& panel) {
  // The emulator goes first, since its surface lies over the image that is about to be drawn.
  releaseSlot(s);
  if (state_.SignDirty[size_t(s)]) {
    view_.clearPicture(s);
    state_.SignDirty[size_t(s)] = false;
  }
  designer::drawPage(view_.pictureImage(s), pictures_, s, p, panel);
  view_.pictureDrawn(s);
}

void PreviewCycle::sendPagesToSigns() {
  // The last tick's bytes still queued: this tick sends nothing rather than
  // wait in a nested loop.
  if (!line_ || line_->busy()) return;
  const auto& pagesPerSign = core::routeModel().PagesPerSign;
  for (int16_t s = 0; s <= state_.LastSign; ++s) {
    if (pagesPerSign(s) < 1) continue;
    const std::optional<std::string> frame = signFrame(s, state_.ShownPage[size_t(s)], state_.BinaryFrames);
    if (frame) {
      // A sign that yields no frame is passed over and the remaining signs are still sent; the box
      // about it shows once in the life of this object.
      line_->write(*frame);
    } else if (!told16_) {
      told16_ = true;
      view_.exclaim(LANGUAGE::langStrOLE("previewnobinary16"));
    }
  }
}

}  // namespace preview
