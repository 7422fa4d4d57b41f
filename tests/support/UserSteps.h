#pragma once

#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "app/MainWindow.h"
#include "rules/StepTable.h"
#include "rules/CustomerData.h"
#include "customer/CustomerPage.h"
#include "rules/Catalogue.h"
#include "keys/KeyPage.h"
#include "platform/FakeServices.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

// What the hardening tests do on the real window, as a user would.
namespace orivreg::testing {

enum class Way { OnLine, Fax };

inline constexpr int kSummaryStep = 5;

using FieldValues = std::vector<std::pair<QString, QString>>;

// A value for every field that every rule accepts, by field name.
inline FieldValues ValidCustomerValues() {
    return {{"txtRagSociale", "ORIV SRL"},    {"txtCodCli", "C42"},
            {"txtEstensione", "MARIO ROSSI"}, {"txtIndirizzo", "VIA ROMA 1"},
            {"txtCitta", "BOLOGNA"},          {"txtCAP", "40121"},
            {"txtProvincia", "BO"},           {"txtPIVA", "01234567890"},
            {"txtEmail", "mario@oriv.it"},    {"txtTel", "051 123456"},
            {"txtFax", "051 654321"}};
}

// The values with some replaced.
inline FieldValues With(FieldValues values, const FieldValues& replacements) {
    for (const auto& [name, value] : replacements) {
        for (auto& field : values) {
            if (field.first == name) {
                field.second = value;
            }
        }
    }
    return values;
}

// Pastes the text into the box with the keyboard (Shift+Insert, which every field takes).
inline void PasteWithKeyboard(QLineEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
}

inline QStringList FieldTexts(const CustomerData& customer) {
    return {customer.ragSociale, customer.codCli, customer.estensione, customer.indirizzo,
            customer.citta,      customer.cap,    customer.provincia,  customer.piva,
            customer.email,      customer.tel,    customer.fax};
}

// Pastes the values into the customer fields, adds one key, chooses the way of registering and
// shows the summary. False when a step of the way did not work.
inline bool ReachSummary(MainWindow& window, Way way, const FieldValues& values) {
    window.GoToStep(2);
    for (const auto& [name, value] : values) {
        auto* box = qobject_cast<QLineEdit*>(FindControl(window, name));
        if (!box) {
            return false;
        }
        PasteWithKeyboard(*box, value);
    }
    if (!window.Keys().AddKey(QStringLiteral("123456"), ProductCodeList().constFirst())) {
        return false;
    }
    window.GoToStep(4);
    const QString optionName = way == Way::OnLine ? "optOnLine" : "optStampa";
    auto* option = qobject_cast<QRadioButton*>(FindControl(window, optionName));
    if (!option || !option->isEnabled()) {
        return false;
    }
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, option->height() / 2));
    if (!option->isChecked()) {
        return false;
    }
    window.GoToStep(kSummaryStep);
    return window.CurrentStep() == kSummaryStep;
}

inline void PressComplete(MainWindow& window) {
    auto* complete = qobject_cast<ImageButton*>(FindControl(window, u"imgStampa"));
    QVERIFY(complete);
    QVERIFY(complete->isVisible());
    QTest::mouseClick(complete, Qt::LeftButton);
}

// The main window on services of the test's choosing, shown and active.
class WindowOn {
public:
    explicit WindowOn(const Services& services)
        : m_window(std::make_unique<MainWindow>(services, kTestSiteAddress, WizardSteps())) {}

    bool Start() {
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }
    MainWindow& window() const { return *m_window; }

private:
    std::unique_ptr<MainWindow> m_window;
};

}  // namespace orivreg::testing
