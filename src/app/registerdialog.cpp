/*
 * Turns a folder and a database choice into a store, has the loader read it, and puts the result
 * into a model that a filter narrows for the table, the summary and the export. A reading starts
 * in readAgain, which takes the writer away from the model, and ends in showContents, which puts
 * it back if a database connection is there. m_reading keeps the store a reading began with and
 * becomes m_store when its contents are taken over, so fields edited meanwhile do not change where
 * typed values go. The export works on the rows the filter shows and refuses the files noted when
 * the register was read.
 */
#include "app/registerdialog.h"

#include "commands/formoutput.h"
#include "commands/prompts.h"
#include "register/registercolumns.h"
#include "register/registerdatabase.h"
#include "register/registerexport.h"
#include "register/registerloader.h"
#include "register/registermodel.h"
#include "session/session.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

const QString Title = u"Rejestr wypadków"_s;
// The widths of the table's columns, in logical pixels.
constexpr int ColumnWidths[RegisterColumns::Count] = {70, 160, 210, 210, 110, 150, 180, 90, 280};
// Every row has this many lines of text plus 6 pixels: with a line spacing of 16 that makes 3 * 16
// + 6 = 54 pixels, whatever the cells hold.
constexpr int LinesPerRow = 3;

// Marks the rows whose protocol number another document has too.
class RegisterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class comes first because it fills the whole option, the background from the
        // model included; called later, it would overwrite the colour set here.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(RegisterModel::DuplicateRole).toBool())
            option->backgroundBrush = QColor(0xF6, 0xD0, 0xD0);
    }
};

} // namespace

RegisterDialog::RegisterDialog(const Session& session, Prompts& prompts, const DataPaths& paths, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_prompts(prompts)
    , m_paths(paths)
    , m_model(new RegisterModel(this))
    , m_filter(new RegisterFilterModel(this))
    , m_loader(new RegisterLoader(this))
{
    setObjectName(u"RegisterDialog"_s);
    setWindowTitle(Title);
    setModal(false);
    m_filter->setSourceModel(m_model);
    // The widgets must exist before the connections below, since showProgress, showContents and
    // showSummary use them without testing for null. The filter has its source by now, so the
    // table gets a complete chain of models.
    buildLayout();
    connect(m_loader, &RegisterLoader::progressed, this, &RegisterDialog::showProgress);
    connect(m_loader, &RegisterLoader::finished, this, &RegisterDialog::showContents);
    connect(m_model, &RegisterModel::ownValueRefused, this,
            [this](const QString& problem) { m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, problem); });
    // The summary counts the filter's rows, so it follows each of these ways in which they change:
    // rows let in or hidden by the year or the search, a new set of entries, a new order.
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, &RegisterDialog::showSummary);
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, &RegisterDialog::showSummary);
    connect(m_filter, &QAbstractItemModel::modelReset, this, &RegisterDialog::showSummary);
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, &RegisterDialog::showSummary);
}

RegisterDialog::~RegisterDialog()
{
    // An editor still open gives its value while the database is there to keep it.
    m_table->setCurrentIndex({});
    // The writer calls into m_database, which is destroyed with the dialog's members, while the
    // model, a child object, lives until the base class deletes its children. Without a writer the
    // model cannot reach the dead connection in between.
    m_model->setWriter({});
}

