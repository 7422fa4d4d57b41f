#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace orivreg {

// Hands a URL to the desktop's default browser without waiting for it.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Starts the hand-over; false when it could not even be started.
    virtual bool Launch(const QString& url) = 0;
    // True once the launcher started by the last Launch has reported that it failed.
    virtual bool LastLaunchFailed() const = 0;
};

// Starts the desktop's URL opener (xdg-open) as a program, the URL as its one argument, so the
// string reaches the browser exactly as built: no shell, no URL class rewriting its escapes.
class DesktopUrlLauncher final : public QObject, public UrlLauncher {
    Q_OBJECT
public:
    explicit DesktopUrlLauncher(QString program = QStringLiteral("xdg-open"),
                                QObject* parent = nullptr);
    ~DesktopUrlLauncher() override;

    bool Launch(const QString& url) override;
    bool LastLaunchFailed() const override { return m_lastFailed; }

private:
    QString m_program;
    bool m_lastFailed = false;
    quint64 m_launchCount = 0;
};

}  // namespace orivreg
