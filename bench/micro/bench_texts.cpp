#include "micro/BenchWindow.h"
#include "micro/Measure.h"
#include "texts/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <optional>

namespace orivreg::bench {
namespace {

// A text of a quarter of the limit, and one at the limit itself.
constexpr qint64 kQuarterOfLimit = kMaxTextFileBytes / 4;
constexpr qint64 kAtLimit = kMaxTextFileBytes;

// A program directory whose presentation text has at least the given size: the shipped text
// over and over, paragraphs, CR LF and accents included. The privacy text is the shipped one.
class ProgramWithLargeText {
public:
    explicit ProgramWithLargeText(qint64 bytes) {
        CopyShippedTexts(m_directory.path());
        QFile shipped(PresentationPath());
        shipped.open(QIODevice::ReadOnly);
        const QByteArray sample = shipped.readAll() + "\r\n";
        shipped.close();
        QByteArray text;
        text.reserve(bytes + sample.size());
        while (text.size() < bytes) {
            text += sample;
        }
        text.truncate(bytes);
        QFile file(PresentationPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        m_size = text.size();
    }
    QString Directory() const { return m_directory.path(); }
    QString PresentationPath() const {
        return m_directory.filePath(QStringLiteral("Registrazione.txt"));
    }
    qint64 Size() const { return m_size; }

private:
    QTemporaryDir m_directory;
    qint64 m_size = 0;
};

const ProgramWithLargeText& ProgramWith(qint64 bytes) {
    static const ProgramWithLargeText quarter(kQuarterOfLimit);
    static const ProgramWithLargeText atLimit(kAtLimit);
    return bytes == kQuarterOfLimit ? quarter : atLimit;
}

void ReadLargeText(benchmark::State& state, qint64 bytes) {
    const QString path = ProgramWith(bytes).PresentationPath();
    for (auto _ : state) {
        QString text;
        TimeWork(state, [&] { text = ReadTextFile(path); });
        if (text.isEmpty()) {
            state.SkipWithError("ReadTextFile gave the empty text: the file was refused");
            break;
        }
    }
}

// The window built, shown and painted with a presentation text of the given size (0: the
// shipped one): what the presentation page costs at start-up, reading and showing included.
void BuildWindowWithText(benchmark::State& state, qint64 bytes) {
    std::optional<QTemporaryDir> shipped;
    QString directory;
    qint64 size = 0;
    if (bytes == 0) {
        shipped.emplace();
        CopyShippedTexts(shipped->path());
        directory = shipped->path();
        size = QFileInfo(QDir(directory).filePath(QStringLiteral("Registrazione.txt"))).size();
    } else {
        directory = ProgramWith(bytes).Directory();
        size = ProgramWith(bytes).Size();
    }
    for (auto _ : state) {
        std::optional<BenchWindow> bench;
        QPlainTextEdit* box = nullptr;
        TimeWork(state, [&] {
            bench.emplace(directory);
            box = qobject_cast<QPlainTextEdit*>(&bench->Control(QStringLiteral("txtPres")));
            box->repaint();
        });
        // Line breaks shrink from two characters to one; anything much shorter was not shown.
        if (!box || box->document()->characterCount() < size * 9 / 10) {
            state.SkipWithError("the presentation page did not show the whole text");
            break;
        }
    }
}

// The floors: the bytes read and decoded as UTF-8, and shown in a bare Qt text box as large as
// the presentation text.
QString ReadAllAsUtf8(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void BareReadAll(benchmark::State& state, qint64 bytes) {
    const QString path = ProgramWith(bytes).PresentationPath();
    for (auto _ : state) {
        QString text;
        TimeWork(state, [&] { text = ReadAllAsUtf8(path); });
        benchmark::DoNotOptimize(text);
    }
}

void BareShowText(benchmark::State& state) {
    const QString path = ProgramWith(kAtLimit).PresentationPath();
    BenchWindow bench;
    const QWidget& presentation = bench.Control(QStringLiteral("txtPres"));
    QPlainTextEdit box;
    box.setReadOnly(true);
    box.setFont(presentation.font());
    box.resize(presentation.size());
    box.show();
    Settle();
    for (auto _ : state) {
        box.clear();
        Settle();
        TimeWork(state, [&] {
            box.setPlainText(ReadAllAsUtf8(path));
            QCoreApplication::sendPostedEvents();
            box.repaint();
        });
    }
}

}  // namespace

void RegisterTextBenchmarks() {
    Register("ReadTextFile.quarterLimit", Pace::Quick,
             [](benchmark::State& state) { ReadLargeText(state, kQuarterOfLimit); });
    Register("Floor.ReadAll.quarterLimit", Pace::Quick,
             [](benchmark::State& state) { BareReadAll(state, kQuarterOfLimit); });
    Register("ReadTextFile.limit", Pace::Quick,
             [](benchmark::State& state) { ReadLargeText(state, kAtLimit); });
    Register("Floor.ReadAll.limit", Pace::Quick,
             [](benchmark::State& state) { BareReadAll(state, kAtLimit); });
    Register("Window.shippedText", Pace::Slow,
             [](benchmark::State& state) { BuildWindowWithText(state, 0); });
    Register("Window.quarterLimitText", Pace::Slow,
             [](benchmark::State& state) { BuildWindowWithText(state, kQuarterOfLimit); });
    Register("Window.limitText", Pace::Slow,
             [](benchmark::State& state) { BuildWindowWithText(state, kAtLimit); });
    Register("Floor.ShowText.limit", Pace::Slow, BareShowText);
}

}  // namespace orivreg::bench
