#include "customer/FormatGuard.h"

#include "customer/CustomerField.h"
#include "kit/TextSelection.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace orivreg {
namespace {

const QString kInvalidValue = QStringLiteral("Il valore inserito non è valido.");

}  // namespace

FormatGuard::FormatGuard(Tell tell, QObject* parent) : QObject(parent), m_tell(std::move(tell)) {}

void FormatGuard::Watch(CustomerField& field, FormatRule rule) {
    m_rules.insert(&field, rule);
    connect(&field, &CustomerField::Left, this, &FormatGuard::FieldLeft);
}

bool FormatGuard::Check(CustomerField& field) const {
    const FormatRule rule = m_rules.value(&field);
    if (rule == FormatRule::Email) {
        const QString trimmed = TrimSpaces(field.text());
        if (trimmed != field.text()) {
            field.setText(trimmed);
        }
    }
    return IsAcceptedValue(rule, field.text());
}

void FormatGuard::FieldLeft(CustomerField* field) {
    // The focus moves back and forth while a refusal is shown; and one refusal at a time.
    if (m_refusing || m_waiting || !field || Check(*field)) {
        return;
    }
    m_waiting = field;
    QTimer::singleShot(0, this, &FormatGuard::RefuseWaiting);
}

void FormatGuard::RefuseWaiting() {
    const QPointer<CustomerField> field = std::exchange(m_waiting, nullptr);
    // Already refused by the step check, or the page is no longer on show.
    if (!field || !field->isVisible()) {
        return;
    }
    Refuse(*field);
}

void FormatGuard::Refuse(CustomerField& field) {
    const QScopedValueRollback<bool> refusing(m_refusing, true);
    m_tell(kInvalidValue);
    field.setFocus(Qt::OtherFocusReason);
    SelectAllText(field);
}

bool FormatGuard::AcceptAllValues(const std::vector<CustomerField*>& inTabOrder,
                                  const std::function<bool()>& checkFirst) {
    const QScopedValueRollback<bool> quiet(m_refusing, true);
    m_waiting = nullptr;
    if (checkFirst && !checkFirst()) {
        return false;
    }
    for (CustomerField* field : inTabOrder) {
        if (field && m_rules.contains(field) && !Check(*field)) {
            Refuse(*field);
            return false;
        }
    }
    return true;
}

}  // namespace orivreg
