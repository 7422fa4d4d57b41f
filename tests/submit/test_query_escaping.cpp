/*
 * Checks EscapeQueryValue, which turns a fixed set of characters, the blank among them, into %
 * followed by two hex digits. Everything else passes unchanged, accented and non-Latin letters
 * included. The case of the hex digits is part of the result: ':', '<', '=', '>' and '?' come out
 * in lower case, the others in upper case. Percent is escaped before anything else, so a typed
 * escape becomes %25 followed by its digits.
 */
#include "submit/QueryEscaping.h"

#include <QTest>

using namespace orivreg;

class QueryEscapingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escapesValue_data();
    void escapesValue();
};

void QueryEscapingTest::escapesValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("plain") << "RossiSrl"
                           << "RossiSrl";
    // Letters outside ASCII are not turned into UTF-8 byte escapes; they stay as characters.
    QTest::newRow("accents and other letters pass") << "ForlìCittàÀÉßøŁΩЖ中"
                                                    << "ForlìCittàÀÉßøŁΩЖ中";
    // None of @ ; ~ , ! * ( ) $ - _ . belongs to the escaped set.
    QTest::newRow("other punctuation passes") << "a@b.it;~,!*()$-_."
                                              << "a@b.it;~,!*()$-_.";
    QTest::newRow("blank") << "Forlì Città"
                           << "Forlì%20Città";
    // The backslashes are literal, so "\n" here is a backslash and an n; only the backslash
    // becomes %5C.
    QTest::newRow("backslash") << "a\\nb\\0072"
                               << "a%5Cnb%5C0072";
    QTest::newRow("bar caret backtick") << "a|b^c`d"
                                        << "a%7Cb%5Ec%60d";
    QTest::newRow("braces and brackets") << "{x}[y]"
                                         << "%7Bx%7D%5By%5D";

    QTest::newRow("percent") << "50%"
                             << "50%25";
    QTest::newRow("double quote") << "\"x\""
                                  << "%22x%22";
    QTest::newRow("hash") << "n#1"
                          << "n%231";
    QTest::newRow("ampersand") << "A&B Srl"
                               << "A%26B%20Srl";
    QTest::newRow("apostrophe") << "Sant'Anna"
                                << "Sant%27Anna";
    QTest::newRow("slash upper-case hex") << "a/b"
                                          << "a%2Fb";
    // QCOMPARE matches the exact string, so "%3A" would fail this row.
    QTest::newRow("colon lower-case hex") << "a:b"
                                          << "a%3ab";
    QTest::newRow("less than") << "<"
                               << "%3c";
    QTest::newRow("equals") << "="
                            << "%3d";
    QTest::newRow("question mark") << "?"
                                   << "%3f";
    QTest::newRow("greater than") << ">"
                                  << "%3e";
    QTest::newRow("plus") << "A+B"
                          << "A%2BB";
    // A plus is escaped like any other member of the set, so it never reaches the query as a
    // literal plus.
    QTest::newRow("plus in an e-mail address") << "mario+ordini@example.it"
                                               << "mario%2Bordini@example.it";

    QTest::newRow("colon and slash") << "a:b/c"
                                     << "a%3ab%2Fc";
    QTest::newRow("equals and question mark") << "x=1?"
                                              << "x%3d1%3f";
    // Each of the 21 escaped characters appears once, in the same order as its escape. A wrong
    // step therefore shows as one wrong group.
    QTest::newRow("every escaped character once")
        << "%\"#&'/:<=?>+\\|^`{}[] "
        << "%25%22%23%26%27%2F%3a%3c%3d%3f%3e%2B%5C%7C%5E%60%7B%7D%5B%5D%20";
    QTest::newRow("an e-mail address with echo escapes") << "a@b.it\\nfile\\0072\\0057\\0057"
                                                         << "a@b.it%5Cnfile%5C0072%5C0057%5C0057";

    // The percent step runs first: a typed escape is sent as typed, the escapes made by the
    // later steps are not escaped again.
    QTest::newRow("typed escape") << "%3a"
                                  << "%253a";
    QTest::newRow("typed lower-case escape") << "%2f"
                                             << "%252f";
    QTest::newRow("typed plus escape") << "%2B"
                                       << "%252B";
    // The colon's %3a keeps its own percent, because the percent step ran before it.
    QTest::newRow("percent next to escaped") << "%:"
                                             << "%25%3a";
    // The typed "%20" becomes "%2520", while the real blank after it becomes "%20".
    QTest::newRow("typed blank escape") << "%20 "
                                        << "%2520%20";
    QTest::newRow("plus next to percent") << "+%"
                                          << "%2B%25";
    QTest::newRow("double percent") << "%%"
                                    << "%25%25";
    QTest::newRow("repeated") << "a&&b==c"
                              << "a%26%26b%3d%3dc";
}

void QueryEscapingTest::escapesValue() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(EscapeQueryValue(text), escaped);
}

QTEST_APPLESS_MAIN(QueryEscapingTest)
#include "test_query_escaping.moc"
