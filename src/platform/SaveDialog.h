#pragma once

#include <QString>

namespace orivreg {

// Asking the user where a file is to be saved.
class SaveDialogService {
public:
    virtual ~SaveDialogService() = default;
    // The folder a save starts in: the desktop's documents folder, the home folder when there
    // is none.
    virtual QString DocumentsFolder() const = 0;
    // Shows a modal save dialog with the suggested path (folder and name) chosen; the path the
    // user accepted, or empty when the dialog was cancelled. An existing file is replaced only
    // once the user has confirmed it in the dialog.
    virtual QString AskSavePath(const QString& title, const QString& suggestedPath,
                                const QString& filter) = 0;
};

// The toolkit's save dialog, modal over the program's window.
class QtSaveDialogService final : public SaveDialogService {
public:
    QString DocumentsFolder() const override;
    QString AskSavePath(const QString& title, const QString& suggestedPath,
                        const QString& filter) override;
};

}  // namespace orivreg
