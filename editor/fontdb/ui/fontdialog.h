#pragma once
// The Windows font dialog: the user picks an installed font for a text
// drawn with a Windows font (the designer's Font button, the character
// import). The caller fills a FontChoice with the current choice and reads it
// back; a cancelled dialog leaves it exactly as it was.
#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace fontdb {

struct FontChoice {
  QString Name;        // face name
  bool Bold = false;
  int16_t Size = 0;    // whole points
  bool Underline = false;
  bool Italic = false;
  int32_t Colour = 0;  // &H00BBGGRR
  uint8_t Charset = 0;  // Windows character set number
};

// a * b / c rounded to the nearest integer, ties to the even one; -1 when c
// is 0.
int32_t MulDivRounded(int32_t a, int32_t b, int32_t c);

// The screen's vertical pixels per logical inch (96 without a screen).
int32_t ScreenPixelsPerInchY();

// Shows the font dialog on `choice`. True when the user confirmed a font:
// every field is then replaced (Bold only for a weight of exactly 700,
// Size the chosen points rounded ties to even; Qt's dialog knows neither
// colours nor character sets, so Colour and Charset come back as passed).
// False on Cancel, with `choice` unchanged.
bool ShowFontDialog(FontChoice& choice);

// The font the dialog starts from: the face name cut to 32 characters, as a
// Windows font name can be no longer.
QFont fontOf(const FontChoice& choice);

// Test hook: while set, ShowFontDialog shows nothing and calls it with the
// font it would start from; nullopt is Cancel. Pass an empty function to
// restore the real dialog.
void setFontDialogAnswerer(std::function<std::optional<QFont>(const QFont&)> answerer);

}  // namespace fontdb
