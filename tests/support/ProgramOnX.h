#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace orivreg::testing {

// A private X server (Xvfb) for the test's lifetime, ended by its own process id.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Empty when the server runs; otherwise why it could not be had (Xvfb or xdotool missing).
    const QString& unavailable() const { return m_unavailable; }
    const QString& display() const { return m_display; }

    // Ids of the visible windows of the program's main window title, of one process or, for
    // pid 0, of all.
    QStringList ProgramWindows(qint64 pid = 0) const;
    // Waits up to `timeoutMs` for a visible main window of the process; its id, or empty.
    QString WaitForProgramWindow(qint64 pid, int timeoutMs) const;

private:
    QProcess m_server;
    QString m_display;
    QString m_unavailable;
};

// The built program, started as a user starts it on the private X server: a plain session
// with the given runtime directory (none when empty) and temporary directory.
class ProgramRun {
public:
    ProgramRun(const PrivateXServer& x, const QString& runtimeDir, const QString& tempDir);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Run as another user (the test must be root); before Start.
    void RunAs(uint uid, uint gid);
    bool Start();
    // Ends by itself within `timeoutMs`.
    bool EndsWithin(int timeoutMs);
    void Kill();

    QProcess& process() { return m_process; }
    // What it wrote so far on its standard output and error.
    QByteArray output() const;
    QByteArray errors() const;
    // Its process id, kept after it ended.
    qint64 pid() const { return m_pid; }
    QProcessEnvironment& environment() { return m_environment; }

private:
    QTemporaryDir m_logs;
    QProcess m_process;
    QProcessEnvironment m_environment;
    qint64 m_pid = 0;
};

}  // namespace orivreg::testing
