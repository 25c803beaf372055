#pragma once

#include <QObject>

#include <memory>

namespace terevin {

class MainWindow;
namespace aids {
class FieldRules;
}

// The window's side of the authoring aids: the change events that mark the documentation
// modified, the field rules on editing done, the import buttons, the two "Zatwierdź" buttons
// of the worksheets and the legal-texts button.
class WindowRules : public QObject {
    Q_OBJECT
public:
    explicit WindowRules(MainWindow& window);
    ~WindowRules() override;

    // A field's value changed: every field with a change event marks the documentation
    // modified; the followers of aids::FieldRules keep their enabled states themselves.
    void changed(int index);
    void editingDone(int index);
    void afterOpen();
    void afterNew();

    void Button5Click(); // card ← protocol
    void Button4Click(); // protocol ← card
    void Button2Click(); // statistical card ← card
    void Button3Click(); // statistical card ← protocol
    void Button6Click(); // circumstances → OKNO
    void Button7Click(); // causes → OKNO
    // Opens the legal text of the field clicked last (J): the regulation for 5 and 622, the
    // act for 225. The files are looked up beside the other data files, then relative to the
    // current directory.
    void openLegalText(int hintNumber);

    // Connects the import and "Zatwierdź" buttons of the pages.
    void connectButtons();

private:
    void reportImport(const QString& line);
    // The confirmation line for the memo a composer wrote into.
    void reportTransfer();

    MainWindow& m_window;
    std::unique_ptr<aids::FieldRules> m_rules;
};

} // namespace terevin
