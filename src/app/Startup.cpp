/*
 * Handles the program's start before and around the wizard window. ParseCommandLine reads argv
 * with QCommandLineParser, accepting Qt's own options hidden so they pass through to QApplication.
 * It returns either a terminal answer, which AnswerOnTerminal prints, or a run request carrying
 * -platform and -display. On Linux, CreateApplication checks those values and the environment with
 * DisplayAvailable and returns null when no display can be opened. It may steer Qt to xcb while
 * the application is constructed, and it holds Qt's messages until construction ends. The
 * remaining functions install Italian Qt translations, centre and raise the window, and use an
 * InstanceGuard so later starts bring the running window forward.
 */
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace orivreg {
namespace {

// Exit status when the platform plugin fails fatally; AnswerOnTerminal uses 2 for a bad command
// line and 0 for help and version.
constexpr int kNoDisplayExitCode = 3;

// A request answered on the terminal: help, version or an error, with the text to print.
StartupRequest TerminalAnswer(StartupAction action, QString text) {
    StartupRequest request;
    request.action = action;
    request.text = std::move(text);
    return request;
}

// Called by ParseCommandLine, so that help and version can read the name and version before any
// application object exists, and again by CreateApplication once QApplication is built.
void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("orivreg"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::kVersion));
    QCoreApplication::setOrganizationName(QStringLiteral("Oriv"));
}

// Qt's standard options, as QGuiApplication and QApplication read them; QApplication takes
// them out of argv itself.
struct QtOption {
    const char* name;
    const char* valueName;  // nullptr for a switch
    const char* description;
};

// Each entry registers a hidden option in ParseCommandLine and writes one line of the --help-all
// list; a null valueName makes the option a switch that takes no value.
constexpr QtOption kQtOptions[] = {
    {"platform", "nome[:opzioni]", "La piattaforma grafica (xcb, wayland, offscreen, ...)."},
    {"platformpluginpath", "percorso", "Dove cercare i plugin di piattaforma."},
    {"platformtheme", "tema", "Il tema della piattaforma."},
    {"plugin", "plugin", "Un plugin di input da caricare."},
    {"display", "schermo", "Lo schermo X11 da usare (per esempio :1)."},
    {"qwindowgeometry", "geometria", "Posizione e dimensioni della finestra (LxA+X+Y)."},
    {"geometry", "geometria", "Come -qwindowgeometry (X11)."},
    {"qwindowicon", "icona", "L'icona della finestra."},
    {"icon", "icona", "Come -qwindowicon (X11)."},
    {"qwindowtitle", "titolo", "Il titolo della prima finestra."},
    {"title", "titolo", "Come -qwindowtitle (X11)."},
    {"name", "nome", "Il nome dell'applicazione per X11."},
    {"session", "sessione", "Riprende la sessione indicata."},
    {"style", "stile", "Lo stile dei controlli (per esempio Fusion)."},
    {"stylesheet", "file", "Un foglio di stile Qt."},
    {"qmljsdebugger", "porta", "Il debugger QML."},
    {"reverse", nullptr, "Disposizione da destra a sinistra."},
    {"widgetcount", nullptr, "Alla fine riporta i controlli rimasti."},
    {"nograb", nullptr, "Non cattura mai mouse e tastiera."},
    {"dograb", nullptr, "Cattura mouse e tastiera anche sotto un debugger."},
};

// The help text's list of Qt's options, in the layout of QCommandLineParser's own.
QString QtOptionsHelp() {
    QString text = QStringLiteral("\nOpzioni standard di Qt:\n");
    for (const QtOption& option : kQtOptions) {
        // For the platform entry the synopsis is "  -platform <nome[:opzioni]>", 28 characters,
        // padded to 34 before the description; a longer synopsis is left unpadded.
        QString synopsis = u"  -" + QString::fromLatin1(option.name);
        if (option.valueName) {
            synopsis += u" <" + QString::fromUtf8(option.valueName) + u'>';
        }
        text += synopsis.leftJustified(34) + u' ' + QString::fromUtf8(option.description) + u'\n';
    }
    return text;
}

