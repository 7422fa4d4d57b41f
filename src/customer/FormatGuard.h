#pragma once

#include "customer/FieldRules.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

namespace orivreg {

class CustomerField;

// Refuses a value that breaks its field's format rule when the user leaves the field, and
// again when the user asks to go on: one message per attempt, then the focus back in the field
// with its whole text selected. Qt cannot cancel a focus change, so the refusal runs just
// after the focus has moved, and the focus is brought back.
class FormatGuard final : public QObject {
    Q_OBJECT
public:
    using Tell = std::function<void(const QString&)>;

    explicit FormatGuard(Tell tell, QObject* parent = nullptr);

    void Watch(CustomerField& field, FormatRule rule);
    // Run before the step is left: a refusal still waiting to be shown, or else the rule of
    // the field that holds the focus. False when a value was refused and the user told so.
    bool AcceptCurrentValue();

private:
    void FieldLeft(CustomerField* field);
    void RefuseWaiting();
    // Runs the field's rule (trimming an e-mail address first); true when the value keeps it.
    bool Check(CustomerField& field) const;
    void Refuse(CustomerField& field);

    Tell m_tell;
    QHash<const CustomerField*, FormatRule> m_rules;
    QPointer<CustomerField> m_waiting;
    bool m_refusing = false;
};

}  // namespace orivreg
