#include "pagefooter.h"

#include "export/pdffile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace terevin::render {

namespace {

constexpr qreal PointsPerMm = 72 / 25.4;
// Small, in the templates' font, with its baseline this far above the paper's edge: clear of
// the band printers leave blank and of the form above it.
constexpr qreal FooterPointSize = 7;
constexpr qreal FooterBaselineMm = 7;
constexpr qreal GapMm = 5; // between the name and the page number
const QByteArray FooterName = "TerevinFooter";

QString pageNumber(int page, int pages)
{
    return u"Strona %1 z %2"_s.arg(page).arg(pages);
}

// The size of a page in points from its MediaBox; A4 where the box cannot be read.
QSizeF pageSize(const pdf::Value& mediaBox)
{
    if (mediaBox.kind == pdf::Value::Kind::Array && mediaBox.items.size() == 4) {
        bool ok[4] = {};
        qreal box[4];
        for (int i = 0; i < 4; ++i)
            box[i] = mediaBox.items.at(i).text.toDouble(&ok[i]);
        const QSizeF size(box[2] - box[0], box[3] - box[1]);
        if (ok[0] && ok[1] && ok[2] && ok[3] && size.width() > 0 && size.height() > 0)
            return size;
    }
    return QPageSize(QPageSize::A4).size(QPageSize::Point);
}

// The footers alone, one page for each page of the form, drawn by Qt: its PDF embeds the part
// of the font that they use.
QByteArray drawFooters(const QList<QSizeF>& sizes, const QString& title, const QMarginsF& marginsMm)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72); // a unit of the painter is a point
    writer.setPageMargins(QMarginsF());
    writer.setPageSize(QPageSize(sizes.first(), QPageSize::Point));
    QPainter painter(&writer);
    QFont font(u"DejaVu Serif"_s);
    font.setPointSizeF(FooterPointSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &writer);
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(QPageSize(sizes.at(i), QPageSize::Point));
            writer.newPage();
        }
        const QSizeF size = sizes.at(i);
        const qreal baseline = size.height() - FooterBaselineMm * PointsPerMm;
        const qreal left = marginsMm.left() * PointsPerMm;
        const qreal right = size.width() - marginsMm.right() * PointsPerMm;
        const QString number = pageNumber(int(i + 1), int(sizes.size()));
        const qreal numberWidth = metrics.horizontalAdvance(number);
        painter.drawText(QPointF(right - numberWidth, baseline), number);
        const qreal room = right - numberWidth - GapMm * PointsPerMm - left;
        painter.drawText(QPointF(left, baseline), metrics.elidedText(title, Qt::ElideRight, room));
    }
    painter.end();
    return buffer.data();
}

pdf::Object stream(const QByteArray& content)
{
    return {pdf::Value::dictionary(), true, content};
}

// Copies objects of one file into an update of another, each once, every reference between
// them renumbered.
class ObjectCopier {
public:
    ObjectCopier(const pdf::File& from, pdf::Update& into)
        : m_from(from)
        , m_into(into)
    {}

    pdf::Value copy(const pdf::Value& value)
    {
        pdf::Value copied = value;
        if (value.kind == pdf::Value::Kind::Reference)
            return pdf::Value::reference(copyObject(value.number));
        for (pdf::Value& item : copied.items)
            item = copy(item);
        for (auto& entry : copied.entries)
            entry.second = copy(entry.second);
        return copied;
    }

private:
    int copyObject(int number)
    {
        if (const auto done = m_copied.constFind(number); done != m_copied.cend())
            return *done;
        // Numbered before its contents are copied, so that a reference back to it is kept.
        const int copiedNumber = m_into.add({});
        m_copied.insert(number, copiedNumber);
        std::optional<pdf::Object> object = m_from.object(number);
        if (object) {
            object->value = copy(object->value);
            m_into.replace(copiedNumber, *object);
        }
        return copiedNumber;
    }

    const pdf::File& m_from;
    pdf::Update& m_into;
    QHash<int, int> m_copied;
};

