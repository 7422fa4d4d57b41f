#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orivreg {

// What the instance lock file says of the process that holds it, one field a line: process id,
// program name, host name, boot id.
struct LockRecord {
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray bootId;
};

QByteArray FormatLockRecord(const LockRecord& record);
// Nothing for an empty, cut short or malformed record.
std::optional<LockRecord> ParseLockRecord(const QByteArray& contents);

// True when `record` was written by this program on this host since it last booted, as
// `self` describes them. Whether its process still runs as this user is the caller's question.
bool WrittenByThisProgramHere(const LockRecord& record, const LockRecord& self);

}  // namespace orivreg
