/*
 * Splits a PostgreSQL address given by the user into its parts, turns such parts back into text
 * for messages, and names where the register is kept. Parsing takes the URL's own parts first and
 * then its query, so a query parameter overrides the same part of the URL. The first refusal ends
 * the parse with a reason. A store without a server falls back to the file in its folder.
 */
#include "register/registerstore.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The parameters passed on to libpq as they are. Their values go into its connection string,
// where a blank, a quote or a ";" would start another parameter: only plain values are taken.
const QStringList PassedParameters = {u"sslmode"_s, u"connect_timeout"_s, u"sslrootcert"_s,
                                      u"sslcert"_s, u"sslkey"_s,          u"target_session_attrs"_s};

bool isPlainValue(const QString& value)
{
    // The "+" refuses an empty value as well: "verify-full" passes, "" does not.
    static const QRegularExpression plain(u"^[A-Za-z0-9_./:-]+$"_s);
    return plain.match(value).hasMatch();
}

bool portOf(const QString& text, int* port)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // *port is written only after this check, so "0", "65536" or "abc" leave it as it was.
    if (!ok || value <= 0 || value > 65535)
        return false;
    *port = value;
    return true;
}

} // namespace

std::optional<PostgresAddress> PostgresAddress::parse(const QString& address, QString* error)
{
    // Strict mode makes a malformed address invalid instead of quietly correcting it; the blanks
    // around it are trimmed first.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const auto refuse = [&](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    if (!url.isValid() || (url.scheme() != u"postgresql" && url.scheme() != u"postgres"))
        return refuse(u"adres serwera PostgreSQL musi mieć postać postgresql://użytkownik@serwer:port/baza"_s);

    PostgresAddress server;
    server.host = url.host();
    server.user = url.userName();
    server.password = url.password();
    if (url.port() != -1)
        server.port = url.port();
    // The path keeps its leading slash: "/rejestr" gives "rejestr", and no path gives an empty
    // name that dbname may still fill.
    server.database = url.path().mid(1);
    QStringList options;
    const QUrlQuery query(url);
    // Values arrive decoded, so host=%2Ftmp gives "/tmp". When host, port, dbname, user or
    // password is repeated, the last one wins.
    for (const auto& [name, encoded] : query.queryItems(QUrl::FullyDecoded)) {
        const QString& value = encoded;
        if (name == u"host") {
            server.host = value;
        } else if (name == u"port") {
            if (!portOf(value, &server.port))
                return refuse(u"nieprawidłowy numer portu: %1"_s.arg(value));
        } else if (name == u"dbname") {
            server.database = value;
        } else if (name == u"user") {
            server.user = value;
        } else if (name == u"password") {
            server.password = value;
        } else if (PassedParameters.contains(name)) {
            if (!isPlainValue(value))
                return refuse(u"nieprawidłowa wartość parametru %1"_s.arg(name));
            options << name + u'=' + value;
        } else {
            return refuse(u"nieznany parametr adresu serwera: %1"_s.arg(name));
        }
    }
    // Checked only after the loop, because dbname may have supplied the name.
    if (server.database.isEmpty())
        return refuse(u"adres serwera PostgreSQL nie podaje nazwy bazy danych"_s);
    // No checked value can hold a ";", so shown() can split the list at it again.
    server.options = options.join(u';');
    return server;
}

QString PostgresAddress::shown() const
{
    QUrl url;
    url.setScheme(u"postgresql"_s);
    url.setUserName(user);
    url.setPath(u'/' + database);
    QUrlQuery query;
    // A socket's directory is no host name of a URL: it goes as a parameter, as libpq takes it.
    if (host.startsWith(u'/'))
        query.addQueryItem(u"host"_s, host);
    else
        url.setHost(host);
    if (port != -1)
        url.setPort(port);
    for (const QString& option : options.split(u';', Qt::SkipEmptyParts))
        query.addQueryItem(option.section(u'=', 0, 0), option.section(u'=', 1));
    url.setQuery(query);
    return url.toString(QUrl::RemovePassword);
}

QString RegisterStore::databaseFile() const
{
    return QDir(folder).filePath(FileName);
}

QString RegisterStore::shown() const
{
    return server ? server->shown() : QDir::toNativeSeparators(databaseFile());
}

} // namespace terevin
