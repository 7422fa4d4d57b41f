#include "platform/Printer.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace orivreg;

namespace {

// Whether a shared object whose file name contains name is mapped into this process.
bool Mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

}  // namespace

// Qt's print support with no print system to talk to; the printing through a real spooler is
// checked by the print-queue test.
class PrinterServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printSupportIsLoadedOnFirstUseOnly();
    void noPrinterMeansNoPage();

private:
    QTemporaryDir m_directory;
};

void PrinterServiceTest::initTestCase() {
    // A scheduler socket that does not exist, so that no real printer is ever reached.
    QVERIFY(m_directory.isValid());
    qputenv("CUPS_SERVER", m_directory.filePath(QStringLiteral("no-scheduler.sock")).toLocal8Bit());
}

// Print support and libcups stay out of the program until a printer is first asked about, so
// that start-up does not pay for linking them; then the print module is there.
void PrinterServiceTest::printSupportIsLoadedOnFirstUseOnly() {
    CupsPrinterService printers;
    QVERIFY(!Mapped("liborivreg_print.so"));
    QVERIFY(!Mapped("libcups.so"));
    QVERIFY(!Mapped("libQt6PrintSupport.so"));
    QCOMPARE(printers.InstalledPrinterCount(), 0);
    QVERIFY(Mapped("liborivreg_print.so"));
    QVERIFY(Mapped("libcups.so"));
}

void PrinterServiceTest::noPrinterMeansNoPage() {
    CupsPrinterService printers;
    QCOMPARE(printers.InstalledPrinterCount(), 0);

    bool painted = false;
    // Qt would quietly turn such a job into a nameless PDF; it must fail instead.
    QCOMPARE(printers.PrintPage(QStringLiteral("Scheda"),
                                [&](QPainter&, const PrintSheet&) { painted = true; }),
             PrintOutcome::Refused);
    QVERIFY(!painted);
    // No job was taken, so there is none to follow.
    QCOMPARE(printers.LastJobOutcome(), PrintOutcome::Refused);
}

QTEST_MAIN(PrinterServiceTest)
#include "test_printer_service.moc"