// The widgets are made without a parent; the outer layout belongs to the dialog and hands them
// over to it as they are added. A widget left out of the layout would have no owner and would not
// appear in the dialog.
void RegisterDialog::buildLayout()
{
    m_folderLabel = new QLabel;
    m_folderLabel->setObjectName(u"registerFolder"_s);
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* otherFolder = new QPushButton(u"Inny katalog..."_s);
    otherFolder->setObjectName(u"registerOtherFolder"_s);
    connect(otherFolder, &QPushButton::clicked, this, &RegisterDialog::chooseFolderAndShow);

    m_databaseChoice = new QComboBox;
    m_databaseChoice->setObjectName(u"registerDatabase"_s);
    m_databaseChoice->addItems({u"plik %1 w katalogu"_s.arg(RegisterStore::FileName), u"serwer PostgreSQL"_s});
    m_server = new QLineEdit;
    m_server->setObjectName(u"registerServer"_s);
    m_server->setPlaceholderText(u"postgresql://użytkownik@serwer:5432/baza"_s);
    m_password = new QLineEdit;
    m_password->setObjectName(u"registerPassword"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(u"hasło (lub ~/.pgpass)"_s);
    m_reload = new QPushButton(u"Wczytaj ponownie"_s);
    m_reload->setObjectName(u"registerReload"_s);
    // Connected only now because addItems already moves the index from -1 to 0, and
    // followDatabaseChoice would then use m_server and m_password before they were created. The
    // direct call below sets the first state instead.
    connect(m_databaseChoice, &QComboBox::currentIndexChanged, this, &RegisterDialog::followDatabaseChoice);
    connect(m_reload, &QPushButton::clicked, this, &RegisterDialog::readAgain);
    followDatabaseChoice();

    m_year = new QComboBox;
    m_year->setObjectName(u"registerYear"_s);
    // The value 0 stands for no limit by year; showYears keeps this entry in first place and
    // exportShown leaves a year of 0 out of the file name.
    m_year->addItem(u"wszystkie lata"_s, 0);
    connect(m_year, &QComboBox::currentIndexChanged, this,
            [this] { m_filter->setYear(m_year->currentData().toInt()); });
    m_search = new QLineEdit;
    m_search->setObjectName(u"registerFilter"_s);
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(u"szukaj w rejestrze (bez względu na wielkość liter i polskie znaki)"_s);
    connect(m_search, &QLineEdit::textChanged, m_filter, &RegisterFilterModel::setQuery);

    m_progress = new QProgressBar;
    m_progress->setObjectName(u"registerProgress"_s);
    m_cancel = new QPushButton(u"Przerwij"_s);
    m_cancel->setObjectName(u"registerCancel"_s);
    connect(m_cancel, &QPushButton::clicked, m_loader, &RegisterLoader::cancel);

    m_table = new QTableView;
    m_table->setObjectName(u"registerTable"_s);
    m_table->setModel(m_filter);
    // A view does not take ownership of its delegate, so the table is made its parent.
    m_table->setItemDelegate(new RegisterDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(true);
    // A double click opens the document; a typed key or a click on the chosen cell edits it.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setFixedHeight(header->fontMetrics().lineSpacing() * 6 + 8); // the longest caption
    header->setSortIndicator(-1, Qt::AscendingOrder); // the register's own order until a column is chosen
    header->setSectionsMovable(false);
    for (int column = 0; column < RegisterColumns::Count; ++column)
        m_table->setColumnWidth(column, ColumnWidths[column]);
    // The last column takes the width that is left, whatever its entry in ColumnWidths says. The
    // columns before it add up to 1180 pixels, so in the 1280 the dialog opens with it starts
    // below 100 and grows with the window.
    header->setStretchLastSection(true);
    // Rows of one height: the table scrolls through thousands of them without measuring each.
    QHeaderView* rows = m_table->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(m_table->fontMetrics().lineSpacing() * LinesPerRow + 6);
    // Switching sorting on sorts at once by the header's indicator, so the indicator has to be set
    // to -1 beforehand; otherwise the table would open sorted by the header's default column.
    m_table->setSortingEnabled(true);
    connect(m_table, &QTableView::doubleClicked, this, &RegisterDialog::openDocumentAt);

    m_outsideLabel = new QLabel(u"Dokumenty poza rejestrem:"_s);
    m_outside = new QListWidget;
    m_outside->setObjectName(u"registerOutside"_s);
    m_outside->setMaximumHeight(m_outside->fontMetrics().lineSpacing() * 5 + 8);
    m_summary = new QLabel;
    m_summary->setObjectName(u"registerSummary"_s);
    m_summary->setWordWrap(true);

    m_export = new QPushButton(u"Eksportuj..."_s);
    m_export->setObjectName(u"registerExport"_s);
    connect(m_export, &QPushButton::clicked, this, &RegisterDialog::exportShown);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_export, QDialogButtonBox::ActionRole);
    auto* close = buttons->addButton(u"Zamknij"_s, QDialogButtonBox::RejectRole);
    close->setObjectName(u"registerClose"_s);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(u"Katalog:"_s), 0, 0);
    choices->addWidget(m_folderLabel, 0, 1, 1, 3);
    choices->addWidget(otherFolder, 0, 4);
    choices->addWidget(new QLabel(u"Baza rejestru:"_s), 1, 0);
    choices->addWidget(m_databaseChoice, 1, 1);
    choices->addWidget(m_server, 1, 2);
    choices->addWidget(m_password, 1, 3);
    choices->addWidget(m_reload, 1, 4);
    choices->addWidget(new QLabel(u"Rok:"_s), 2, 0);
    choices->addWidget(m_year, 2, 1);
    choices->addWidget(m_search, 2, 2, 1, 3);
    // Spare width is shared 3 to 1 between the server's address and the password; the folder's
    // path spans both columns and gains from it too.
    choices->setColumnStretch(2, 3);
    choices->setColumnStretch(3, 1);
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_progress, 1);
    progress->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(progress);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_outsideLabel);
    layout->addWidget(m_outside);
    layout->addWidget(m_summary);
    layout->addWidget(buttons);
    m_progress->hide();
    m_cancel->hide();
    m_outsideLabel->hide();
    m_outside->hide();
    resize(1280, 720);
}

