#pragma once
// File > Print: the user's choice of listing and the six listings of the
// codes of the list shown in the main window (front sign, driver's
// messages, all signs), each on the printer or as a text file in the data
// folder.
#include "basic.h"
#include "printroute.h"
#include "printsurface.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace printing {

// The choice the options window hands to the listings; kept between uses.
struct PrintChoices {
  QString PrintKind;             // "front", "frontF", "drivers", "driversF", "allsigns", "allsignsF"
  basic::Bool16 PrintCancelled;  // left by Cancel
  basic::Bool16 PrintAllPages;   // "All" chosen in the Pages frame
  basic::Bool16 PrintSignGroup;  // "Sign Group" chosen in the Grouping frame
};
PrintChoices& choices();

// Starts a printed document; called only when there is something to print.
using SurfaceFactory = std::function<std::unique_ptr<PrintSurface>()>;
// The route texts of a code; the listings read each code's once.
using RouteReader = std::function<RouteTexts(const QString& code)>;

// The codes of the list shown (CurrentList), in the order shown: the first
// 10 characters of each row's first cell, MaxMsgIdDigits for the
// Information list.
QStringList shownCodes();

// The first line of a listing: the list's name, ': "', the project
// database's name, '"  (', today's short date, ")    " and the listing's name.
QString titleLine(const QString& listName, const QString& listingName);
// Today, as the title lines show it; tests may fix it (a null date: the
// real one).
void setTodayForTests(const QDate& date);

// The printed listings. Nothing is started for an empty list.
void PrintFront(const SurfaceFactory& printer, const RouteReader& read = readRouteTexts);
void PrintDrivers(const SurfaceFactory& printer, const RouteReader& read = readRouteTexts);
void PrintAllText(const SurfaceFactory& printer, const RouteReader& read = readRouteTexts);
// The text files "Front.TXT", "Drivers.TXT" and "PrintAll.Txt" in the data
// folder (ANSI, CR LF), with a progress window and a closing message.
// Nothing is written for an empty list.
void fPrintFront(const RouteReader& read = readRouteTexts);
void fPrintDrivers(const RouteReader& read = readRouteTexts);
void fPrintAllText(const RouteReader& read = readRouteTexts);

// Runs the listing that PrintKind names (exact letter case); nothing for
// any other kind.
void runPrintKind(const SurfaceFactory& printer);

// File > Print: shows the options (`showOptions`, modal); unless they were
// cancelled, runs the listing chosen. A failure is reported, and the
// program goes on.
void mnuFilePrinter_Click(const std::function<void()>& showOptions, const SurfaceFactory& printer);

}  // namespace printing
