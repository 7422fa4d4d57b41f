#pragma once

#include "platform/Services.h"

#include <QObject>
#include <QString>

class QWidget;

namespace orivreg {

class CustomerPage;
class KeyPage;
class SummaryPage;

// The two ways of completing a registration: the on-line request and the printed card.
class Registration final : public QObject {
    Q_OBJECT
public:
    Registration(Services& services, QString siteAddress, const KeyPage& keys,
                 const CustomerPage& customer, const SummaryPage& summary, QWidget& window,
                 QObject* parent = nullptr);

    // True when the user confirms that the on-line registration succeeded.
    bool RegisterOnLine();
    // True when the user confirms that the card was printed.
    bool PrintRegistrationCard();

private:
    Services& m_services;
    QString m_siteAddress;
    const KeyPage& m_keys;
    const CustomerPage& m_customer;
    const SummaryPage& m_summary;
    QWidget& m_window;
};

}  // namespace orivreg
