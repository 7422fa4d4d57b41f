/*
 * Starts a private Xvfb server, finds the program's windows on it with xdotool, and runs the built
 * program there in a stripped session whose standard output and error go to files in a temporary
 * directory. A PrivateXServer is usable only while unavailable() is empty; a ProgramRun takes its
 * display at construction, may be given another user with RunAs before Start, and is killed when
 * destroyed.
 */
#include "support/ProgramOnX.h"

#include <QFile>
#include <QStandardPaths>

#include <csignal>

#include <grp.h>
#include <unistd.h>

namespace orivreg::testing {
namespace {

// Passed to xdotool's --name as a pattern; the caret anchors it to the start of the window title.
const QString kWindowTitle = QStringLiteral("^Registrazione nuovo utente - Oriv - ");

// Non-blank lines, trimmed; xdotool prints one window id per line.
QStringList Lines(const QByteArray& output) {
    QStringList lines;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.trimmed().isEmpty()) {
            lines << QString::fromLatin1(line.trimmed());
        }
    }
    return lines;
}

}  // namespace

PrivateXServer::PrivateXServer() {
    // A missing tool records the reason and starts nothing.
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_unavailable = QStringLiteral("%1 is missing (scripts/install-deps.sh test)")
                                .arg(QString::fromLatin1(tool));
            return;
        }
    }
    // Xvfb picks a free display and writes its number on standard output; it does not reset
    // when the last program leaves, which would refuse the next one for a moment.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(10000)) {
        m_unavailable = QStringLiteral("Xvfb does not start");
        return;
    }
    QByteArray number;
    // Reads until the display number ends with a newline; a wait of 20 s with no new output ends
    // the loop.
    while (!number.contains('\n') && m_server.waitForReadyRead(20000)) {
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_unavailable = QStringLiteral("Xvfb gave no display");
        return;
    }
    // For example, output "99\n" gives display ":99".
    m_display = u':' + QString::fromLatin1(number.trimmed());
}

PrivateXServer::~PrivateXServer() {
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

QStringList PrivateXServer::ProgramWindows(qint64 pid) const {
    QProcess search;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    search.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("search"), QStringLiteral("--all"),
                          QStringLiteral("--onlyvisible")};
    // A pid of 0 or less searches the windows of every process.
    if (pid > 0) {
        arguments << QStringLiteral("--pid") << QString::number(pid);
    }
    arguments << QStringLiteral("--name") << kWindowTitle;
    search.start(QStringLiteral("xdotool"), arguments);
    search.waitForFinished(10000);
    return Lines(search.readAllStandardOutput());
}

QString PrivateXServer::WaitForProgramWindow(qint64 pid, int timeoutMs) const {
    if (pid <= 0) {
        return {};
    }
    QProcess search;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    search.setProcessEnvironment(environment);
    // The timeout command bounds xdotool --sync, which would otherwise wait until a window
    // appears; 2500 ms becomes the argument "2.5".
    search.start(QStringLiteral("timeout"),
                 {QString::number(timeoutMs / 1000.0, 'f', 1), QStringLiteral("xdotool"),
                  QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                  QStringLiteral("--name"), kWindowTitle});
    // Waits 5 s longer than the timeout, so that timeout has ended xdotool first.
    search.waitForFinished(timeoutMs + 5000);
    const QStringList windows = Lines(search.readAllStandardOutput());
    return windows.isEmpty() ? QString() : windows.front();
}

ProgramRun::ProgramRun(const PrivateXServer& x, const QString& runtimeDir, const QString& tempDir) {
    m_environment = QProcessEnvironment::systemEnvironment();
    // Drops variables that would point the program at another display, runtime directory, session
    // bus or accessibility setting.
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                             "DBUS_SESSION_BUS_ADDRESS", "QT_ACCESSIBILITY"}) {
        m_environment.remove(QString::fromLatin1(name));
    }
    m_environment.insert(QStringLiteral("DISPLAY"), x.display());
    m_environment.insert(QStringLiteral("TMPDIR"), tempDir);
    if (!runtimeDir.isEmpty()) {
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    }
    m_process.setProgram(QStringLiteral(ORIVREG_PROGRAM_PATH));
    // output() and errors() read these files back whenever they are called.
    m_process.setStandardOutputFile(m_logs.filePath(QStringLiteral("output")));
    m_process.setStandardErrorFile(m_logs.filePath(QStringLiteral("errors")));
}

QByteArray ProgramRun::output() const {
    QFile file(m_logs.filePath(QStringLiteral("output")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ProgramRun::errors() const {
    QFile file(m_logs.filePath(QStringLiteral("errors")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProgramRun::~ProgramRun() {
    Kill();
}

void ProgramRun::RunAs(uint uid, uint gid) {
    // Runs in the child before exec: supplementary groups first, then the group before the user,
    // since setgid fails once root is given up; exit status 126 marks a failed switch.
    m_process.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(gid)) != 0 ||
            ::setuid(uid_t(uid)) != 0) {
            ::_exit(126);
        }
    });
}

bool ProgramRun::Start() {
    // Applied here, so changes made through environment() after construction still count.
    m_process.setProcessEnvironment(m_environment);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        return false;
    }
    m_pid = m_process.processId();
    return m_pid > 0;
}

bool ProgramRun::EndsWithin(int timeoutMs) {
    // Qt says false for a process that has already ended.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

void ProgramRun::Kill() {
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_pid), SIGKILL);
        m_process.waitForFinished(5000);
    }
}

}  // namespace orivreg::testing