// Index 1 is the server, by the order of the items added in buildLayout; chosenStore tests the
// same number, so the three places must change together.
void RegisterDialog::followDatabaseChoice()
{
    const bool server = m_databaseChoice->currentIndex() == 1;
    m_server->setEnabled(server);
    m_password->setEnabled(server);
}

std::optional<RegisterStore> RegisterDialog::chosenStore()
{
    // A store without a server means the file in m_folder. That choice returns before the server's
    // fields are looked at, so a wrong address left in them does no harm.
    RegisterStore store{m_folder, std::nullopt};
    if (m_databaseChoice->currentIndex() != 1)
        return store;
    QString error;
    store.server = PostgresAddress::parse(m_server->text(), &error);
    if (!store.server) {
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, error);
        return std::nullopt;
    }
    // A typed password replaces one that came with the address; an empty field leaves the parsed
    // address as it is.
    if (!m_password->text().isEmpty())
        store.server->password = m_password->text();
    return store;
}

void RegisterDialog::chooseFolderAndShow()
{
    Prompts::FileDialog dialog;
    dialog.title = u"Wybierz katalog z dokumentami rejestru"_s;
    const QString document = m_session.filePath();
    // The folder of the open document comes first, then the folder chosen before, then the home
    // directory. A session without a file has an empty path and falls through to the second.
    dialog.directory = !document.isEmpty()   ? QFileInfo(document).absolutePath()
                       : !m_folder.isEmpty() ? m_folder
                                             : QDir::homePath();
    const QString folder = m_prompts.folderName(dialog);
    if (!folder.isEmpty())
        showRegister(folder);
}

void RegisterDialog::showRegister(const QString& folder)
{
    // Made absolute here because openDocumentAt resolves the rows' paths against it and promises
    // an absolute path; a relative folder would tie them to the working directory.
    m_folder = QDir(folder).absolutePath();
    m_folderLabel->setText(QDir::toNativeSeparators(m_folder));
    show();
    raise();
    activateWindow();
    readAgain();
}

bool RegisterDialog::isReading() const
{
    return m_loader->isRunning();
}

void RegisterDialog::readAgain()
{
    // There is nothing to read before a folder has been chosen. After a wrong server address the
    // method stops as well, with the model's writer and the buttons untouched.
    if (m_folder.isEmpty())
        return;
    const std::optional<RegisterStore> store = chosenStore();
    if (!store)
        return;
    m_reading = store;
    // A value stored after the loader had read the database would be missing from the entries that
    // later replace the table's rows, so nothing is written until the reading ends.
    m_model->setWriter({});
    // A range of 0 to 0 makes the bar show activity without a percentage, until showProgress
    // brings a total.
    m_progress->setRange(0, 0);
    m_progress->setFormat(RegisterLoader::progressText(0, 0));
    m_progress->show();
    m_cancel->show();
    m_reload->setEnabled(false);
    m_loader->start(*store);
}

