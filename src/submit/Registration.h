#pragma once

#include "platform/Services.h"
#include "rules/RegistrationData.h"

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
    // True when the user confirms that the card was printed.
    bool PrintRegistrationCard();

private:
    Services& m_services;
    QString m_siteAddress;
    RegistrationSource m_data;
};

}  // namespace orivreg
