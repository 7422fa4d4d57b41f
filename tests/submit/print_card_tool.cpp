// Prints a filled registration card on the default printer through the program's own print
// path, for the print-queue test. With --expected-text it lists, one per line, the texts that
// the printed page must show instead. With --worst-case the card holds the longest values the
// fields accept and the ten keys with the catalogue's longest titles.
#include "BuildConfig.h"
#include "platform/Printer.h"
#include "submit/PlaceName.h"
#include "submit/RegistrationCard.h"
#include "support/LongestValues.h"

#include <QApplication>
#include <QPrinterInfo>

#include <cstdio>

using namespace orivreg;

namespace {

// The full sample customer for the ordinary card. Unlike the fax tool's data it also fills the VAT
// number, phones, fax and e-mail. ExpectedTexts repeats these values, so a change here must be
// made there too.
CustomerData SampleCustomer() {
    CustomerData customer;
    customer.ragSociale = QStringLiteral("Tipografia Esempio Srl");
    customer.estensione = QStringLiteral("Mario Rossi");
    customer.indirizzo = QStringLiteral("Via dell'Orso 3");
    customer.piva = QStringLiteral("01234567890");
    customer.citta = QStringLiteral("REGGIO NELL'EMILIA");
    customer.provincia = QStringLiteral("RE");
    customer.cap = QStringLiteral("42121");
    customer.tel = QStringLiteral("0522 123456");
    customer.fax = QStringLiteral("0522 654321");
    customer.email = QStringLiteral("mario@esempio.it");
    customer.codCli = QStringLiteral("C042");
    return customer;
}

// Passed to SetKeyLines as they are and listed verbatim by ExpectedTexts, so the printed key lines
// and the expected ones come from this one list.
const QStringList kKeyLines{QStringLiteral("123456 - Titolo di prova (n.s.: MA-123456)"),
                            QStringLiteral("654321 - Codice civile (n.s.: MA-654321)")};

// A fixed date keeps the printed place line reproducible. ExpectedTexts spells it out as "12
// dicembre 2026", so changing the date means changing that text.
const QDate kCardDate(2026, 12, 12);
// The longest month's name.
const QDate kWorstCaseDate(2026, 9, 28);

// Built through the program's own PlaceAndDate with the Italian locale, while ExpectedTexts writes
// the result out by hand. A change in PlaceAndDate's formatting therefore shows up as a mismatch
// on the printed page.
QString PlaceLine() {
    return PlaceAndDate(SampleCustomer().citta, kCardDate,
                        QLocale(QLocale::Italian, QLocale::Italy));
}

// Everything main hands to the card, in the three setters SetFields, SetKeyLines and
// SetPlaceAndDate.
struct CardContent {
    CustomerData customer;
    QStringList keyLines;
    QString placeAndDate;
};

// The place line uses the longest customer's own city and a two-digit day in September.
// "settembre", at 9 letters, is the longest Italian month name, so this is the widest place line
// the card can get.
CardContent WorstCase() {
    const CustomerData customer = testing::LongestCustomer();
    return {
        customer, testing::LongestKeyLines(),
        PlaceAndDate(customer.citta, kWorstCaseDate, QLocale(QLocale::Italian, QLocale::Italy))};
}

// Every text of the worst-case card, the typed values as typed.
QStringList WorstCaseTexts() {
    // Built from the same WorstCase() that main prints, so the listed texts and the printed card
    // cannot drift apart. The values are listed bare, without their labels.
    const CardContent content = WorstCase();
    const CustomerData& c = content.customer;
    QStringList texts{QStringLiteral("SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM"),
                      QStringLiteral("Spett.le Oriv"),
                      u"Fax n. " + QString::fromUtf8(build::kFaxNumber),
                      QStringLiteral("Dati anagrafici:"),
                      c.ragSociale,
                      c.estensione,
                      c.indirizzo,
                      c.piva,
                      c.citta,
                      c.provincia,
                      c.cap,
                      c.tel,
                      c.fax,
                      c.email,
                      c.codCli,
                      QStringLiteral("CD-ROM da registrare:")};
    // Only this list names the consent sentence; ExpectedTexts does not check it.
    texts << content.keyLines
          << QStringLiteral(
                 "Acconsento al trattamento dei dati personali (DLG n. 196/2003 - "
                 "Codice in materia di protezione dei dati personali)")
          << content.placeAndDate << QStringLiteral("Firma");
    return texts;
}

// Texts for the ordinary card. The labels appear as the page renders them, and the city comes in
// both forms: as typed in the fields and capitalised in the place line.
QStringList ExpectedTexts() {
    const CustomerData customer = SampleCustomer();
    QStringList texts{
        QStringLiteral("SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM"),
        QStringLiteral("Spett.le Oriv"), u"Fax n. " + QString::fromUtf8(build::kFaxNumber),
        QStringLiteral("Dati anagrafici:"),
        // "Rag. Sociale (*)" without its mark, then ": ".
        QStringLiteral("Rag. Sociale :"), customer.ragSociale, customer.estensione,
        customer.indirizzo, customer.piva, customer.citta, customer.cap, customer.tel, customer.fax,
        customer.email, customer.codCli, QStringLiteral("CD-ROM da registrare:")};
    // The city of SampleCustomer with a capital to each word, and kCardDate in Italian.
    texts << kKeyLines << QStringLiteral("Reggio Nell'Emilia, 12 dicembre 2026")
          << QStringLiteral("Firma");
    return texts;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // --worst-case works in both modes, so the listed texts and the printed card describe the same
    // content.
    const bool worstCase = arguments.contains(QStringLiteral("--worst-case"));
    // Listing mode returns before any printer is touched, so the expected texts can be produced on
    // a machine without one.
    if (arguments.contains(QStringLiteral("--expected-text"))) {
        const QStringList texts = worstCase ? WorstCaseTexts() : ExpectedTexts();
        // One text per line with a trailing newline, in UTF-8 so accented letters survive.
        std::fputs((texts.join(u'\n') + u'\n').toUtf8().constData(), stdout);
        return 0;
    }

    const CardContent content =
        worstCase ? WorstCase() : CardContent{SampleCustomer(), kKeyLines, PlaceLine()};
    // The fax number from the build configuration, the same one the expected "Fax n. " line uses.
    RegistrationCard card(QString::fromUtf8(build::kFaxNumber));
    card.SetFields(content.customer);
    card.SetKeyLines(content.keyLines);
    card.SetPlaceAndDate(content.placeAndDate);

    // Goes to stderr so that stdout stays reserved for the expected-text listing.
    std::fprintf(stderr, "default printer: %s\n", qPrintable(QPrinterInfo::defaultPrinterName()));
    CupsPrinterService printers;
    // Only Accepted counts as success; any other outcome exits 1.
    if (card.PrintCard(printers) != PrintOutcome::Accepted) {
        std::fputs("the print system refused the card\n", stderr);
        return 1;
    }
    return 0;
}
