#include "customer/Validation.h"

#include "customer/CustomerField.h"
#include "customer/CustomerFields.h"
#include "kit/Placement.h"

#include <QLabel>

namespace orivreg {
namespace {

QString CaptionOf(const QWidget& window, const QWidget& field) {
    const QLabel* label = LabelOf(window, field);
    return label ? label->text() : QString();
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

bool CheckMandatoryFields(const CustomerFields& fields, const QWidget& window, bool tellUser,
                          const std::function<void(const QString&)>& tell) {
    CustomerField* field = nullptr;
    switch (FirstMissingField(fields.Texts())) {
        case MissingField::None:
            return true;
        case MissingField::RagSociale:
            field = fields.ragSociale;
            break;
        case MissingField::Indirizzo:
            field = fields.indirizzo;
            break;
        case MissingField::Citta:
            field = fields.citta;
            break;
        case MissingField::Cap:
            field = fields.cap;
            break;
        case MissingField::Provincia:
            field = fields.provincia;
            break;
        case MissingField::EmailOrTel:
            field = fields.email;
            break;
    }
    if (tellUser) {
        const QString fieldText =
            field == fields.email
                ? EitherCaption(CaptionOf(window, *fields.email), CaptionOf(window, *fields.tel))
                : QuotedCaption(CaptionOf(window, *field));
        tell(MissingFieldMessage(fieldText));
    }
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace orivreg
