#pragma once

#include "app/MainWindow.h"
#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "rules/CustomerData.h"
#include "rules/StepTable.h"
#include "support/FakeServices.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

// What the tests do on the real window, as a user would.
namespace orivreg::testing {

// The two ways of completing a registration.
enum class Way { OnLine, Fax };

using FieldValues = std::vector<std::pair<QString, QString>>;

inline const QStringList kCustomerFieldNames{
    "txtRagSociale", "txtCodCli", "txtEstensione", "txtIndirizzo", "txtCitta", "txtCAP",
    "txtProvincia",  "txtPIVA",   "txtEmail",      "txtTel",       "txtFax"};

// Values that every rule accepts for the fields the page requires; the others stay empty.
inline FieldValues RequiredCustomerValues() {
    return {{"txtRagSociale", "ORIV SRL"}, {"txtIndirizzo", "VIA ROMA 1"},
            {"txtCitta", "BOLOGNA"},       {"txtCAP", "40121"},
            {"txtProvincia", "BO"},        {"txtEmail", "mario@oriv.it"},
            {"txtTel", "051 123456"}};
}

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

inline QStringList FieldTexts(const CustomerData& customer) {
    return {customer.ragSociale, customer.codCli, customer.estensione, customer.indirizzo,
            customer.citta,      customer.cap,    customer.provincia,  customer.piva,
            customer.email,      customer.tel,    customer.fax};
}

// Types text key by key, so that the field's filters see every character. Characters beyond
// ASCII come as a keyboard with them would send them.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
        }
    }
}

// Clicks into a field, as the user does before typing.
inline bool ClickInto(QLineEdit* field) {
    if (!field) {
        return false;
    }
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    return QApplication::focusWidget() == field;
}

// Pastes the text into the box with the keyboard (Shift+Insert, which every field takes).
inline void PasteWithKeyboard(QLineEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
}

// Shows the step "Inserimento anagrafica"; true when its first field took the focus.
inline bool OpenCustomerStep(WizardFixture& fixture) {
    fixture.window().GoToStep(Step::Customer);
    return QTest::qWaitFor([] {
        const QWidget* focused = QApplication::focusWidget();
        return focused && focused->objectName() == QLatin1String("txtRagSociale");
    });
}

// Types each value into its field, clicking into the field first.
inline bool Fill(WizardFixture& fixture, const FieldValues& values) {
    for (const auto& [name, value] : values) {
        auto* field = fixture.Find<QLineEdit>(name);
        if (!ClickInto(field)) {
            return false;
        }
        TypeText(field, value);
        if (field->text() != value) {
            return false;
        }
    }
    return true;
}

// Shows the step "Tipo registrazione" and clicks the option of the way; true when it is chosen.
inline bool ChooseWay(MainWindow& window, Way way) {
    window.GoToStep(Step::RegistrationType);
    const QString optionName = way == Way::OnLine ? "optOnLine" : "optStampa";
    auto* option = qobject_cast<QRadioButton*>(FindControl(window, optionName));
    if (!option || !option->isEnabled()) {
        return false;
    }
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, option->height() / 2));
    return option->isChecked();
}

// Pastes the values into the customer fields, adds one key, chooses the way of registering and
// shows the summary. False when a step of the way did not work.
inline bool ReachSummary(MainWindow& window, Way way, const FieldValues& values) {
    window.GoToStep(Step::Customer);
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
    if (!ChooseWay(window, way)) {
        return false;
    }
    window.GoToStep(Step::Summary);
    return window.CurrentStep() == StepIndex(Step::Summary);
}

// Clicks the summary's button that completes the registration.
inline void PressComplete(MainWindow& window) {
    auto* complete = qobject_cast<ImageButton*>(FindControl(window, u"imgStampa"));
    QVERIFY(complete);
    QVERIFY(complete->isVisible());
    QTest::mouseClick(complete, Qt::LeftButton);
}

// Lets posted work run, so that a test sees everything the program would do next.
inline void ProcessPendingEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The main window on services of the test's choosing, shown and active.
class WindowOn {
public:
    explicit WindowOn(const Services& services)
        : m_window(std::make_unique<MainWindow>(services, kTestSiteAddress, WizardSteps())) {}

    bool Start() {
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get()) &&
               QTest::qWaitFor([this] { return m_window->AllPagesMade(); });
    }
    MainWindow& window() const { return *m_window; }

private:
    std::unique_ptr<MainWindow> m_window;
};

}  // namespace orivreg::testing
