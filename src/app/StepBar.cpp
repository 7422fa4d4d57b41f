/*
 * Builds and places the step column. For each step, the constructor creates a done picture, a
 * to-do picture and a caption label. LayOut spaces the rows evenly down the bar's height and
 * centres each caption on its picture. ShowStep then switches pictures and caption colours for the
 * current step and hides every control of the last row.
 */
#include "app/StepBar.h"

#include "kit/LabelStyle.h"
#include "kit/Typefaces.h"
#include "rules/Geometry.h"
#include "rules/Palette.h"

#include <QLabel>

namespace orivreg {
namespace {

constexpr int kCaptionGap = 5;

}  // namespace

StepBar::StepBar(const StepTable& steps, QWidget* parent)
    : PictureBox(QStringLiteral("picStep"), parent), m_steps(steps) {
    for (int i = 0; i < kStepCount; ++i) {
        m_done[i] = new ImageBox(ElementName(QStringLiteral("picStepSi"), i),
                                 QString::fromLatin1(picture::kStepDone), this);
        m_todo[i] = new ImageBox(ElementName(QStringLiteral("picStepNo"), i),
                                 QString::fromLatin1(picture::kStepTodo), this);
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(ElementName(QStringLiteral("lblStep"), i));
    }
}

void StepBar::LayOut() {
    SetBackground(palette::kDarkBlue);
    // Rows are spaced by the bar's height over kStepCount - 1, with halves rounded to even; for
    // example, a 300-pixel bar with six steps gives 60, and row i's pictures sit at i*60 plus half
    // a picture's height.
    const long pitch = RoundHalfEven(static_cast<double>(height()) / (kStepCount - 1));
    QFont captionFont = DesignFont(u"MS Sans Serif", 8);
    captionFont.setBold(false);
    captionFont.setItalic(false);

    for (int i = 0; i < kStepCount; ++i) {
        ImageBox* done = m_done[i];
        ImageBox* todo = m_todo[i];
        QLabel* label = m_labels[i];

        done->hide();
        done->move(0, static_cast<int>(i * pitch + done->height() / 2));
        todo->show();
        todo->move(0, done->y());

        label->show();
        label->setAutoFillBackground(false);
        label->setFrameShape(QFrame::NoFrame);
        label->setWordWrap(true);
        label->setText(m_steps[i].name);
        // The label names its step's page container by its index, as a tag.
        SetTag(label, QString::number(StepIndex(m_steps[i].step)));
        SetTextColour(*label, palette::kWhite);
        label->setFont(captionFont);
        const int left = todo->x() + todo->width();
        const int width = this->width() - left - kCaptionGap;
        // heightForWidth gives the wrapped caption's height at this width; when it reports none,
        // the size hint's height is used instead.
        const int height = label->heightForWidth(width);
        label->setGeometry(left, 0, width, height > 0 ? height : label->sizeHint().height());
        // The caption is centred vertically on its picture's middle, since a wrapped caption may
        // be taller or shorter than the picture.
        label->move(left, ToPixels(done->y() + done->height() / 2.0 - label->height() / 2.0));
    }
}

void StepBar::ShowStep(Step current) {
    const int step = StepIndex(current);
    const int last = kStepCount - 1;
    // Rows before the current step show done and the rest to-do, and only the current caption is
    // white; on the last step every visible row shows done and grey.
    for (int i = 0; i < last; ++i) {
        m_todo[i]->setVisible(i >= step);
        m_done[i]->setVisible(i < step);
        SetTextColour(*m_labels[i], i == step ? palette::kWhite : palette::kDarkGrey);
    }
    m_todo[last]->hide();
    m_done[last]->hide();
    m_labels[last]->hide();
}

}  // namespace orivreg
