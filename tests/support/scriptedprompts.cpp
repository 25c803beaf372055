#include "support/scriptedprompts.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace terevin::test {

const char* kindName(ScriptedPrompts::Kind kind)
{
    switch (kind) {
    case ScriptedPrompts::Kind::Question:
        return "question";
    case ScriptedPrompts::Kind::Message:
        return "message";
    case ScriptedPrompts::Kind::Open:
        return "open dialog";
    case ScriptedPrompts::Kind::Save:
        return "save dialog";
    }
    return "?";
}

ScriptedPrompts& ScriptedPrompts::answer(int button)
{
    m_answers << Answer{Kind::Question, button, {}};
    return *this;
}

ScriptedPrompts& ScriptedPrompts::acknowledge()
{
    m_answers << Answer{Kind::Message, 0, {}};
    return *this;
}

ScriptedPrompts& ScriptedPrompts::chooseFile(const QString& path)
{
    m_answers << Answer{Kind::Open, 0, path}; // the kind is checked loosely: open or save
    return *this;
}

bool ScriptedPrompts::next(Kind kind, Answer* answer, const QString& what)
{
    const bool fileDialog = kind == Kind::Open || kind == Kind::Save;
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(u"unexpected %1: %2"_s.arg(QString::fromLatin1(kindName(kind)), what)), __FILE__,
                     __LINE__);
        return false;
    }
    const Answer a = m_answers.takeFirst();
    const bool matches = fileDialog ? a.kind == Kind::Open : a.kind == kind;
    if (!matches) {
        QTest::qFail(qPrintable(u"a %1 came (%2) where a %3 was expected"_s.arg(
                         QString::fromLatin1(kindName(kind)), what, QString::fromLatin1(kindName(a.kind)))),
                     __FILE__, __LINE__);
        return false;
    }
    *answer = a;
    return true;
}

int ScriptedPrompts::ask(const Question& question)
{
    Record r{Kind::Question, question, question.icon, question.title, question.text, {}};
    m_asked << r;
    Answer a;
    if (!next(Kind::Question, &a, question.text))
        return question.escapeButton;
    return a.button;
}

void ScriptedPrompts::tell(Icon icon, const QString& title, const QString& text)
{
    m_asked << Record{Kind::Message, {}, icon, title, text, {}};
    Answer a;
    next(Kind::Message, &a, text);
}

QString ScriptedPrompts::openFileName(const FileDialog& dialog)
{
    m_asked << Record{Kind::Open, {}, Icon::None, dialog.title, {}, dialog};
    Answer a;
    return next(Kind::Open, &a, dialog.title) ? a.path : QString();
}

QString ScriptedPrompts::saveFileName(const FileDialog& dialog)
{
    m_asked << Record{Kind::Save, {}, Icon::None, dialog.title, {}, dialog};
    Answer a;
    return next(Kind::Save, &a, dialog.title) ? a.path : QString();
}

QList<ScriptedPrompts::Record> ScriptedPrompts::take()
{
    QList<Record> records = m_asked;
    m_asked.clear();
    return records;
}

void ScriptedPrompts::reset()
{
    m_answers.clear();
    m_asked.clear();
}

} // namespace terevin::test