bool HasDisplayFor(QStringView platform, const QString& displayOption,
                   const QString& displayVariable, const QString& waylandVariable) {
    // The part before ':' names the plugin; without a colon indexOf gives -1, and the whole string
    // is kept, so both "xcb" and "xcb:opts" compare as xcb.
    const QStringView name = platform.left(platform.indexOf(u':'));
    if (name == u"xcb") {
        return !displayOption.isEmpty() || !displayVariable.isEmpty();
    }
    // Every plugin whose name starts with wayland, such as wayland-egl, needs a compositor
    // announced through WAYLAND_DISPLAY.
    if (name.startsWith(u"wayland")) {
        return !waylandVariable.isEmpty();
    }
    // Any other named plugin is counted as needing no external display; an empty name, as in
    // ":opts", counts as none.
    return !name.isEmpty();
}

// Qt's messages collected while QApplication is being constructed; CreateApplication replays them
// as warnings once the previous handler is back.
QStringList g_heldMessages;

void HoldMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        // The platform plugin could not start: say so plainly instead of aborting.
        std::fputs(
            "orivreg: impossibile aprire lo schermo (no display available); "
            "il programma richiede un ambiente grafico.\n",
            stderr);
        std::fflush(stderr);
        // _Exit ends the process at once without running destructors or atexit handlers, so the
        // handler never returns to Qt, which would then abort.
        std::_Exit(kNoDisplayExitCode);
    }
    g_heldMessages << message;
}

}  // namespace

bool DisplayAvailable(const QString& platformOption, const QString& displayOption,
                      const QString& platformVariable, const QString& displayVariable,
                      const QString& waylandVariable) {
    // The option wins over the variable, which may list platforms to try in turn.
    const QString chosen = !platformOption.isEmpty() ? platformOption : platformVariable;
    if (chosen.isEmpty()) {
        // Qt's default: X11, or Wayland where a compositor announces itself.
        return !displayOption.isEmpty() || !displayVariable.isEmpty() || !waylandVariable.isEmpty();
    }
    // For example, QT_QPA_PLATFORM "wayland;xcb" with only DISPLAY set splits into two entries;
    // wayland fails and xcb passes, so the result is true.
    const QStringList platforms = chosen.split(u';', Qt::SkipEmptyParts);
    return std::any_of(platforms.begin(), platforms.end(), [&](const QString& platform) {
        return HasDisplayFor(platform, displayOption, displayVariable, waylandVariable);
    });
}

StartupRequest ParseCommandLine(int argc, char* argv[]) {
    SetApplicationIdentity();
    QStringList arguments;
    // argv is copied whole, program name included, because QCommandLineParser::parse treats the
    // first entry as the executable.
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Registrazione nuovo utente dei CD-ROM Oriv: una procedura guidata in "
                       "sei passi che registra le chiavi dei CD-ROM on line o via fax."));
    // addHelpOption also defines --help-all, which is read by name below.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's options are known here so that they are not refused; QApplication acts on them.
    // They are written with one dash, as Qt documents them, and take their value after a
    // blank (Qt reads "=" only for -style, -stylesheet and -qmljsdebugger).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QtOption& option : kQtOptions) {
        QCommandLineOption qtOption(QString::fromLatin1(option.name));
        if (option.valueName) {
            qtOption.setValueName(QString::fromUtf8(option.valueName));
        }
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(arguments)) {
        // simplified() folds the error's line breaks and runs of spaces, so it fits the single
        // line AnswerOnTerminal prints.
        return TerminalAnswer(StartupAction::ShowError, parser.errorText().simplified());
    }
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    if (parser.isSet(help) || helpAll) {
        // Without an application object Qt cannot name the executable itself.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QCoreApplication::applicationName());
        if (helpAll) {
            text += QtOptionsHelp();
        }
        return TerminalAnswer(StartupAction::ShowHelp, text);
    }
    if (parser.isSet(version)) {
        return TerminalAnswer(StartupAction::ShowVersion,
                              QCoreApplication::applicationName() + u' ' +
                                  QCoreApplication::applicationVersion() + u'\n');
    }
    // A normal start: action keeps its RunWizard default, text stays empty, and an option that was
    // not given reads as an empty string.
    StartupRequest request;
    request.platform = parser.value(QStringLiteral("platform"));
    request.display = parser.value(QStringLiteral("display"));
    return request;
}

