#include "destpath.h"

#include "services.h"
#include "shell.h"

#include <QDir>
#include <QRegularExpression>

namespace custom {

namespace {

QString documentsFolder() { return fromPath(shell::documentsFolder()); }

// The absolute form of a typed folder, with repeated slashes made one.
QString absoluteFolder(const QString& typed) {
  QString folder = typed.startsWith(u'/') ? typed : withSlash(QDir::currentPath()) + typed;
  static const QRegularExpression repeated(QStringLiteral("/{2,}"));
  folder.replace(repeated, QStringLiteral("/"));
  return withSlash(folder);
}

}  // namespace

int16_t& FolderChoice() {
  static int16_t choice = kChoiceCancel;
  return choice;
}

QString defaultDestination() {
  QString docs = documentsFolder();
  while (docs.endsWith(u'/')) docs.chop(1);
  return docs + QStringLiteral("/Corvane/Tibro/");
}

QString GetDestPath(DestPathView& view) {
  try {
    const QString docs = documentsFolder();
    const QString offer = defaultDestination();
    // What Browse or an emptied Next put into the box last: a chosen item
    // that is no folder brings it back.
    QString lastPut;
    FolderChoice() = kChoiceCancel;
    view.setFolderText(offer);
    for (;;) {
      view.showModal();
      switch (FolderChoice()) {
        case kChoiceCancel:
          return QString();
        case kChoiceNext: {
          const QString typed = view.folderText();
          if (typed.isEmpty()) {
            view.setFolderText(offer);
            lastPut = offer;
            break;
          }
          const QString folder = absoluteFolder(typed);
          if (isFolder(folder) || MakePath(withSlash(typed))) return folder;
          break;
        }
        case kChoiceBrowse: {
          QString chosen;
          BrowseForFolder(docs, chosen);
          if (chosen.isEmpty()) {
            view.setFolderText(offer);
            lastPut = offer;
          } else if (isFolder(chosen)) {
            lastPut = withSlash(chosen);
            view.setFolderText(lastPut);
          } else {
            view.setFolderText(lastPut);
          }
          break;
        }
        default:
          break;
      }
    }
  } catch (const InstallError& e) {
    reportInstallError(QStringLiteral("GetDestPath"), e);
  }
  return QString();
}

}  // namespace custom
