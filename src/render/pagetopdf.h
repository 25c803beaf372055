#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

class QWebEnginePage;
class QWebEngineProfile;

namespace terevin::render {

// Lets through the page itself and the files beside it (its local resources) and refuses
// every other request: a form must print from what is on the disk, never from the network.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit LocalOnlyInterceptor(const QUrl& page, QObject* parent = nullptr);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    bool allows(const QUrl& url) const;

private:
    QUrl m_page;
    QString m_directory; // the page's directory, with a trailing slash
};

// Loads one HTML page with JavaScript off in a profile that keeps nothing on the disk, and
// prints it to an A4 PDF with the page margins given, upright or, for a wide table, landscape.
class PageToPdf : public QObject {
public:
    using Done = std::function<void(const QByteArray& pdf, const QString& failure)>;

    // How far the page has loaded, in percent; then that the engine lays out and prints its pages,
    // in the renderer process given.
    using Loading = std::function<void(int percent)>;
    using Printing = std::function<void(qint64 rendererPid)>;

    PageToPdf(const QString& htmlPath, const QMarginsF& marginsMm, bool landscape = false, QObject* parent = nullptr);
    ~PageToPdf() override;
    void start(Done done, Loading loading = {}, Printing printing = {});
    // The page's own title (its <title>), once it has loaded; empty when it has none.
    QString title() const { return m_title; }

private:
    void loaded(bool ok);

    QUrl m_url;
    QMarginsF m_marginsMm;
    bool m_landscape = false;
    QWebEngineProfile* m_profile = nullptr;
    QWebEnginePage* m_page = nullptr;
    LocalOnlyInterceptor* m_interceptor = nullptr;
    Done m_done;
    Printing m_printingStarted;
    QString m_title;
    bool m_printing = false;
};

} // namespace terevin::render
