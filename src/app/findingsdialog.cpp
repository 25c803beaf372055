/*
 * Lists the findings held by FindingMarkers and reports the field of a chosen row. showDialog has
 * the markers refreshed before it fills the list; while the dialog is visible, findingsChanged
 * fills it again. Each row stores its field number, which goes out with fieldRequested, as do the
 * requests of the deadlines section. Closing with the button hides the dialog, so it can be shown
 * again.
 */
#include "app/findingsdialog.h"

#include "app/deadlinesview.h"
#include "app/findingmarker.h"
#include "app/pages/fieldnames.h"
#include "app/pages/formpages.h"
#include "document/document.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

constexpr int FieldRole = Qt::UserRole;
// A label longer than this is a sentence the field stands in: its last words name the field.
constexpr qsizetype LongestLabel = 40;
// The room a section below the findings adds to the dialog.
constexpr int SectionHeight = 200;

QString shortLabel(QString label)
{
    label = label.trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    if (label.size() <= LongestLabel)
        return label;
    // The search for a space starts 40 characters from the end. In a label of 60 it starts at 20;
    // a space at 24 leaves the 35 characters from 25 on. With no space there, the last 40 are kept
    // even if they begin within a word.
    const qsizetype cut = label.indexOf(u' ', label.size() - LongestLabel);
    return u"…"_s + (cut < 0 ? label.last(LongestLabel) : label.sliced(cut + 1));
}

} // namespace

FindingsDialog::FindingsDialog(const Document& document, FindingMarkers& markers, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_markers(markers)
    , m_deadlines(new DeadlinesView(document, this))
    , m_summary(new QLabel(this))
    , m_list(new QListWidget(this))
{
    setObjectName(u"FindingsDialog"_s);
    setWindowTitle(u"Wyniki sprawdzenia"_s);
    setModal(false);
    m_list->setObjectName(u"findingsList"_s);
    m_list->setAccessibleName(windowTitle());
    m_list->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(u"Zamknij"_s, QDialogButtonBox::RejectRole);
    close->setObjectName(u"findingsClose"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_deadlines);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(720, 460);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    connect(m_deadlines, &DeadlinesView::fieldRequested, this, &FindingsDialog::fieldRequested);
    const auto goToField = [this](QListWidgetItem* item) { emit fieldRequested(item->data(FieldRole).toInt()); };
    connect(m_list, &QListWidget::itemClicked, this, goToField);
    connect(m_list, &QListWidget::itemActivated, this, goToField);
    // A hidden dialog can skip the change, since showDialog fills the list anew.
    connect(&m_markers, &FindingMarkers::findingsChanged, this, [this] {
        if (isVisible())
            showFindings();
    });
}

void FindingsDialog::addSection(QWidget* section)
{
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto* box = static_cast<QVBoxLayout*>(layout());
    // With four items in the layout the section goes in at index 3, before the buttons; a second
    // one goes in at 4, below the first.
    box->insertWidget(box->count() - 1, section, 1); // above the buttons
    resize(width(), height() + SectionHeight);
}

void FindingsDialog::showDialog()
{
    m_markers.refresh();
    // Needed even after the refresh, which sends no signal when the findings are unchanged.
    showFindings();
    show();
    raise();
    activateWindow();
}

void FindingsDialog::showFindings()
{
    // The current row is kept by number, as clear deletes the items. If row 5 was current and five
    // findings remain, row 4 becomes current; with no current row (-1) none is set.
    const int current = m_list->currentRow();
    m_list->clear();
    for (const aids::Finding& finding : m_markers.findings()) {
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(caption(m_document, finding.field) + u": "_s + finding.text, m_list);
        item->setData(FieldRole, finding.field);
    }
    const int count = m_list->count();
    m_summary->setText(count == 0 ? u"Nie znaleziono uwag."_s
                                  : u"Uwagi: %1. Kliknij wiersz, aby przejść do pola."_s.arg(count));
    if (current >= 0 && count > 0)
        m_list->setCurrentRow(std::min(current, count - 1));
}

QString FindingsDialog::caption(const Document& document, int field)
{
    const FieldInfo& info = document.info(field);
    const std::span<const catalog::Row> rows = document.catalog().rows(info.tab);
    // The distance from the first row is the index into the numbers, so info.row must point into
    // the rows of this same tab.
    const QString item = itemNumbers(rows).at(info.row - rows.data());
    QString label = shortLabel(info.label());
    if (label.isEmpty())
        label = info.name;
    return FormPages::caption(info.tab) + u", "_s + (item.isEmpty() ? label : item + u' ' + label);
}

} // namespace terevin
