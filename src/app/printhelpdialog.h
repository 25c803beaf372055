#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

namespace terevin {

class Session;

// "Pomoc" (TForm2): six illustrated steps of printing an exported HTML file from a browser.
// It stays above the main window without blocking it.
class PrintHelpDialog : public QDialog {
    Q_OBJECT
public:
    PrintHelpDialog(Session& session, QWidget* parent);

    void showDialog();
    void setVisible(bool visible) override;
    // "Nie pokazuj więcej tego okna" (Button2): the print-help question is silenced for the run.
    void neverShowAgain();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The steps scroll down to the sixth one (FormShow).
    void scrollToSixthStep();
    QLabel* picture(const QString& name);
    void loadPictures();

    Session& m_session;
    QScrollArea* m_scroll;
    QWidget* m_steps;
    QLabel* m_sixth = nullptr;
    // The pictures load when the dialog first shows: most runs never open it.
    QList<std::pair<QLabel*, QString>> m_pictures;
};

} // namespace terevin
