/*
 * Finds a directory that belongs to this user and that no one else may write into.
 * IsPrivateDirectory checks one path with lstat. PrivateRuntimeDirectory tries $XDG_RUNTIME_DIR
 * first, then creates or reuses "runtime-<user>" under the temporary directory, and returns the
 * first one that passes the check.
 */
#include "platform/RuntimeDirectory.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orivreg {
namespace {

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// When the password database has no entry or gives an empty name, the numeric id stands in for the
// name, e.g. uid 1000 gives "1000".
QString UserName() {
    const uid_t uid = geteuid();
    if (const passwd* entry = getpwuid(uid); entry && entry->pw_name && *entry->pw_name) {
        return QString::fromLocal8Bit(entry->pw_name);
    }
    return QString::number(uid);
}

}  // namespace

bool IsPrivateDirectory(const QString& path, QString* problem) {
    struct stat status {};
    // lstat rather than stat, so a symbolic link is judged as itself: a link to a directory fails
    // the S_ISDIR test below.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        *problem = QStringLiteral("%1: %2").arg(path, ErrnoText(errno));
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        *problem = QStringLiteral("%1 non è una directory (not a directory)").arg(path);
        return false;
    }
    if (status.st_uid != geteuid()) {
        *problem = QStringLiteral("%1 è di un altro utente (owned by another user)").arg(path);
        return false;
    }
    // Only the group and other write bits count, so a mode such as 0755 still passes.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        *problem = QStringLiteral("%1 è scrivibile da altri (writable by others)").arg(path);
        return false;
    }
    return true;
}

QString PrivateRuntimeDirectory(QString* problem) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString runtimeProblem;
    // An unset or relative value is skipped without any check, and the reason held in
    // runtimeProblem is not passed to the caller.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        IsPrivateDirectory(runtime, &runtimeProblem)) {
        return QDir::cleanPath(runtime);
    }
    // The directory Qt itself falls back on; made private if missing, refused if not private.
    const QString own = QDir::tempPath() + QStringLiteral("/runtime-") + UserName();
    // EEXIST is accepted here, so an existing path is reused; the check below then decides whether
    // it may be used.
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) {
        *problem = QStringLiteral("%1: %2").arg(own, ErrnoText(errno));
        return {};
    }
    if (!IsPrivateDirectory(own, problem)) {
        return {};
    }
    return own;
}

}  // namespace orivreg