int AnswerOnTerminal(const StartupRequest& request) {
    const QByteArray text = request.text.toLocal8Bit();
    if (request.action == StartupAction::ShowError) {
        std::fprintf(stderr, "orivreg: %s Usa --help per le opzioni.\n", text.constData());
        return 2;
    }
    std::fputs(text.constData(), stdout);
    return 0;
}

QByteArray PreferredPlatform(const QByteArray& chosenPlatform, const QByteArray& waylandDisplay,
                             const QByteArray& xDisplay) {
    // Returns xcb only when no platform was chosen and both a Wayland and an X display exist. For
    // example, WAYLAND_DISPLAY "wayland-0" and DISPLAY ":0" with QT_QPA_PLATFORM unset give xcb;
    // every other case returns empty and leaves the choice to Qt.
    if (chosenPlatform.isEmpty() && !waylandDisplay.isEmpty() && !xDisplay.isEmpty()) {
        return QByteArrayLiteral("xcb");
    }
    return {};
}

std::unique_ptr<QApplication> CreateApplication(int& argc, char* argv[],
                                                const StartupRequest& request) {
#if defined(Q_OS_LINUX)
    // Checked before QApplication exists; a null result lets the caller end without constructing
    // it.
    if (!DisplayAvailable(request.platform, request.display,
                          qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                          qEnvironmentVariable("WAYLAND_DISPLAY"))) {
        return nullptr;
    }
    // "-platform" on the command line is a choice as much as the variable is.
    const QByteArray platform =
        request.platform.isEmpty()
            ? PreferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                qgetenv("DISPLAY"))
            : QByteArray();
    if (!platform.isEmpty()) {
        // Set only for QApplication's construction; it is removed again right after.
        qputenv("QT_QPA_PLATFORM", platform);
    }
#endif
    // The handler is in place only while QApplication is constructed: a fatal failure there exits
    // with kNoDisplayExitCode, and any other message waits in g_heldMessages.
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
#if defined(Q_OS_LINUX)
    // The choice is the program's own: the browser it starts chooses for itself.
    if (!platform.isEmpty()) {
        qunsetenv("QT_QPA_PLATFORM");
    }
#endif
    // Replayed through the restored handler so the messages appear as they normally would; the
    // list is then emptied.
    for (const QString& message : std::as_const(g_heldMessages)) {
        qWarning("%s", qPrintable(message));
    }
    g_heldMessages.clear();
    SetApplicationIdentity();
    QGuiApplication::setDesktopFileName(QStringLiteral("orivreg"));
    return app;
}

void InstallItalianTranslations(QApplication& app) {
    // Parented to the application, which deletes it. It looks for qtbase_ files named after the
    // Italian locale in Qt's translations directory, and it is installed only if one loads.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

void CentreOnScreen(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(u"wayland")) {
        return;
    }
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // frameGeometry includes the window manager's frame, so the whole framed window is centred on
    // the screen area left free of panels.
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    window.move(frame.topLeft());
}

bool ClaimTheOnlyInstance(InstanceGuard& guard, std::FILE* errors) {
    const InstanceClaim claim = guard.Claim();
    // Claimed shows the wizard; AnotherInstanceRuns asks the running copy forward and ends this
    // start; Unguarded falls through to a one-line warning and starts anyway.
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
    // The guard's problem text may span several lines; it is flattened so the warning stays on one
    // line.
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
        // Clearing only the minimized bit keeps a maximized or full-screen state, and WindowActive
        // asks for activation as the window is restored.
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    window.raise();
    window.activateWindow();
    // A modal dialog left open over the window would otherwise stay behind it, so it is raised and
    // activated after the window.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &window) {
        modal->raise();
        modal->activateWindow();
    }
}

void ComeForwardOnLaterStarts(InstanceGuard& guard, QWidget& window) {
    // The QPointer becomes null once the window is destroyed, so a later start after that does
    // nothing instead of reaching a deleted widget.
    guard.ListenForLaterStarts([target = QPointer<QWidget>(&window)] {
        if (target) {
            BringToFront(*target);
        }
    });
}

}  // namespace orivreg
