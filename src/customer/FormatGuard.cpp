/*
 * Runs the format and doubt checks of watched fields. When a field emits Left, FieldLeft checks
 * it; on failure it records the field in m_waiting and defers ShowWaiting to the event loop, which
 * checks again and then refuses or questions. m_refusing stays set while a message is shown and
 * while AcceptAllValues runs, so focus moves caused by the guard start no new check. m_kept
 * remembers values the user chose to keep, so they are not questioned again.
 */
#include "customer/FormatGuard.h"

#include "customer/CustomerField.h"
#include "kit/TextSelection.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace orivreg {
namespace {

const QString kInvalidValue = QStringLiteral("Il valore inserito non è valido.");
const QString kDoubtfulValue =
    QStringLiteral("\"%1\" nel campo \"%2\" non sembra corretto (%3): controllarlo?");

// None maps to empty text, which DoubtOf reads as nothing to doubt.
QString ReasonFor(ValueDoubt doubt) {
    switch (doubt) {
        case ValueDoubt::VatCheckDigit:
            return QStringLiteral("la cifra di controllo della partita IVA non corrisponde");
        case ValueDoubt::FiscalCodeShape:
            return QStringLiteral("non ha la forma di un codice fiscale");
        case ValueDoubt::FiscalCodeCheckLetter:
            return QStringLiteral("il carattere di controllo del codice fiscale non corrisponde");
        case ValueDoubt::NoProvince:
            return QStringLiteral("non è la sigla di una provincia italiana, EE per l'estero");
        case ValueDoubt::None:
            break;
    }
    return {};
}

}  // namespace

FormatGuard::FormatGuard(Tell tell, Ask ask, QObject* parent)
    : QObject(parent), m_tell(std::move(tell)), m_ask(std::move(ask)) {}

void FormatGuard::Watch(CustomerField& field, std::optional<FormatRule> format,
                        std::optional<DoubtRule> doubt, const QString& caption) {
    m_watched.insert(&field, {format, doubt, caption});
    connect(&field, &CustomerField::Left, this, &FormatGuard::FieldLeft);
}

bool FormatGuard::Check(CustomerField& field) const {
    const std::optional<FormatRule> rule = m_watched.value(&field).format;
    if (!rule) {
        return true;
    }
    // Trimming writes back into the box, so Check can change the field's text although it is
    // const.
    if (*rule == FormatRule::Email) {
        const QString trimmed = TrimSpaces(field.text());
        if (trimmed != field.text()) {
            field.setText(trimmed);
        }
    }
    return IsAcceptedValue(*rule, field.text());
}

QString FormatGuard::DoubtOf(const CustomerField& field) const {
    const Watched watched = m_watched.value(&field);
    if (!watched.doubt) {
        return {};
    }
    const auto kept = m_kept.constFind(&field);
    // Only the exact kept text is spared: any edit to a kept value makes the question come back.
    if (kept != m_kept.constEnd() && *kept == field.text()) {
        return {};
    }
    const QString reason = ReasonFor(DoubtAbout(*watched.doubt, field.text()));
    if (reason.isEmpty()) {
        return {};
    }
    return kDoubtfulValue.arg(field.text(), watched.caption, reason);
}

void FormatGuard::FieldLeft(CustomerField* field) {
    // The focus moves back and forth while a message is shown; and one message at a time.
    if (m_refusing || m_waiting || !field) {
        return;
    }
    // Both checks decide only whether to defer; ShowWaiting runs them again, since the text may
    // change before it fires.
    if (!Check(*field) || !DoubtOf(*field).isEmpty()) {
        m_waiting = field;
        QTimer::singleShot(0, this, &FormatGuard::ShowWaiting);
    }
}

void FormatGuard::ShowWaiting() {
    // m_waiting is cleared before any message, so a later Left can queue the next one.
    const QPointer<CustomerField> field = std::exchange(m_waiting, nullptr);
    // Already told by the step check, or the page is no longer on show.
    if (!field || !field->isVisible()) {
        return;
    }
    if (!Check(*field)) {
        Refuse(*field);
        return;
    }
    if (const QString question = DoubtOf(*field); !question.isEmpty()) {
        Question(*field, question);
    }
}

void FormatGuard::Refuse(CustomerField& field) {
    // The rollback restores the flag on return, after the message's own event loop has moved the
    // focus around.
    const QScopedValueRollback<bool> refusing(m_refusing, true);
    m_tell(kInvalidValue);
    field.setFocus(Qt::OtherFocusReason);
    SelectAllText(field);
}

bool FormatGuard::Question(CustomerField& field, const QString& question) {
    const QScopedValueRollback<bool> refusing(m_refusing, true);
    // The text is captured before asking, so the value kept is the one the user was asked about.
    const QString asked = field.text();
    // Yes means go back to the value: the focus returns with the text selected and the result is
    // false. No keeps the value in m_kept.
    if (m_ask(question)) {
        field.setFocus(Qt::OtherFocusReason);
        SelectAllText(field);
        return false;
    }
    m_kept.insert(&field, asked);
    return true;
}

bool FormatGuard::AcceptAllValues(const std::vector<CustomerField*>& inTabOrder,
                                  const std::function<bool()>& checkFirst) {
    const QScopedValueRollback<bool> quiet(m_refusing, true);
    // Drops a deferred message, so ShowWaiting finds nothing and this call's message is the only
    // one.
    m_waiting = nullptr;
    if (checkFirst && !checkFirst()) {
        return false;
    }
    // Every format check runs before any doubt, so a refused value anywhere comes before a
    // question.
    for (CustomerField* field : inTabOrder) {
        if (field && m_watched.contains(field) && !Check(*field)) {
            Refuse(*field);
            return false;
        }
    }
    for (CustomerField* field : inTabOrder) {
        if (!field || !m_watched.contains(field)) {
            continue;
        }
        if (const QString question = DoubtOf(*field);
            !question.isEmpty() && !Question(*field, question)) {
            return false;
        }
    }
    return true;
}

}  // namespace orivreg