void RegisterDialog::showProgress(int done, int total)
{
    // A total of 0 would turn the bar back into the endless kind, so the range is at least 0 to 1.
    // With 3 of 12 done the bar stands at 25%.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(done);
    m_progress->setFormat(RegisterLoader::progressText(done, total));
}

// Every reading ends here in one of two ways. After a folder problem, or a cancelled reading while
// the table has rows, the register shown before stays and gets its writer back from the old
// m_database. Otherwise the new contents replace everything; a reading cancelled over an empty
// table counts here too, so what it found is shown.
void RegisterDialog::showContents(const RegisterContents& contents)
{
    m_progress->hide();
    m_cancel->hide();
    m_reload->setEnabled(true);
    if (!contents.folderProblem.isEmpty()) {
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, contents.folderProblem);
        letTheTableWrite();
        return;
    }
    if (contents.cancelled) {
        m_summary->setText(u"Wczytywanie rejestru przerwano: rejestr nie jest kompletny."_s);
        if (m_model->rowCount() > 0) {
            letTheTableWrite(); // the register read before stays
            return;
        }
    }
    m_store = m_reading;
    // The writer uses m_database without a null test. It was withdrawn in readAgain, so no typed
    // value can meet the empty pointer before letTheTableWrite runs again.
    m_database.reset();
    m_databaseProblem = contents.databaseProblem;
    m_protectedFiles = RegisterExport::protectedFiles(contents);
    m_outside->clear();
    for (const RegisterEntry& entry : contents.outside)
        m_outside->addItem(u"%1 — %2"_s.arg(QDir::toNativeSeparators(entry.path), entry.outsideReason));
    m_outsideCount = int(contents.outside.size());
    m_outsideLabel->setVisible(m_outsideCount > 0);
    m_outside->setVisible(m_outsideCount > 0);

    // The values typed into the table go to a connection of the window's thread.
    if (contents.databaseState == RegisterDatabase::State::Writable && m_store) {
        auto database = std::make_unique<RegisterDatabase>(*m_store);
        // The loader found the database writable, but this second opening can still turn out
        // otherwise. Then m_database stays empty, the model gets no writer, and the reason appears
        // in the summary and in a message.
        if (database->open(RegisterDatabase::Rows::Skip) == RegisterDatabase::State::Writable)
            m_database = std::move(database);
        else
            m_databaseProblem = database->problem();
    }
    letTheTableWrite();
    showYears(contents.years());
    // Comes after the counts, the problem text and the years, because new entries change the
    // filter's rows and so run showSummary, which reads them.
    m_model->setEntries(contents.entries);
    if (!m_databaseProblem.isEmpty())
        m_prompts.tell(Prompts::Icon::Warning, Title, m_databaseProblem);
    emit status(u"Wczytano rejestr wypadków z katalogu "_s + QDir::toNativeSeparators(m_folder));
}

void RegisterDialog::letTheTableWrite()
{
    if (!m_database)
        return;
    // Returning false tells the model that the value was not stored, with the reason in problem.
    // The lambda looks m_database up at each call, so it must not outlive the connection.
    m_model->setWriter([this](const RegisterEntry& entry, int column, const QString& value, QString* problem) {
        if (m_database->storeOwnValue(entry, column, value))
            return true;
        *problem = m_database->problem();
        return false;
    });
}

void RegisterDialog::showYears(const QList<int>& years)
{
    const int chosen = m_year->currentData().toInt();
    // Emptying and refilling the box would send the filter a year at each change of the index. The
    // signals are held back and the year is set once, at the end.
    const QSignalBlocker blocker(m_year);
    while (m_year->count() > 1)
        m_year->removeItem(1);
    for (int year : years)
        m_year->addItem(QString::number(year), year);
    // The user's year survives a new reading if the register still has it: with 2023 chosen and
    // the years 2022 and 2023 read, it is found at index 2. If it is gone, findData gives -1 and
    // all years are shown.
    const int index = m_year->findData(chosen);
    m_year->setCurrentIndex(index < 0 ? 0 : index);
    m_filter->setYear(m_year->currentData().toInt());
}

