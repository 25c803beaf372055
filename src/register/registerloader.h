#pragma once

#include "register/registerreading.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

namespace terevin {

// Reads a register on a thread of its own, so that the window stays responsive while thousands
// of documents are read: it reports the progress and, once done, the contents. One reading at a
// time; a new one waits for the last to end.
class RegisterLoader : public QObject {
    Q_OBJECT
public:
    explicit RegisterLoader(QObject* parent = nullptr);
    ~RegisterLoader() override; // cancels a reading and waits for its end

    // "Wczytano 4 120 z 10 000 dokumentów".
    static QString progressText(int done, int total);

    void start(const RegisterStore& store);
    void cancel();
    bool isRunning() const;

signals:
    void progressed(int done, int total);
    void finished(const terevin::RegisterContents& contents);

private:
    void finish();

    QThread* m_thread = nullptr;
    // Which reading is the current one: the end of one replaced, already on its way, is not.
    quint64 m_reading = 0;
    std::atomic_bool m_cancel = false;
    std::unique_ptr<RegisterContents> m_contents;
};

} // namespace terevin
