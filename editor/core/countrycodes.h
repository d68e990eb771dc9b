#pragma once
// The telephone country code a Windows locale gives for its country
// (LOCALE_ICOUNTRY), by Qt territory.
#include <QLocale>

namespace core {

// 0 when the territory has no code in the table.
int countryCodeOf(QLocale::Territory territory);

}  // namespace core