void RegisterDialog::showSummary()
{
    // Counted over the whole register, so the number stays the same when the year or the search
    // hides some of the rows.
    int duplicates = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        duplicates += m_model->entry(row).duplicateNumber ? 1 : 0;
    QStringList parts = {u"Wpisów w rejestrze: %1, pokazano: %2"_s.arg(m_model->rowCount()).arg(m_filter->rowCount())};
    if (m_outsideCount > 0)
        parts << u"dokumentów poza rejestrem: %1"_s.arg(m_outsideCount);
    if (duplicates > 0)
        parts << u"dokumentów o powtórzonym numerze protokołu (zaznaczone): %1"_s.arg(duplicates);
    QString text = parts.join(u"; "_s) + u'.';
    if (!m_databaseProblem.isEmpty())
        text += u'\n' + m_databaseProblem;
    m_summary->setText(text);
}

void RegisterDialog::openDocumentAt(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    emit documentRequested(QDir(m_folder).absoluteFilePath(index.data(RegisterModel::PathRole).toString()));
}

void RegisterDialog::exportShown()
{
    // The proposed name carries the year only when the filter has one, as in the title followed by
    // 2024 and .pdf. The name that comes back decides the format, whatever was proposed.
    Prompts::FileDialog dialog;
    dialog.title = u"Eksportuj rejestr"_s;
    dialog.directory = m_folder;
    dialog.filter = RegisterExport::dialogFilter();
    dialog.defaultSuffix = u"pdf"_s;
    const int year = m_filter->year();
    dialog.proposedName =
        (year != 0 ? u"%1 %2"_s.arg(RegisterSheet::Title).arg(year) : RegisterSheet::Title) + u".pdf"_s;
    dialog.confirmOverwrite = true;
    const QString path = m_prompts.saveFileName(dialog);
    if (path.isEmpty())
        return;
    const std::optional<RegisterExport::Format> format = RegisterExport::formatOf(path);
    if (!format) {
        m_prompts.tell(
            Prompts::Icon::Error, u"Błąd!"_s,
            u"Nieznany rodzaj pliku %1: wybierz .pdf, .html, .csv lub .xlsx."_s.arg(QDir::toNativeSeparators(path)));
        return;
    }
    const RegisterSheet sheet = m_filter->sheet();
    PrintEngine engine(m_paths.engineProgram());
    QByteArray bytes;
    // Checked before anything is made, so that a refused file costs no work. From here on written
    // carries the outcome of each step, and a step runs only if the one before it went well.
    IoResult written = RegisterExport::checkOutput(path, m_protectedFiles);
    const auto make = [&] {
        written = RegisterExport::make(sheet, *format, {&engine, m_paths.spreadsheetPlugin()}, &bytes);
    };
    if (written.ok() && *format == RegisterExport::Format::Pdf) {
        m_prompts.runWhileBusy(u"Tworzenie pliku PDF rejestru..."_s, [&](JobProgress& progress) {
            engine.setProgress(&progress);
            make();
            // The progress object is lent for the length of this job, while the engine lives to
            // the end of the method, so the pointer is taken back.
            engine.setProgress(nullptr);
        });
    } else if (written.ok()) {
        make();
    }
    // The user's own cancelling ends the export silently, before the message for failures and
    // before anything is written.
    if (written.isCancelled())
        return;
    // Never over a document: of the register, the one open in the window, one another program holds.
    if (written.ok())
        written = FormOutput::writeBytes(bytes, path, m_session.filePath());
    if (!written.ok()) {
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, written.reason);
        return;
    }
    emit status(u"Zapisano rejestr do pliku "_s + QDir::toNativeSeparators(path));
}

} // namespace terevin
