#include "app/Startup.h"

#include "BuildConfig.h"
#include "platform/InstanceGuard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace orivreg {
namespace {

constexpr int kNoDisplayExitCode = 3;

void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("orivreg"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::kVersion));
    QCoreApplication::setOrganizationName(QStringLiteral("Oriv"));
}

bool NoDisplayConfigured() {
#if defined(Q_OS_LINUX)
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    return !platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

QStringList g_heldMessages;

void HoldMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        // The platform plugin could not start: say so plainly instead of aborting.
        std::fputs(
            "orivreg: impossibile aprire lo schermo (no display available); "
            "il programma richiede un ambiente grafico.\n",
            stderr);
        std::fflush(stderr);
        std::_Exit(kNoDisplayExitCode);
    }
    g_heldMessages << message;
}

}  // namespace

StartupRequest ParseCommandLine(int argc, char* argv[]) {
    SetApplicationIdentity();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Registrazione nuovo utente dei CD-ROM Oriv: una procedura guidata in "
                       "sei passi che registra le chiavi dei CD-ROM on line o via fax."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's platform options (-platform, -display, ...) are left for QApplication.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(arguments)) {
        const QString unknown = parser.unknownOptionNames().join(u' ');
        if (!unknown.startsWith(QStringLiteral("platform")) &&
            !unknown.startsWith(QStringLiteral("display")) &&
            !unknown.startsWith(QStringLiteral("style"))) {
            return {StartupAction::ShowError, parser.errorText()};
        }
    }
    if (parser.isSet(help)) {
        // Without an application object Qt cannot name the executable itself.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QCoreApplication::applicationName());
        return {StartupAction::ShowHelp, text};
    }
    if (parser.isSet(version)) {
        return {StartupAction::ShowVersion, QCoreApplication::applicationName() + u' ' +
                                                QCoreApplication::applicationVersion() + u'\n'};
    }
    return {};
}

int AnswerOnTerminal(const StartupRequest& request) {
    const QByteArray text = request.text.toLocal8Bit();
    if (request.action == StartupAction::ShowError) {
        std::fprintf(stderr, "orivreg: %s\nUsa --help per le opzioni.\n", text.constData());
        return 2;
    }
    std::fputs(text.constData(), stdout);
    return 0;
}

std::unique_ptr<QApplication> CreateApplication(int& argc, char* argv[]) {
    if (NoDisplayConfigured()) {
        return nullptr;
    }
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : std::as_const(g_heldMessages)) {
        qWarning("%s", qPrintable(message));
    }
    g_heldMessages.clear();
    SetApplicationIdentity();
    QGuiApplication::setDesktopFileName(QStringLiteral("orivreg"));
    return app;
}

void InstallItalianTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    window.move(frame.topLeft());
}

bool ClaimTheOnlyInstance(InstanceGuard& guard, std::FILE* errors) {
    const InstanceClaim claim = guard.Claim();
    switch (claim.outcome) {
        case InstanceClaim::Outcome::Claimed:
            return true;
        case InstanceClaim::Outcome::AnotherInstanceRuns:
            guard.AskRunningInstanceForward();
            return false;
        case InstanceClaim::Outcome::Unguarded:
            break;
    }
    // Two windows are better than none.
    QString line = claim.problem;
    line.replace(u'\n', u' ');
    std::fprintf(errors,
                 "orivreg: controllo dell'istanza unica non disponibile (single-instance lock "
                 "unavailable): %s; il programma parte comunque.\n",
                 line.toLocal8Bit().constData());
    std::fflush(errors);
    return true;
}

void BringToFront(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    window.raise();
    window.activateWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &window) {
        modal->raise();
        modal->activateWindow();
    }
}

void ComeForwardOnLaterStarts(InstanceGuard& guard, QWidget& window) {
    guard.ListenForLaterStarts([target = QPointer<QWidget>(&window)] {
        if (target) {
            BringToFront(*target);
        }
    });
}

}  // namespace orivreg
