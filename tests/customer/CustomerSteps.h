#pragma once

#include "support/WizardFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <utility>
#include <vector>

// What the customer tests do on the real window, as a user would.
namespace orivreg::testing {

inline const QStringList kCustomerFieldNames{
    "txtRagSociale", "txtCodCli", "txtEstensione", "txtIndirizzo", "txtCitta", "txtCAP",
    "txtProvincia",  "txtPIVA",   "txtEmail",      "txtTel",       "txtFax"};

// Types text key by key, so that the field's filters see every character. Characters beyond
// ASCII come as a keyboard with them would send them.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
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

// Shows the step "Inserimento anagrafica"; true when its first field took the focus.
inline bool OpenCustomerStep(WizardFixture& fixture) {
    fixture.window().GoToStep(2);
    return QTest::qWaitFor([] {
        const QWidget* focused = QApplication::focusWidget();
        return focused && focused->objectName() == QLatin1String("txtRagSociale");
    });
}

// Values that every rule accepts, by field name.
inline std::vector<std::pair<QString, QString>> ValidCustomer() {
    return {{"txtRagSociale", "ORIV SRL"}, {"txtIndirizzo", "VIA ROMA 1"},
            {"txtCitta", "BOLOGNA"},       {"txtCAP", "40121"},
            {"txtProvincia", "BO"},        {"txtEmail", "mario@oriv.it"},
            {"txtTel", "051 123456"}};
}

// Types each value into its field, clicking into the field first.
inline bool Fill(WizardFixture& fixture, const std::vector<std::pair<QString, QString>>& values) {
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

// Lets posted work run, so that a test sees everything the program would do next.
inline void ProcessPendingEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace orivreg::testing
