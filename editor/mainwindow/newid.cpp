/*
 * Runs the dialog that enters one list entry with its driver's message and sign texts, as logic
 * without widgets: Form_Load returns a NewIdSetup to apply, and focus wishes wait in focus_ until
 * takeFocusRequest fetches them. Form_Load must come first, because it sizes the per-sign vectors
 * that the other methods index. Sign texts gather in entries_, one PageEntry per sign and page,
 * while driver pages go straight into the shared route model. cmdDrop_Click spreads the texts of
 * one source over the signs. cmdDone_Click checks the input and then has SetupDetails copy
 * entries_ into the model's page records.
 */
#include "newid.h"
#include "oskadefaults.h"
#include "routecolours.h"
#include "params.h"

#include "ansichars.h"
#include "errorreport.h"
#include "language.h"
#include "markupwriter.h"
#include "msgbox.h"
#include "routemodel.h"
#include "settings.h"
#include "signconfig.h"
#include "signfonts.h"
#include "state.h"
#include "utils.h"

#include <algorithm>

namespace IDENTIFY {

namespace {

constexpr int16_t kDestinationList = 0;
constexpr int16_t kInformationList = 1;
constexpr int16_t kAvlList = 2;
constexpr int32_t kInternalLed = 1;
constexpr int32_t kFullColour = 5;
constexpr int32_t kFullColourRn = 6;
// The limit itself is still narrow: 42 columns give a narrow sign with style 1 only, 43 columns a
// wide one.
constexpr int kWideSign = 42;  // columns; a wider sign has style arrows

// The dialog's design, in twips.
constexpr int kFirstColumnLeft = 100;
constexpr int kSecondColumnLeft = 6700;
constexpr int kFramesTop = 1920;
// Two columns of eight take the 16 frames the dialog has.
constexpr int kFramesPerColumn = 8;
constexpr int kWideDialog = 13390;
constexpr int kWideButtonsLeft = 12100;
constexpr int kNoFramesHeight = 3000;
constexpr int kBelowFrames = 550;

const QString kHebrewFont = QStringLiteral("Levenim MT");

// Any Justify other than 0 counts as right. Such a sign shows its route number in box 5 instead of
// box 1, so this choice decides which styles it can have.
bool routeOnRight(const project::SignConfig& sign) { return sign.Justify != 0; }
bool isWide(const project::SignConfig& sign) { return sign.Width > kWideSign; }

// A + B: two texts joined with one blank.
QString join(const QString& a, const QString& b) { return a + QLatin1Char(' ') + b; }

}  // namespace

// Box numbers start at 1, so element 0 of Text is not looked at. A box holding only blanks counts
// as text here, because nothing is trimmed.
bool PageEntry::hasText() const {
  for (int box = 1; box <= kBoxes; ++box)
    if (!Text[size_t(box)].isEmpty()) return true;
  return false;
}

// Boxes 1 and 5 hold the route number on the left and on the right, box 3 a single line of text,
// boxes 2 and 4 an upper and a lower line. Styles 5 and 6 are styles 2 and 3 with the route number
// moved to the right. A style outside 1 to 6 shows no box.
bool styleShowsBox(int16_t style, int box) {
  switch (style) {
    case 1: return box == 3;
    case 2: return box == 1 || box == 3;
    case 3: return box == 1 || box == 2 || box == 4;
    case 4: return box == 2 || box == 4;
    case 5: return box == 3 || box == 5;
    case 6: return box == 2 || box == 4 || box == 5;
    default: return false;
  }
}

// Gives the lowest-numbered box that styleShowsBox allows for the style, so the focus lands on a
// visible box. Keep the two tables in step. 0 means that no box fits.
int styleFocusBox(int16_t style) {
  switch (style) {
    case 1: case 5: return 3;
    case 2: case 3: return 1;
    case 4: case 6: return 2;
    default: return 0;
  }
}

// Picks the style a sign starts with. A 96x16 sign with the route on the left gets 3, with the
// route on the right 6; at 96x8 these become 2 and 5. On the AVL list a tall internal LED sign
// with the route on the left starts with 1, a single text without a route box.
int16_t firstFieldStyle(const project::SignConfig& sign, bool avlList) {
  if (!isWide(sign)) return 1;
  const bool tall = sign.Height > 10;
  if (routeOnRight(sign)) return tall ? 6 : 5;
  if (!tall) return 2;
  return avlList && sign.Technology == kInternalLed ? 1 : 3;
}

// Turns a stepped style number into one the sign can have, wrapping at both ends. The argument may
// be one below or above the valid range, as after a step of -1 or +1; a step of 0 just checks the
// present style.
int16_t correctStyle(const project::SignConfig& sign, int16_t s) {
  // Stepping takes a sign of 10 rows as tall, unlike the first style.
  const bool shortSign = isWide(sign) && sign.Height < 10;
  // Stepping alternates between 1 and 5 here: up from 1 gives 2, which becomes 5, and down from 5
  // gives 4, which becomes 1. A 3 passes unchanged.
  if (routeOnRight(sign) && shortSign) {
    if (s > 5) s = 1;
    if (s == 4) s = 1;
    if (s == 2) s = 5;
    if (s < 1) s = 5;
  } else if (routeOnRight(sign)) {
    // The cycle is 1, 4, 5, 6. Stepping up, 2 is moved on to 4; stepping down, 3 is moved on to 1.
    // The lines work in both directions because a step meets only one side of the gap.
    if (s > 6) s = 1;
    if (s == 2) s = 4;
    if (s == 3) s = 1;
    if (s < 1) s = 6;
  } else if (shortSign) {
    if (s > 2) s = 1;
    if (s < 1) s = 2;
  } else {
    if (s > 4) s = 1;
    if (s < 1) s = 4;
  }
  // Must come last: it overrides whatever the branches chose, since a narrow sign has style 1
  // only.
  if (!isWide(sign)) s = 1;
  return s;
}

// The result becomes FieldMask, with bit n-1 set for field n. Style 3 shows boxes 1, 2 and 4, so 1
// + 2 + 8 = 11; style 4 shows 2 and 4, so 10. Styles 5 and 6 share the codes of 2 and 3 because
// SetupDetails stores box 5 in field 1. An unknown style gets the code of style 1.
int32_t styleToLayoutCode(int16_t style) {
  switch (style) {
    case 2: case 5: return 5;
    case 3: case 6: return 11;
    case 4: return 10;
    default: return 4;
  }
}

// Removes a leading route number if it equals prefix: "12 Centre" with prefix "12" gives "Centre".
// The blank must lie within the first four characters, so a prefix longer than three characters
// never matches and the text comes back unchanged, untrimmed. A different number, as in "14
// Centre", also stays.
QString stripIndexPrefix(const QString& text, const QString& prefix) {
  if (prefix.isEmpty()) return text;
  for (int i = 1; i <= 4 && i <= text.size(); ++i) {
    if (text[i - 1] != u' ') continue;
    const QString head = text.left(i);
    const bool digit = std::any_of(head.begin(), head.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digit && head.trimmed() == prefix) return text.mid(i).trimmed();
  }
  return text;
}

// ---------------------------------------------------------------------------

int NewIdDialog::signCount() const { return int(signShown_.size()); }

// The index is a sign slot, not a position on the dialog. -1 means that no sign has a frame, so
// callers must test it before indexing.
int NewIdDialog::firstFramedSign() const {
  for (int i = 0; i < signCount(); ++i)
    if (signShown_[size_t(i)]) return i;
  return -1;
}

// Signs count from 0 and pages from 1 in one flat vector: with 10 pages a sign, sign 2 page 3 is
// element 2 * 10 + 2 = 22. References returned here end when clearEntries refills the vector, so
// don't hold one across that call.
PageEntry& NewIdDialog::pageEntries(int sign, int page) {
  if (sign < 0 || sign >= signCount() || page < 1 || page > pages_)
    throw basic::BasicError(basic::kSubscriptOutOfRange);
  return entries_[size_t(sign) * size_t(pages_) + size_t(page - 1)];
}

const PageEntry& NewIdDialog::pageEntries(int sign, int page) const {
  return const_cast<NewIdDialog*>(this)->pageEntries(sign, page);
}

// Resets whole entries, so styles, scripts, font names and Marvex flags go with the texts. A
// caller that still needs the styles must save them first, as dropDriverText does.
void NewIdDialog::clearEntries() { entries_.assign(size_t(signCount()) * size_t(pages_), PageEntry{}); }

// Hands the request over once: a second call without a new event returns the empty request, so the
// focus is not moved again.
FocusRequest NewIdDialog::takeFocusRequest() {
  const FocusRequest f = focus_;
  focus_ = FocusRequest{};
  return f;
}

NewIdSetup NewIdDialog::Form_Load() {
  auto& s = core::state();
  NewIdSetup w;
  // While this is set, optPre_Click records the prefix but asks for no focus move and returns
  // false.
  loading_ = true;
  // One entry set per sign slot; the dialog has frames for 16 of them.
  const int signs = std::clamp<int>(s.MaxSigns, 0, kSignFrames);
  pages_ = std::max<int>(s.MaxPages, 0);
  // These vectors and entries_ must have their size before setupSignFrames and arrangeFieldBoxes
  // run, since both index them by sign slot.
  signShown_.assign(size_t(signs), false);
  fieldStyles_.assign(size_t(signs), 0);
  signPages_.assign(size_t(signs), 1);
  marvexChecked_.assign(size_t(signs), false);
  allMarvex_ = false;
  focusSign_ = -1;
  prefix_ = AvlPrefix::Stop;
  dropFrom_ = DropFrom::FrontSign;
  clearEntries();

  // The frames come first: arrangeFieldBoxes gives styles only to signs that signShown_ marks as
  // framed.
  setupSignFrames(w);
  arrangeFieldBoxes();

  w.caption = LANGUAGE::langStrOLE("enterroute");
  w.okText = LANGUAGE::langStrOLE("ok");
  w.cancelText = LANGUAGE::langStrOLE("cancel");
  w.driversTitle = LANGUAGE::langStrOLE("driversmsg");
  w.dropText = LANGUAGE::langStrOLE("drop1");
  w.dropFromText = LANGUAGE::langStrOLE("dropfrom");
  w.fromDriverText = LANGUAGE::langStrOLE("driversmsg1");
  w.fromFrontText = LANGUAGE::langStrOLE("frontsign");
  w.scrollText = LANGUAGE::langStrOLE("scrollingoff");
  w.marvexText = LANGUAGE::langStrOLE("marvex");
  w.otherText = LANGUAGE::langStrOLE("other");

  w.prefixesVisible = s.CurrentList == kAvlList;
  if (s.CurrentList == kAvlList) {
    w.msgIdTitleLeft = 600;
    w.msgIdTitleWidth = 2535;
  }

  driverPage_ = 1;
  driverBox_.clear();
  w.driverFont = s.DefaultTTFont;

  if (s.CurrentList == kInformationList) {
    w.caption = LANGUAGE::langStrOLE("enterinfo");
    w.msgIdTitle = LANGUAGE::langStrOLE("info");
  } else if (s.CurrentList == kAvlList) {
    w.caption = LANGUAGE::langStrOLE("stoptriggerpreamble");
    w.msgIdTitle = w.caption;
  } else {
    w.caption = LANGUAGE::langStrOLE("enterroute");
    w.msgIdTitle = s.OskaMode ? QStringLiteral("Mission:") : LANGUAGE::langStrOLE("dest2");
    w.routeTitle = s.OskaMode ? QStringLiteral("Ligne:") : LANGUAGE::langStrOLE("route");
  }

  w.msgIdText = s.CurrentId;
  // Kept as the identifier the dialog opened with; cmdDone_Click passes it to updateDriverMsgs2
  // for the check.
  initialId_ = w.msgIdText;
  if (s.CurrentList == kDestinationList && s.RouteColumnShown) {
    w.routeVisible = true;
    w.msgIdMaxLength = s.DestColumnLength;
    w.msgIdLeft = 1345;
    w.msgIdWidth = 1240;
  } else {
    w.msgIdMaxLength = s.MaxDrvLen;
  }
  w.driverMaxLength = s.MaxDrvLen;

  // Needs signShown_ from setupSignFrames, as it ticks only framed Marvex signs. It also writes
  // the project's Marvex default, so merely opening the dialog in one of these modes turns that
  // setting on.
  if (s.HebrewKeyboard || s.MarvexDefaultOn || s.OskaMode) chkAllMarvex_Click(true);

  if (s.ArabicKeyboard) {
    w.boxFont = s.ArabicFontName;
    w.driverFont = s.ArabicFontName;
  } else if (s.HebrewKeyboard) {
    w.boxFont = kHebrewFont;
    w.driverFont = kHebrewFont;
    core::WriteAppSetting(QStringLiteral("setup"), QStringLiteral("LastTTfontName"), kHebrewFont);
    core::WriteAppSetting(QStringLiteral("setup"), QStringLiteral("LastTTfontBold"), QStringLiteral("True"));
  } else {
    w.boxFont = s.DefaultTTFont;
  }
  loading_ = false;
  focus_ = FocusRequest{};
  return w;
}

// Decides which sign slots get a frame and where it lies. It writes both the setup for the window
// and signShown_, which later decides whether a sign's style can be stepped.
void NewIdDialog::setupSignFrames(NewIdSetup& w) {
  const auto& s = core::state();
  const auto& signs = project::SignConfigs();
  int framed = 0;
  for (int i = 0; i < signCount(); ++i) {
    const project::SignConfig& sign = signs(i);
    // A width of 0 or 1 marks a slot without a usable sign. The AVL list concerns internal LED
    // signs only, so the others get no frame there.
    const bool frame = sign.Width > 1 && (s.CurrentList != kAvlList || sign.Technology == kInternalLed);
    signShown_[size_t(i)] = frame;
    SignFrame& f = w.frames[size_t(i)];
    f = SignFrame{};
    if (!frame) continue;
    f.shown = true;
    f.sizeText = QString::number(sign.Width) + QLatin1Char('x') + QString::number(sign.Height);
    f.signNo = LANGUAGE::langStrOLE("sign") + QLatin1Char(' ') + QString::number(i);
    f.styleArrows = isWide(sign);
    f.marvexBox = bool(project::IsMarvexSign(i));
    // Counted in slot order: eight to a column.
    const bool second = framed >= kFramesPerColumn;
    // The position follows the count of framed signs, not the slot number, so unused slots leave
    // no gap. With ten framed signs the tenth has framed = 9 and lies second from the top in the
    // second column.
    f.left = second ? kSecondColumnLeft : kFirstColumnLeft;
    f.top = kFramesTop + kFrameHeight * (second ? framed - kFramesPerColumn : framed);
    // The ninth framed sign opens the second column, so the dialog is widened exactly once. The
    // height below depends on the first column alone, which is never shorter.
    if (framed == kFramesPerColumn) {
      w.width = kWideDialog;
      w.buttonsLeft = kWideButtonsLeft;
    }
    ++framed;
  }
  const int firstColumn = std::min(framed, kFramesPerColumn);
  w.height = framed == 0 ? kNoFramesHeight : kFramesTop + kFrameHeight * firstColumn + kBelowFrames;
  if (!s.OskaMode) return;
  // Hidden after the positions are given out, so the remaining frames keep their places.
  // signShown_ is cleared as well, which keeps these slots from getting a first style or being
  // stepped.
  for (int i = 9; i <= 13 && i < signCount(); ++i) {
    signShown_[size_t(i)] = false;
    w.frames[size_t(i)].shown = false;
  }
  for (SignFrame& f : w.frames) f.marvexBox = false;
  w.operatorLayout = true;
  w.width = 14800;
  w.height = 6810;  // as designed
  w.buttonsLeft = 13400;
  w.doneTop = 240;
  w.cancelTop = 840;
  w.frameWidth = 14415;
  w.styleLeft = 14000;
  w.wideBoxWidth = 11895;
}

void NewIdDialog::arrangeFieldBoxes() {
  const bool avl = core::state().CurrentList == kAvlList;
  for (int i = 0; i < signCount(); ++i) {
    if (!signShown_[size_t(i)]) continue;
    const int16_t style = firstFieldStyle(project::SignConfigs()(i), avl);
    fieldStyles_[size_t(i)] = style;
    // Only page 1 gets its style here. Further pages take theirs from showStyleFields when they
    // are first shown, or from a drop.
    pageEntries(i, 1).Style = style;
  }
}

// Applies a step to the sign's style and stores the result both as the sign's current style and in
// the entry of the page on show. Step 0 is used after a page change to make the new page and the
// focus agree with the style.
void NewIdDialog::showStyleFields(int sign, int step) {
  const int16_t s = correctStyle(project::SignConfigs()(sign), int16_t(fieldStyles_.at(size_t(sign)) + step));
  fieldStyles_[size_t(sign)] = s;
  pageEntries(sign, signPages_[size_t(sign)]).Style = s;
  focus_ = {FocusRequest::SignBox, sign, styleFocusBox(s)};
}

void NewIdDialog::styleUpKey(int sign) {
  if (sign >= 0 && sign < signCount() && signShown_[size_t(sign)]) showStyleFields(sign, +1);
}

void NewIdDialog::styleDownKey(int sign) {
  if (sign >= 0 && sign < signCount() && signShown_[size_t(sign)]) showStyleFields(sign, -1);
}

// Moves to the next page and wraps from the last to the first. The text test is taken before the
// page changes, as it concerns the page being left.
void NewIdDialog::signPageUp(int sign) {
  const bool hadText = pageEntries(sign, signPages_.at(size_t(sign))).hasText();
  showStyleFields(sign, 0);
  // No stepping past an empty page.
  if (!hadText) return;
  int16_t& page = signPages_[size_t(sign)];
  page = page >= pages_ ? 1 : int16_t(page + 1);
  const PageEntry& shown = pageEntries(sign, page);
  // A filled page brings back its own style. An empty one keeps the style of the page just left,
  // and the call below stores it there.
  if (shown.hasText()) fieldStyles_[size_t(sign)] = shown.Style;
  showStyleFields(sign, 0);
}

// Stops at page 1 instead of wrapping, and takes over the style of the page it reaches even when
// that page is empty.
void NewIdDialog::signPageDown(int sign) {
  int16_t& page = signPages_.at(size_t(sign));
  if (page > 1) --page;
  fieldStyles_[size_t(sign)] = pageEntries(sign, page).Style;
  showStyleFields(sign, 0);
}

// ---------------------------------------------------------------------------
// Driver's message pages.

void NewIdDialog::showDriverPage() { driverBox_ = driverPageShown(core::routeModel().DriverPages(driverPage_).text()); }

// Writes the box into the shared route model at once, not at OK. It goes to driverPage_, so it
// must run before that number changes, or the text lands on the wrong page.
void NewIdDialog::storeDriverBox() { core::routeModel().DriverPages(driverPage_) = driverBox_; }

void NewIdDialog::setDriverPageText(int page, const QString& text) {
  core::routeModel().DriverPages(page) = text;
  // The box is refreshed when its own page is written. Without that, the next storeDriverBox would
  // put the old box text back over the new page.
  if (page == driverPage_) showDriverPage();
}

// An unset page counts as empty.
QString NewIdDialog::driverPageTrimmed(int page) const {
  return driverPageShown(core::routeModel().DriverPages(page).text()).trimmed();
}

void NewIdDialog::prevDriverPage() {
  if (driverPage_ > 1) {
    storeDriverBox();
    --driverPage_;
    showDriverPage();
  }
  focus_ = {FocusRequest::Drivers};
}

// A box that is blank in its first kDriverPageLength characters is neither stored nor left; an
// empty box counts as blank. On the last page the text is stored but the page stays. Callers rely
// on this to save the box before they read the pages.
void NewIdDialog::nextDriverPage() {
  const QString first = driverBox_.left(core::kDriverPageLength);
  const bool blank = std::all_of(first.begin(), first.end(), [](QChar c) { return c == u' '; });
  if (!blank) {
    storeDriverBox();
    if (driverPage_ < core::routeModel().DriverPages.ubound()) {
      ++driverPage_;
      showDriverPage();
    }
  }
  focus_ = {FocusRequest::Drivers};
}

// ---------------------------------------------------------------------------
// Sign boxes.

void NewIdDialog::fieldChanged(int sign, int box, const QString& text) {
  pageEntries(sign, signPages_.at(size_t(sign))).Text.at(size_t(box)) = text;
}

// Records per box which script the active keyboard types, for SetupDetails to store as the field's
// FontKind. Box 1 tells only keyboard 13 from the rest, boxes 2 to 4 also 1 and 4, and box 5 keeps
// its script. Returning to script 0 leaves the font name as it was.
void NewIdDialog::fieldKeyPress(int sign, int box) {
  PageEntry& e = pageEntries(sign, signPages_.at(size_t(sign)));
  const auto b = size_t(box);
  if (box == 1) {
    if (LANGUAGE::keyboardIs(13)) {
      e.Script[b] = 3;
      e.FontName[b] = kHebrewFont;
    } else {
      e.Script[b] = 0;
    }
  } else if (box >= 2 && box <= 4) {
    if (LANGUAGE::keyboardIs(1)) {
      e.Script[b] = 1;
    } else if (LANGUAGE::keyboardIs(4)) {
      e.Script[b] = 2;
    } else if (LANGUAGE::keyboardIs(13)) {
      e.Script[b] = 3;
      e.FontName[b] = kHebrewFont;
    } else {
      e.Script[b] = 0;
    }
  }
}

void NewIdDialog::fieldFocus(int sign, bool gotFocus) { focusSign_ = gotFocus ? sign : -1; }

bool NewIdDialog::optPre_Click(AvlPrefix prefix) {
  prefix_ = prefix;
  if (loading_) return false;
  focus_ = {FocusRequest::MsgId};
  return true;
}

// ---------------------------------------------------------------------------
// Drop.

void NewIdDialog::place(int sign, int page, int box, const QString& text) {
  pageEntries(sign, page).Text.at(size_t(box)) = text;
  signPages_[size_t(sign)] = int16_t(page);
}

void NewIdDialog::cmdDrop_Click() {
  if (dropFrom_ != DropFrom::DriversMessage) {
    dropFrontSignText();
    return;
  }
  // Stepping forward and back saves the box, as dropDriverText reads the route model and not the
  // box.
  nextDriverPage();
  prevDriverPage();
  if (!driverPageTrimmed(1).isEmpty()) dropDriverText();
}

// Spreads the driver's pages over the signs by each sign's style. In style 3 the pages "12
// Centre", "12 via Park" and "12 via Zoo" give page 1 with 12, Centre and via Park, and page 2
// with 12, Centre and via Zoo.
void NewIdDialog::dropDriverText() {
  const auto& s = core::state();
  const auto& signs = project::SignConfigs();
  std::vector<int16_t> remembered(size_t(signCount()), 0);
  for (int i = 0; i < signCount(); ++i) remembered[size_t(i)] = pageEntries(i, 1).Style;
  clearEntries();
  std::fill(signPages_.begin(), signPages_.end(), int16_t(1));

  // Driver page 1 may start with a route number: up to the first blank
  // within its first four characters, when that part holds a digit.
  const QString first = driverPageTrimmed(1);
  QString route, rest = first;
  // "12 Centre" gives route "12" and rest "Centre". "Old Town" has its blank at the fourth place
  // but no digit before it, so the route stays empty and rest is the whole text.
  for (int i = 1; i <= 4 && i <= first.size(); ++i) {
    if (first[i - 1] != u' ') continue;
    const QString head = first.left(i);
    if (std::any_of(head.begin(), head.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
      route = head.trimmed();
      rest = first.mid(i).trimmed();
    }
    break;
  }

  const int last = std::min<int>(s.LastSignIndex, signCount() - 1);
  const int driverPages = core::routeModel().DriverPages.ubound();
  for (int i = 0; i <= last; ++i) {
    const project::SignConfig& sign = signs(i);
    if (sign.Width <= 1) continue;
    const int16_t style = remembered[size_t(i)];
    int p = 1;
    for (int b = 1; b <= driverPages && p <= pages_; ++b) {
      if (UTILS::IsBlankText(driverPageTrimmed(b))) break;
      // Uses the driver page number b, not p: in the two-line styles p lags behind, since the
      // first two driver pages share sign page 1.
      if (b <= pages_) pageEntries(i, b).Style = style;
      const QString text = stripIndexPrefix(driverPageTrimmed(b), route);
      bool stop = false;
      switch (style) {
        case 1:
          // A narrow sign has room for the route number alone, so one page is enough and the other
          // driver pages are skipped.
          if (!isWide(sign)) {
            place(i, p, 3, route);
            stop = true;
          } else {
            place(i, p, 3, join(route, text));
            ++p;
          }
          break;
        case 2:
        case 5:
          place(i, p, style == 2 ? 1 : 5, route);
          place(i, p, 3, text);
          ++p;
          break;
        case 3:
        case 4:
        case 6:
          if (style != 4) place(i, p, style == 3 ? 1 : 5, route);
          // The first driver page only fills the upper line and p stays, so that the second page
          // can add the lower line to the same sign page. From then on each driver page completes
          // one sign page with the first text repeated above.
          if (b == 1) {
            place(i, p, 2, text);
          } else {
            place(i, p, 4, text);
            place(i, p, 2, rest);
            ++p;
          }
          break;
        default:
          break;
      }
      if (stop) break;
    }
    // p already points past the last completed page, so one is taken off. With a single driver
    // page in a two-line style p is still 1 and stays.
    signPages_[size_t(i)] = int16_t(p > 1 ? p - 1 : p);
  }
}

// Rebuilds the driver's message and the later signs from the first fitted sign, or from slot 0
// when none is fitted. The order matters: clear the targets, gather the front sign's texts, write
// the driver pages, then fill the signs.
void NewIdDialog::dropFrontSignText() {
  auto& s = core::state();
  const auto& signs = project::SignConfigs();
  const int last = std::min<int>(s.LastSignIndex, signCount() - 1);
  int front = 0;
  for (int i = 0; i <= last; ++i) {
    if (project::IsSignFitted(int16_t(i), signs)) {
      front = i;
      break;
    }
  }

  // The front sign keeps only the boxes its pages' styles use; the signs
  // after it start empty.
  for (int page = 1; page <= pages_; ++page) {
    PageEntry& e = pageEntries(front, page);
    if (e.Style < 1 || e.Style > 6) continue;
    for (int box = 1; box <= kBoxes; ++box)
      if (!styleShowsBox(e.Style, box)) e.Text[size_t(box)].clear();
  }
  for (int i = front + 1; i <= last; ++i) {
    // The operator's partial-service text stays in the lower line, on the
    // page the frame then shows, so the box and what OK stores agree.
    const bool partial = s.OskaMode && pageEntries(i, signPages_[size_t(i)]).Text[4] == oska::PartialServiceText();
    for (int page = 1; page <= pages_; ++page)
      for (int box = 1; box <= kBoxes; ++box) pageEntries(i, page).Text[size_t(box)].clear();
    if (partial) pageEntries(i, 1).Text[4] = oska::PartialServiceText();
  }
  std::fill(signPages_.begin(), signPages_.end(), int16_t(1));
  auto& driver = core::routeModel().DriverPages;
  for (int k = driver.lbound(); k <= driver.ubound(); ++k) driver(k) = QString();
  driverPage_ = 1;

  // What the front sign holds: its route number, its first line and the
  // further texts that differ from both.
  QString route, firstText;
  int16_t firstScript = 0;
  struct Further {
    QString text;
    int16_t script;
  };
  std::vector<Further> further;
  for (int page = 1; page <= pages_; ++page) {
    const PageEntry& e = pageEntries(front, page);
    bool any = false;
    for (int box = 1; box <= kBoxes; ++box) {
      const QString& raw = e.Text[size_t(box)];
      if (raw.isEmpty()) continue;
      any = true;
      const QString t = raw.trimmed();
      // Route and first line are taken from page 1 only, and before the comparison below, so they
      // do not end up among the further texts. Pages 12, Centre, via Park and 12, Centre, via Zoo
      // leave "via Park" and "via Zoo". Equal further texts are not merged.
      if (page == 1) {
        if (box == 1 || box == 5) route = t;
        if (box == 2 || box == 3) {
          firstText = t;
          firstScript = e.Script[size_t(box)];
        }
      }
      if (t != route && t != firstText) further.push_back({t, e.Script[size_t(box)]});
    }
    // The first empty page ends the search, so texts behind a gap are not gathered.
    if (!any) break;
  }
  const size_t k = further.size();
  const QString e1 = k > 0 ? further[0].text : QString();

  // The driver's message from them: the route number and the first line,
  // then the route number and the first further text.
  const bool wideScript1 = firstScript == 1 || firstScript == 3;
  const QString routeAndFirst = content::stripWideChars(join(route, firstText).trimmed().left(s.MaxDrvLen));
  // Text in script 1 or 3 is kept out of the driver's message, which then gets the route number at
  // most. With further texts present, page 1 may stay empty here, and the step below takes account
  // of that.
  if (!wideScript1) {
    if (k == 0 && s.OskaMode)
      setDriverPageText(1, firstText.trimmed().left(s.MaxDrvLen));
    else if (k == 0 || !UTILS::IsBlankText(content::stripWideChars(firstText.trimmed())))
      setDriverPageText(1, routeAndFirst);
  } else if (k == 0) {
    setDriverPageText(1, s.HebrewKeyboard ? content::stripToPrintable(route.trimmed()) : route.trimmed());
  }
  showDriverPage();
  if (k > 0 && !e1.isEmpty()) {
    // If page 1 was left empty, its box is blank and this call does not move, so the further text
    // goes to page 1 instead of leaving a blank page before it.
    nextDriverPage();
    const int16_t s1 = further[0].script;
    if (s1 == 1 || s1 == 3) {
      if (firstScript == 1)
        setDriverPageText(driverPage_, route.trimmed());
      else if (s.HebrewKeyboard)
        setDriverPageText(driverPage_, content::stripToPrintable(route));
      else
        setDriverPageText(driverPage_, QString());
    } else if (!UTILS::IsBlankText(content::stripWideChars(e1.trimmed()))) {
      setDriverPageText(driverPage_, content::stripWideChars(join(route, e1).trimmed().left(s.MaxDrvLen)));
    }
    // A page that received nothing is not left on show; on page 1 the step back changes only the
    // focus request.
    if (UTILS::IsBlankText(core::routeModel().DriverPages(driverPage_).text())) prevDriverPage();
    // The operator's dialog ends on the first page. The box shows what was
    // just written, so stepping back stores page 2 as it is.
    if (s.OskaMode) prevDriverPage();
    showDriverPage();
  }

  // Every sign after the front one, by the style of its page 1.
  for (int i = front + 1; i <= last; ++i) {
    const project::SignConfig& sign = signs(i);
    if (sign.Width <= 1) continue;
    const int16_t style = pageEntries(i, 1).Style;
    const bool marvex = marvexChecked_[size_t(i)];
    // Returns false once the sign has no such page, which ends the loops below. A page after the
    // first also takes the style of page 1, and a script of -1 leaves the box's script as it is.
    auto set = [&](int page, int box, const QString& text, int script = -1) {
      if (page > pages_) return false;
      PageEntry& e = pageEntries(i, page);
      if (page > 1) e.Style = style;
      place(i, page, box, text);
      if (script >= 0) e.Script[size_t(box)] = int16_t(script);
      return true;
    };
    switch (style) {
      case 1:
        if (!isWide(sign)) {
          set(1, 3, route);
        } else if (marvex) {
          set(1, 3, join(join(route, firstText), e1).trimmed(), firstScript);
        } else {
          set(1, 3, join(route, firstText).trimmed());
          // Page j shows further text j - 2: with two further texts, page 1 holds the first line
          // and pages 2 and 3 hold one further text each, each behind the route number.
          for (size_t j = 2; j <= k + 1; ++j)
            if (!set(int(j), 3, join(route, further[j - 2].text).trimmed())) break;
        }
        break;
      case 2:
      case 5: {
        const int routeBox = style == 2 ? 1 : 5;
        set(1, routeBox, route);
        if (marvex) {
          set(1, 3, join(firstText, e1).trimmed(), firstScript);
        } else {
          set(1, 3, firstText, firstScript);
          for (size_t j = 2; j <= k + 1; ++j) {
            if (!set(int(j), routeBox, route)) break;
            set(int(j), 3, further[j - 2].text, further[j - 2].script);
          }
        }
        break;
      }
      case 3:
      case 4:
      case 6:
        // Runs once even without further texts, so that the route and the first line still appear.
        // With two further texts, pages 1 and 2 repeat the first line above each of them.
        for (size_t j = 1; j == 1 || j <= k; ++j) {
          if (style != 4 && !set(int(j), style == 3 ? 1 : 5, route)) break;
          if (!set(int(j), 2, firstText, firstScript)) break;
          // Without further texts box 4 is not touched, so the partial-service text kept above
          // survives.
          if (k > 0) set(int(j), 4, further[j - 1].text, further[j - 1].script);
        }
        break;
      default:
        break;
    }
  }
  signPages_[size_t(front)] = 1;
}

// ---------------------------------------------------------------------------
// Marvex boxes.

void NewIdDialog::chkMarvex_Click(int sign, bool checked) {
  // The sign's tick is held for the drop, while the flag below belongs to the page on show only.
  // SetupDetails reads the page's flag.
  marvexChecked_.at(size_t(sign)) = checked;
  pageEntries(sign, signPages_[size_t(sign)]).Marvex = checked ? basic::kTrue : basic::kFalse;
}

namespace {

// The project's Marvex default, and every framed Marvex sign's box with it.
void setMarvexDefault(NewIdDialog& dialog, bool on) {
  core::WriteCorSetting(QStringLiteral("Options"), QStringLiteral("Marvexdefault"),
                        on ? QStringLiteral("True") : QStringLiteral("False"));
  core::state().MarvexDefaultOn = on;
  for (int i = 0; i < kSignFrames && i < core::state().MaxSigns; ++i)
    if (dialog.signShown(i) && project::IsMarvexSign(i)) dialog.chkMarvex_Click(i, on);
}

}  // namespace

void NewIdDialog::chkAllMarvex_Click(bool checked) {
  allMarvex_ = checked;
  setMarvexDefault(*this, checked);
}

void NewIdDialog::cmdMarvex_Click() { setMarvexDefault(*this, !core::state().MarvexDefaultOn); }

bool NewIdDialog::keyDown(int keyCode, bool ctrl) {
  if (!ctrl) return false;
  const int first = firstFramedSign();
  int target = first >= 0 ? first : 0;
  // Steps the sign that has the focus if it lies in the valid range, else the first framed one.
  // With no frame the target is slot 0, which the key methods ignore because it is not shown.
  if (first >= 0 && focusSign_ >= first && focusSign_ <= core::state().LastSignIndex) target = focusSign_;
  if (keyCode == 38) styleUpKey(target);
  if (keyCode == 40) styleDownKey(target);
  return true;
}

// ---------------------------------------------------------------------------
// Completion.

bool NewIdDialog::cmdDone_Click(CodeBoxes& boxes) {
  auto& s = core::state();
  try {
    // Saves the box into the route model first, so the trimming and the check below see what was
    // typed last.
    nextDriverPage();
    prevDriverPage();
    auto& pages = core::routeModel().DriverPages;
    for (int k = pages.lbound(); k <= pages.ubound(); ++k) {
      const QString& page = pages(k).text();
      if (page.startsWith(QChar(0))) continue;  // never filled: stays unset
      pages(k) = content::stripWideChars(page.trimmed().left(s.MaxDrvLen));
    }
    // The box shows page 1, so page 1 is the one it stands for: a second OK
    // after a refusal must not store page 1's text into another page.
    driverPage_ = 1;
    showDriverPage();
    driverBox_ = driverBox_.trimmed();

    const CheckResult result = updateDriverMsgs2(boxes, initialId_, prefix_);
    showDriverPage();
    if (result != CheckResult::Accepted) {
      s.NewDestinationPending = false;
      focus_ = {FocusRequest::MsgId};
      return false;
    }
    // Runs before the flags are set: if it throws, the catch below returns false and
    // NewDestinationPending is not turned on for a half-stored entry.
    SetupDetails();
    dialogFlags().EditSignsRequested = false;
    s.DialogCancelled = false;
    s.NewDestinationPending = true;
    ui::restoreNormalPointer();
    return true;
  } catch (const basic::BasicError& e) {
    ui::restoreNormalPointer();
    core::reportError(QStringLiteral("IDENTIFY/cmdDone : "), e);
    return false;
  }
}

void NewIdDialog::cmdCancel_Click() {
  auto& s = core::state();
  s.DialogCancelled = true;
  s.NewDestinationPending = false;
}

// Copies entries_ into the route model's page records for every sign with a usable width, framed
// or not. In operator mode the route colours go first and the font parameters last, because the
// colours step assigns a field's Params anew and would drop what was added before.
void NewIdDialog::SetupDetails() {
  const auto& s = core::state();
  const auto& signs = project::SignConfigs();
  auto& records = core::routeModel().PageRecords;
  const int last = std::min<int>(s.LastSignIndex, signCount() - 1);
  for (int i = 0; i <= last; ++i) {
    const project::SignConfig& sign = signs(i);
    if (sign.Width <= 1) continue;
    const bool fullColour = sign.Technology == kFullColour || sign.Technology == kFullColourRn;
    // Box 5 is the route number on the right; it is stored in field 1.
    const int lastBox = routeOnRight(sign) ? 5 : 4;
    if (s.OskaMode) addOperatorRouteColours(i, records(i, 1));
    bool previousHadText = true;
    // Writes up to and including the first page without text. With text on pages 1 and 2, page 3
    // is written empty and later records are left alone. Page 1 is written in any case.
    for (int page = 1; page <= pages_ && previousHadText; ++page) {
      const PageEntry& e = pageEntries(i, page);
      core::PageRecord& rec = records(i, page);
      rec.FieldMask = styleToLayoutCode(e.Style);
      rec.MvPage = e.Marvex;
      rec.MsFlag = sign.ColourPanelWidth != 0 && sign.Technology != kFullColour ? basic::kFalse : basic::kTrue;
      rec.PageLock = basic::kFalse;
      bool hasText = false;
      for (int box = 1; box <= lastBox; ++box) {
        const auto b = size_t(box);
        core::TextField& target = rec.Fields(box == 5 ? 1 : box);
        // A "*" set by addOperatorRouteColours must survive, so it is not overwritten. For a sign
        // with the route on the right, boxes 1 and 5 both go to field 1, and box 5 wins because it
        // comes later.
        if (target.Text != QStringLiteral("*")) target.Text = e.Text[b].trimmed();
        target.FontKind = e.Script[b];
        target.TrueType.Name = e.FontName[b];
        core::TextField& own = rec.Fields(box);
        own.ForePen = 0;
        own.BackPen = 3;
        own.OutlinePen = 3;
        own.StripePen = 3;
        own.Outline = 0;
        if (!e.Text[b].isEmpty()) hasText = true;
      }
      if (fullColour) {
        rec.RnPens(0) = 255 + 170 * 256;  // amber
        for (int pen = 1; pen < core::kPens; ++pen) rec.RnPens(pen) = 0;
      }
      // Built from the record, so the fields above must be filled first.
      if (rec.MvPage) rec.ExtText = content::CreateMVstring(sign, rec);
      if (s.HebrewKeyboard) {
        for (int field = 1; field <= 4; ++field) {
          rec.Fields(field).TrueType.Name = kHebrewFont;
          rec.Fields(field).FontKind = 3;
        }
      }
      previousHadText = hasText;
    }
    if (s.OskaMode) addOperatorFontParams(i, records(i, 1));
  }
}

// Applies only to identifiers of exactly 10 characters, whose third to sixth characters are the
// route: "AB0123CDEF" looks up "0123". The comparison is of text, so leading zeros count, and the
// first matching entry is used.
void NewIdDialog::addOperatorRouteColours(int sign, core::PageRecord& page1) {
  const QString& id = core::state().CurrentId;
  if (id.size() != 10) return;
  const QString route = id.mid(2, 4);
  const auto& list = oska::RouteColourList();
  const auto entry = std::find_if(list.begin(), list.end(), [&](const oska::RouteColours& c) { return c.Route == route; });
  if (entry == list.end()) return;
  const int fieldNo = oska::routeField(project::SignConfigs()(sign));
  core::TextField& field = page1.Fields(fieldNo);
  if (entry->Star) field.Text = QStringLiteral("*");
  field.ImageItem = entry->ImageItem;
  // An empty colour is 0; one that is no number fails the OK.
  const auto number = [](const QString& text) {
    if (text.trimmed().isEmpty()) return int32_t(0);
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok);
    if (!ok) throw basic::BasicError(basic::kTypeMismatch);
    return value;
  };
  page1.RnForeColour = number(entry->FC);
  page1.RnBackColour = number(entry->BC);
  page1.RnOutlineColour = number(entry->OC);
  page1.RnOutlineType = number(entry->OT);
  page1.RnColoursSet = basic::kTrue;
  if (!partialService_) return;
  // A sign the operator's defaults do not name takes the usual times.
  QString tc, tp;
  const auto& defaults = oska::OskaSignDefaults();
  if (sign >= 0 && size_t(sign) < defaults.size()) {
    tc = defaults[size_t(sign)].fields[size_t(fieldNo)].tc;
    tp = defaults[size_t(sign)].fields[size_t(fieldNo)].tp;
  }
  if (tc.isEmpty()) tc = QStringLiteral("20");
  if (tp.isEmpty()) tp = QStringLiteral("30");
  // Replaces the whole parameter text; with both defaults it reads "tc20,tp30".
  // addOperatorFontParams adds to it afterwards.
  field.Params = QStringLiteral("tc") + tc + QStringLiteral(",tp") + tp;
  page1.RnInsetType = 5;
}

void NewIdDialog::addOperatorFontParams(int sign, core::PageRecord& page1) {
  // A sign the operator's defaults do not name takes none.
  const auto& defaults = oska::OskaSignDefaults();
  if (sign < 0 || size_t(sign) >= defaults.size()) return;
  for (int field = 1; field <= 4; ++field) {
    // The rear sign's third field is set like its first.
    const oska::OskaFieldDefault& d = defaults[size_t(sign)].fields[size_t(sign == 2 && field == 3 ? 1 : field)];
    QString font = QStringLiteral("fnt ") + d.font;
    QString spacing = QStringLiteral("isp") + d.ics;
    content::AddParam(page1.Fields(field).Params, font);
    content::AddParam(page1.Fields(field).Params, spacing);
  }
}

}  // namespace IDENTIFY
