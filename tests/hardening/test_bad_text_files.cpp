/*
 * Checks that the wizard starts, and shows sane text, whatever stands in place of its two text
 * files beside the program. The cases are oversized, binary, mis-encoded or CR-only contents, a
 * directory, a FIFO, a broken link, a link to a device, and an unreadable file. The data function
 * pairs each Kind with the bytes to write and the text both boxes must then hold. The test makes
 * both files with Make, starts a WizardFixture, compares the boxes through BoxText and steps on to
 * consent. Further slots check control characters, wrapping of a blank-free run and
 * LongestUnbrokenRun itself.
 */
#include "support/Unprivileged.h"
#include "support/WizardFixture.h"
#include "texts/TextFile.h"
#include "texts/TextPanel.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

const QStringList kTextFiles{"Registrazione.txt", "Privacy.txt"};

// How a text file beside the program is made for a case.
enum class Kind { Bytes, Directory, Fifo, BrokenLink, LinkToDevice, Unreadable };

// Writes bytes of a size quickly: whole lines of text, the last one cut off.
QByteArray TextOfSize(qint64 size, const QByteArray& line) {
    // size / line.size() + 1 copies always give at least size bytes: with size 10 and "abc\n", 3
    // copies make 12 bytes, cut to "abc\nabc\nab". line must not be empty, since its size divides.
    QByteArray bytes = line.repeated(size / line.size() + 1);
    bytes.truncate(size);
    return bytes;
}

// Builds one entry of the given Kind at path and reports whether every step worked; bytes are used
// only by Bytes and Unreadable.
bool Make(const QString& path, Kind kind, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
        case Kind::Bytes: {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        }
        case Kind::Directory:
            return QDir().mkdir(path);
        case Kind::Fifo:
            return ::mkfifo(native.constData(), 0600) == 0;
        case Kind::BrokenLink:
            // The link points at the name with ".missing" appended, which nothing creates, so it
            // dangles.
            return QFile::link(path + u".missing", path);
        case Kind::LinkToDevice:
            return QFile::link(QStringLiteral("/dev/zero"), path);
        case Kind::Unreadable: {
            QFile file(path);
            // The contents are written first, then mode 0 takes every permission away.
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                   ::chmod(native.constData(), 0) == 0;
        }
    }
    return false;
}

// The text a box holds, its paragraphs separated by "\n" as in the file (the document's own
// text, before any display conversion).
QString BoxText(const QPlainTextEdit& box) {
    return box.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry Kind values.
Q_DECLARE_METATYPE(Kind)

class BadTextFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wizardStartsWhateverLiesBesideIt_data();
    void wizardStartsWhateverLiesBesideIt();
    void noControlCharacterReachesTheBox();
    void runLongerThanAnyWordWrapsAnywhere();
    void longestUnbrokenRun_data();
    void longestUnbrokenRun();
};

void BadTextFilesTest::wizardStartsWhateverLiesBesideIt_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Both at-the-limit rows are exactly kMaxTextFileBytes long and are expected back whole; the
    // 50 MB row and the row one byte over expect empty boxes.
    const QByteArray unbroken(kMaxTextFileBytes, 'x');
    const QByteArray words = TextOfSize(kMaxTextFileBytes, "parola ");

    QTest::newRow("huge, 50 MB") << Kind::Bytes
                                 << TextOfSize(50 * 1024 * 1024, "Testo di prova, riga lunga.\n")
                                 << QString();
    QTest::newRow("one byte over the limit")
        << Kind::Bytes << TextOfSize(kMaxTextFileBytes + 1, "abc\n") << QString();
    QTest::newRow("at the limit, one unbroken line")
        << Kind::Bytes << unbroken << QString::fromLatin1(unbroken);
    QTest::newRow("at the limit, one line of words")
        << Kind::Bytes << words << QString::fromLatin1(words);
    QTest::newRow("at the limit, NUL bytes")
        << Kind::Bytes << QByteArray(kMaxTextFileBytes, '\0') << QString();
    // The literal holds a NUL, so its length of 30 bytes is given. The expected text has the NUL
    // and other control bytes dropped and the remaining high bytes read as Windows-1252, 0x80
    // becoming the euro sign.
    QTest::newRow("binary: NUL and control bytes, invalid UTF-8")
        << Kind::Bytes << QByteArray("Testo\0\x01\x02 binario \xff\xfe\x80\x1b\x7f fine\n\tx", 30)
        << QString::fromUtf16(u"Testo binario \u00FF\u00FE\u20AC fine\n\tx");
    // Neither \xe0 before a blank nor \xc3 before "(" is a valid UTF-8 sequence, and the expected
    // "città" shows the whole file read as Windows-1252.
    QTest::newRow("invalid UTF-8 read as Windows-1252")
        << Kind::Bytes << QByteArray("citt\xe0 \xc3(\x80") << QString::fromUtf16(u"città Ã(€");
    // A lone CR ends a line, and two in a row leave an empty line.
    QTest::newRow("CR-only line breaks")
        << Kind::Bytes << QByteArray("Primo.\rSecondo.\r\rTerzo.") << "Primo.\nSecondo.\n\nTerzo.";
    QTest::newRow("a directory") << Kind::Directory << QByteArray() << QString();
    QTest::newRow("a FIFO") << Kind::Fifo << QByteArray() << QString();
    QTest::newRow("a broken link") << Kind::BrokenLink << QByteArray() << QString();
    QTest::newRow("a link to a device") << Kind::LinkToDevice << QByteArray() << QString();
    QTest::newRow("unreadable") << Kind::Unreadable << QByteArray("Testo") << QString();
}

