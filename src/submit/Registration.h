#pragma once

#include "platform/Services.h"
#include "rules/RegistrationData.h"

#include <QObject>
#include <QString>

class QWidget;

namespace orivreg {

// The two ways of completing a registration: the on-line request and the printed card.
class Registration final : public QObject {
    Q_OBJECT
public:
    Registration(Services& services, QString siteAddress, RegistrationSource data, QWidget& window,
                 QObject* parent = nullptr);

    // True when the user confirms that the on-line registration succeeded.
    bool RegisterOnLine();
    // True when the user confirms that the card was printed.
    bool PrintRegistrationCard();

private:
    // The caption of one of the main window's labels.
    QString CaptionOfLabel(const QString& labelName) const;

    Services& m_services;
    QString m_siteAddress;
    RegistrationSource m_data;
    QWidget& m_window;
};

}  // namespace orivreg
