#include "corvanelang.h"

#include <gtest/gtest.h>

// Without setLanguageFilename the library reads the language.ini of its own
// folder: the program folder, where the build copies the shipped file.
TEST(LangLibDefaultFile, ReadsTheLanguageFileBesideTheLibrary) {
  EXPECT_GT(initLang(44), 0);
  EXPECT_STRNE(langStr("systemerror"), "systemerror");
  EXPECT_STRNE(langStr("kvSsIdle"), "kvSsIdle");
}
