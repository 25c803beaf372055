#pragma once

#include "app/prompts.h"

#include <QPointer>
#include <QWidget>

namespace terevin {

// The real dialogs: QMessageBox and QFileDialog, modal to the given window.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr)
        : m_parent(parent)
    {}
    void setParent(QWidget* parent) { m_parent = parent; }

    int ask(const Question& question) override;
    void tell(Icon icon, const QString& title, const QString& text) override;
    QString openFileName(const FileDialog& dialog) override;
    QString saveFileName(const FileDialog& dialog) override;

private:
    QString runFileDialog(const FileDialog& dialog, bool save);
    QPointer<QWidget> m_parent;
};

} // namespace terevin
