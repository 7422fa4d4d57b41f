// Completes a registration by fax through the program's own print path on the real printers
// that Qt sees, for other_printer_test.sh: the default printer is expected to fail, the user
// to take the offer of another printer and to confirm that the card came out there.
//   other_printer_tool dialog        the real print dialog opens; the user presses Enter on the
//                                    printer it starts on
//   other_printer_tool chosen <name> the dialog's choice is a stand-in that answers <name>
// Exits 0 when the program asked what it should and reported the card printed, 1 when not.
#include "platform/Printer.h"
#include "rules/RegistrationData.h"
#include "submit/Registration.h"
#include "support/FakeServices.h"
#include "support/MessageTexts.h"

#include <QApplication>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The real printers, with the print dialog's answer given by the test.
class StandInChoice final : public PrinterService {
public:
    StandInChoice(PrinterService& real, QString choice)
        : m_real(real), m_choice(std::move(choice)) {}
    int InstalledPrinterCount() const override { return m_real.InstalledPrinterCount(); }
    PrintOutcome PrintPage(const QString& documentName, const PagePainter& paintPage) override {
        return m_real.PrintPage(documentName, paintPage);
    }
    QString ChoosePrinter() override { return m_choice; }
    PrintOutcome PrintPageOn(const QString& printerName, const QString& documentName,
                             const PagePainter& paintPage) override {
        return m_real.PrintPageOn(printerName, documentName, paintPage);
    }
    PrintOutcome LastJobOutcome() override { return m_real.LastJobOutcome(); }

private:
    PrinterService& m_real;
    QString m_choice;
};

RegistrationData Data() {
    RegistrationData data;
    data.customer.ragSociale = QStringLiteral("TIPOGRAFIA ESEMPIO SRL");
    data.customer.estensione = QStringLiteral("MARIO ROSSI");
    data.customer.indirizzo = QStringLiteral("VIA DELL'ORSO 3");
    data.customer.citta = QStringLiteral("REGGIO NELL'EMILIA");
    data.customer.provincia = QStringLiteral("RE");
    data.customer.cap = QStringLiteral("42121");
    data.customer.codCli = QStringLiteral("C042");
    data.kind = RegistrationKind::Fax;
    return data;
}

int Fail(const char* what) {
    std::fprintf(stderr, "other_printer_tool: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    if (mode != u"dialog" && !(mode == u"chosen" && arguments.size() == 3)) {
        return Fail("usage: other_printer_tool dialog | chosen <printer>");
    }

    FakeServices fakes;
    CupsPrinterService cups;
    StandInChoice standIn(cups, arguments.value(2));
    PrinterService& printers = mode == u"dialog" ? static_cast<PrinterService&>(cups) : standIn;
    Services services{fakes.messages, fakes.screen, printers, fakes.browser,
                      fakes.clock,    fakes.saving, QString()};
    fakes.messages.QueueAnswer(Answer::Ok);   // the failure read
    fakes.messages.QueueAnswer(Answer::Yes);  // another printer taken
    fakes.messages.QueueAnswer(Answer::Yes);  // the card came out
    // A real pause, so that the scheduler has had time to drop a job it will not print.
    fakes.clock.duringWait = [] { QTest::qWait(1000); };

    int dialogs = 0;
    QTimer pressEnter;
    if (mode == u"dialog") {
        QObject::connect(&pressEnter, &QTimer::timeout, [&dialogs] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                return;
            }
            ++dialogs;
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : dialog, Qt::Key_Return);
        });
        pressEnter.start(100);
    }

    Registration registration(services, QString(), [] { return Data(); });
    const bool printed = registration.PrintRegistrationCard();
    pressEnter.stop();

    const QStringList prompts = fakes.messages.prompts();
    std::fprintf(stderr, "messages: %s\n", qPrintable(prompts.join(u" | ")));
    if (prompts != QStringList{kPrintFailed, kOtherPrinter, kPrintQuestion}) {
        return Fail("the program did not ask what it should");
    }
    if (mode == u"dialog" && dialogs != 1) {
        return Fail("the print dialog did not open once");
    }
    return printed ? 0 : Fail("the registration was not reported done");
}
