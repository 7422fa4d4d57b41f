#pragma once

#include "rules/FieldRules.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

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
    // Run before the step is left: first `checkFirst` (which tells the user itself when it
    // fails), then the rule of every watched field among `inTabOrder`, in that order. The
    // first refused value is told, focused and selected. At most one message in all: a
    // refusal still waiting to be shown is taken over, and focus moves made meanwhile run no
    // rule. False when the step may not be left.
    bool AcceptAllValues(const std::vector<CustomerField*>& inTabOrder,
                         const std::function<bool()>& checkFirst);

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
