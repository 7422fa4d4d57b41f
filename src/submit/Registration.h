#pragma once

#include "platform/Services.h"
#include "rules/RegistrationData.h"
#include "submit/RegistrationCard.h"

#include <QObject>
#include <QString>

namespace orivreg {

// The two ways of completing a registration: the on-line request and the printed card.
class Registration final : public QObject {
    Q_OBJECT
public:
    Registration(Services& services, QString siteAddress, RegistrationSource data,
                 QObject* parent = nullptr);

    // True when the user confirms that the on-line registration succeeded.
    bool RegisterOnLine();
    // True when the user confirms that the card was printed, on the default printer or on
    // another one chosen after a failure, or saved as a PDF file where no printer is installed
    // or the print failed.
    bool PrintRegistrationCard();
    // True when the card was saved where the user chose and the user says that ends it.
    bool SaveRegistrationCard();

private:
    RegistrationCard FilledCard() const;
    // Prints on the named printer (empty: the default one), then looks at the job after a pause.
    PrintOutcome TrackedPrint(const RegistrationCard& card, const QString& printer);

    Services& m_services;
    QString m_siteAddress;
    RegistrationSource m_data;
};

}  // namespace orivreg
