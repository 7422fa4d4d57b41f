#include "customer/Validation.h"

#include "customer/CustomerField.h"
#include "customer/CustomerFields.h"

#include <QLabel>

namespace orivreg {
namespace {

// A field's label's caption as it stands.
QString CaptionOf(const CustomerFields& fields, QString CustomerData::*text) {
    const QLabel* label = fields.Label(text);
    return label ? label->text() : QString();
}

// The member of the first field a missing field's message names and the focus goes to.
QString CustomerData::*FieldOf(MissingField missing) {
    switch (missing) {
        case MissingField::RagSociale:
            return &CustomerData::ragSociale;
        case MissingField::Indirizzo:
            return &CustomerData::indirizzo;
        case MissingField::Citta:
            return &CustomerData::citta;
        case MissingField::Cap:
            return &CustomerData::cap;
        case MissingField::Provincia:
            return &CustomerData::provincia;
        case MissingField::EmailOrTel:
        case MissingField::None:
            break;
    }
    return &CustomerData::email;
}

}  // namespace

MissingField FirstMissingField(const CustomerData& data) {
    if (data.ragSociale.isEmpty()) {
        return MissingField::RagSociale;
    }
    if (data.indirizzo.isEmpty()) {
        return MissingField::Indirizzo;
    }
    if (data.citta.isEmpty()) {
        return MissingField::Citta;
    }
    if (data.cap.isEmpty()) {
        return MissingField::Cap;
    }
    if (data.provincia.isEmpty()) {
        return MissingField::Provincia;
    }
    if (data.email.isEmpty() && data.tel.isEmpty()) {
        return MissingField::EmailOrTel;
    }
    return MissingField::None;
}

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
    const MissingField missing = FirstMissingField(fields.Texts());
    if (missing == MissingField::None) {
        return true;
    }
    const auto text = FieldOf(missing);
    if (tellUser) {
        const QString fieldText = missing == MissingField::EmailOrTel
                                      ? EitherCaption(CaptionOf(fields, &CustomerData::email),
                                                      CaptionOf(fields, &CustomerData::tel))
                                      : QuotedCaption(CaptionOf(fields, text));
        tell(MissingFieldMessage(fieldText));
    }
    fields.Box(text)->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace orivreg