// The footer page's drawing as a form that a page of the form draws last.
std::optional<pdf::Object> footerForm(const pdf::File& footers, const pdf::Page& page, ObjectCopier& copier)
{
    const pdf::Value* contents = page.dictionary.find("Contents");
    if (!contents || contents->kind != pdf::Value::Kind::Reference)
        return std::nullopt;
    std::optional<pdf::Object> content = footers.object(contents->number);
    if (!content || !content->isStream)
        return std::nullopt;
    pdf::Object form{pdf::Value::dictionary(), true, content->stream};
    form.value.set("Type", pdf::Value::name("XObject"));
    form.value.set("Subtype", pdf::Value::name("Form"));
    form.value.set("BBox", page.mediaBox);
    form.value.set("Resources", copier.copy(page.resources));
    for (const QByteArray& key : {QByteArray("Filter"), QByteArray("DecodeParms")}) {
        if (const pdf::Value* value = content->value.find(key))
            form.value.set(key, copier.copy(*value));
    }
    return form;
}

} // namespace

QString addPageFooters(QByteArray* bytes, const QString& title, const QMarginsF& marginsMm,
                       const std::function<void(int done, int pages)>& pageDone)
{
    QString reason;
    const std::optional<pdf::File> file = pdf::File::parse(*bytes, &reason);
    const std::optional<QList<pdf::Page>> pages = file ? file->pages(&reason) : std::nullopt;
    if (!pages)
        return reason;
    QList<QSizeF> sizes;
    for (const pdf::Page& page : *pages)
        sizes << pageSize(file->resolved(page.mediaBox));
    const std::optional<pdf::File> footers = pdf::File::parse(drawFooters(sizes, title, marginsMm), &reason);
    const std::optional<QList<pdf::Page>> footerPages = footers ? footers->pages(&reason) : std::nullopt;
    if (!footerPages || footerPages->size() != pages->size())
        return u"nie można narysować stopek stron: %1"_s.arg(reason);

    pdf::Update update(*file);
    ObjectCopier copier(*footers, update);
    // The page's own drawing is closed in a saved state, so that whatever it leaves set does not
    // move or colour the footer.
    const int saveState = update.add(stream("q\n"));
    // Every page draws its own footer form under the one name, with the same stream.
    const int drawFooter = update.add(stream("Q\n/" + FooterName + " Do\n"));
    for (qsizetype i = 0; i < pages->size(); ++i) {
        const pdf::Page& page = pages->at(i);
        const std::optional<pdf::Object> form = footerForm(*footers, footerPages->at(i), copier);
        const pdf::Value* contents = page.dictionary.find("Contents");
        if (!form || !contents)
            return u"nie można dodać stopki do strony %1"_s.arg(i + 1);
        const int formNumber = update.add(*form);

        pdf::Value resources = file->resolved(page.resources);
        if (!resources.isDictionary())
            resources = pdf::Value::dictionary();
        const pdf::Value* ownForms = resources.find("XObject");
        pdf::Value forms = ownForms ? file->resolved(*ownForms) : pdf::Value::dictionary();
        if (!forms.isDictionary())
            forms = pdf::Value::dictionary();
        forms.set(FooterName, pdf::Value::reference(formNumber));
        resources.set("XObject", forms);

        pdf::Value drawing = pdf::Value::array({pdf::Value::reference(saveState)});
        const pdf::Value ownDrawing = contents->kind == pdf::Value::Kind::Array ? *contents : file->resolved(*contents);
        if (ownDrawing.kind == pdf::Value::Kind::Array)
            drawing.items += ownDrawing.items;
        else
            drawing.items << *contents;
        drawing.items << pdf::Value::reference(drawFooter);

        pdf::Value dictionary = page.dictionary;
        dictionary.set("Resources", resources);
        dictionary.set("Contents", drawing);
        update.replace(page.number, {dictionary, false, {}});
        if (pageDone)
            pageDone(int(i + 1), int(pages->size()));
    }

    const pdf::Value* infoReference = file->trailer().find("Info");
    pdf::Value info = infoReference ? file->resolved(*infoReference) : pdf::Value();
    if (!info.isDictionary())
        info = pdf::Value::dictionary();
    if (!title.isEmpty())
        info.set("Title", pdf::Value::textString(title));
    if (infoReference && infoReference->kind == pdf::Value::Kind::Reference)
        update.replace(infoReference->number, {info, false, {}});
    else
        update.setTrailer("Info", pdf::Value::reference(update.add({info, false, {}})));

    QByteArray stamped = update.bytes();
    if (!pdf::isComplete(stamped, &reason))
        return u"nie można dodać stopek stron: %1"_s.arg(reason);
    *bytes = std::move(stamped);
    return {};
}

} // namespace terevin::render
