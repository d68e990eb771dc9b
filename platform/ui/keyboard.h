#pragma once
// Keyboard layouts as the editor asks for them: a layout is a 32-bit handle
// whose low byte is a Windows primary language identifier (9 English,
// 1 Arabic, 4 Chinese ...). The installed layouts come from the desktop's
// input locale (Qt's input method); tests may replace the list.
#include <cstdint>
#include <vector>

namespace ui {

std::vector<uint32_t> installedKeyboardLayouts();
uint32_t activeKeyboardLayout();
// Makes `layout` the active one for this process; false when not installed.
bool activateKeyboardLayout(uint32_t layout);
// The layout of the desktop's default input language.
uint32_t defaultKeyboardLayout();

// Test hook: replaces the installed list (the first entry becomes active).
void setInstalledKeyboardLayouts(const std::vector<uint32_t>& layouts);

}  // namespace ui
