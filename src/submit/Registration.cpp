#include "submit/Registration.h"

namespace orivreg {

Registration::Registration(Services& services, const KeyPage& keys, const CustomerPage& customer,
                           const SummaryPage& summary, QWidget& window, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_keys(keys),
      m_customer(customer),
      m_summary(summary),
      m_window(window)
{
}

bool Registration::RegisterOnLine() { return false; }
bool Registration::PrintRegistrationCard() { return false; }

}  // namespace orivreg
