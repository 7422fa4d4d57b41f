#include "submit/Registration.h"

#include "BuildConfig.h"
#include "kit/Messages.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/SaveDialog.h"
#include "platform/UrlLauncher.h"
#include "rules/SavedDocument.h"
#include "submit/CardDocument.h"
#include "submit/PlaceName.h"
#include "submit/RegistrationCard.h"
#include "submit/RegistrationUrl.h"

#include <QDir>

namespace orivreg {
namespace {

const QString kOnLineQuestion =
    QStringLiteral("La registrazione on line è stata eseguita con successo?");
const QString kOnLineFailed = QStringLiteral("La registrazione on line è fallita.");
const QString kPrintQuestion =
    QStringLiteral("La stampa della scheda di registrazione ha avuto successo?");
const QString kPrintFailed = QStringLiteral("La stampa della scheda di registrazione è fallita.");
const QString kOtherPrinter =
    QStringLiteral("Stampare la scheda di registrazione su un'altra stampante?");
const QString kSaveInstead = QStringLiteral(
    "Salvare la scheda di registrazione in un file PDF, da stampare altrove o inviare via fax?");
// %1 the file, %2 the publisher's fax number.
const QString kSavedQuestion = QStringLiteral(
    "La scheda di registrazione è stata salvata nel file:\n%1\n\n"
    "Stamparla, firmarla e inviarla via fax al numero %2 indicato sulla scheda.\n\n"
    "La registrazione è terminata?");
// %1 the file, %2 why it could not be written.
const QString kSaveFailed =
    QStringLiteral("Non è stato possibile salvare la scheda di registrazione nel file:\n%1\n\n%2");
const QString kSaveTitle = QStringLiteral("Salva la scheda di registrazione");
const QString kSuggestedName = QStringLiteral("Scheda di registrazione OrivReg.pdf");
const QString kPdfFilter = QStringLiteral("Documenti PDF (*.pdf)");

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
        // The address is still good in any browser the user can open.
        ShowMessageWithAddress(m_services.messages, kOnLineFailed, Buttons::Ok | Icon::Critical,
                               url);
        return false;
    }
    return ShowMessage(m_services.messages, kOnLineQuestion, Buttons::YesNo | Icon::Question) ==
           Answer::Yes;
}

RegistrationCard Registration::FilledCard() const {
    const RegistrationData data = m_data();
    RegistrationCard card(QString::fromUtf8(build::kFaxNumber));
    card.SetFields(data.customer);
    card.SetKeyLines(KeySummaryLines(data.keys));
    card.SetPlaceAndDate(
        PlaceAndDate(data.customer.citta, m_services.clock.Today(), m_services.clock.UserLocale()));
    return card;
}

bool Registration::PrintRegistrationCard() {
    // Without a printer the card goes into a file, to print elsewhere or send by a fax service,
    // as the registration type page said. A printer that went away since then fails below, and
    // the file is offered then.
    if (m_data().cardToFile) {
        return SaveRegistrationCard();
    }
    const RegistrationCard card = FilledCard();
    QString printer;  // empty: the default printer
    for (;;) {
        if (PrintOutcome outcome = TrackedPrint(card, printer); outcome == PrintOutcome::Accepted) {
            return ShowMessage(m_services.messages, kPrintQuestion,
                               Buttons::YesNo | Icon::Question) == Answer::Yes;
        }
        ShowMessage(m_services.messages, kPrintFailed, Buttons::Ok | Icon::Critical);
        // With one printer there is nothing else to choose; the one that failed may still be
        // chosen again in the dialog, once its fault is mended.
        if (m_services.printers.InstalledPrinterCount() < 2 ||
            ShowMessage(m_services.messages, kOtherPrinter, Buttons::YesNo | Icon::Question) !=
                Answer::Yes) {
            break;
        }
        printer = m_services.printers.ChoosePrinter();
        if (printer.isEmpty()) {
            break;
        }
    }
    if (ShowMessage(m_services.messages, kSaveInstead, Buttons::YesNo | Icon::Question) ==
        Answer::Yes) {
        return SaveRegistrationCard();
    }
    return false;
}

PrintOutcome Registration::TrackedPrint(const RegistrationCard& card, const QString& printer) {
    PrintOutcome outcome = card.PrintCard(m_services.printers, printer);
    m_services.clock.WaitSeconds(kPauseSeconds);
    // The print system may drop a job it took; by now it has had a moment to do so.
    if (outcome == PrintOutcome::Accepted) {
        outcome = m_services.printers.LastJobOutcome();
    }
    return outcome;
}

bool Registration::SaveRegistrationCard() {
    const RegistrationCard card = FilledCard();
    const QDir folder(m_services.saving.DocumentsFolder());
    const QString suggested = folder.filePath(FreeFileName(
        kSuggestedName, [&folder](const QString& name) { return folder.exists(name); }));
    const QString path = m_services.saving.AskSavePath(kSaveTitle, suggested, kPdfFilter);
    if (path.isEmpty()) {
        return false;
    }
    const QString shownPath = QDir::toNativeSeparators(path);
    const QString error =
        SaveCardAsPdf(card, path, PaperForTerritory(m_services.clock.UserLocale().territory()));
    if (!error.isEmpty()) {
        ShowMessage(m_services.messages, kSaveFailed.arg(shownPath, error),
                    Buttons::Ok | Icon::Critical);
        return false;
    }
    return ShowMessage(m_services.messages,
                       kSavedQuestion.arg(shownPath, QString::fromUtf8(build::kFaxNumber)),
                       Buttons::YesNo | Icon::Question) == Answer::Yes;
}

}  // namespace orivreg
