#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

namespace terevin {

class MainWindow;

// "Pomoc" (TForm2): six illustrated steps of printing an exported HTML file from a browser.
// It stays above the main window without blocking it.
class PrintHelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintHelpDialog(MainWindow& window);

    void showDialog();
    void setVisible(bool visible) override;
    void Button1Click(); // "OK"
    void Button2Click(); // "Nie pokazuj więcej tego okna"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    QLabel* picture(const QString& name);
    void loadPictures();

    MainWindow& m_window;
    QScrollArea* m_scroll;
    QWidget* m_steps;
    QLabel* m_sixth = nullptr;
    // The pictures load when the dialog first shows: most runs never open it.
    QList<std::pair<QLabel*, QString>> m_pictures;
};

} // namespace terevin
