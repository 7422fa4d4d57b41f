#include "support/WizardFixture.h"

#include "rules/StepTable.h"

#include <QFile>
#include <QTest>

namespace orivreg::testing {

namespace {

// How long a test may take to answer a real message box before the watchdog closes it (and
// fails the test); a fake box is never open, so any real one is closed at once.
std::chrono::milliseconds WatchdogPatience(MessageBoxes boxes) {
    return boxes == MessageBoxes::Real ? std::chrono::seconds(10) : std::chrono::milliseconds(0);
}

}  // namespace

WizardFixture::WizardFixture(MessageBoxes boxes) : m_watchdog(WatchdogPatience(boxes)) {
    m_fakes.programDirectory = m_programDirectory.path();
    if (boxes == MessageBoxes::Real) {
        m_realMessages = std::make_unique<QtMessageBoxService>();
    }
}

WizardFixture::~WizardFixture() {
    // The watchdog closed a real modal dialog so the test would not hang; it must still fail.
    if (!m_watchdog.closedDialogs().isEmpty()) {
        const QString dialogs = m_watchdog.closedDialogs().join(QStringLiteral("; "));
        QTest::qFail(qPrintable(QStringLiteral("a real modal dialog was left open: ") + dialogs),
                     __FILE__, __LINE__);
    }
}

void WizardFixture::WriteProgramFile(const QString& name, const QByteArray& bytes) {
    QFile file(m_programDirectory.filePath(name));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

bool WizardFixture::Start() {
    const Services fakes = m_fakes.services();
    const Services services =
        m_realMessages
            ? Services{*m_realMessages, fakes.screen, fakes.printers,        fakes.browser,
                       fakes.clock,     fakes.saving, fakes.programDirectory}
            : fakes;
    m_window = std::make_unique<MainWindow>(services, kTestSiteAddress, WizardSteps());
    m_window->show();
    m_window->activateWindow();
    // The pages after the first are made right after the first frame, before a user can act.
    return QTest::qWaitForWindowActive(m_window.get()) &&
           QTest::qWaitFor([this] { return m_window->AllPagesMade(); });
}

}  // namespace orivreg::testing
