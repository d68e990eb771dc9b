/*
 * Keeps the state of the sign configuration editor's controls and writes choices straight into the
 * SignConfigs entry of CurrentSign. Choosing a technology refills the size list; choosing a size
 * sets the sign's type, size, field boundaries and offered fonts. NewSignStats goes the other way,
 * from the stored sign to the controls, with LoadingSign set so that the size handler leaves the
 * sign alone. Form_Load keeps a copy of the table for Cancel, while OK checks the choice, commits
 * the fonts, sorts, closes and saves.
 */
#include "signedit.h"

#include "jetbridge.h"
#include "language.h"
#include "msgbox.h"
#include "projectopen.h"
#include "settings.h"
#include "signfonts.h"
#include "signstore.h"
#include "signtype.h"
#include "state.h"

#include <QComboBox>

#include <algorithm>

namespace project {

using LANGUAGE::langStrOLE;
using basic::numberWithSign;

namespace {

// cmbSign's entries as technologies, in the order fillSignTechList adds them.
constexpr int32_t kIndexTechnology[] = {-1, ExternalLED, InternalLED, FlipDot, colourRN, TFT, FullColour, FullColourRN};
constexpr int kTechnologyCount = int(sizeof kIndexTechnology / sizeof kIndexTechnology[0]);

// The index of a technology in cmbSign; -1 (no selection) for one it lacks.
int indexOfTechnology(int32_t technology) {
  // Starts at 1 because entry 0 holds -1, no technology; a search for -1 then finds nothing
  // instead of that entry.
  for (int i = 1; i < kTechnologyCount; ++i)
    if (kIndexTechnology[i] == technology) return i;
  return -1;
}

// "  96 x 16", " 112 x 16": widths under 100 get a second blank, so that the
// fixed-pitch list lines them up.
QString sizeText(const SIGNTYPE::SignTypeEntry& e) {
  // GetSignDetails reads the numbers back out of this text and fillSignSizes compares it trimmed,
  // so the " x " between them must stay as it is.
  return QLatin1String(e.Width < 100 ? "  " : " ") + QString::number(e.Width) + QStringLiteral(" x ") +
         QString::number(e.Height);
}

void warn(const char* key) {
  ui::msgBox(langStrOLE(key), ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Tibro"));
}

void checkIndex(int index, int count) {
  // -1 is let through because it means no selection.
  if (index < -1 || index >= count) throw basic::BasicError(380, QStringLiteral("Invalid property value"));
}

// The captions in the order the window's load sets them; lblFieldX1 is set
// twice and keeps the second text.
struct CaptionKey {
  const char* control;
  const char* key;
};
constexpr CaptionKey kCaptions[] = {
    {"frmSignEdit", "signpa"},
    {"fraFieldsnJust", "fieldsand"},
    {"lblJustify", "justif"},
    {"lblFieldY2", "field1"},
    {"lblFieldY1", "field2"},
    {"lblFieldX1", "field4"},
    {"fraLocnSize", "signloc"},
    {"lblAddress", "sign"},
    {"lblSignType", "type"},
    {"lblHeight", "heightd"},
    {"cmdStandard", "selectstandardfonts"},
    {"cmdStdRNfonts", "selectstandardRNfonts"},
    {"SSTab1(1)", "selectRNfonts"},
    {"SSTab1(0)", "selectgeneralfonts"},
    {"cmdCancel", "cancel"},
    {"cmdDone", "ok"},
    {"lblUsed", "selected"},
    {"lblAvailable", "available"},
    {"lblRNused", "selected"},
    {"lblRNavailable", "available"},
    {"frMasking", "masking"},
    {"lblFieldX1", "width:route"},
    {"cmdMakeRNdefault", "makeDefault"},
    {"cmdMakeStdDefault", "makeDefault"},
};

}  // namespace

// ---------------------------------------------------------------------------
// SortedListBox

const QString& SortedListBox::item(int i) const {
  if (i < 0 || i >= count()) throw basic::BasicError(basic::kSubscriptOutOfRange);
  return items_[i];
}

int SortedListBox::addItem(const QString& text) {
  // Passes equal texts too, so a duplicate goes in after those already there.
  int at = 0;
  while (at < count() && QString::compare(items_[at], text, Qt::CaseInsensitive) <= 0) ++at;
  items_.insert(at, text);
  // The selection stays on its item: with item 2 selected, an insertion at 1 moves the index to 3.
  if (listIndex_ >= at) ++listIndex_;
  return at;
}

void SortedListBox::removeItem(int i) {
  if (i < 0 || i >= count()) throw basic::BasicError(basic::kSubscriptOutOfRange);
  items_.removeAt(i);
  // Removing the selected item leaves no selection; removing one before it moves the index down
  // with its item.
  if (listIndex_ == i) {
    listIndex_ = -1;
  } else if (listIndex_ > i) {
    --listIndex_;
  }
}

void SortedListBox::clear() {
  items_.clear();
  listIndex_ = -1;
}

// Looks for the exact text, case included, although the order of the list ignores case. The result
// is -1 when it is absent.
int SortedListBox::find(const QString& text) const { return int(items_.indexOf(text)); }

void SortedListBox::setListIndex(int i) {
  if (i < -1 || i >= count()) throw basic::BasicError(basic::kSubscriptOutOfRange);
  listIndex_ = i;
}

// ---------------------------------------------------------------------------
// The window and its working data

SignSize& LastSignSize() {
  // One static value for all models, so the size outlives the editor and is still there when the
  // next one opens.
  static SignSize size;
  return size;
}

SignEditModel::SignEditModel() = default;

QString SignEditModel::caption(const QString& control) const {
  const auto it = captions_.find(control);
  return it == captions_.end() ? QString() : it->second;
}

// A reference to the live entry, so every edit takes effect at once; this is why Cancel needs its
// own copy. CurrentSign has to be a valid index of the table.
SignConfig& SignEditModel::sign() { return SignConfigs()(core::state().CurrentSign); }

int32_t SignEditModel::technologyOfIndex(int index) {
  return index < 0 || index >= kTechnologyCount ? -1 : kIndexTechnology[index];
}

bool SignEditModel::Form_Load() {
  const bool loaded = core::trapped(QStringLiteral("SIGNEDIT/Form_Load : "), [&] {
    // What Cancel puts back.
    opening_ = SignConfigs();
    for (const CaptionKey& c : kCaptions) captions_[QString::fromLatin1(c.control)] = langStrOLE(c.key);
    {
      // A passing combo box, used only to collect the texts; their order has to match
      // kIndexTechnology, which turns an index back into a technology.
      QComboBox texts;
      SIGNTYPE::fillSignTechList(&texts);
      for (int i = 0; i < texts.count(); ++i) cmbSign.items.append(texts.itemText(i));
    }
    // Set before NewSignStats, which finds its sign through CurrentSign.
    core::state().CurrentSign = 0;
    lblSwitch = numberWithSign(0);
    NewSignStats();
  });
  if (!loaded) doUnload();
  return loaded;
}

// ---------------------------------------------------------------------------
// Technology and size

void SignEditModel::setSignIndex(int index) {
  // Checked before anything changes, so a bad index leaves the selection as it was.
  checkIndex(index, int(cmbSign.items.size()));
  cmbSign.listIndex = index;
  cmbSign_Click();
}

void SignEditModel::setSignSizeIndex(int index) {
  checkIndex(index, int(cmbSignSize.items.size()));
  cmbSignSize.listIndex = index;
  cmbSignSize_Click();
}

void SignEditModel::chooseSign(int index) {
  // Errors are trapped here and not in setSignIndex, so that fillSignSizes, which calls
  // setSignIndex too, passes them on to its own caller.
  core::trapped(QStringLiteral("SIGNEDIT/cmbSign_Click : "), [&] { setSignIndex(index); });
}

void SignEditModel::chooseSignSize(int index) {
  core::trapped(QStringLiteral("SIGNEDIT/cmbSignSize_Click : "), [&] { setSignSizeIndex(index); });
}

void SignEditModel::cmbSign_Click() {
  cmbSignSize.items.clear();
  cmbSignSize.listIndex = -1;
  lstSelFonts.clear();
  lstRNselFonts.clear();
  lstAllFonts.clear();
  // Also raised when fillSignSizes selects the technology of a stored sign, so Cancel may reload
  // the project though the user chose nothing.
  core::state().ReloadPending = basic::True;
  const int index = cmbSign.listIndex;
  // Covers no selection (-1) as well. The size handler then stores the sign as 1 x 1, unless
  // LoadingSign is set.
  if (index <= kNotFittedIndex) {
    cmbSignSize_Click();
    return;
  }
  const int32_t technology = technologyOfIndex(index);
  if (technology == TFT) {
    cmbSignSize.visible = false;
    SSTab1.visible = false;
    frMasking.visible = false;
    // A TFT has no size to pick, so the size handler is run directly and takes the size from the
    // type table.
    cmbSignSize_Click();
    lblHeight.visible = false;
    return;
  }
  const SIGNTYPE::SignTypeTable& table = SIGNTYPE::signTypeTable();
  for (int16_t b = 1; b <= table.SignTypeCount; ++b) {
    const SIGNTYPE::SignTypeEntry& e = table.SignTypes(b);
    if (SIGNTYPE::signTechKind(e.DotType) != technology) continue;
    cmbSignSize.items.append(sizeText(e));
    // Links the row of the list, from 0, to its entry in the type table, from 1: if the second
    // match is entry 7, SizeTypeIndex(1) becomes 7.
    SizeTypeIndex(int32_t(cmbSignSize.items.size()) - 1) = b;
  }
  SSTab1.visible = true;
  frMasking.visible = true;
  fraFieldsnJust.visible = true;
  cmbSignSize.visible = true;
  lblHeight.visible = true;
}

void SignEditModel::cmbSignSize_Click() {
  // While a stored sign is being shown, going on would replace its boundaries with the defaults
  // below.
  if (LoadingSign) return;
  // Has to come first: it sets the width, height, technology and panel width from which the
  // defaults are worked out.
  cmbSignSize_Change();
  SignConfig& s = sign();
  s.Justify = 0;
  lblJust = QLatin1Char(' ') + langStrOLE("left");
  const int16_t w = s.Width;
  const int16_t h = s.Height;
  // A sign under 11 dots high is not divided: height 8 gives Y1 8 and Y2 8, height 16 gives 8 and
  // 16.
  s.Y1 = h < 11 ? h : int16_t(h / 2);
  s.Y2 = h;
  if (s.Technology == colourRN || isFullColour(s.Technology)) {
    s.X1 = basic::toInt16(s.ColourPanelWidth);
  } else {
    // Width 40 is taken whole, 96 gives 28 because a quarter would be only 24, and 160 gives 40.
    s.X1 = w < 42 ? w : std::max<int16_t>(int16_t(w / 4), 28);
  }
  // A size of 1 means not fitted, and the boxes show a blank instead of numbers.
  if (w == 1 || h == 1) {
    txtY1.text = QStringLiteral(" ");
    setTxtY2(QStringLiteral(" "));
    txtX1.text = QStringLiteral(" ");
  } else {
    txtY1.text = numberWithSign(s.Y1);
    setTxtY2(numberWithSign(h));
    txtX1.text = numberWithSign(s.X1);
  }
  ReDrawFields();
}

void SignEditModel::cmbSignSize_Change() {
  int16_t w = 1, h = 1, dots = 0, features = 0;
  if (cmbSign.listIndex > kNotFittedIndex) {
    ssAddFont.enabled = true;
    int32_t technology = 0;
    // Without a chosen size the sign is stored as 1 x 1 with type 0 until one is picked.
    if (!GetSignDetails(technology, w, h, dots, features)) {
      w = h = 1;
      dots = features = 0;
    }
  }
  // A selection made for another height no longer fits.
  if (h != LastSignSize().Height && ssAddFont.enabled) {
    lstSelFonts.clear();
    lstRNselFonts.clear();
  }
  SignConfig& s = sign();
  s.Height = h;
  s.Width = w;
  s.Dots = dots;
  deriveSizes(s);
  s.Features = features;
  deriveTypeFields(s);
  if (w > 1 && h > 1) {
    if (s.Technology == TFT) {
      lstSelFonts.clear();
      lstAllFonts.clear();
      lstRNselFonts.clear();
      lstAllRNfonts.clear();
      SSTab1.visible = false;
      fraFieldsnJust.visible = false;
      frMasking.enabled = false;
    } else {
      SSTab1.enabled = true;
      // A TFT chosen before had disabled the masking.
      frMasking.enabled = true;
      fraFieldsnJust.visible = true;
      loadValidFonts(lstAllFonts, h);
      loadValidFonts(lstAllRNfonts, h);
      // Fonts kept selected (same height) are not offered a second time.
      for (const QString& name : lstSelFonts.items()) {
        const int k = lstAllFonts.find(name);
        if (k >= 0) lstAllFonts.removeItem(k);
      }
      for (const QString& name : lstRNselFonts.items()) {
        const int k = lstAllRNfonts.find(name);
        if (k >= 0) lstAllRNfonts.removeItem(k);
      }
    }
  } else {
    lstAllFonts.clear();
    // deriveSizes gives 1 byte for a 1 x 1 sign, but a sign that is not fitted has no bitmap.
    s.BitmapBytes = 0;
  }
  // Recorded last, because the height test above needs the previous size.
  LastSignSize() = SignSize{w, h};
}

bool SignEditModel::GetSignDetails(int32_t& technology, int16_t& width, int16_t& height, int16_t& dots,
                                   int16_t& features) {
  if (cmbSign.listIndex > kNotFittedIndex) technology = technologyOfIndex(cmbSign.listIndex);
  const SIGNTYPE::SignTypeTable& table = SIGNTYPE::signTypeTable();
  if (technology == TFT) {
    for (int16_t b = 1; b <= table.SignTypeCount; ++b) {
      const SIGNTYPE::SignTypeEntry& e = table.SignTypes(b);
      // The first entry named TFT decides the size and type; without one the result is false and
      // the outputs stay as they were.
      if (basic::trimBlanks(e.Name) != QLatin1String("TFT")) continue;
      width = e.Width;
      height = e.Height;
      dots = e.DotType;
      features = e.Feats;
      return true;
    }
    return false;
  }
  if (cmbSignSize.listIndex < 0) return false;
  const QString text = basic::trimBlanks(cmbSignSize.items[cmbSignSize.listIndex]);
  if (!text.isEmpty()) {
    // "112 x 16" is split at the x into 112 and 16.
    const qsizetype x = text.indexOf(u'x', 0, Qt::CaseInsensitive);
    width = basic::valInt16(text.left(x));
    height = basic::valInt16(text.mid(x + 1));
  }
  // Type and features come from the entry linked to the row, not from the text, so two types of
  // the same size stay apart.
  const SIGNTYPE::SignTypeEntry& e = table.SignTypes(SizeTypeIndex(cmbSignSize.listIndex));
  dots = e.DotType;
  features = e.Feats;
  return true;
}

basic::Bool16 SignEditModel::fillSignSizes(int16_t dots, int16_t width, int16_t height, int16_t features) {
  int16_t index = 0;
  // Anything under 5 dots either way is not looked up; index stays 0 and the sign is shown as not
  // fitted.
  if (width >= 5 && height >= 5) {
    SIGNTYPE::lookupSignType(dots, width, height, features, index);
    if (index == 0) {
      // A size of its own, named by its size and three asterisks.
      const QString value = QStringLiteral("%1x%2***,%1,%2,%3,%4").arg(width).arg(height).arg(dots).arg(features);
      const QString section = QStringLiteral("signtypes");
      bool written = false;
      // Looks for the first free key after the known types: with 40 of them it starts at s41. If
      // none is free, nothing is written and the sign ends as not fitted.
      for (int n = SIGNTYPE::signTypeTable().SignTypeCount + 1; n <= SIGNTYPE::kMaxSignTypes; ++n) {
        const QString key = QLatin1Char('s') + QString::number(n);
        if (!core::ReadAppSetting(section, key).isEmpty()) continue;
        written = bool(core::WriteAppSetting(section, key, value));
        break;
      }
      if (written) {
        // The table has to be read again before the second lookup can find the new entry.
        SIGNTYPE::initSignTypes();
        SIGNTYPE::lookupSignType(dots, width, height, features, index);
      }
    }
  }
  if (index == 0) {
    setSignIndex(kNotFittedIndex);
    cmbSignSize.items.clear();
    cmbSignSize.listIndex = -1;
    return basic::False;
  }
  setSignIndex(indexOfTechnology(SIGNTYPE::signTechKind(SIGNTYPE::signTypeTable().SignTypes(index).DotType)));
  const QString wanted = QString::number(width) + QStringLiteral(" x ") + QString::number(height);
  for (int i = 0; i < int(cmbSignSize.items.size()); ++i) {
    // While LoadingSign is set, this only moves the selection and leaves the sign's fields alone.
    // The loop stops with the matching size selected.
    setSignSizeIndex(i);
    if (basic::trimBlanks(cmbSignSize.items[i]) == wanted) break;
  }
  return basic::True;
}

void SignEditModel::NewSignStats() {
  core::trapped(QStringLiteral("SIGNEDIT/NewSignStats : "), [&] { doNewSignStats(); });
  // Also after a failure: while it stays set the size list does nothing.
  LoadingSign = basic::False;
}

void SignEditModel::doNewSignStats() {
  // Set before fillSignSizes, which drives both click handlers.
  LoadingSign = basic::True;
  fraFieldsnJust.visible = true;
  pctFieldLocs.visible = true;
  frMasking.enabled = true;
  frMasking.visible = true;
  SSTab1.visible = true;
  {
    const SignConfig& s = sign();
    fillSignSizes(s.Dots, s.Width, s.Height, s.Features);
  }
  SignConfig& s = sign();
  if (s.Technology == TFT) {
    lstSelFonts.clear();
    lstAllFonts.clear();
    lstRNselFonts.clear();
    lstAllRNfonts.clear();
    fraFieldsnJust.visible = false;
    pctFieldLocs.visible = false;
    frMasking.visible = false;
    SSTab1.visible = false;
  } else {
    // The box shows the field's width counted from the side it is justified to: on a 112 wide sign
    // justified right, X1 83 is shown as 28.
    txtX1.text = numberWithSign(s.Justify == 0 ? int32_t(s.X1) : int32_t(s.Width) - s.X1 - 1);
    txtY1.text = numberWithSign(s.Y1);
    setTxtY2(numberWithSign(s.Y2));
    for (int i = 0; i < 4; ++i) lblMiss[size_t(i)] = QString::number(s.Masking(i));
    lblJust = QLatin1Char(' ') + langStrOLE(s.Justify == 0 ? "left" : "right");
    lstSelFonts.clear();
    loadValidFonts(lstAllFonts, s.Height);
    loadValidFonts(lstAllRNfonts, s.Height);
    // Moves names out of the lists just loaded, so those have to be filled for this height first.
    moveRecordedFonts(lstAllFonts, lstSelFonts, s.StdFonts);
    lstRNselFonts.clear();
    moveRecordedFonts(lstAllRNfonts, lstRNselFonts, s.RnFonts);
  }
  ReDrawFields();
}

void SignEditModel::moveRecordedFonts(SortedListBox& all, SortedListBox& selected,
                                      const basic::BasicArray<FontMetrics>& fonts) {
  if (all.count() == 0) return;
  all.setListIndex(0);
  for (int32_t i = 1; i <= kFontsPerList; ++i) {
    const FontMetrics& f = fonts(i);
    // A height of 0 ends the recorded fonts, so later slots are not looked at.
    if (f.FHeight == 0) break;
    const int k = all.find(basic::trimBlanks(f.Name));
    // A recorded font that is not offered for this height is left out of the selection.
    if (k < 0) continue;
    // Added before it is removed, because the text is read from the list it leaves.
    selected.addItem(all.item(k));
    all.removeItem(k);
  }
}

basic::Bool16 SignEditModel::OKtoChange() {
  const int index = cmbSign.listIndex;
  if (index == kNotFittedIndex) return basic::True;
  if (index == kTftIndex || cmbSignSize.listIndex >= 0) {
    // A TFT needs neither a size nor a font; any other fitted sign needs at least one general
    // font, while the RN list may be empty.
    if (index == kTftIndex || lstSelFonts.count() > 0) return basic::True;
    warn("selectatleastone");
    return basic::False;
  }
  warn("selectsignsize");
  return basic::False;
}

// ---------------------------------------------------------------------------
// Leaving

void SignEditModel::doUnload() {
  // Set before the callback, so that code run by it already finds the editor unloaded. The
  // callback is optional.
  unloaded_ = true;
  if (unload) unload();
}

void SignEditModel::cmdDone_Click() {
  core::trapped(QStringLiteral("SIGNEDIT/cmdDone : "), [&] { doCmdDone(); });
}

void SignEditModel::doCmdDone() {
  if (!OKtoChange()) return;
  // Before anything closes or is stored: a font that cannot be read keeps
  // the editor open.
  commitFonts();
  // Sorted before saving, so that the fonts are stored in their sorted order.
  SortSignFields();
  doUnload();
  // The editor is already closed here, so a failed save is reported without it.
  SaveSigns();
  SaveSignsCor();
}

void SignEditModel::cmdCancel_Click() {
  core::trapped(QStringLiteral("SIGNEDIT/cmdCancel : "), [&] {
    doUnload();
    // Put back first: a reload that fails then keeps no cancelled edit.
    if (opening_.dimensioned()) SignConfigs() = opening_;
    // With the flag set, FileLoad opens the current project again without its dialog, and its
    // snapshot holds the table just put back.
    if (core::state().ReloadPending) FileLoad();
  });
}

}  // namespace project
