#include "pagetopdf.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <utility>

using namespace Qt::StringLiterals;

namespace terevin::render {

LocalOnlyInterceptor::LocalOnlyInterceptor(const QUrl& page, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_page(page)
    , m_directory(QFileInfo(page.toLocalFile()).absolutePath() + u'/')
{}

bool LocalOnlyInterceptor::allows(const QUrl& url) const
{
    if (url.adjusted(QUrl::RemoveFragment) == m_page)
        return true;
    if (!url.isLocalFile() || !url.host().isEmpty())
        return false;
    // Cleaned first, so that "../" cannot climb out of the page's directory.
    const QString path = QDir::cleanPath(url.toLocalFile());
    return path.startsWith(m_directory);
}

void LocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    info.block(!allows(info.requestUrl()));
}

namespace {

// Stays on the page it was given: a refresh or a link that leads elsewhere is refused before it
// starts, so the page that loaded is the page printed.
class StayingPage : public QWebEnginePage {
public:
    StayingPage(const QUrl& url, QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent)
        , m_url(url)
    {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || url.adjusted(QUrl::RemoveFragment) == m_url;
    }

private:
    QUrl m_url;
};

} // namespace

PageToPdf::PageToPdf(const QString& htmlPath, const QMarginsF& marginsMm, bool landscape, QObject* parent)
    : QObject(parent)
    , m_url(QUrl::fromLocalFile(QFileInfo(htmlPath).absoluteFilePath()))
    , m_marginsMm(marginsMm)
    , m_landscape(landscape)
{
    // A profile without a storage name is off the record: no cache, cookies or history on disk.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    m_interceptor = new LocalOnlyInterceptor(m_url, this);
    m_profile->setUrlRequestInterceptor(m_interceptor);

    QWebEngineSettings* settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);

    m_page = new StayingPage(m_url, m_profile, this);
    connect(m_page, &QWebEnginePage::loadFinished, this, &PageToPdf::loaded);
}

// The page goes before its profile: the engine refuses to release a profile still in use.
PageToPdf::~PageToPdf()
{
    delete m_page;
}

void PageToPdf::start(Done done, Loading loading, Printing printing)
{
    m_done = std::move(done);
    m_printingStarted = std::move(printing);
    if (loading)
        connect(m_page, &QWebEnginePage::loadProgress, this, std::move(loading));
    m_page->load(m_url);
}

void PageToPdf::loaded(bool ok)
{
    // Once printing, later reports (a refused refresh reports a failed load) change nothing.
    if (!m_done || m_printing)
        return;
    if (!ok) {
        std::exchange(m_done,
                      nullptr)({}, u"nie można wczytać strony %1"_s.arg(QDir::toNativeSeparators(m_url.toLocalFile())));
        return;
    }
    m_printing = true;
    // A page without a title is called by its address.
    m_title = m_page->title();
    if (m_title == m_url.toString() || m_title == m_url.toDisplayString() || m_title == m_url.toLocalFile())
        m_title.clear();
    const QPageLayout layout(QPageSize(QPageSize::A4), m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             m_marginsMm, QPageLayout::Millimeter);
    if (m_printingStarted)
        m_printingStarted(m_page->renderProcessPid());
    m_page->printToPdf(
        [this](const QByteArray& pdf) {
            const Done done = std::exchange(m_done, nullptr);
            done(pdf, pdf.isEmpty() ? u"silnik nie utworzył pliku PDF"_s : QString());
        },
        layout);
}

} // namespace terevin::render
