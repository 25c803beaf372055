#include "aids/causescomposer.h"

#include "document/document.h"

using namespace Qt::StringLiterals;

namespace terevin::aids {

namespace {

constexpr QStringView Crlf = u"\r\n";

// An entry's position is what CauseGroup::category refers to and also sets the order of captions
// and warnings, so moving an entry means renumbering the groups.
struct Category {
    const char16_t* caption;
    const char16_t* warning;
};

// clang-format off
constexpr Category Categories[] = {
    {u"Przyczyny techniczne (T):",    u"UWAGA! Powinna zostać wybrana przynajmniej jedna przyczyna techniczna (T)."},
    {u"Przyczyny organizacyjne (O):", u"UWAGA! Powinna zostać wybrana przynajmniej jedna przyczyna organizacyjna (O)."},
    {u"Przyczyny ludzkie (L):",       u"UWAGA! Powinna zostać wybrana przynajmniej jedna przyczyna ludzka (L)."},
};

struct CauseGroup {
    FieldName name;
    int category; // index into Categories
    // The composer's own heading, not the group's caption. The last two end without a hyphen:
    // their items continue the sentence in the instrumental case.
    const char16_t* heading;
};

constexpr CauseGroup Groups[] = {
    {u"o080", 0, u"Wady konstrukcyjne czynnika materialnego będące źródłem zagrożenia - "},
    {u"o081", 0, u"Niewłaściwe wykonanie czynnika materialnego - "},
    {u"o082", 0, u"Wady materiałowe czynnika materialnego - "},
    {u"o083", 0, u"Niewłaściwa eksploatacja czynnika materialnego - "},
    {u"o084", 1, u"Niewłaściwa ogólna organizacja pracy - "},
    {u"o085", 1, u"Niewłaściwa organizacja stanowiska pracy - "},
    {u"o086", 2, u"Brak lub niewłaściwe posługiwanie się czynnikiem materialnym przez pracownika - "},
    {u"o087", 2, u"Nieużywanie sprzętu ochronnego przez pracownika - "},
    {u"o088", 2, u"Niewłaściwe samowolne zachowanie się pracownika - "},
    {u"o089", 2, u"Stan psychofizyczny pracownika, nie zapewniający bezpiecznego wykonywania pracy, spowodowany "},
    {u"o090", 2, u"Nieprawidłowe zachowanie się pracownika spowodowane "},
};
// clang-format on

// A sentence ended with a full stop, unless its last word already has one: the user's phrase
// may end with its own, which would make "..".
QString withFullStop(const QString& sentence)
{
    QStringView text(sentence);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.endsWith(u'.'))
        return text.toString();
    return sentence + u'.';
}

// The heading and the checked items in the group's order, or nothing when none is checked.
QString groupText(const Document& document, const CauseGroup& group)
{
    const int index = group.name.index();
    const QStringList& items = document.info(index).items;
    QStringList checked;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (document.isChecked(index, static_cast<int>(i)))
            checked << items[i];
    }
    if (checked.isEmpty())
        return {};
    return withFullStop(QString::fromUtf16(group.heading) + checked.join(u", "_s)) + Crlf.toString();
}

} // namespace

ComposedCauses composeCauses(const Document& document)
{
    ComposedCauses result;
    if (document.isChecked(u"o091")) {
        result.text = u"Nie stwierdzono."_s;
        return result;
    }

    QString& text = result.text;
    text = withFullStop(u"Stwierdzono, że bezpośrednią przyczyną wypadku jest "_s + document.text(u"o079"));
    text += Crlf;
    text += Crlf;
    text += u"Stwierdzono następujące przyczyny pośrednie wypadku:"_s;
    text += Crlf;
    for (int category = 0; category < static_cast<int>(std::size(Categories)); ++category) {
        // Every category's caption is written, with or without causes under it.
        if (category > 0)
            text += Crlf;
        text += QStringView(Categories[category].caption);
        text += Crlf;
        bool any = false;
        for (const CauseGroup& group : Groups) {
            if (group.category != category)
                continue;
            const QString piece = groupText(document, group);
            any = any || !piece.isEmpty();
            text += piece;
        }
        if (!any)
            result.warnings << QString::fromUtf16(Categories[category].warning);
    }
    return result;
}

} // namespace terevin::aids
