#pragma once

#include <QString>

namespace orivreg {

// True when `path` is a directory (not a link to one) that belongs to this user and that
// neither the group nor anyone else may write into; otherwise `problem` says why not.
bool IsPrivateDirectory(const QString& path, QString* problem);

// Where the instance lock and its socket live: $XDG_RUNTIME_DIR when it is private, else
// "runtime-<user>" in the temporary directory, made with mode 0700 when missing and used only
// when private. Empty, with the reason in `problem`, when neither will do.
QString PrivateRuntimeDirectory(QString* problem);

}  // namespace orivreg
