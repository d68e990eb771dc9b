#pragma once
#include <memory>

#include "ftd2xx.h"

namespace ftd2xx {

inline constexpr const char* kLibraryName = "libftdi1.so.2";

// libftdi1 ("libftdi1.so.2"), bound once with dlopen at the first call and
// never freed; null when the library or one of the functions used is missing.
std::shared_ptr<Driver> libftdiDriver();

// A driver over the library of that name, bound afresh; null as above.
std::shared_ptr<Driver> makeLibftdiDriver(const char* libraryName);

}  // namespace ftd2xx
