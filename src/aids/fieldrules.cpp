#include "aids/fieldrules.h"

#include "document/document.h"
#include "hints/codeline.h"
#include "hints/hintnumber.h"
#include "hints/hintstore.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace terevin::aids {

using catalog::OnChange;
using catalog::OnDone;

namespace {

// The X1–X3 block of the statistical card, enabled while object045 is checked.
constexpr const char16_t* kUnitBlock[] = {u"object051", u"object052", u"object053",
                                          u"object151", u"object152", u"object153"};

// Whether the field's done rule writes text into another field (and so waits for a change).
bool writesText(OnDone rule)
{
    return rule == OnDone::Wybrano || rule == OnDone::Object209EditingDone || rule == OnDone::Object236EditingDone ||
           rule == OnDone::Object453EditingDone;
}

} // namespace

int partnerOf(int comboNumber)
{
    return comboNumber + 100;
}

std::optional<QString> codeWording(const QString& code, const QStringList& codeLines)
{
    if (code.isEmpty())
        return QString();
    std::optional<QString> wording;
    for (const QString& line : codeLines) {
        if (parseCodeLine(line) && line.startsWith(code))
            wording = line.mid(code.size() + 3);
    }
    return wording;
}

QString intoxicationSentence(int item)
{
    static const QString sentences[] = {
        QString(),
        u"Nie stwierdzono."_s,
        u"Stwierdzono stan nietrzeźwości u poszkodowanego w momencie wypadku. zawartość alkoholu we krwi"_s,
        u"Stwierdzono, że poszkodowany był pod wpływem środków odurzających w momencie wypadku."_s,
        u"Stwierdzono, że poszkodowany był pod wpływem środków psychotropowych w momencie wypadku."_s,
        u"Poszkodowany odmówił poddania się badaniu."_s,
    };
    if (item < 0 || item >= int(std::size(sentences)))
        return QString();
    return sentences[item];
}

QDate dateOf(const QString& dateText)
{
    return QDate::fromString(dateText, u"dd.MM.yyyy"_s);
}

void splitAccidentDate(Document& document)
{
    const QDate date = dateOf(document.text(u"object016"));
    const bool valid = date.isValid();
    document.setText(u"object036", valid ? date.toString(u"dd"_s) : QString());
    document.setText(u"object037", valid ? date.toString(u"MM"_s) : QString());
    document.setText(u"object038", valid ? date.toString(u"yyyy"_s) : QString());
}

