// The sign editor's geometry: the field-layout picture, the justification
// and masking steps, the field spinners and boxes and the sign-number
// switch.
#include "signedit.h"

#include "jetbridge.h"
#include "language.h"
#include "state.h"
#include "utils.h"

#include <algorithm>

namespace project {

using LANGUAGE::langStrOLE;
using basic::numberWithSign;

namespace {

// A field box's number: read from the start of the text, to the nearest
// whole number (halves to even); at or below 0, beyond `bound`, or beyond
// 16 bits it is `bound`.
int16_t boxNumber(const QString& text, int16_t bound) {
  int16_t n = 0;
  try {
    // With a bound of 96 the text "20" gives 20, while "0", "97" and "40000" end at 96, the last
    // through the overflow error caught below.
    n = basic::roundToInt16(basic::val(text));
  } catch (const basic::BasicError&) {
    return bound;
  }
  return n <= 0 || n > bound ? bound : n;
}

// The route field's width as the X1 box shows it.
int32_t routeWidth(const SignConfig& s) { return s.Justify == 0 ? int32_t(s.X1) : int32_t(s.Width) - s.X1 - 1; }

}  // namespace

void SignEditModel::ReDrawFields() {
  core::trapped(QStringLiteral("SIGNEDIT/ReDrawFields : "), [&] { doReDrawFields(); });
}

void SignEditModel::doReDrawFields() {
  const SignConfig& s = sign();
  // A sign under two dots either way has nothing to divide into fields. Leaving here keeps the
  // picture and window sizes of the last sign drawn, so only the visible flag tells that the
  // picture no longer applies.
  if (s.Height < 2 || s.Width < 2) {
    for (ControlState* c : {&spnX1, static_cast<ControlState*>(&txtX1), &spnY1, static_cast<ControlState*>(&txtY1),
                            &spnY2, static_cast<ControlState*>(&txtY2_)})
      c->enabled = false;
    pctFieldLocs.visible = false;
    return;
  }
  // The colour panel fixes the route field of these.
  const bool panel = s.Technology == colourRN || s.Technology == FullColourRN;
  spnX1.enabled = !panel;
  txtX1.enabled = !panel;
  spnY1.enabled = txtY1.enabled = spnY2.enabled = txtY2_.enabled = true;
  // A TFT screen only hides the picture; its sizes and the window's are still worked out below.
  pctFieldLocs.visible = s.Technology != TFT;

  FieldPicture& p = picture;
  p.boxes.clear();
  p.lines.clear();
  // A dot is 48 twips and 4 drawing units, so a 96 x 16 sign gives a picture of 4608 by 768 twips
  // with a scale of 384 by 64.
  p.width = s.Width * 48;
  p.height = s.Height * 48;
  p.scaleWidth = s.Width * 4;
  p.scaleHeight = s.Height * 4;
  // The first operand is 8035, the design width, so the window never gets narrower than its
  // buttons need; it grows from a sign 164 dots wide (7872 + 200 = 8072).
  windowWidth = std::max(kDoneLeft + kDoneWidth + 400, p.width + 200);
  p.left = (windowWidth - 100 - p.width) / 2;
  p.top = kPictureTop;
  windowHeight = p.top + p.height + 500;

  const int r = p.scaleWidth;
  const int b = p.scaleHeight;
  const basic::BasicArray<int16_t>& m = s.Masking;
  if (m(2) > 0) p.boxes.push_back({0, 0, 4 * m(2), b});
  // The right and bottom boxes start at the far edge and run backwards, so x1 may exceed x2: two
  // masked columns of 96 give 384 to 376. Whoever paints them must accept corners in either order.
  if (m(3) > 0) p.boxes.push_back({r, 0, r - 4 * m(3), b});
  if (m(0) > 0) p.boxes.push_back({0, 0, r, 4 * m(0)});
  if (m(1) > 0) p.boxes.push_back({0, b, r, b - 4 * m(1)});
  // X1 equal to the width means no vertical division, hence no line. Otherwise the line moves
  // right by the left masking: X1 = 32 with 2 masked columns is drawn at 4 * 34 = 136. The two row
  // lines below follow the same rule with the top masking.
  if (s.X1 != s.Width) {
    const int x = 4 * (m(2) + s.X1);
    p.lines.push_back({kFieldRed, x, 0, x, b});
  }
  if (s.Y1 != s.Height) {
    const int y = 4 * (m(0) + s.Y1);
    p.lines.push_back({kFieldBlue, 0, y, r, y});
  }
  if (s.Y2 != s.Height) {
    const int y = 4 * (m(0) + s.Y2);
    p.lines.push_back({kFieldMagenta, 0, y, r, y});
  }
}

void SignEditModel::setJustifyLabel() {
  SignConfig& s = sign();
  // Each call flips the justification rather than just writing the label. X1 is mirrored along
  // with it so that the route field keeps its width: on 96 columns, X1 = 32 becomes 63, and the
  // box still shows 96 - 63 - 1 = 32. A second call gives 32 back.
  if (s.Justify != 0) {
    s.Justify = 0;
    lblJust = QLatin1Char(' ') + langStrOLE("Left");
    s.X1 = basic::toInt16(int32_t(s.Width) - s.X1 - 1);
    txtX1.text = numberWithSign(s.X1);
  } else {
    s.Justify = 1;
    lblJust = QLatin1Char(' ') + langStrOLE("Right");
    s.X1 = basic::toInt16(int32_t(s.Width) - s.X1 - 1);
    txtX1.text = numberWithSign(int32_t(s.Width) - s.X1 - 1);
  }
  ReDrawFields();
}

void SignEditModel::stepMasking(int16_t index, int16_t step) {
  // Checked before anything is changed, so a bad index leaves label and record alone.
  if (index < 0 || index > 3) throw basic::BasicError(basic::kSubscriptOutOfRange);
  SignConfig& s = sign();
  // Columns up to 9; rows by the sign's height.
  int16_t limit = 9;
  // Index 0 and 1 are rows: a height of 7 allows no masking, 8 to 13 one row, 14 and more up to
  // four.
  if (index < 2) limit = s.Height < 8 ? 0 : s.Height <= 13 ? 1 : 4;
  QString& label = lblMiss[size_t(index)];
  // The step starts from the label, not from the record, so the label has to match Masking before
  // this is called.
  const int16_t value = UTILS::WrapAdd(basic::valInt16(label), 0, limit, step);
  label = QString::number(value);
  s.Masking(index) = value;
  ReDrawFields();
}

void SignEditModel::stepSwitch(int step, const QString& place) {
  core::trapped(place, [&] {
    if (!OKtoChange()) return;
    // The fonts go into the record of CurrentSign, so they must be committed before it moves on.
    // If the commit throws, the number stays and the editor remains on the same sign.
    commitFonts();
    core::EditorState& st = core::state();
    const int16_t last = int16_t(st.MaxSigns - 1);
    // The signs form a ring: with four of them, down from 0 leads to 3 and up from 3 leads to 0.
    if (step < 0) {
      st.CurrentSign = st.CurrentSign == 0 ? last : int16_t(st.CurrentSign - 1);
    } else {
      st.CurrentSign = st.CurrentSign == last ? int16_t(0) : int16_t(st.CurrentSign + 1);
    }
    lblSwitch = numberWithSign(st.CurrentSign);
    NewSignStats();
  });
}

void SignEditModel::spnSwitch_DownClick() { stepSwitch(-1, QStringLiteral("SIGNEDIT/spnSwitch_SpinDown : ")); }
void SignEditModel::spnSwitch_UpClick() { stepSwitch(1, QStringLiteral("SIGNEDIT/spnSwitch_SpinUp : ")); }

void SignEditModel::stepX1(bool up, const QString& place) {
  core::trapped(place, [&] {
    SignConfig& s = sign();
    const int16_t bound = s.Width;
    // Equalities: a value outside 1 to Width moves on without wrapping.
    if (up) {
      s.X1 = s.X1 == bound ? int16_t(1) : basic::toInt16(int32_t(s.X1) + 1);
      // The spinner moves the boundary, not the number shown. With right justification on 96
      // columns, X1 going up from 31 to 32 takes the box from 64 down to 63.
      txtX1.text = numberWithSign(routeWidth(s));
    } else {
      s.X1 = s.X1 == 1 ? bound : basic::toInt16(int32_t(s.X1) - 1);
      txtX1.text = QString::number(routeWidth(s));
    }
    ReDrawFields();
  });
}

void SignEditModel::stepY1(bool up, const QString& place) {
  core::trapped(place, [&] {
    SignConfig& s = sign();
    const int16_t bound = s.Height;
    if (up) {
      s.Y1 = s.Y1 == bound ? int16_t(1) : basic::toInt16(int32_t(s.Y1) + 1);
    } else {
      s.Y1 = s.Y1 == 1 ? bound : basic::toInt16(int32_t(s.Y1) - 1);
    }
    txtY1.text = numberWithSign(s.Y1);
    ReDrawFields();
  });
}

void SignEditModel::spnX1_DownClick() { stepX1(false, QStringLiteral("SIGNEDIT/spnX1_SpinDown : ")); }
void SignEditModel::spnX1_UpClick() { stepX1(true, QStringLiteral("SIGNEDIT/spnX1_SpinUp : ")); }
void SignEditModel::spnY1_DownClick() { stepY1(false, QStringLiteral("SIGNEDIT/spnY1_SpinDown : ")); }
void SignEditModel::spnY1_UpClick() { stepY1(true, QStringLiteral("SIGNEDIT/spnY1_SpinUp : ")); }

void SignEditModel::txtX1_LostFocus() {
  core::trapped(QStringLiteral("SIGNEDIT/txtX1_LostFocus : "), [&] {
    SignConfig& s = sign();
    if (s.Justify == 0) {
      s.X1 = boxNumber(txtX1.text, s.Width);
      txtX1.text = numberWithSign(s.X1);
    } else {
      // The box shows the route field's width, the last columns of the
      // sign; X1 is the boundary column before them.
      const int16_t width = boxNumber(txtX1.text, basic::toInt16(int32_t(s.Width) - 1));
      // On 96 columns a width of 20 gives X1 = 75. The bound of Width - 1 above keeps X1 from
      // going below 0, which is where the widest field, 95, puts it.
      s.X1 = basic::toInt16(int32_t(s.Width) - width - 1);
      txtX1.text = numberWithSign(width);
    }
    ReDrawFields();
  });
}

void SignEditModel::txtY1_LostFocus() {
  core::trapped(QStringLiteral("SIGNEDIT/txtY1_LostFocus : "), [&] {
    SignConfig& s = sign();
    s.Y1 = boxNumber(txtY1.text, s.Height);
    txtY1.text = numberWithSign(s.Y1);
    ReDrawFields();
  });
}

void SignEditModel::setTxtY2(const QString& text) {
  // An unchanged text raises no change, which ends the handler's own write.
  if (text == txtY2_.text) return;
  // Stored before the handler runs, because the handler reads the number from this text.
  txtY2_.text = text;
  txtY2_Change();
}

void SignEditModel::txtY2_Change() {
  SignConfig& s = sign();
  s.Y2 = boxNumber(txtY2_.text, s.Height);
  // Writing the normalised text may run this handler once more: on a 16-row sign "40" sets Y2 to
  // 16, the new text sets 16 again, and the third write finds no difference and stops. The inner
  // call redraws before the outer one does.
  setTxtY2(numberWithSign(s.Y2));
  ReDrawFields();
}

// Both arrows do the same, as there are only two justifications to switch between.
void SignEditModel::spnJust_DownClick() {
  core::trapped(QStringLiteral("SIGNEDIT/spnJust_SpinDown : "), [&] { setJustifyLabel(); });
}
void SignEditModel::spnJust_UpClick() {
  core::trapped(QStringLiteral("SIGNEDIT/spnJust_SpinUp : "), [&] { setJustifyLabel(); });
}

void SignEditModel::spnMiss_DownClick(int16_t index) {
  core::trapped(QStringLiteral("SIGNEDIT/spnMiss_SpinDown : "), [&] { stepMasking(index, -1); });
}
void SignEditModel::spnMiss_UpClick(int16_t index) {
  core::trapped(QStringLiteral("SIGNEDIT/spnMiss_SpinUp : "), [&] { stepMasking(index, 1); });
}

}  // namespace project
