#include "keys/KeyPage.h"

namespace orivreg {

QString KeyIdentifierOf(const QString& entryTag) { return entryTag.left(9); }
QString ProductCodeOf(const QString& entryTag) { return entryTag.mid(10); }

KeyPage::KeyPage(const PageContext& context) : WizardPage(context) {}

void KeyPage::Build() {}
void KeyPage::Enter() {}
bool KeyPage::CanLeave() { return true; }
void KeyPage::ForwardFocus() {}
bool KeyPage::AddKey(const QString&, const QString&) { return false; }
bool KeyPage::RemoveKey(int) { return false; }
int KeyPage::CountSelectedKeys() const { return 0; }
int KeyPage::CountKeys() const { return 0; }
std::vector<KeyRowData> KeyPage::Rows() const { return {}; }

}  // namespace orivreg
