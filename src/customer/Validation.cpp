/*
 * Builds the message for a missing mandatory field and checks the current texts with
 * MissingMandatoryFields. The first missing row decides which field is named and which box gets
 * the focus.
 */
#include "customer/Validation.h"

#include "customer/CustomerField.h"
#include "customer/CustomerFields.h"
#include "rules/CustomerFieldTable.h"

#include <QLabel>

namespace orivreg {
namespace {

// A field's label's caption as it stands.
QString CaptionOf(const CustomerFields& fields, QString CustomerData::*text) {
    const QLabel* label = fields.Label(text);
    // A null label gives an empty caption.
    return label ? label->text() : QString();
}

}  // namespace

QString MissingFieldMessage(const QString& fieldText) {
    return QStringLiteral("È necessario compilare il campo %CAMPO%.")
        .replace(QStringLiteral("%CAMPO%"), fieldText);
}

QString QuotedCaption(const QString& caption) {
    return u'"' + caption + u'"';
}

QString EitherCaption(const QString& first, const QString& second) {
    return u'"' + first + QStringLiteral("\" o \"") + second + u'"';
}

bool CheckMandatoryFields(const CustomerFields& fields, bool tellUser,
                          const std::function<void(const QString&)>& tell) {
    const std::vector<const CustomerFieldRow*> missing = MissingMandatoryFields(fields.Texts());
    if (missing.empty()) {
        return true;
    }
    const CustomerFieldRow& first = *missing.front();
    if (tellUser) {
        // A pair is named by the first and the last rows in the missing list; any other field is
        // named by its own caption in quotes.
        const QString fieldText = first.need == FieldNeed::EitherOfPair
                                      ? EitherCaption(CaptionOf(fields, first.text),
                                                      CaptionOf(fields, missing.back()->text))
                                      : QuotedCaption(CaptionOf(fields, first.text));
        tell(MissingFieldMessage(fieldText));
    }
    // The focus moves even when tellUser is false, so a silent check still lands on the first
    // missing field.
    fields.Box(first.text)->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace orivreg
