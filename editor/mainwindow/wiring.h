#pragma once
// The main window's commands that other parts of the editor carry out: each
// part sets its functions on the menus and lists (menus::commands(),
// destlists::listCommands()) from its own file, and the start procedure
// calls them all once the window exists.
class frmDestList;

namespace wiring {

void wireEntryCommands(frmDestList* window);    // New, Edit, Delete, Preview
void wireConsoleCommands(frmDestList* window);  // Console config., Console Edit
void wirePrintCommands(frmDestList* window);    // Print, Print Setup
void wireAdvertCommands(frmDestList* window);   // Edit LEDs, the advert converter
void wireRegenCommands(frmDestList* window);    // Regenerate, Regen. Errors, View Regen Lock
void wireBuildCommands(frmDestList* window);    // Save File, Save As
void wireTransferCommands(frmDestList* window); // Transfer File, Load Firmware
void wireFontCommands(frmDestList* window);     // Fonts, and the designer's font editor
void wireColourCommands(frmDestList* window);   // the designer's colour dialogs, colour correction
void wirePreviewCommands(frmDestList* window);  // Preview, the sign preview window
void wireCodeCommands(frmDestList* window);     // Copy, Insert Code, Delete Code, Translate, Out To Return

}  // namespace wiring
