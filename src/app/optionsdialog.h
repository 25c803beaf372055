#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace terevin {

class Session;

// "Opcje" (TForm3): the three options of the session. It stays above the main window without
// blocking it.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(Session& session, QWidget* parent);

    void showDialog();
    // "Ok" (Button1): the choices become the session's options.
    void acceptChoices();

signals:
    // After "Ok": the options are to be saved and put into effect.
    void optionsChosen();
    // "Pomoc przy drukowaniu pliku HTML" (Button3).
    void printHelpRequested();

private:
    // The session's options into the controls (FormShow).
    void showOptions();

    Session& m_session;
    QCheckBox* m_hideMessages;
    QCheckBox* m_wrapHints;
    QGroupBox* m_exportMode;
    QRadioButton* m_exportAll;
    QRadioButton* m_exportOne;
};

} // namespace terevin
