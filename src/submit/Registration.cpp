#include "submit/Registration.h"

#include "BuildConfig.h"
#include "kit/Messages.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/UrlLauncher.h"
#include "submit/PlaceName.h"
#include "submit/RegistrationCard.h"
#include "submit/RegistrationUrl.h"

namespace orivreg {
namespace {

const QString kOnLineQuestion =
    QStringLiteral("La registrazione on line è stata eseguita con successo?");
const QString kOnLineFailed = QStringLiteral("La registrazione on line è fallita.");
const QString kPrintQuestion =
    QStringLiteral("La stampa della scheda di registrazione ha avuto successo?");
const QString kPrintFailed = QStringLiteral("La stampa della scheda di registrazione è fallita.");

constexpr float kPauseSeconds = 1.0f;

}  // namespace

Registration::Registration(Services& services, QString siteAddress, RegistrationSource data,
                           QObject* parent)
    : QObject(parent),
      m_services(services),
      m_siteAddress(std::move(siteAddress)),
      m_data(std::move(data)) {}

bool Registration::RegisterOnLine() {
    const RegistrationData data = m_data();
    const QString url = BuildRegistrationUrl(m_siteAddress, GatherKeys(data.keys), data.customer);
    // The browser is left running on its own; the user tells us whether the page took the
    // registration. An opener that reports failure while we pause counts as a failed start.
    bool started = m_services.browser.Launch(url);
    if (started) {
        m_services.clock.WaitSeconds(kPauseSeconds);
        started = !m_services.browser.LastLaunchFailed();
    }
    if (!started) {
        ShowMessage(m_services.messages, kOnLineFailed, Buttons::Ok | Icon::Critical);
        return false;
    }
    return ShowMessage(m_services.messages, kOnLineQuestion, Buttons::YesNo | Icon::Question) ==
           Answer::Yes;
}

bool Registration::PrintRegistrationCard() {
    const RegistrationData data = m_data();
    PrintOutcome outcome = PrintOutcome::Refused;
    {
        RegistrationCard card(QString::fromUtf8(build::kFaxNumber));
        card.SetFields(data.customer);
        card.SetKeyLines(KeySummaryLines(data.keys));
        card.SetPlaceAndDate(PlaceAndDate(data.customer.citta, m_services.clock.Today(),
                                          m_services.clock.UserLocale()));
        outcome = card.PrintCard(m_services.printers);
    }
    m_services.clock.WaitSeconds(kPauseSeconds);
    // The print system may drop a job it took; by now it has had a moment to do so.
    if (outcome == PrintOutcome::Accepted) {
        outcome = m_services.printers.LastJobOutcome();
    }
    if (outcome != PrintOutcome::Accepted) {
        ShowMessage(m_services.messages, kPrintFailed, Buttons::Ok | Icon::Critical);
        return false;
    }
    return ShowMessage(m_services.messages, kPrintQuestion, Buttons::YesNo | Icon::Question) ==
           Answer::Yes;
}

}  // namespace orivreg
