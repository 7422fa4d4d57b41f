#pragma once

#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "support/UserSteps.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace orivreg::testing {

// The key selection step of a fresh window, and the user's ways of working it.
class KeyPageDriver {
public:
    // Starts the window and moves to step "Selezione chiavi".
    bool Open() {
        if (!m_fixture.Start()) {
            return false;
        }
        m_fixture.window().GoToStep(Step::Keys);
        return m_fixture.window().CurrentStep() == Step::Keys;
    }

    WizardFixture& fixture() { return m_fixture; }
    FakeMessageBoxService& messages() { return m_fixture.fakes().messages; }
    MainWindow& window() const { return m_fixture.window(); }
    KeyPage& keys() const { return m_fixture.window().Keys(); }

    PictureBox* page() const { return Find<PictureBox>(PageName(Step::Keys)); }
    QLineEdit* numberBox() const { return Find<QLineEdit>(QStringLiteral("txtNumeroChiave")); }
    QComboBox* titles() const { return Find<QComboBox>(QStringLiteral("cmbOpere")); }
    ImageButton* addButton() const {
        return Find<ImageButton>(QStringLiteral("imgAggiungiChiave"));
    }
    ImageButton* next() const { return Find<ImageButton>(QStringLiteral("imgAvanti")); }
    PictureBox* listArea() const { return Find<PictureBox>(QStringLiteral("picChiavi")); }
    QScrollBar* scrollBar() const { return Find<QScrollBar>(QStringLiteral("vscChiavi")); }
    PictureBox* row(int i) const {
        return Find<PictureBox>(ElementName(QStringLiteral("picChiave"), i));
    }
    ImageButton* selectImage(int i) const {
        return Find<ImageButton>(ElementName(QStringLiteral("imgSelChiave"), i));
    }
    ImageButton* deleteImage(int i) const {
        return Find<ImageButton>(ElementName(QStringLiteral("imgDelete"), i));
    }
    QLabel* numberLabel(int i) const {
        return Find<QLabel>(ElementName(QStringLiteral("lblNumChiave"), i));
    }
    QLabel* titleLabel(int i) const {
        return Find<QLabel>(ElementName(QStringLiteral("lblOpera"), i));
    }

    template <typename T>
    T* Find(const QString& key) const {
        return m_fixture.Find<T>(key);
    }

    // The code of the combo item the user would pick.
    QString CodeOfTitle(int comboIndex) const {
        return ProductCodeList().value(titles()->itemData(comboIndex).toInt());
    }

    // Types into the number box as the user does: click, then the keys one by one.
    void TypeNumber(const QString& typed) {
        QTest::mouseClick(numberBox(), Qt::LeftButton);
        numberBox()->selectAll();
        TypeText(numberBox(), typed);
    }

    // Picks a title, types the number and presses the add button.
    void AddThroughPage(int comboIndex, const QString& typed) {
        titles()->setCurrentIndex(comboIndex);
        TypeNumber(typed);
        QTest::mouseClick(addButton(), Qt::LeftButton);
    }

    // count keys 100001, 100002, ... of the first titles, straight through the list.
    bool AddKeys(int count, int firstNumber = 100001) {
        for (int i = 0; i < count; ++i) {
            const QString code = ProductCodeList().at(i % ProductCodeList().size());
            if (!keys().AddKey(QString::number(firstNumber + i), code)) {
                return false;
            }
        }
        return true;
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

private:
    WizardFixture m_fixture;
};

}  // namespace orivreg::testing
