#include "platform/UrlLauncher.h"

#include <QProcess>

#include <vector>

namespace orivreg {
namespace {

constexpr int kStartTimeoutMs = 5000;

// Openers that outlive their launcher. Destroying a QProcess kills its process, so they are
// never destroyed while they run; the list, itself never destroyed, keeps them reachable.
std::vector<QProcess*>& OrphanedOpeners() {
    static auto* const openers = new std::vector<QProcess*>();
    return *openers;
}

void Orphan(QProcess* process) {
    process->setParent(nullptr);
    OrphanedOpeners().push_back(process);
    QObject::connect(process, &QProcess::finished, process, [process] {
        std::erase(OrphanedOpeners(), process);
        process->deleteLater();
    });
}

}  // namespace

DesktopUrlLauncher::DesktopUrlLauncher(QString program, QObject* parent)
    : QObject(parent), m_program(std::move(program)) {}

DesktopUrlLauncher::~DesktopUrlLauncher() {
    // An opener may still be waiting for the browser it started; destroying its QProcess would
    // kill it. Let it run on by itself: the program never waits for the browser.
    for (QProcess* process : findChildren<QProcess*>()) {
        if (process->state() != QProcess::NotRunning) {
            process->disconnect(this);
            Orphan(process);
        }
    }
}

bool DesktopUrlLauncher::Launch(const QString& url) {
    const quint64 launch = ++m_launchCount;
    m_lastFailed = false;

    auto* process = new QProcess(this);
    process->setProgram(m_program);
    process->setArguments({url});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this,
            [this, process, launch](int exitCode, QProcess::ExitStatus status) {
                if (launch == m_launchCount && (status != QProcess::NormalExit || exitCode != 0)) {
                    m_lastFailed = true;
                }
                process->deleteLater();
            });
    process->start(QIODevice::NotOpen);
    // Only the start is awaited, which takes as long as an exec; the opener may then run as long
    // as the browser it starts, and its exit status arrives as an event.
    if (!process->waitForStarted(kStartTimeoutMs)) {
        m_lastFailed = true;
        process->deleteLater();
        return false;
    }
    return true;
}

}  // namespace orivreg
