/*
 * Writes and reads the lock file's record as four newline-ended lines, and compares a record's
 * program, host and boot id with those of this process.
 */
#include "platform/LockRecord.h"

#include <QList>

namespace orivreg {

QByteArray FormatLockRecord(const LockRecord& record) {
    return QByteArray::number(record.pid) + '\n' + record.program.toUtf8() + '\n' +
           record.host.toUtf8() + '\n' + record.bootId + '\n';
}

std::optional<LockRecord> ParseLockRecord(const QByteArray& contents) {
    // A record cut short while being written lacks its last newline and is refused.
    if (!contents.endsWith('\n')) {
        return std::nullopt;
    }
    // Splitting "12\nprog\nhost\nboot\n" yields four lines; a field holding a newline changes the
    // count and is refused.
    const QList<QByteArray> lines = contents.chopped(1).split('\n');
    if (lines.size() != 4) {
        return std::nullopt;
    }
    LockRecord record;
    bool isNumber = false;
    record.pid = lines[0].toLongLong(&isNumber);
    // toLongLong takes a leading '+', which is refused here.
    if (!isNumber || record.pid <= 0 || lines[0].startsWith('+')) {
        return std::nullopt;
    }
    record.program = QString::fromUtf8(lines[1]);
    record.host = QString::fromUtf8(lines[2]);
    record.bootId = lines[3];
    if (record.program.isEmpty() || record.host.isEmpty() || record.bootId.isEmpty()) {
        return std::nullopt;
    }
    return record;
}

// The process id is not compared; the caller checks it against the running processes.
bool WrittenByThisProgramHere(const LockRecord& record, const LockRecord& self) {
    return record.program == self.program && record.host == self.host &&
           record.bootId == self.bootId;
}

}  // namespace orivreg
