#pragma once

#include "document/fieldkind.h"

// One row of a tab's catalog table. A row is either a document field, with its kind,
// label, items, events and start state, or a line of the page's own text (title, heading,
// caption, a fragment of a sentence) or a control of the page (an import button, a
// circumstance group and its pages). The rows of a tab stand in on-screen order, and the
// same rows drive the page layout, the binding, load and save, change tracking and hints.
//
// Rows are written with the small constexpr builders at the end of this file, e.g.
//     edit(u"object211", u"Imię i nazwisko lub nazwa").num(u"1.")

namespace terevin::catalog {

enum class RowType : quint8 {
    Field,
    Title,     // the bold title of a form
    Heading,   // a bold section heading
    Paragraph, // a caption on lines of its own, wrapped; may carry a margin number
    Text,      // a fragment of a sentence, inline in the current line
    Button,    // a push button (the import buttons), inline in the current line
    Group,     // a circumstance group: its bold caption and its page control
    Page,      // a page of the current group's page control
};

// What the change event of a field runs.
enum class OnChange : quint8 {
    None,       // no change event: editing the field leaves the documentation unmodified
    Zmieniono,  // edits, memos, combos, date edits, check boxes, radio groups
    Zmieniono2, // item click of a check group
    Own,        // its own handler: marks the documentation modified and enables the fields that
                // follow its value (the followers' table of aids/fieldrules)
};

// The rule run when the user has finished with the field (focus leaves it, Enter released).
enum class OnDone : quint8 {
    None,
    Wybrano, // code lookup into the partner description edit
    Own,     // its own rule, in the editing-done table of aids/fieldrules
};

// Where the page shows a field's label.
enum class LabelAt : quint8 {
    Above,     // above the field, inside the field's cell of the line
    Paragraph, // on lines of its own before the field's line, full width (an item's caption)
    Before,    // inline before the field, as the text of a sentence
    Below,     // under the field, the way printed forms caption a dotted line
    Title,     // the title of the frame of a check group or radio group
    Own,       // the check box's own caption
    Hidden,    // not shown: a neighbour shows it (shared captions, Z-KW descriptions)
};

// How wide the page makes a field; Auto lets the kind decide (edits and memos fill the line).
enum class Width : quint8 { Auto, Tiny, Short, Medium, Long, Full };

struct Row {
    RowType type = RowType::Field;
    FieldKind kind = FieldKind::Edit;
    const char16_t* name = nullptr;  // declared field name, or the name of a named control
    const char16_t* label = nullptr; // the field's label, or the text of a layout row
    const char16_t* items = nullptr; // items separated by '|'; a leading '|' is an empty first item
    quint8 columns = 1;
    OnChange change = OnChange::Zmieniono;
    OnDone done = OnDone::None;
    bool hintOnClick = true; // a click on the field shows its hint (klik)
    bool enabled = true;
    bool visible = true;
    qint8 startIndex = -1; // radio group: selected index; combo: item shown at start (-1: empty)

    // Layout.
    LabelAt labelAt = LabelAt::Above;
    const char16_t* number = nullptr;    // item number in the left margin ("1.", "-")
    const char16_t* after = nullptr;     // text printed right after the field, in the same line
    const char16_t* cellLabel = nullptr; // caption above the field when the label is a paragraph
    bool joined = false;                 // stays in the line of the row before
    qint8 besideItem = -1;               // placed beside this item of the group just before
    Width size = Width::Auto;
    quint8 lines = 0; // height of a memo in text lines; 0 for the page's default
    bool bold = false;
    bool bottom = false; // aligned with the bottom of the line rather than its top
    bool right = false;  // the block or line stands in the right half of the page

    constexpr bool isField() const { return type == RowType::Field; }

    // Each modifier returns a copy of the row with one thing changed.
    template <typename F> constexpr Row with(F change) const
    {
        Row r = *this;
        change(r);
        return r;
    }

