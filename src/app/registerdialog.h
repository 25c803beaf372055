#pragma once

#include "platform/datapaths.h"
#include "register/registerreading.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

namespace terevin {

class Prompts;
class RegisterDatabase;
class RegisterFilterModel;
class RegisterLoader;
class RegisterModel;
class Session;

// "Rejestr wypadków": the register of the documents of a folder and its subfolders, read off the
// window's thread with its progress, shown in a table (registerTable) that sorts by any column
// and shows one year (registerYear) and the rows holding the words of a filter (registerFilter).
// Columns 6, 7 and 8's note are typed into the table and kept in the register's database; a
// double click opens the row's document in the window. The register goes out to PDF, HTML, CSV
// or XLSX as the table shows it. The dialog stays beside the window without blocking it.
class RegisterDialog : public QDialog {
    Q_OBJECT
public:
    RegisterDialog(const Session& session, Prompts& prompts, const DataPaths& paths, QWidget* parent);
    ~RegisterDialog() override;

    // The toolbar's command: asks for the folder, the open document's proposed, then reads it.
    void chooseFolderAndShow();
    // Reads the register of folder into the dialog and shows it.
    void showRegister(const QString& folder);
    bool isReading() const;

    RegisterModel& model() const { return *m_model; }
    RegisterFilterModel& shown() const { return *m_filter; }

signals:
    // The user asked for the document at path (absolute) in the window.
    void documentRequested(const QString& path);
    // A one-line report of what was done, for the hint panel.
    void status(const QString& line);

private:
    void buildLayout();
    void readAgain();
    void showProgress(int done, int total);
    void showContents(const RegisterContents& contents);
    // The values typed into the table go to the register shown, while no reading is under way.
    void letTheTableWrite();
    void showYears(const QList<int>& years);
    void showSummary();
    void openDocumentAt(const QModelIndex& index);
    void exportShown();
    void followDatabaseChoice();
    // The database the fields name; none, after telling the user why, for an address that is not one.
    std::optional<RegisterStore> chosenStore();

    const Session& m_session;
    Prompts& m_prompts;
    DataPaths m_paths;
    QString m_folder;
    std::optional<RegisterStore> m_store;   // of the register shown
    std::optional<RegisterStore> m_reading; // of the reading under way
    RegisterModel* m_model;
    RegisterFilterModel* m_filter;
    RegisterLoader* m_loader;
    std::unique_ptr<RegisterDatabase> m_database; // stores the values typed into the table
    QStringList m_protectedFiles;                 // what an export never replaces
    int m_outsideCount = 0;
    QString m_databaseProblem;

    QLabel* m_folderLabel;
    QComboBox* m_databaseChoice;
    QLineEdit* m_server;
    QLineEdit* m_password;
    QPushButton* m_reload;
    QComboBox* m_year;
    QLineEdit* m_search;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QTableView* m_table;
    QLabel* m_outsideLabel;
    QListWidget* m_outside;
    QLabel* m_summary;
    QPushButton* m_export;
};

} // namespace terevin
