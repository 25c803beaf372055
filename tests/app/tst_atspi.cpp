// The window as a screen reader hears it: the real window on an X server, its tree read over the
// desktop's accessibility bus (AT-SPI) by pyatspi, tab by tab. Every field of the tab is heard
// under a name of its own, which is neither its value nor its identifier, and its caption labels it.
// Run inside its own D-Bus session and X server (see CMakeLists.txt).
#include "app/fields/fieldwidgets.h"
#include "app/pages/formpages.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

struct Heard {
    int parent = -1;
    QString role;
    QString name;
    QString text;
    bool showing = false;
    QStringList labelledBy;
};

// The roles under which AT-SPI gives the fields of the program.
bool isFieldRole(const QString& role)
{
    static const QStringList roles{u"text"_s,  u"entry"_s,    u"combo box"_s,   u"check box"_s,  u"radio button"_s,
                                   u"panel"_s, u"grouping"_s, u"date editor"_s, u"spin button"_s};
    return roles.contains(role);
}

} // namespace

class TestAtSpi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyFieldHeardUnderItsOwnName_data();
    void everyFieldHeardUnderItsOwnName();

private:
    // What pyatspi finds in the tab's page, the program answering it meanwhile.
    QList<Heard> listen(const QString& page);
    std::unique_ptr<test::GuiFixture> m_gui;
};

void TestAtSpi::init()
{
    m_gui = std::make_unique<test::GuiFixture>();
    m_gui->openCopyAtStart(u"sample-full.qbt"_s); // filled in: a name taken from a value would show
    m_gui->start();
    m_gui->silenceMessages();
}

void TestAtSpi::cleanup()
{
    m_gui.reset();
}

QList<Heard> TestAtSpi::listen(const QString& page)
{
    const QString output = m_gui->environment.path(u"heard.json"_s);
    QProcess walker;
    walker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    connect(&walker, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&walker, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(240'000, &loop, &QEventLoop::quit);
    walker.start(u"/usr/bin/python3"_s, {QString::fromUtf8(TEREVIN_ATSPI_WALK),
                                         QString::number(QCoreApplication::applicationPid()), output, page});
    loop.exec(); // the window answers the walker's questions while it walks
    if (walker.state() != QProcess::NotRunning || walker.exitCode() != 0) {
        walker.kill();
        walker.waitForFinished();
        qWarning("the walk over AT-SPI failed");
        return {};
    }
    QList<Heard> heard;
    for (const QJsonValue& v : QJsonDocument::fromJson(test::fileContents(output)).array()) {
        const QJsonObject o = v.toObject();
        QStringList labels;
        for (const QJsonValue& l : o.value(u"labelledBy"_s).toArray())
            labels << l.toString();
        heard << Heard{o.value(u"parent"_s).toInt(),  o.value(u"role"_s).toString(),  o.value(u"name"_s).toString(),
                       o.value(u"text"_s).toString(), o.value(u"showing"_s).toBool(), labels};
    }
    return heard;
}

void TestAtSpi::everyFieldHeardUnderItsOwnName_data()
{
    QTest::addColumn<int>("tab");
    for (int t = 0; t < TabCount; ++t)
        QTest::newRow(qPrintable(FormPages::caption(Tab(t)))) << t;
}

void TestAtSpi::everyFieldHeardUnderItsOwnName()
{
    QFETCH(int, tab);
    m_gui->setWorksheetVisible(Tab::Circumstances, true);
    m_gui->setWorksheetVisible(Tab::Causes, true);
    m_gui->setActiveTab(Tab(tab));
    QApplication::processEvents();
    const QList<Heard> heard = listen(FormPages::caption(Tab(tab)));
    QVERIFY(!heard.isEmpty());

    // A field is heard once: the line of an editable combo, named as the combo, is part of it.
    QHash<QString, QList<qsizetype>> byName;
    for (qsizetype i = 0; i < heard.size(); ++i) {
        const Heard& h = heard.at(i);
        const bool partOfParent =
            h.parent >= 0 && isFieldRole(heard.at(h.parent).role) && heard.at(h.parent).name == h.name;
        if (isFieldRole(h.role) && !h.name.isEmpty() && !partOfParent)
            byName[h.name] << i;
    }
    const Document& doc = m_gui->document();
    int shown = 0;
    for (int field : doc.catalog().fieldsOf(Tab(tab))) {
        FieldView* view = m_gui->pages().view(field);
        const QString id = doc.info(field).name;
        const QString name = view->spokenWidget()->accessibleName();
        QVERIFY2(!name.isEmpty() && name.compare(id, Qt::CaseInsensitive) != 0, qPrintable(id));
        const QList<qsizetype> found = byName.value(name);
        QVERIFY2(found.size() == 1, qPrintable(u"%1 \"%2\" heard %3 times"_s.arg(id, name).arg(found.size())));
        const Heard& h = heard.at(found.first());
        QVERIFY2(h.text.isEmpty() || h.text != h.name, qPrintable(id + u" is named by its value"_s));
        shown += h.showing ? 1 : 0;
        const catalog::LabelAt at = doc.info(field).row->labelAt;
        const bool captioned =
            at == catalog::LabelAt::Paragraph || at == catalog::LabelAt::Above || at == catalog::LabelAt::Below;
        if (captioned && view->info().row->label && view->info().kind() != FieldKind::CheckBox &&
            view->info().row->visible)
            QVERIFY2(!h.labelledBy.isEmpty(), qPrintable(id + u" has no caption for its label"_s));
    }
    QVERIFY(shown > 0); // the tab in front is heard as shown
}

TEREVIN_GUI_TEST_MAIN(TestAtSpi)
#include "tst_atspi.moc"
