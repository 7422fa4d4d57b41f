#pragma once

#include "app/MainWindow.h"
#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "rules/CustomerData.h"
#include "rules/CustomerFieldTable.h"
#include "rules/StepTable.h"
#include "support/FakeServices.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLabel>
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

// The customer fields' boxes in page order.
inline QStringList CustomerFieldNames() {
    QStringList names;
    for (const CustomerFieldRow& row : CustomerFieldRows()) {
        names << row.control.toString();
    }
    return names;
}
inline const QStringList kCustomerFieldNames = CustomerFieldNames();

// A value for every field that every rule accepts, by field name, in page order.
inline FieldValues ValidCustomerValues() {
    static const QHash<QString, QString> kValid{
        {"txtRagSociale", "ORIV SRL"},    {"txtCodCli", "C42"},
        {"txtEstensione", "MARIO ROSSI"}, {"txtIndirizzo", "VIA ROMA 1"},
        {"txtCitta", "BOLOGNA"},          {"txtCAP", "40121"},
        {"txtProvincia", "BO"},           {"txtPIVA", "01234567897"},
        {"txtEmail", "mario@oriv.it"},    {"txtTel", "051 123456"},
        {"txtFax", "051 654321"}};
    FieldValues values;
    for (const CustomerFieldRow& row : CustomerFieldRows()) {
        const QString name = row.control.toString();
        values.emplace_back(name, kValid.value(name));
    }
    return values;
}

// Values that every rule accepts for the fields the page requires, both of the pair
// included; the others stay empty.
inline FieldValues RequiredCustomerValues() {
    FieldValues values;
    const FieldValues valid = ValidCustomerValues();
    for (std::size_t i = 0; i < valid.size(); ++i) {
        if (CustomerFieldRows()[i].need != FieldNeed::Optional) {
            values.push_back(valid[i]);
        }
    }
    return values;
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

// The customer's values in page order.
inline QStringList FieldTexts(const CustomerData& customer) {
    QStringList texts;
    for (const CustomerFieldRow& row : CustomerFieldRows()) {
        texts << customer.*row.text;
    }
    return texts;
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

// Clicks the option of the way on the step "Tipo di registrazione"; true when it is chosen.
inline bool PickWay(MainWindow& window, Way way) {
    const QString optionName = way == Way::OnLine ? "optOnLine" : "optStampa";
    auto* option = qobject_cast<QRadioButton*>(FindControl(window, optionName));
    if (!option || !option->isEnabled()) {
        return false;
    }
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, option->height() / 2));
    return option->isChecked();
}

// Shows the step "Tipo di registrazione" and clicks the option of the way; true when it is
// chosen.
inline bool ChooseWay(MainWindow& window, Way way) {
    window.GoToStep(Step::RegistrationType);
    return PickWay(window, way);
}

// How a walk through the steps ended: arrived, or stopped, and why.
struct Walk {
    QString failure;  // empty when the walk arrived

    explicit operator bool() const { return failure.isEmpty(); }
    static Walk Stopped(const QString& why) {
        return {why.isEmpty() ? QStringLiteral("stopped") : why};
    }
};

// Presses Next as the user does, so that the step's own checks run; says why when the wizard
// did not move on to the next step.
inline Walk PressNext(MainWindow& window) {
    const Step from = window.CurrentStep();
    const QString where = u" on \"" + StepName(from) + u'"';
    auto* next = qobject_cast<ImageButton*>(FindControl(window, u"imgAvanti"));
    if (!next || !next->isVisible()) {
        return Walk::Stopped(u"Avanti is not offered" + where);
    }
    QTest::mouseClick(next, Qt::LeftButton);
    if (window.CurrentStep() != StepAfter(from)) {
        const QWidget* focused = QApplication::focusWidget();
        return Walk::Stopped(u"Avanti was refused" + where + u" (the focus is in " +
                             (focused ? focused->objectName() : QStringLiteral("nothing")) + u')');
    }
    return {};
}

// Adds key 123456 of the catalogue's first code as the user does: the title chosen, the
// number typed, the add button pressed.
inline Walk AddKeyOnPage(MainWindow& window) {
    auto* titles = qobject_cast<QComboBox*>(FindControl(window, u"cmbOpere"));
    auto* number = qobject_cast<QLineEdit*>(FindControl(window, u"txtNumeroChiave"));
    auto* add = qobject_cast<ImageButton*>(FindControl(window, u"imgAggiungiChiave"));
    if (!titles || !number || !add) {
        return Walk::Stopped(
            QStringLiteral("the key step lacks its title list, number box or add button"));
    }
    const int first = titles->findData(0);
    if (first < 0) {
        return Walk::Stopped(
            QStringLiteral("the title list does not offer the catalogue's first code"));
    }
    titles->setCurrentIndex(first);
    if (!ClickInto(number)) {
        return Walk::Stopped(QStringLiteral("the key number box did not take the focus"));
    }
    QTest::keyClicks(number, QStringLiteral("123456"));
    QTest::mouseClick(add, Qt::LeftButton);
    const auto* added = qobject_cast<QLabel*>(FindControl(window, u"lblNumChiave(0)"));
    if (!added || added->text() != u"123456") {
        return Walk::Stopped(QStringLiteral("the key typed was not added to the list"));
    }
    return {};
}

// Does on the step on show what the user does there before pressing Next: one key added on
// the key step, the values pasted into the customer fields, consent given, the way chosen.
// A step that asks for nothing is left as it is.
inline Walk PassStep(MainWindow& window, Way way, const FieldValues& values) {
    switch (window.CurrentStep()) {
        case Step::Keys:
            return AddKeyOnPage(window);
        case Step::Customer:
            for (const auto& [name, value] : values) {
                auto* box = qobject_cast<QLineEdit*>(FindControl(window, name));
                if (!box) {
                    return Walk::Stopped(u"no customer field " + name);
                }
                PasteWithKeyboard(*box, value);
            }
            return {};
        case Step::Consent: {
            auto* consent = qobject_cast<QRadioButton*>(FindControl(window, u"optPrivacySi"));
            if (!consent) {
                return Walk::Stopped(QStringLiteral("no consent option"));
            }
            QTest::mouseClick(consent, Qt::LeftButton, {}, QPoint(4, consent->height() / 2));
            return {};
        }
        case Step::RegistrationType:
            if (!PickWay(window, way)) {
                return Walk::Stopped(QStringLiteral("the way of registering is not offered"));
            }
            return {};
        default:
            return {};
    }
}

// From the first step to the summary with Next, each step's checks passed as the user passes
// them (PassStep). Says where and why the walk stopped, if it did.
inline Walk ReachSummary(MainWindow& window, Way way, const FieldValues& values) {
    window.GoToStep(kFirstStep);
    while (window.CurrentStep() != Step::Summary) {
        Walk walk = PassStep(window, way, values);
        if (walk) {
            walk = PressNext(window);
        }
        if (!walk) {
            return walk;
        }
    }
    return {};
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
