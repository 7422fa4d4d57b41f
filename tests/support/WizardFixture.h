#pragma once

#include "app/MainWindow.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "platform/MessageBox.h"
#include "support/FakeServices.h"
#include "support/ModalWatchdog.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace orivreg::testing {

inline const QString kTestSiteAddress = QStringLiteral("https://www.oriv.example");

// The objectName of a step's page container ("picData(2)").
inline QString PageName(Step step) {
    return ElementName(QStringLiteral("picData"), StepIndex(step));
}

// Which message boxes the window shows: the scripted fake, or the real modal box that the test
// answers itself as a user would.
enum class MessageBoxes { Fake, Real };

// A fresh main window on fake platform services, shown and active. The program's directory
// is a temporary one that holds whatever text files the test writes there before Start.
class WizardFixture {
public:
    explicit WizardFixture(MessageBoxes boxes = MessageBoxes::Fake);
    ~WizardFixture();

    // Writes a file into the program's directory (bytes as given).
    void WriteProgramFile(const QString& name, const QByteArray& bytes);
    // Creates and shows the window; true when it became active.
    bool Start();

    MainWindow& window() const { return *m_window; }
    FakeServices& fakes() { return m_fakes; }
    const QTemporaryDir& programDirectory() const { return m_programDirectory; }
    const ModalWatchdog& watchdog() const { return m_watchdog; }

    // The control a key names ("imgAvanti", "lblStep(2)"), or nullptr.
    template <typename T = QWidget>
    T* Find(const QString& key) const {
        return qobject_cast<T*>(FindControl(*m_window, key));
    }

private:
    QTemporaryDir m_programDirectory;
    FakeServices m_fakes;
    ModalWatchdog m_watchdog;
    // Set for real message boxes; outlives the window that uses it.
    std::unique_ptr<QtMessageBoxService> m_realMessages;
    std::unique_ptr<MainWindow> m_window;
};

}  // namespace orivreg::testing
