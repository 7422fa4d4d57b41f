/*
 * Tests the text-file functions on their own: ProgramFilePath joins a directory and a name,
 * DecodeTextFile turns raw bytes into the text a box shows, and ReadTextFile reads a file and
 * decodes it. The decoding rows pin down the choice between UTF-8, UTF-16 with a mark and
 * windows-1252, every kind of line end, and which control characters are dropped. The reading
 * tests show that missing, empty, special and unreadable files give the empty text, and that a
 * pipe does not block.
 */
#include "support/Unprivileged.h"
#include "texts/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// True only when the file opened and every byte went out, so a short write fails the caller's
// QVERIFY.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TextFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The join never doubles the slash, whether or not the directory ends with one; the root "/"
    // gives "/Privacy.txt".
    void programFilePath_data() {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain directory") << "/usr/lib/orivreg"
                                         << "/usr/lib/orivreg/Privacy.txt";
        QTest::newRow("ends with a slash") << "/usr/lib/orivreg/"
                                           << "/usr/lib/orivreg/Privacy.txt";
        QTest::newRow("root") << "/"
                              << "/Privacy.txt";
    }
    void programFilePath() {
        QFETCH(QString, directory);
        QFETCH(QString, path);
        QCOMPARE(ProgramFilePath(directory, QStringLiteral("Privacy.txt")), path);
    }

    void decodeTextFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ascii") << QByteArray("Benvenuto") << QStringLiteral("Benvenuto");
        QTest::newRow("paragraphs with CR LF") << QByteArray("Primo.\r\n\r\nSecondo.\r\nTerzo.\r\n")
                                               << QStringLiteral("Primo.\n\nSecondo.\nTerzo.\n");
        QTest::newRow("LF only") << QByteArray("a\nb") << QStringLiteral("a\nb");
        // A lone CR is a line break of its own; LF then CR counts as two breaks, and so does a CR
        // followed by CR LF.
        QTest::newRow("lone CR") << QByteArray("a\rb") << QStringLiteral("a\nb");
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringLiteral("a\n\nb");
        QTest::newRow("CR before CR LF is two breaks")
            << QByteArray("a\r\r\nb") << QStringLiteral("a\n\nb");
        QTest::newRow("CR at the end") << QByteArray("a\r\nb\r") << QStringLiteral("a\nb\n");
        QTest::newRow("CR LF only") << QByteArray("\r\n") << QStringLiteral("\n");
        // Of the C0 controls only tab and line feed survive; the form feed is removed with no
        // space left in its place.
        QTest::newRow("tab reaches the box, a form feed does not")
            << QByteArray("a\tb\fc") << QStringLiteral("a\tbc");
        // The length is given because the literal holds NULs; a QByteArray built from a bare char
        // pointer stops at the first one.
        QTest::newRow("NUL bytes") << QByteArray("a\0\0\0b\0", 6) << QStringLiteral("ab");
        // Without a mark the NULs of the UTF-16 text drop out and the bytes left still give the
        // letters of "città".
        QTest::newRow("UTF-16 without its mark keeps its letters")
            << QByteArray("c\0i\0t\0t\0\xe0\0", 10) << QStringLiteral("citt\u00e0");
        // A thousand NULs leave nothing at all.
        QTest::newRow("only NUL bytes") << QByteArray(1000, '\0') << QString();
        // Escape, DEL and backspace are each removed, while the printable "[31m" after the escape
        // stays.
        QTest::newRow("terminal escape and DEL")
            << QByteArray("\x1b[31mrosso\x7f\x08!") << QStringLiteral("[31mrosso!");
        QTest::newRow("every C0 control but tab and line feed")
            << QByteArray(
                   "\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12\x13"
                   "\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1fx")
            << QStringLiteral("x");
        // C1 controls are removed too, here one written in UTF-8.
        QTest::newRow("UTF-8 C1 control (NEL)") << QByteArray("a\xc2\x85z") << QStringLiteral("az");
        // With the UTF-16 mark the bytes are read as UTF-16, and the NUL character decoded from
        // them is removed as well; the length 8 counts the mark.
        QTest::newRow("UTF-16 NUL inside") << QByteArray(
                                                  "\xff\xfe"
                                                  "a\0\0\0b\0",
                                                  8)
                                           << QStringLiteral("ab");
        QTest::newRow("windows-1252 accents") << QByteArray("perch\xe9 citt\xe0 \xe8 pi\xf9 \xc0")
                                              << QStringLiteral("perché città è più À");
        QTest::newRow("windows-1252 euro and quotes") << QByteArray(
                                                             "\x80 \x93"
                                                             "ciao\x94 \x85 \x96")
                                                      << QStringLiteral("€ “ciao” … –");
        // The bytes windows-1252 leaves unassigned come out as C1 controls and are dropped like
        // them, leaving "a".
        QTest::newRow("windows-1252 unassigned bytes are C1 controls") << QByteArray(
                                                                              "\x81"
                                                                              "a\x8d\x8f\x90\x9d")
                                                                       << QStringLiteral("a");
        QTest::newRow("windows-1252 with CR LF")
            << QByteArray("citt\xe0\r\nperch\xe9") << QStringLiteral("città\nperché");
        QTest::newRow("utf-8") << QByteArray("citt\xc3\xa0 \xe2\x82\xac")
                               << QStringLiteral("città €");
        // A UTF-8 mark is dropped and CR LF still becomes one line feed.
        QTest::newRow("utf-8 with BOM") << QByteArray(
                                               "\xef\xbb\xbf"
                                               "citt\xc3\xa0\r\n")
                                        << QStringLiteral("città\n");
        QTest::newRow("utf-16 with BOM") << QByteArray(
                                                "\xff\xfe"
                                                "a\0\xe0\0\r\0\n\0",
                                                10)
                                         << QStringLiteral("aà\n");
        // One byte that is not valid UTF-8 makes the whole file windows-1252, so even the valid
        // pair after "citt" reads as two characters, "Ã" and a no-break space.
        QTest::newRow("a stray byte inside makes it windows-1252")
            << QByteArray("\xe0 citt\xc3\xa0") << QStringLiteral("à cittÃ\u00a0");
        // A sequence cut off at the end has the same effect as a stray byte inside.
        QTest::newRow("a cut sequence at the end makes it windows-1252")
            << QByteArray("citt\xc3\xa0 \xe0") << QStringLiteral("cittÃ\u00a0 à");
    }
    void decodeTextFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeTextFile(bytes), text);
    }

    // Two thousand paragraphs make a file of about 50 KB; the text must match decoding the same
    // bytes directly and hold the last paragraph, so nothing is cut off.
    void readsAWholeFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Registrazione.txt"));
        QByteArray bytes;
        for (int i = 0; i < 2000; ++i) {
            bytes += "Paragrafo " + QByteArray::number(i) + " perch\xe9.\r\n\r\n";
        }
        QVERIFY(WriteFile(path, bytes));
        const QString text = ReadTextFile(path);
        QCOMPARE(text, DecodeTextFile(bytes));
        QVERIFY(text.startsWith(QStringLiteral("Paragrafo 0 perché.\n\nParagrafo 1")));
        QVERIFY(text.endsWith(QStringLiteral("Paragrafo 1999 perché.\n\n")));
    }

    // A missing file, an empty file, a directory and a link to nothing all give the empty text.
    void givesTheEmptyTextWhenNothingCanBeRead() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(ReadTextFile(dir.filePath(QStringLiteral("missing.txt"))), QString());

        const QString empty = dir.filePath(QStringLiteral("empty.txt"));
        QVERIFY(WriteFile(empty, {}));
        QCOMPARE(ReadTextFile(empty), QString());

        const QString directory = dir.filePath(QStringLiteral("Privacy.txt"));
        QVERIFY(QDir().mkdir(directory));
        QCOMPARE(ReadTextFile(directory), QString());

        const QString broken = dir.filePath(QStringLiteral("broken.txt"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere.txt")), broken));
        QCOMPARE(ReadTextFile(broken), QString());
    }

    // Opening a pipe would wait for a writer that never comes.
    void aPipeIsNotReadAndDoesNotBlock() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pipe = dir.filePath(QStringLiteral("Registrazione.txt"));
        // mkfifo returns 0 on success; the name is encoded as the file system expects.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(ReadTextFile(pipe), QString());
        // /dev/zero never ends; it too must give the empty text rather than be read.
        QCOMPARE(ReadTextFile(QStringLiteral("/dev/zero")), QString());
    }

    // A symbolic link to a regular file is followed, and the target's text is read and decoded.
    void followsALinkToAFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("testo.txt"));
        QVERIFY(WriteFile(target, "Informativa\r\n"));
        const QString link = dir.filePath(QStringLiteral("Privacy.txt"));
        QVERIFY(QFile::link(target, link));
        QCOMPARE(ReadTextFile(link), QStringLiteral("Informativa\n"));
    }

    void anUnreadableFileGivesTheEmptyText() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Anyone may pass through the directory; only the file itself is closed.
        QVERIFY(QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ExeGroup | QFileDevice::ExeOther));
        const QString path = dir.filePath(QStringLiteral("Privacy.txt"));
        QVERIFY(WriteFile(path, "segreto"));
        // With no permission bits at all, not even the owner may read the file.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        // The superuser reads every file: the program is run as an ordinary user.
        const Unprivileged user;
        QVERIFY(user.Active());
        // The file is still visible to the ordinary user, so the empty text comes from the refused
        // read and not from a missing file.
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(ReadTextFile(path), QString());
    }
};

QTEST_MAIN(TextFileTest)
#include "test_text_file.moc"
