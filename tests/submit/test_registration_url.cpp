/*
 * Checks that BuildRegistrationUrl joins the site's script address, the selected key pairs and the
 * customer fields into one query string, and that GatherKeys turns the key list's selected entries
 * into parallel lists of identifiers and product codes. Both tests are data driven: each row gives
 * the input and the whole expected result, and the test compares it in one step. The rows also pin
 * down the encoding: ampersands, slashes, plus signs, apostrophes, blanks, equals signs and
 * question marks are percent-encoded, while "@", digits and accented letters pass through as
 * typed.
 */
#include "submit/RegistrationUrl.h"

#include "rules/KeyList.h"

#include <QTest>

using namespace orivreg;

namespace {

const QString kSite = QStringLiteral("https://www.oriv.example");
// The script address ends in "?", so the first key pair follows it directly, with no "&" in front;
// every customer field starts with its own "&". With no keys, "&RAGSOCIALE=" follows the "?"
// directly.
const QString kScript = QStringLiteral(
    "https://www.oriv.example/home.htm?https://www.oriv.example/asp/OrivReg/index.asp?");
// Every field name in its fixed order, each with no value; a default-constructed CustomerData must
// produce exactly this.
const QString kEmptyFields = QStringLiteral(
    "&RAGSOCIALE=&ESTENSIONE=&COD_INTERL=&E_MAIL=&INDIRIZZO=&CAP=&CITTA=&PROVINCIA=&TELEFONO="
    "&FAX=&PI=");

// Each value holds a character that the encoding treats differently: "&", "/", "+", "'", a blank,
// "=", "?" and an accented capital.
CustomerData FilledCustomer() {
    CustomerData customer;
    customer.ragSociale = QStringLiteral("A&B Srl");
    customer.estensione = QStringLiteral("Mario Rossi");
    customer.codCli = QStringLiteral("C/42");
    customer.email = QStringLiteral("mario+ordini@ab.it");
    customer.indirizzo = QStringLiteral("Via dell'Orso 3");
    customer.cap = QStringLiteral("47121");
    customer.citta = QStringLiteral("FORLÌ");
    customer.provincia = QStringLiteral("FC");
    customer.tel = QStringLiteral("0543 123456");
    customer.fax = QStringLiteral("0543=654321?");
    customer.piva = QStringLiteral("01234567890");
    return customer;
}

// Traced from FilledCustomer: "A&B Srl" becomes "A%26B%20Srl", "C/42" becomes "C%2F42", "@" and
// "Ì" stay as they are, and the fax's "=" and "?" come out in lower-case hex as "%3d" and "%3f".
const QString kFilledFields = QStringLiteral(
    "&RAGSOCIALE=A%26B%20Srl&ESTENSIONE=Mario%20Rossi&COD_INTERL=C%2F42"
    "&E_MAIL=mario%2Bordini@ab.it&INDIRIZZO=Via%20dell%27Orso%203&CAP=47121&CITTA=FORLÌ"
    "&PROVINCIA=FC&TELEFONO=0543%20123456&FAX=0543%3d654321%3f&PI=01234567890");

// The title is always the same, because GatherKeys is checked only on numbers, codes and
// selection.
KeyEntry Entry(bool selected, const QString& number, const QString& code) {
    return KeyEntry{number, code, QStringLiteral("Titolo"), selected};
}

// The rows as the key list holds them, each added and, when not selected, deselected.
KeyList ListOf(const std::vector<KeyEntry>& rows) {
    KeyList list;
    for (const KeyEntry& row : rows) {
        // When Add gives back no index, the row is left out and there is nothing to deselect.
        const std::optional<int> index = list.Add(row.number, row.productCode);
        if (index && !row.selected) {
            list.ToggleSelection(*index);
        }
    }
    return list;
}

}  // namespace

// QTest columns can carry only types registered with the meta-type system, so both value types are
// declared here.
Q_DECLARE_METATYPE(CustomerData)
Q_DECLARE_METATYPE(SelectedKeys)

class RegistrationUrlTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildsUrl_data();
    void buildsUrl();
    void gathersSelectedKeys_data();
    void gathersSelectedKeys();
};

