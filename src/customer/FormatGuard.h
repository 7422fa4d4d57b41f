#pragma once

#include "rules/FieldRules.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orivreg {

class CustomerField;

// Refuses a value that breaks its field's format rule when the user leaves the field, and
// again when the user asks to go on: one message per attempt, then the focus back in the field
// with its whole text selected. A value the format takes but that looks wrong (a check digit
// that does not match, no such province) is only questioned: the user may go back to it, or
// keep it, and is not asked about the same value again. Qt cannot cancel a focus change, so the
// refusal or question runs just after the focus has moved, and the focus is brought back.
class FormatGuard final : public QObject {
    Q_OBJECT
public:
    using Tell = std::function<void(const QString&)>;
    // Asks a yes/no question; true for yes.
    using Ask = std::function<bool(const QString&)>;

    FormatGuard(Tell tell, Ask ask, QObject* parent = nullptr);

    // Watches the field for its format, its doubt, or both; caption names the field in a
    // question.
    void Watch(CustomerField& field, std::optional<FormatRule> format,
               std::optional<DoubtRule> doubt, const QString& caption);
    // Run before the step is left: first `checkFirst` (which tells the user itself when it
    // fails), then the rule of every watched field among `inTabOrder`, in that order, then
    // their doubts. The first refused value is told, focused and selected; a doubtful one is
    // asked about. At most one message in all: a refusal or question still waiting to be shown
    // is taken over, and focus moves made meanwhile run no rule. False when the step may not be
    // left.
    bool AcceptAllValues(const std::vector<CustomerField*>& inTabOrder,
                         const std::function<bool()>& checkFirst);

private:
    struct Watched {
        std::optional<FormatRule> format;
        std::optional<DoubtRule> doubt;
        QString caption;
    };

    void FieldLeft(CustomerField* field);
    void ShowWaiting();
    // Runs the field's rule (trimming an e-mail address first); true when the value keeps it.
    bool Check(CustomerField& field) const;
    void Refuse(CustomerField& field);
    // The question to ask about the field's value; empty when there is nothing to doubt or the
    // user kept this very value before.
    QString DoubtOf(const CustomerField& field) const;
    // Asks; true when the user keeps the value, false when the focus went back to the field.
    bool Question(CustomerField& field, const QString& question);

    Tell m_tell;
    Ask m_ask;
    QHash<const CustomerField*, Watched> m_watched;
    // The value of each field that the user chose to keep when asked about it.
    QHash<const CustomerField*, QString> m_kept;
    QPointer<CustomerField> m_waiting;
    bool m_refusing = false;
};

}  // namespace orivreg
