/*
 * Keeps a list of deadline rows computed from the document and today's date, and rebuilds it whole
 * on each refresh. A changed field only starts a timer, and only while the widget is visible;
 * showing the widget refreshes it directly, which picks up changes made while it was hidden. A row
 * may carry a field index, which a click or activation sends on as fieldRequested.
 */
#include "app/deadlinesview.h"

#include "aids/deadlines.h"
#include "document/document.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

constexpr int FieldRole = Qt::UserRole;

} // namespace

DeadlinesView::DeadlinesView(const Document& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_list(new QListWidget(this))
    , m_pending(new QTimer(this))
{
    setObjectName(u"deadlinesSection"_s);
    auto* heading = new QLabel(u"Terminy"_s, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_list->setObjectName(u"deadlinesList"_s);
    // Every row in view, one line each: there are five at most.
    m_list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    heading->setBuddy(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(m_list);

    m_pending->setSingleShot(true);
    // With a zero interval the timeout waits for the event loop, so a burst of fieldChanged
    // signals ends in one refresh.
    m_pending->setInterval(0);
    connect(m_pending, &QTimer::timeout, this, &DeadlinesView::refresh);
    connect(&document, &Document::fieldChanged, this, [this] {
        if (isVisible())
            m_pending->start();
    });
    const auto goToField = [this](QListWidgetItem* item) {
        const QVariant field = item->data(FieldRole);
        if (field.isValid())
            emit fieldRequested(field.toInt());
    };
    connect(m_list, &QListWidget::itemClicked, this, goToField);
    connect(m_list, &QListWidget::itemActivated, this, goToField);
}

void DeadlinesView::refresh()
{
    // This rebuild covers what a pending timer was waiting for, so it need not run again.
    m_pending->stop();
    const QDate today = QDate::currentDate();
    const QList<aids::Deadline> terms = aids::deadlines(m_document, today);
    const int current = m_list->currentRow();
    m_list->clear();
    for (const aids::Deadline& deadline : terms) {
        auto* item = new QListWidgetItem(aids::deadlineRow(deadline, today), m_list);
        item->setToolTip(deadline.basis);
        // The missing field comes first: with missingField -1 and doneField 7 the row leads to 7.
        // With both negative it gets no data, and goToField emits nothing.
        const int field = deadline.missingField >= 0 ? deadline.missingField : deadline.doneField;
        if (field >= 0)
            item->setData(FieldRole, field);
    }
    if (current >= 0 && current < m_list->count())
        m_list->setCurrentRow(current);
}

void DeadlinesView::showEvent(QShowEvent* event)
{
    refresh();
    QWidget::showEvent(event);
}

} // namespace terevin
