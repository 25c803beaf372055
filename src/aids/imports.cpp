#include "aids/imports.h"

#include "aids/fieldrules.h"
#include "document/document.h"

using namespace Qt::StringLiterals;

namespace terevin::aids {

namespace {

enum class Copy : quint8 {
    AsItStands, // texts, memos and dates
    Choice,     // a combo's chosen item, by position
    Series,     // the card's series: the first three characters of the protocol's document number
    Number,     // the card's number: the rest of it
};

struct Pair {
    FieldName card;
    FieldName protocol;
    Copy copy;
};

// The fields that the card and the protocol share, in the order both imports copy them.
// clang-format off
constexpr Pair kPairs[] = {
    {u"object211", u"object410", Copy::AsItStands},
    {u"object212", u"object411", Copy::AsItStands},
    {u"object213", u"object412", Copy::AsItStands},
    {u"object313", u"object413", Copy::AsItStands},
    {u"object205", u"object414", Copy::AsItStands},
    {u"object207", u"object415", Copy::Series},
    {u"object208", u"object415", Copy::Number},
    {u"object221", u"object428", Copy::AsItStands},
    {u"object223", u"object520", Copy::AsItStands},
    {u"object323", u"object521", Copy::AsItStands},
    {u"object911", u"object522", Copy::AsItStands},
    {u"object912", u"object523", Copy::AsItStands},
    {u"object913", u"object524", Copy::AsItStands},
    {u"object914", u"object525", Copy::AsItStands},
    {u"object915", u"object526", Copy::AsItStands},
    {u"object231", u"object431", Copy::AsItStands},
    {u"object331", u"object430", Copy::AsItStands},
    {u"object232", u"object440", Copy::AsItStands},
    {u"object234", u"object470", Copy::Choice},
    {u"object330", u"object472", Copy::AsItStands},
    {u"object335", u"object450", Copy::AsItStands},
    {u"object336", u"object553", Copy::AsItStands},
    {u"object241", u"object613", Copy::AsItStands},
    {u"object341", u"object713", Copy::AsItStands},
    {u"object242", u"object511", Copy::AsItStands},
    {u"object243", u"object512", Copy::AsItStands},
    {u"object245", u"object516", Copy::AsItStands},
};
// clang-format on

constexpr int kSeriesLength = 3;

QString reportFromProtocol()
{
    return u"Zimportowano dane z Protokołu wypadku"_s;
}

QString reportFromCard()
{
    return u"Zimportowano dane z Karty wypadku"_s;
}

// The year of a date edit as four digits, empty when it holds no date.
QString yearOf(const Document& document, FieldName dateEdit)
{
    const QDate date = dateOf(document.text(dateEdit));
    return date.isValid() ? date.toString(u"yyyy"_s) : QString();
}

// A combo's choice as its position among the combo's non-blank items; -1 for the blank item,
// a typed text or no choice.
int positionAmongNonBlank(const Document& document, FieldName combo)
{
    const int index = combo.index();
    const int chosen = document.chosenItem(index);
    const QStringList& items = document.info(index).items;
    if (chosen < 0 || items.at(chosen).trimmed().isEmpty())
        return -1;
    int position = 0;
    for (int i = 0; i < chosen; ++i) {
        if (!items.at(i).trimmed().isEmpty())
            ++position;
    }
    return position;
}

} // namespace

QString importCardFromProtocol(Document& document)
{
    for (const Pair& pair : kPairs) {
        const QString source = document.text(pair.protocol);
        switch (pair.copy) {
        case Copy::AsItStands:
            document.setText(pair.card, source);
            break;
        case Copy::Choice:
            document.chooseItem(pair.card.index(), document.chosenItem(pair.protocol));
            break;
        case Copy::Series:
            document.setText(pair.card, source.left(kSeriesLength));
            break;
        case Copy::Number:
            document.setText(pair.card, source.mid(kSeriesLength));
            break;
        }
    }
    return reportFromProtocol();
}

QString importProtocolFromCard(Document& document)
{
    for (const Pair& pair : kPairs) {
        switch (pair.copy) {
        case Copy::AsItStands:
            document.setText(pair.protocol, document.text(pair.card));
            break;
        case Copy::Choice:
            document.chooseItem(pair.protocol.index(), document.chosenItem(pair.card));
            break;
        case Copy::Series: // series and number make one text: the series, a blank, the number
            document.setText(pair.protocol, document.text(u"object207") + u' ' + document.text(u"object208"));
            break;
        case Copy::Number:
            break;
        }
    }
    return reportFromCard();
}

QString importStatisticalFromCard(Document& document)
{
    document.setText(u"object043", document.text(u"object313"));
    document.setText(u"object002", yearOf(document, u"object223"));
    return reportFromCard();
}

QString importStatisticalFromProtocol(Document& document)
{
    document.setText(u"object043", document.text(u"object413"));
    document.setSelectedIndex(u"Object044", positionAmongNonBlank(document, u"object471"));
    document.setText(u"object016", document.text(u"object426"));
    splitAccidentDate(document);
    document.setText(u"object017", document.text(u"object427").left(2));
    document.setText(u"object002", yearOf(document, u"object520"));
    return reportFromProtocol();
}

} // namespace terevin::aids
