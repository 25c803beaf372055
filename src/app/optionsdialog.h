#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace terevin {

class MainWindow;

// "Opcje" (TForm3): the three options. It stays above the main window without blocking it.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(MainWindow& window);

    void showDialog();
    void Button1Click(); // "Ok"
    void Button2Click(); // "Anuluj"
    void Button3Click(); // "Pomoc przy drukowaniu pliku HTML"

private:
    void FormShow();

    MainWindow& m_window;
    QCheckBox* m_hideMessages;
    QCheckBox* m_wrapHints;
    QGroupBox* m_exportMode;
    QRadioButton* m_exportAll;
    QRadioButton* m_exportOne;
};

} // namespace terevin
