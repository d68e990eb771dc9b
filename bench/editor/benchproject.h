#pragma once
// The generated project the editor's benchmarks share: 2,000 destinations
// of four signs (front, full-colour side with its route-number panel, rear,
// interior), four pages each, made through the editor's own writers: the
// front sign's pages as the designer leaves them, every sign's pages made
// and drawn from them, the route file saved.
#include "signpages.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace benchproject {

inline constexpr int kDestinations = 2000;
inline constexpr int16_t kSigns = 4;
inline constexpr int16_t kPages = 4;

extern const tools::SignSpec kSignSpecs[kSigns];

// The code of destination d (0 .. kDestinations - 1).
QString codeOf(int d);
// The temporary folder the benchmark works in: settings folder, temporary
// folder, and the project in its sub-folder "project".
QTemporaryDir& folder();

// Makes the project with `fontDatabase` as its font database and opens it
// as the editor's current one. Returns the number of pages the renderer
// could not lay out; each is told on stderr after `tool`'s name. Aborts
// when a file cannot be written.
int generate(const char* tool, const QString& fontDatabase);

// The front sign's pages 1 .. pages of the route model as a user types
// them: the four layouts of route number and lines in turn.
void typeFrontPages(int16_t pages);

}  // namespace benchproject
