#pragma once
// Destination codes and the names of their route files in the data folder.
// Letter-and-digit modes (IdMode 0 Destination, 2 AVL): the code's first
// characters up to the last two, ".", the last two and "r" (ABCDEFGH12 is
// ABCDEFGH.12r); digit mode (Information): the code and ".inf".
#include "basic.h"

#include <QString>

#include <cstdint>

namespace core {

// The full path of the route file of `id`. While NextNameIsFontFile is set,
// a letter-and-digit mode names id + ".fnt" instead and clears the flag.
// A code that could leave the data folder ("/", "\", ".." or NUL) or a
// letter-and-digit code shorter than two characters throws BasicError(52).
QString routeFileName(const QString& id);
// No ordinary file of that name exists (found without regard to case).
basic::Bool16 idFileMissing(const QString& id);
basic::Bool16 isValidId(const QString& id, int16_t mode);
// The code of a route file name (no folder), or the empty text when the
// name is none; a letter-and-digit code holds letters and digits only.
QString idFromFileName(const QString& fileName);
basic::Bool16 isAlphaIdType();
void setIdType(int16_t mode);

// Whether the data folder holds a route file ("????????.??r") whose code
// does not begin with "000000" (a name that gives no code counts as such).
basic::Bool16 HasLongRouteIds();

}  // namespace core
