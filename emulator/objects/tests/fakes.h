/*
 * Replaces the player and the display with two classes that do no real work: calls add their names
 * to a CallLog, keep arguments in public fields and return preset results. Handing the same log to
 * both fakes makes the order of calls across the two libraries comparable as one list. Result
 * fields are set before the code under test runs and argument fields are read afterwards. Nothing
 * here locks, so calls from different threads must not overlap.
 */
#pragma once
// Recording stand-ins for the two libraries an ELED object drives: every
// call lands in one shared log, with what the call was handed.
#include <memory>
#include <string>
#include <vector>

#include "libraries.h"

namespace vistrel::test {

struct CallLog {
  std::vector<std::string> calls;
  // The log with every run of the same call folded into "name xN".
  std::vector<std::string> folded() const {
    std::vector<std::string> out;
    int n = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
      ++n;
      if (i + 1 < calls.size() && calls[i + 1] == calls[i]) continue;
      out.push_back(n > 1 ? calls[i] + " x" + std::to_string(n) : calls[i]);
      n = 0;
    }
    return out;
  }
};

class FakeNevrall : public NevrallApi {
 public:
  explicit FakeNevrall(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  // Built-in sign types by index; the real library's 128 x 17 is index 34.
  std::vector<std::pair<int16_t, int16_t>> signTypes = [] {
    // Unlisted indexes hold 1 x 1, so a search by size finds 40 x 7, 128 x 17 and 160 x 19 at one
    // index each.
    std::vector<std::pair<int16_t, int16_t>> t(64, {1, 1});
    t[0] = {40, 7};
    t[34] = {128, 17};
    t[46] = {160, 19};
    return t;
  }();
  int32_t parseLength = 57;  // 0: the compile fails with errorCode
  int16_t errorCode = 0;
  bool stopHangs = false;     // qStop leaves the player running

  // What the calls were handed.
  std::vector<std::string> markups;
  std::vector<int> parseSizes;
  std::vector<int> runLengths;
  std::vector<int32_t> initTypes;
  // Replaced by each qInit, while initTypes grows; the pointers are borrowed, not copied.
  std::vector<uint8_t*> initBuffers;
  ExtHeader* extHeader = nullptr;
  ExtRegionArray** extRegions = nullptr;
  bool playing = false;

  int32_t qInitExt(ExtHeader* h, ExtRegionArray** r) override {
    log_->calls.push_back("qInitExt");
    extHeader = h;
    extRegions = r;
    return 1;
  }
  int16_t qEnumSigns(int16_t* wh, int32_t i) override {
    log_->calls.push_back("qEnumSigns");
    // Past the last index (64 with the default table) the result is 0 and wh stays untouched,
    // which ends an enumeration.
    if (i < 0 || i >= int32_t(signTypes.size())) return 0;
    wh[0] = signTypes[size_t(i)].first;
    wh[1] = signTypes[size_t(i)].second;
    return 1;
  }
  int32_t qInit(uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d, intptr_t, intptr_t, DisplaySync*,
                int32_t type) override {
    log_->calls.push_back("qInit");
    initTypes.push_back(type);
    initBuffers = {a, b, c, d};
    return 1;
  }
  int32_t qParse(uint8_t*, int16_t size, const char* markup) override {
    log_->calls.push_back("qParse");
    markups.push_back(markup);
    parseSizes.push_back(size);
    return parseLength;
  }
  // Not logged, so reading the error leaves no trace in an expected call list.
  int16_t qErrorCode() override { return errorCode; }
  int32_t qRun(const uint8_t*, int16_t length) override {
    log_->calls.push_back("qRun");
    runLengths.push_back(length);
    playing = true;
    return 1;
  }
  void qStop() override {
    log_->calls.push_back("qStop");
    if (!stopHangs) playing = false;
  }
  int32_t qState() override {
    // Each poll is logged, so a waiting loop leaves a run of varying length.
    log_->calls.push_back("qState");
    return playing ? 1 : 0;
  }

 private:
  std::shared_ptr<CallLog> log_;
};

class FakeDisplay : public DisplayApi {
 public:
  explicit FakeDisplay(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  int16_t stopResult = 1;
  struct Stripe {
    std::vector<uint8_t> bytes;
    int index;
  };
  std::vector<Stripe> stripes;
  // The records as InitDisplay found them.
  std::vector<int32_t> config;
  std::vector<int> sync;
  int32_t hWnd = -1;
  uint8_t pairs[4][8] = {};

  int32_t InitStripeData(const uint8_t* b, int16_t n, int16_t i) override {
    log_->calls.push_back("InitStripeData");
    // The bytes are copied, so the caller's buffer may change or go away afterwards.
    stripes.push_back({std::vector<uint8_t>(b, b + n), i});
    return 1;
  }
  int32_t InitNewExt(ExtHeader*, ExtRegionArray**) override {
    log_->calls.push_back("InitNewExt");
    return 1;
  }
  int32_t InitDisplay(int32_t w, DisplayBuffers* b, DisplayConfig* c, DisplaySync* s, DisplayExtBlock*) override {
    log_->calls.push_back("InitDisplay");
    hWnd = w;
    // Reads the record as 18 consecutive int32_t values, so it must span at least 72 bytes.
    const int32_t* v = reinterpret_cast<const int32_t*>(c);
    config.assign(v, v + 18);
    sync = {s->word[0].load(), s->word[1].load(), s->word[2].load()};
    // The buffers handed out belong to this fake and hold 8 bytes each; they must not be used
    // after it is destroyed.
    b->frameA = pairs[0];
    b->colourA = pairs[1];
    b->frameB = pairs[2];
    b->colourB = pairs[3];
    return 1;
  }
  int32_t StartDisplay() override {
    log_->calls.push_back("StartDisplay");
    return 1;
  }
  int16_t StopDisplay() override {
    log_->calls.push_back("StopDisplay");
    return stopResult;
  }

 private:
  std::shared_ptr<CallLog> log_;
};

}  // namespace vistrel::test
