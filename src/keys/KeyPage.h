#pragma once

#include "app/WizardPage.h"

#include <QString>

#include <vector>

namespace orivreg {

// What a key row shows, as other steps read it.
struct KeyRowData {
    bool selected = false;
    QString entryTag;  // key identifier, "-", product code; empty on the empty row
    QString number;    // caption of the number column
    QString title;     // caption of the title column
};

// The key identifier (characters 1 to 9) and the product code (from character 11) of a tag.
QString KeyIdentifierOf(const QString& entryTag);
QString ProductCodeOf(const QString& entryTag);

// Step "Selezione chiavi": the list of CD-ROM keys to register.
class KeyPage final : public WizardPage {
    Q_OBJECT
public:
    explicit KeyPage(const PageContext& context);

    void Build() override;
    void Enter() override;
    bool CanLeave() override;
    void ForwardFocus() override;

    bool AddKey(const QString& keyText, const QString& productCode);
    bool RemoveKey(int index);
    int CountSelectedKeys() const;
    int CountKeys() const;

    // Rows 0 to Count-1 as they stand, in list order.
    std::vector<KeyRowData> Rows() const;
};

}  // namespace orivreg
