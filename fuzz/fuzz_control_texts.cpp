// The entries of the control-text tables: splitting at the first "=", reading a control key,
// and finding the control it names in a window, whatever the entry holds.
#include "FuzzText.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <optional>

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

// A window with controls like the program's: plain ones and elements of arrays.
QWidget& Window() {
    // The window is a function-local static, so every input is run against the same controls;
    // LLVMFuzzerInitialize calls Window() once the QApplication exists, because no widget may be
    // made before it.
    static QWidget window;
    // A static is initialised only once, so this lambda names the window and adds the labels on
    // the first call alone; later calls return the finished window.
    static const bool built = [] {
        window.setObjectName(QStringLiteral("frmOrivReg"));
        // "a=b" holds an equals sign, which no split key may hold (see the first Require below),
        // so no entry's key can be exactly this name.
        for (const QString& name : {QStringLiteral("lblCAP"), QStringLiteral("lblStep(0)"),
                                    QStringLiteral("lblStep(5)"), QStringLiteral("imgDelete(0)"),
                                    QStringLiteral("imgDelete(12)"), QStringLiteral("a=b")}) {
            auto* label = new QLabel(&window);
            label->setObjectName(name);
        }
        return true;
    }();
    Q_UNUSED(built);
    return window;
}

// An empty view counts as all digits, so "name()" passes this test and rests on the index check,
// where toInt gives 0 for no digits.
bool AllDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Q_UNUSED(argc);
    // The application sees only the program's name: the fuzzer's options are not for Qt.
    static char* qtArguments[] = {(*argv)[0], nullptr};
    static int qtArgumentCount = 1;
    // The offscreen platform lets widgets be made and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(qtArgumentCount, qtArguments);
    Window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString entry = Utf16Text(data, size);

    const ControlTextEntry split = SplitEntry(entry);
    Require(!split.key.contains(u'='), "the key ends at the first equals sign", entry);
    // An entry is split at its first "=": "a=b=c" gives key "a" and value "b=c"; "abc" gives key
    // "abc" and an empty value.
    Require(entry.contains(u'=') ? split.key + u'=' + split.value == entry
                                 : split.key == entry && split.value.isEmpty(),
            "key, equals sign and value make the entry again", entry);

    const std::optional<ControlKey> key = ParseControlKey(split.key);
    // A key that ends in ")" may still fail to parse; then nothing is required of it here.
    // "lblStep(5)" must give name "lblStep" and index 5.
    if (!split.key.endsWith(u')')) {
        Require(key && key->name == split.key && !key->index, "a key without \")\" is a name",
                entry);
    } else if (key) {
        Require(key->index.has_value() && *key->index >= 0, "an element key has an index", entry);
        Require(!key->name.isEmpty() && !key->name.contains(u'(') &&
                    split.key.startsWith(key->name + u'('),
                "the name is everything before the first \"(\"", entry);
        // The name and its "(" are skipped and the closing ")" dropped: "lblStep(5)" leaves "5".
        const QStringView digits = QStringView(split.key).sliced(key->name.size() + 1).chopped(1);
        Require(AllDigits(digits) && digits.toInt() == *key->index,
                "the index is the number between the parentheses", entry);
    }

    QWidget* control = FindControl(Window(), split.key);
    if (control) {
        Require(key.has_value(), "only a readable key finds a control", entry);
        const QString name = key->index ? ElementName(key->name, *key->index) : key->name;
        Require(control->objectName() == name && control->parent() == &Window(),
                "the control found is the one the key names", entry);
    } else if (key && !key->name.isEmpty()) {
        const QString name = key->index ? ElementName(key->name, *key->index) : key->name;
        Require(!Window().findChild<QWidget*>(name), "a control the key names is found", entry);
    }

    // Applying the entry as a caption sets the control's text, line-break marker replaced.
    SetCaptions(Window(), QStringLiteral("Finestra"), {entry});
    // Only a key that found a QLabel is checked; "%vbCrLf%" in the value must become a line break
    // in the text.
    if (auto* label = qobject_cast<QLabel*>(control); label && !entry.isEmpty()) {
        Require(label->text() ==
                    QString(split.value).replace(QStringLiteral("%vbCrLf%"), QStringLiteral("\n")),
                "a caption entry sets the caption", entry);
    }
    return 0;
}
