/*
 * Lets tests drive the preview's cycle and read back what it did without a window or an emulator
 * process. PreviewTest first rebuilds the shared editor state, sign configurations and route
 * model, and its static helpers then fill those globals for a test. The code under test receives
 * view_ as its view and recordingFactory() as its source of emulators. What it does ends up in the
 * fields of view_ and in the one log emulators_, which all emulators of a test share. The
 * emulators and the factory refer to the fixture, so they must not outlive it.
 */
#pragma once
// The preview's tests without windows: a route model of a few signs, a view
// that keeps what the tick shows, and emulator objects that record every
// call made to them.
#include "previewcycle.h"
#include "routemodel.h"
#include "signconfig.h"
#include "state.h"
#include "test_support.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The maps are keyed by sign and keep the last value, while lamp, events, reports and warnings
// grow in call order, so a test can check sequences as well as results.
class RecordingView : public preview::PreviewView {
 public:
  void showDriverText(const QString& text) override { driver = text; }
  void setInterval(int ms) override { interval = ms; }
  bool messagesTicked() const override { return ticked; }
  void setSendingLamp(bool sending) override { lamp.push_back(sending); }
  void printCaption(int sign, const QString& text) override {
    captions[sign] = text;
    shown[sign] = QStringLiteral("caption");
  }
  // The fill differs from the (9, 9, 9) of a new image, so a test can tell a cleared picture from
  // one never touched.
  void clearPicture(int sign) override { image(sign).fill(qRgb(1, 2, 3)); }
  QImage& pictureImage(int sign) override { return image(sign); }
  // Replaces "caption" in shown, so the later of the two wins. It shares events with
  // emulationReleased, which lets a test check the order of drawing and release.
  void pictureDrawn(int sign) override {
    shown[sign] = QStringLiteral("drawn");
    events.push_back("drawn " + std::to_string(sign));
  }
  // A distinct number for each sign, 1002 for sign 2, shows in a recorded call which picture was
  // handed over.
  int32_t pictureHandle(int sign) override { return 1000 + sign; }
  void sizePicture(int sign, int width, int height) override { sizes[sign] = QSize(width, height); }
  void emulationReleased(int sign) override { events.push_back("released " + std::to_string(sign)); }
  void setCounter(int sign, const QString& text) override { counters[sign] = text; }
  void enableScrollBars() override { scrollBars = true; }
  // Place and number are joined without a separator and the description is dropped: "Tick : " with
  // 53 is kept as "Tick : 53".
  void reportFailure(const QString& place, int32_t number, const QString&) override {
    reports.push_back(place + QString::number(number));
  }
  void exclaim(const QString& text) override { warnings.push_back(text); }

  // Makes the image on first use. The returned reference stays good when other signs get theirs,
  // because a std::map does not move its elements. The size is 64 by 64 whatever sizePicture
  // recorded.
  QImage& image(int sign) {
    QImage& img = images[sign];
    if (img.isNull()) {
      img = QImage(64, 64, QImage::Format_RGB32);
      img.fill(qRgb(9, 9, 9));
    }
    return img;
  }

  QString driver;
  int interval = 0;
  bool ticked = false;
  std::vector<bool> lamp;
  std::map<int, QString> captions, counters, shown;
  std::map<int, QImage> images;
  std::map<int, QSize> sizes;
  std::vector<std::string> events;
  bool scrollBars = false;
  QStringList reports, warnings;
};

// Every call as a line: "put Name=value", "get SignMsg", "start", "stop".
// `fail` may throw for a call before it is recorded.
struct EmulatorLog {
  std::vector<std::string> calls;
  std::function<void(const std::string& call)> fail;
  int created = 0;
  int32_t startResult = -1;  // -1: an empty result
};

class RecordingEmulator : public preview::EmulatorObject {
 public:
  explicit RecordingEmulator(EmulatorLog& log, int index) : log_(log), index_(index) {}
  // The call is noted before the value is stored, so when `fail` throws the property keeps its
  // earlier value.
  void put(const std::string& name, const com::Variant& value) override {
    note("put " + name + "=" + value.display());
    props_[name] = value;
  }
  // Reads are logged too. A property that was put comes back as stored; before that, SignMsg has a
  // text and other names give an empty variant.
  com::Variant get(const std::string& name) override {
    note("get " + name);
    auto it = props_.find(name);
    if (it != props_.end()) return it->second;
    return name == "SignMsg" ? com::Variant("default message") : com::Variant();
  }
  int32_t DisplayWidth() override { return 300; }
  int32_t DisplayHeight() override { return 40; }
  com::Variant StartEmulator() override {
    note("start");
    return log_.startResult < 0 ? com::Variant() : com::Variant(log_.startResult);
  }
  void StopEmulator() override { note("stop"); }

 private:
  // The prefix tells the emulators apart in the shared log: the second one made writes "#1 start".
  // `fail` sees the line with its prefix and must match on that.
  void note(const std::string& call) {
    const std::string line = "#" + std::to_string(index_) + " " + call;
    if (log_.fail) log_.fail(line);
    log_.calls.push_back(line);
  }
  EmulatorLog& log_;
  int index_;
  std::map<std::string, com::Variant> props_;
};

class PreviewTest : public CoreTest {
 protected:
  // The limits come before newSignConfigs, and PagesPerSign gets its bounds (0 to 3 for four
  // signs) after ResetRouteData. A test that changes MaxSigns has to repeat these steps.
  void SetUp() override {
    CoreTest::SetUp();
    core::EditorState& s = core::state();
    s.MaxSigns = 4;
    s.MaxPages = 4;
    project::newSignConfigs();
    core::ResetRouteData();
    core::routeModel().PagesPerSign.redim(0, s.MaxSigns - 1);
  }

  // Overwrites all five fields, so leaving out panel or justify sets them back to 0. The reference
  // lets a test change further fields in place.
  static project::SignConfig& sign(int16_t s, int32_t technology, int16_t width, int16_t height,
                                   int32_t panel = 0, int32_t justify = 0) {
    project::SignConfig& c = project::SignConfigs()(s);
    c.Technology = technology;
    c.Width = width;
    c.Height = height;
    c.ColourPanelWidth = panel;
    c.Justify = justify;
    return c;
  }
  static core::PageRecord& page(int16_t s, int16_t p) { return core::routeModel().PageRecords(s, p); }
  // A text page of layout 4: field 3 is its caption.
  static void textPage(int16_t s, int16_t p, const QString& text) {
    page(s, p).TextMode = 1;
    page(s, p).FieldMask = 4;
    page(s, p).Fields(3).Text = text;
  }
  // Leaves TextMode and FieldMask alone; on a page already given to textPage both sets of fields
  // stay filled.
  static void controllerPage(int16_t s, int16_t p, const QString& markup) {
    page(s, p).MvPage = -1;
    page(s, p).ExtText = markup;
  }
  static void pages(int16_t s, int16_t n) { core::routeModel().PagesPerSign(s) = n; }

  preview::EmulatorFactory recordingFactory() {
    return [this]() -> std::unique_ptr<preview::EmulatorObject> {
      // Creation reaches `fail` as plain "create", without a number. If it throws, created is not
      // advanced and the next emulator gets that number.
      if (emulators_.fail) emulators_.fail("create");
      return std::make_unique<RecordingEmulator>(emulators_, emulators_.created++);
    };
  }

  RecordingView view_;
  EmulatorLog emulators_;
};
