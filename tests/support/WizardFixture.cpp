#include "support/WizardFixture.h"

#include "app/StepTable.h"

#include <QFile>
#include <QTest>

namespace orivreg::testing {

WizardFixture::WizardFixture() {
    m_fakes.programDirectory = m_programDirectory.path();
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
    m_window = std::make_unique<MainWindow>(m_fakes.services(), kTestSiteAddress, WizardSteps());
    m_window->show();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

}  // namespace orivreg::testing