    // clang-format off
    constexpr Row num(const char16_t* n) const { return with([&](Row& r) { r.number = n; }); }
    constexpr Row at(LabelAt where) const { return with([&](Row& r) { r.labelAt = where; }); }
    constexpr Row inlineLabel() const { return at(LabelAt::Before); }
    constexpr Row paragraphLabel() const { return at(LabelAt::Paragraph); }
    constexpr Row labelBelow() const { return at(LabelAt::Below); }
    constexpr Row hideLabel() const { return at(LabelAt::Hidden); }
    constexpr Row cell(const char16_t* caption) const { return with([&](Row& r) { r.cellLabel = caption; }); }
    constexpr Row then(const char16_t* text) const { return with([&](Row& r) { r.after = text; }); }
    constexpr Row join() const { return with([](Row& r) { r.joined = true; }); }
    constexpr Row beside(int item) const
    {
        return with([&](Row& r) {
            r.besideItem = static_cast<qint8>(item);
            r.joined = true;
        });
    }
    constexpr Row width(Width w) const { return with([&](Row& r) { r.size = w; }); }
    constexpr Row tall(int textLines) const { return with([&](Row& r) { r.lines = static_cast<quint8>(textLines); }); }
    constexpr Row cols(int n) const { return with([&](Row& r) { r.columns = static_cast<quint8>(n); }); }
    constexpr Row disabled() const { return with([](Row& r) { r.enabled = false; }); }
    constexpr Row hidden() const { return with([](Row& r) { r.visible = false; }); }
    constexpr Row start(int index) const { return with([&](Row& r) { r.startIndex = static_cast<qint8>(index); }); }
    constexpr Row noChange() const { return onChange(OnChange::None); }
    constexpr Row onChange(OnChange c) const { return with([&](Row& r) { r.change = c; }); }
    constexpr Row onDone(OnDone d) const { return with([&](Row& r) { r.done = d; }); }
    constexpr Row noHintOnClick() const { return with([](Row& r) { r.hintOnClick = false; }); }
    // A caption whose click shows a hint of its own (its name gives the number).
    constexpr Row hinted() const { return with([](Row& r) { r.hintOnClick = true; }); }
    constexpr Row strong() const { return with([](Row& r) { r.bold = true; }); }
    constexpr Row atBottom() const { return with([](Row& r) { r.bottom = true; }); }
    constexpr Row onRight() const { return with([](Row& r) { r.right = true; }); }
    constexpr Row named(const char16_t* n) const { return with([&](Row& r) { r.name = n; }); }
    // clang-format on
};

constexpr Row field(FieldKind kind, const char16_t* name, const char16_t* label)
{
    Row r;
    r.kind = kind;
    r.name = name;
    r.label = label;
    return r;
}

constexpr Row edit(const char16_t* name, const char16_t* label = nullptr)
{
    return field(FieldKind::Edit, name, label);
}
constexpr Row memo(const char16_t* name, const char16_t* label = nullptr)
{
    return field(FieldKind::Memo, name, label);
}
constexpr Row date(const char16_t* name, const char16_t* label = nullptr)
{
    return field(FieldKind::DateEdit, name, label);
}
constexpr Row combo(const char16_t* name, const char16_t* label, const char16_t* items)
{
    Row r = field(FieldKind::Combo, name, label);
    r.items = items;
    return r;
}
constexpr Row checks(const char16_t* name, const char16_t* label, const char16_t* items)
{
    Row r = field(FieldKind::CheckGroup, name, label);
    r.items = items;
    r.change = OnChange::Zmieniono2;
    r.labelAt = LabelAt::Title;
    return r;
}
constexpr Row radios(const char16_t* name, const char16_t* label, const char16_t* items)
{
    Row r = field(FieldKind::RadioGroup, name, label);
    r.items = items;
    r.startIndex = 0;
    r.labelAt = LabelAt::Title;
    return r;
}
// A check box shows its own caption; without one, its label is the caption.
constexpr Row checkbox(const char16_t* name, const char16_t* label, const char16_t* caption = nullptr)
{
    Row r = field(FieldKind::CheckBox, name, label);
    r.items = caption;
    r.labelAt = caption ? LabelAt::Above : LabelAt::Own;
    return r;
}

constexpr Row layoutRow(RowType type, const char16_t* text)
{
    Row r;
    r.type = type;
    r.label = text;
    r.hintOnClick = false;
    return r;
}
constexpr Row title(const char16_t* text)
{
    return layoutRow(RowType::Title, text);
}
constexpr Row heading(const char16_t* text)
{
    return layoutRow(RowType::Heading, text);
}
constexpr Row paragraph(const char16_t* text)
{
    return layoutRow(RowType::Paragraph, text);
}
// A numbered item's caption: the number in the margin, the caption beside it.
constexpr Row item(const char16_t* number, const char16_t* text)
{
    return layoutRow(RowType::Paragraph, text).num(number);
}
// Inline rows start a new line of their own unless they .join() the row before, like fields.
constexpr Row text(const char16_t* text)
{
    return layoutRow(RowType::Text, text);
}
constexpr Row button(const char16_t* name, const char16_t* caption)
{
    return layoutRow(RowType::Button, caption).named(name);
}
constexpr Row group(const char16_t* pageControl, const char16_t* caption)
{
    return layoutRow(RowType::Group, caption).named(pageControl);
}
constexpr Row page(const char16_t* caption)
{
    return layoutRow(RowType::Page, caption);
}

} // namespace terevin::catalog