void BadTextFilesTest::wizardStartsWhateverLiesBesideIt() {
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    WizardFixture fixture;
    for (const QString& name : kTextFiles) {
        QVERIFY(Make(fixture.programDirectory().filePath(name), kind, bytes));
    }

    if (kind == Kind::Unreadable) {
        // The superuser reads every file: the window is built as an ordinary user, who may pass
        // through the program's directory but not read the files.
        QVERIFY(QFile::setPermissions(fixture.programDirectory().path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                          QFileDevice::ExeOther));
        // user lives to the end of this block, so Start runs while it is active.
        const Unprivileged user;
        QVERIFY(user.Active());
        QVERIFY(fixture.Start());
    } else {
        QVERIFY(fixture.Start());
    }

    auto* presentation = fixture.Find<QPlainTextEdit>("txtPres");
    auto* privacy = fixture.Find<QPlainTextEdit>("txtPrivacy");
    QVERIFY(presentation);
    QVERIFY(privacy);
    QCOMPARE(BoxText(*presentation), text);
    QCOMPARE(BoxText(*privacy), text);
    // The wizard goes on as usual.
    QCOMPARE(fixture.window().CurrentStep(), Step::Presentation);
    // The wizard must still reach the consent step and show the privacy box there.
    fixture.window().GoToStep(Step::Consent);
    QVERIFY(privacy->isVisible());
    QCOMPARE(fixture.window().CurrentStep(), Step::Consent);
}

void BadTextFilesTest::noControlCharacterReachesTheBox() {
    // Every byte value, many times over, in an order that is no text at all.
    QByteArray binary;
    // Since 7 is odd, i * 7 % 256 runs through all 256 byte values in each block of 256, and i /
    // 256 only shifts the block, so each value occurs 256 times. For i = 257 the byte is (1799 +
    // 1) % 256 = 8.
    for (int i = 0; i < 65536; ++i) {
        binary += static_cast<char>((i * 7 + i / 256) % 256);
    }
    WizardFixture fixture;
    fixture.WriteProgramFile(QStringLiteral("Registrazione.txt"), binary);
    QVERIFY(fixture.Start());
    auto* presentation = fixture.Find<QPlainTextEdit>("txtPres");
    QVERIFY(presentation);
    const QString shown = BoxText(*presentation);
    // More than 1000 characters must remain, so the bytes were filtered, not dropped as a whole.
    QVERIFY(shown.size() > 1000);
    for (const QChar c : shown) {
        const char16_t u = c.unicode();
        // Line feed, tab, printable ASCII and anything above the C1 range pass; C0 controls, DEL
        // and C1 controls fail, reporting the code in hex.
        QVERIFY2(u == u'\n' || u == u'\t' || (u >= 0x20 && u < 0x7F) || u > 0x9F,
                 qPrintable(QString::number(u, 16)));
    }
    QVERIFY(shown.contains(u'\n'));
}

void BadTextFilesTest::runLongerThanAnyWordWrapsAnywhere() {
    // Looking for a word boundary in such a run all over again at every line would keep the
    // window from coming up for minutes.
    WizardFixture fixture;
    fixture.WriteProgramFile(QStringLiteral("Registrazione.txt"), QByteArray(5000, 'y'));
    fixture.WriteProgramFile(QStringLiteral("Privacy.txt"), "Informativa sul trattamento.\n");
    QVERIFY(fixture.Start());

    auto* presentation = fixture.Find<QPlainTextEdit>("txtPres");
    auto* privacy = fixture.Find<QPlainTextEdit>("txtPrivacy");
    QVERIFY(presentation);
    QVERIFY(privacy);
    // The box holding a 5000-character run without a blank wraps anywhere; the box holding an
    // ordinary sentence keeps word-boundary wrapping.
    QCOMPARE(presentation->wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(privacy->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(BoxText(*presentation), QString(5000, u'y'));
}

void BadTextFilesTest::longestUnbrokenRun_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("longest");
    QTest::newRow("empty") << QString() << qsizetype(0);
    // "registrazione" is 13 characters.
    QTest::newRow("words") << "Benvenuti nella registrazione" << qsizetype(13);
    // "defg" is the longest run; CR LF ends a run just as LF does.
    QTest::newRow("line breaks end a run") << "abc\ndefg\r\nhi" << qsizetype(4);
    QTest::newRow("tabs end a run") << "ab\tcde" << qsizetype(3);
    // U+00A0 and U+202F join: "ab", U+00A0, "cd", U+202F, "e" make 7, and the blank before "f"
    // ends the run.
    QTest::newRow("no-break spaces join")
        << QString::fromUtf16(u"ab\u00A0cd\u202Fe f") << qsizetype(7);
    QTest::newRow("no blank at all") << QString(5000, u'y') << qsizetype(5000);
}

void BadTextFilesTest::longestUnbrokenRun() {
    QFETCH(QString, text);
    QFETCH(qsizetype, longest);
    QCOMPARE(LongestUnbrokenRun(text), longest);
}

QTEST_MAIN(BadTextFilesTest)
#include "test_bad_text_files.moc"