FieldRules::FieldRules(Document& document, const HintStore& hints, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_hints(hints)
    , m_baseline(static_cast<size_t>(document.fieldCount()))
{
    takeBaselines();
    connect(&m_document, &Document::fieldChanged, this, &FieldRules::changed);
}

void FieldRules::editingDone(int index)
{
    const OnDone rule = m_document.info(index).row->done;
    if (writesText(rule) && !changedSinceDone(index))
        return;
    switch (rule) {
    case OnDone::None:
        break;
    case OnDone::Wybrano:
        wybrano(index);
        break;
    case OnDone::Object016EditingDone:
        splitAccidentDate(m_document);
        break;
    case OnDone::Object206EditingDone:
        object206EditingDone();
        break;
    case OnDone::Object209EditingDone:
        object209EditingDone();
        break;
    case OnDone::Object234EditingDone:
        object234EditingDone();
        break;
    case OnDone::Object236EditingDone:
        object236EditingDone();
        break;
    case OnDone::Object453EditingDone:
        object453EditingDone();
        break;
    case OnDone::Object470EditingDone:
        object470EditingDone();
        break;
    }
}

void FieldRules::afterOpen()
{
    takeBaselines();
    followAll();
    enableAll();
}

void FieldRules::afterNew()
{
    takeBaselines();
    followAll();
}

void FieldRules::afterImport()
{
    enableAll();
}

bool FieldRules::changedSinceDone(int index)
{
    QString& baseline = m_baseline[static_cast<size_t>(index)];
    const QString now = m_document.text(index);
    if (now == baseline)
        return false;
    baseline = now;
    return true;
}

void FieldRules::takeBaselines()
{
    for (int i = 0; i < m_document.fieldCount(); ++i) {
        if (writesText(m_document.info(i).row->done))
            m_baseline[static_cast<size_t>(i)] = m_document.text(i);
    }
}

void FieldRules::changed(int index)
{
    follow(index);
}

// The change handlers that enable fields: each dependent follows its controlling value.
void FieldRules::follow(int index)
{
    Document& d = m_document;
    const auto set = [&](const char16_t* name, bool enabled) { d.setEnabled(QStringView(name), enabled); };
    switch (d.info(index).row->change) {
    case OnChange::Object045Change:
        for (const char16_t* name : kUnitBlock)
            set(name, d.isChecked(index));
        break;
    case OnChange::O001ItemClick:
        set(u"o002", d.isChecked(index, 3));
        break;
    case OnChange::O003ItemClick:
        set(u"o004", d.isChecked(index, 3));
        break;
    case OnChange::O031ItemClick:
        set(u"o032", d.isChecked(index, 4));
        break;
    case OnChange::O044SelectionChanged:
        set(u"o045", d.selectedIndex(index) == 1);
        break;
    case OnChange::O056SelectionChanged:
        set(u"o057", d.selectedIndex(index) == 1);
        break;
    case OnChange::O060SelectionChanged:
        set(u"o071", d.selectedIndex(index) == 1);
        break;
    case OnChange::O091Change:
        set(u"o079", !d.isChecked(index));
        break;
    case OnChange::None:
    case OnChange::Zmieniono:
    case OnChange::Zmieniono2:
        break;
    }
}

void FieldRules::followAll()
{
    for (int i = 0; i < m_document.fieldCount(); ++i)
        follow(i);
}

void FieldRules::enableAll()
{
    object206EditingDone();
    object234EditingDone();
    object470EditingDone();
}

// Code lookup: the wording of the chosen code from the combo's own code list into its
// description edit; for the card's insurance title the code is also the point of the article.
void FieldRules::wybrano(int combo)
{
    const FieldInfo& info = m_document.info(combo);
    const QString code = m_document.text(combo);
    const int partner = m_document.catalog().objectIndex(partnerOf(info.number));
    if (partner >= 0) {
        if (const auto wording = codeWording(code, m_hints.lines(hintNumberOf(info.name))))
            m_document.setText(partner, *wording);
    }
    if (info.number == 225)
        m_document.setText(u"object334", code);
}

// "Brak - firma" has no series and number; any other choice, or none, has them.
void FieldRules::object206EditingDone()
{
    const bool company = m_document.chosenItem(u"object206") == 3;
    m_document.setEnabled(u"object207", !company);
    m_document.setEnabled(u"object208", !company);
}

void FieldRules::object209EditingDone()
{
    m_document.setText(u"object246", m_document.text(u"object209"));
}

void FieldRules::object234EditingDone()
{
    enableReasons(u"object234", u"object330");
}

void FieldRules::object236EditingDone()
{
    writeSentence(u"object236", u"object336");
}

void FieldRules::object453EditingDone()
{
    writeSentence(u"object453", u"object553");
}

void FieldRules::object470EditingDone()
{
    enableReasons(u"object470", u"object472");
}

// The memo of the reasons is for "nie jest" (the third item) only; its text stays either way.
void FieldRules::enableReasons(QStringView combo, QStringView memo)
{
    m_document.setEnabled(memo, m_document.chosenItem(combo) == 2);
}

// A typed text that is none of the items leaves the memo as the user wrote it.
void FieldRules::writeSentence(QStringView combo, QStringView memo)
{
    const int item = m_document.chosenItem(combo);
    if (item >= 0)
        m_document.setText(memo, intoxicationSentence(item));
}

} // namespace terevin::aids