void RegistrationUrlTest::buildsUrl_data() {
    QTest::addColumn<SelectedKeys>("keys");
    QTest::addColumn<CustomerData>("customer");
    QTest::addColumn<QString>("url");

    const SelectedKeys none;
    // The first list holds the identifiers and the second the product codes, matched by position.
    const SelectedKeys one{{QStringLiteral("MA-123456")}, {QStringLiteral("QCD")}};
    const SelectedKeys three{
        {QStringLiteral("MA-111111"), QStringLiteral("MA-222222"), QStringLiteral("MA-333333")},
        {QStringLiteral("QCD"), QStringLiteral("FIS"), QStringLiteral("LAV")}};

    QTest::newRow("no key, empty fields") << none << CustomerData{} << kScript + kEmptyFields;
    QTest::newRow("no key, filled fields") << none << FilledCustomer() << kScript + kFilledFields;
    QTest::newRow("one key, empty fields")
        << one << CustomerData{} << kScript + u"C0=MA-123456&AC0=QCD" + kEmptyFields;
    QTest::newRow("one key, filled fields")
        << one << FilledCustomer() << kScript + u"C0=MA-123456&AC0=QCD" + kFilledFields;
    // All identifiers come first, as C0 to C2, and then all codes, as AC0 to AC2; the index of
    // each pair is its position in the lists.
    QTest::newRow("three keys, identifiers before codes")
        << three << FilledCustomer()
        << kScript + u"C0=MA-111111&C1=MA-222222&C2=MA-333333&AC0=QCD&AC1=FIS&AC2=LAV" +
               kFilledFields;
    QTest::newRow("three keys, empty fields")
        << three << CustomerData{}
        << kScript + u"C0=MA-111111&C1=MA-222222&C2=MA-333333&AC0=QCD&AC1=FIS&AC2=LAV" +
               kEmptyFields;

    // Blanks are kept and encoded, so "  rossi  " gives "%20%20rossi%20%20". A null fax gives
    // "FAX=", the same as an empty one.
    CustomerData untrimmed;
    untrimmed.ragSociale = QStringLiteral("  rossi  ");
    untrimmed.fax = QString();
    untrimmed.piva = QStringLiteral("RSSMRA80A01H501U");
    QTest::newRow("values as typed, empty fax")
        << one << untrimmed
        << kScript +
               u"C0=MA-123456&AC0=QCD&RAGSOCIALE=%20%20rossi%20%20&ESTENSIONE=&COD_INTERL=&E_MAIL="
               u"&INDIRIZZO=&CAP=&CITTA=&PROVINCIA=&TELEFONO=&FAX=&PI=RSSMRA80A01H501U";
}

void RegistrationUrlTest::buildsUrl() {
    QFETCH(SelectedKeys, keys);
    QFETCH(CustomerData, customer);
    QFETCH(QString, url);
    QCOMPARE(BuildRegistrationUrl(kSite, keys, customer), url);
}

void RegistrationUrlTest::gathersSelectedKeys_data() {
    QTest::addColumn<std::vector<KeyEntry>>("rows");
    QTest::addColumn<QStringList>("identifiers");
    QTest::addColumn<QStringList>("productCodes");

    QTest::newRow("no rows") << std::vector<KeyEntry>{} << QStringList{} << QStringList{};
    QTest::newRow("no entry selected")
        << std::vector<KeyEntry>{Entry(false, QStringLiteral("444444"), QStringLiteral("FIS"))}
        << QStringList{} << QStringList{};
    // Only the selected rows come out, in list order. GatherKeys puts "MA-" in front of each
    // number, so "222222" becomes "MA-222222", and passes the product codes on unchanged.
    QTest::newRow("selected rows in list order")
        << std::vector<KeyEntry>{Entry(true, QStringLiteral("222222"), QStringLiteral("FIS")),
                                 Entry(false, QStringLiteral("111111"), QStringLiteral("QCD")),
                                 Entry(true, QStringLiteral("333333"), QStringLiteral("LAV"))}
        << QStringList{QStringLiteral("MA-222222"), QStringLiteral("MA-333333")}
        << QStringList{QStringLiteral("FIS"), QStringLiteral("LAV")};
    // A dash inside the product code is left alone; only the number gets the prefix.
    QTest::newRow("product code with a dash and digits")
        << std::vector<KeyEntry>{Entry(true, QStringLiteral("123456"), QStringLiteral("CO-DICE7"))}
        << QStringList{QStringLiteral("MA-123456")} << QStringList{QStringLiteral("CO-DICE7")};
}

void RegistrationUrlTest::gathersSelectedKeys() {
    QFETCH(std::vector<KeyEntry>, rows);
    QFETCH(QStringList, identifiers);
    QFETCH(QStringList, productCodes);
    // Only the key list picks the selected entries; the address takes what it is given.
    const SelectedKeys keys = GatherKeys(ListOf(rows).SelectedEntries());
    QCOMPARE(keys.identifiers, identifiers);
    QCOMPARE(keys.productCodes, productCodes);
}

// No widgets are created, so the test runs without an application object.
QTEST_APPLESS_MAIN(RegistrationUrlTest)
#include "test_registration_url.moc"
