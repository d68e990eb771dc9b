#pragma once
// The font editor's state and commands without its window: the font list
// and the loaded font, the current character (code scroll value and
// Unicode plane), the code box, the drawing pad's gestures, the character
// tools and the font commands (Save, Done, Save As, Remove, New Font,
// Parameters, Import, Export and the hand-overs to the other font windows).
// Questions and messages go through platform/ui, so tests answer them; the
// window (frmFontEd) shows what this holds and passes the user's actions.
//
// No dots are lost silently: every question that may drop unsaved dots
// answers as Cancel when the Save it asked for fails.
#include "fontdb.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace fontdb {

class FontEditor {
 public:
  // What the window carries out for the editor; an unset one does nothing.
  struct View {
    std::function<void()> refresh;     // show the state again (ShowChar)
    std::function<void()> setupPad;    // a font was set up: size the pad anew
    std::function<void()> showNewFont; // frmNewFont, modal
    std::function<void()> showParams;  // frmFParamEd, modal
    std::function<void()> beep;
  };

  // Which character tool of the Char menu.
  enum class Tool { Copy, Paste, Mirror, Invert, ShiftUp, ShiftDown, ShiftLeft, ShiftRight };
  // The code box's answer to a typed key.
  enum class BoxKey { Dropped, Beeped, Taken };

  FontEditor();
  ~FontEditor();
  FontEditor(const FontEditor&) = delete;
  FontEditor& operator=(const FontEditor&) = delete;

  View view;

  // --- The window's load: the fonts listed and sorted, the first one (or
  // FontToEdit, matched ignoring case) selected and loaded.
  void load();

  // --- The font list (sorted, ignoring case) and the loaded font
  QStringList fonts;
  int selected = -1;  // the list's entry; always the loaded font's
  // Selects and loads entry `index` (lstFonts_Click). The font already
  // loaded does nothing; Cancel in the unsaved-changes question keeps the
  // old font and puts the selection back on it.
  void selectFont(int index);
  // Loads the selected font again from the database.
  void reloadSelected();
  // The next (step > 0) or previous (step < 0) font, wrapping round.
  bool stepFont(int16_t step);

  bool FontReady = false;
  bool NewFontPending = false;
  bool CodeBoxFocused = false;
  bool PadDrawing = false;
  bool fontChanged() const;

  // --- The current character
  int32_t scrValue = 33 - 32768;  // code - 32768 of plane `plane`
  int32_t scrMin = 33 - 32768;
  int32_t scrMax = 255 - 32768;
  int plane = 0;                  // 0 to 16, Unicode fonts only
  int32_t currentCode() const { return 65536 * plane + scrValue + 32768; }
  int32_t slot() const { return currentCode() % 256; }
  bool isPaged() const;           // a double-byte or Unicode font is loaded
  bool isUnicode() const;
  bool isDoubleByte() const;
  // The scroll bar moved (scrCharCode_Change): a double-byte code is put
  // into the valid ranges, the page of the code loaded (Cancel in "pagehas"
  // puts the old code back) and the character shown.
  void setScrollValue(int32_t value);
  void setPlane(int newPlane);    // cmbPlane_Click
  // Character button i (code 32 + i); button 0 runs Parameters.
  void charButton(int i);
  // A typed character (its ANSI code) seen by the window before the focused
  // control: true when it was used or dropped there.
  bool windowKey(int32_t key);
  // Shows the current character again (its pad, code box and labels), as
  // after a bitmap was read into it.
  void showChar();

  // --- The code box, the character label and the Unicode box
  QString codeText;
  int caret = 0;
  QString label;     // the character of the code
  QString uniText;   // the Unicode box
  QString surPairH, surPairL;
  BoxKey codeBoxKey(int32_t key);
  void codeBoxFocusIn();
  void codeBoxFocusOut();  // as Enter, then unfocused
  void confirmCodeBox();   // Enter
  void uniBoxChanged(const QString& text);

  // --- The drawing pad: column and row of the pointer from 1; buttons 1
  // left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
  void padDown(int buttons, int shift, int column, int row);
  void padMove(int buttons, int column, int row);
  void padUp();
  // One dot: set, or cleared by the right button (2) alone.
  void MFontCharPoint(int button, int column, int row);
  // The dot of the current character, false outside its rows and columns
  // and in the rows past 32 that no column word holds.
  bool dot(int column, int row) const;
  int padRows() const;     // the rows and columns the pad was set up for
  int padColumns() const;

  // --- Commands
  void tool(Tool t);
  void fontShift(bool up);  // Shift Font Up / Down, after a question
  bool save();              // cmdSave_Click; false after a failure
  bool done();              // cmdDone_Click: true when the window may close
  bool checkSaveChanges(bool page);
  void newFont();
  void params();
  void saveAs();
  void remove();
  void exportFont();
  void importCorvane();
  void windowsFont();
  void compare();

  std::array<uint32_t, 60> CopyBuffer{};
  bool CopyBufferFilled = false;

 private:
  void refresh();
  void setupForNewfont();
  void resetSelectMaxMin();
  void scrollChanged();
  void correctFontPage();
  std::vector<uint32_t> words() const;
  void setWords(const std::vector<uint32_t>& w);
  int indexOf(const QString& name) const;
  int addToList(const QString& name);
  // The unsaved-changes question `key`: false for Cancel and for a failed Save.
  bool offerSave(const char* key);
  void loadSelectedFont();

  FontRecord loaded_;           // the header the working copy was set up for
  int32_t shownValue_ = 33 - 32768;  // the code whose page is loaded
  int shownPlane_ = 0;
};

}  // namespace fontdb
