#pragma once
// Paths of an operator project and of the program's shipped OSKA files.
// Names inside a project compare regardless of case: an existing folder or
// file is found under its own spelling, a missing one takes ours.
#include <QString>

#include <filesystem>
#include <initializer_list>

namespace oska {

// The project's folders and files.
inline const QString kCentres = QStringLiteral("Centres bus");
inline const QString kShared = QStringLiteral("Données partagées");
inline const QString kSpecialLines = QStringLiteral("Lignes spéciales");
inline const QString kSpecialMissions = QStringLiteral("Missions spéciales");

// `folder` followed by `parts`, each part that exists found regardless of case.
std::filesystem::path underNoCase(const std::filesystem::path& folder, std::initializer_list<QString> parts);

// The program folder's "OSKA/" followed by `relative`.
std::filesystem::path shippedFile(const QString& relative);

// The entry of `folder` named `name` regardless of case exists.
bool existsNoCase(const std::filesystem::path& folder, const QString& name);

}  // namespace oska
