/*
 * Builds the wizard's main window for the benchmarks, fills it with data and stops the whole
 * process on any setup failure. The default constructor copies the shipped texts into a temporary
 * directory before Start builds the window on them, shows it and lets pending events run.
 * FillKeyList and FillCustomerFields fill the window through its key page and its named controls.
 * The free helpers give distinct key numbers, product codes that cycle, and a way to drain the
 * event queue between measurements.
 */
#include "micro/BenchWindow.h"

#include "keys/KeyPage.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "rules/StepTable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>

namespace orivreg::bench {
namespace {

const QString kSiteAddress = QStringLiteral("https://www.oriv.example");

// Every character that the registration address escapes, with letters and blanks between.
const QString kEscapedSample = QStringLiteral("A%B\"C#D&E'F/G:H<I=J?K>L+M N");

// A customer text box by object name, the length it is filled to, and whether it takes only
// digits.
struct FieldFill {
    const char* name;
    int maximumLength;
    bool digitsOnly;
};

constexpr FieldFill kFieldFills[] = {
    {"txtRagSociale", 40, false}, {"txtCodCli", 6, false}, {"txtEstensione", 40, false},
    {"txtIndirizzo", 120, false}, {"txtCitta", 40, false}, {"txtCAP", 5, true},
    {"txtProvincia", 2, false},   {"txtPIVA", 16, false},  {"txtEmail", 120, false},
    {"txtTel", 22, true},         {"txtFax", 22, true},
};

// Appends the sample until the length is reached, then cuts, e.g. "0123456789" to 5 gives "01234";
// a length of 0 gives the empty text.
QString Repeated(const QString& sample, int length) {
    QString text;
    while (text.size() < length) {
        text += sample;
    }
    return text.left(length);
}

// Prints why and exits with status 1, so a broken setup stops every benchmark at once.
[[noreturn]] void Abort(const QString& why) {
    std::fprintf(stderr, "orivreg_bench_micro: %s\n", qPrintable(why));
    std::exit(1);
}

}  // namespace

BenchWindow::BenchWindow() {
    // The texts must be in place before Start, since building the window reads them.
    CopyShippedTexts(m_shippedTexts.path());
    Start(m_shippedTexts.path());
}

BenchWindow::BenchWindow(const QString& programDirectory) {
    Start(programDirectory);
}

void BenchWindow::Start(const QString& programDirectory) {
    const Services services{m_messages, m_screen, m_printers,      m_browser,
                            m_clock,    m_saving, programDirectory};
    // m_window is declared after the services, so it is destroyed before them.
    m_window = std::make_unique<MainWindow>(services, kSiteAddress, WizardSteps());
    m_window->show();
    Settle();
}

BenchWindow::~BenchWindow() = default;

KeyPage& BenchWindow::keys() const {
    return m_window->Keys();
}

void BenchWindow::FillKeyList(int count) {
    // Starts from the current count, so a second call only adds the missing keys; a count at or
    // below it adds none.
    for (int i = keys().CountKeys(); i < count; ++i) {
        if (!keys().AddKey(KeyNumberText(i), ProductCodeFor(i))) {
            Abort(u"AddKey refused key " + KeyNumberText(i));
        }
    }
    Settle();
}

void BenchWindow::FillCustomerFields() {
    for (const FieldFill& field : kFieldFills) {
        auto* box = qobject_cast<QLineEdit*>(&Control(QString::fromLatin1(field.name)));
        if (!box) {
            Abort(QString::fromLatin1(field.name) + u" is no text box");
        }
        // txtCAP, for example, gets "01234".
        const QString sample = field.digitsOnly ? QStringLiteral("0123456789") : kEscapedSample;
        box->setText(Repeated(sample, field.maximumLength));
    }
}

QWidget& BenchWindow::Control(const QString& name) const {
    QWidget* control = FindControl(*m_window, name);
    if (!control) {
        Abort(u"no control " + name);
    }
    return *control;
}

void CopyShippedTexts(const QString& directory) {
    const QDir shipped(QStringLiteral(ORIVREG_TEXTS_DIR));
    for (const QString& name :
         {QStringLiteral("Registrazione.txt"), QStringLiteral("Privacy.txt")}) {
        const QString target = QDir(directory).filePath(name);
        // QFile::copy does not overwrite an existing file.
        QFile::remove(target);
        if (!QFile::copy(shipped.filePath(name), target)) {
            Abort(u"cannot copy " + name);
        }
    }
}

QString KeyNumberText(int index) {
    // Index 0 gives "100000", index 5 gives "100005".
    constexpr int kFirstKeyNumber = 100000;
    return QString::number(kFirstKeyNumber + index);
}

QString ProductCodeFor(int index) {
    // Built once; empty codes are dropped and the index cycles, e.g. with three codes index 4 gets
    // the second.
    static const QStringList codes = [] {
        QStringList nonEmpty = ProductCodeList();
        nonEmpty.removeAll(QString());
        return nonEmpty;
    }();
    return codes.at(index % codes.size());
}

void Settle() {
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are not delivered by the plain call above, so they are asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace orivreg::bench
