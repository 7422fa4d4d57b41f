/*
 * Shows Qt's own save dialog and picks the folder a save starts in. AskSavePath splits the
 * suggested path into its folder, file name and suffix, so the dialog opens in that folder with
 * the name already filled in.
 */
#include "platform/SaveDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace orivreg {
namespace {

QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    // With no active window, the first visible plain top-level window is used and other window
    // types are skipped. A null parent leaves the dialog unparented.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

QString QtSaveDialogService::DocumentsFolder() const {
    // Qt names ~/Documents even where the desktop has no such folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When Qt names no location, or the one it names is not an existing folder, the home folder is
    // used.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

QString QtSaveDialogService::AskSavePath(const QString& title, const QString& suggestedPath,
                                         const QString& filter) {
    const QFileInfo suggested(suggestedPath);
    QFileDialog dialog(DialogParent(), title, suggested.absolutePath(), filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets the suggested one, e.g. "card.pdf" gives "pdf".
    dialog.setDefaultSuffix(suggested.suffix());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog that yields no file answers like a cancelled one.
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

}  // namespace orivreg
