/*
 * Shows a local HTML page with its pictures, all read before the browser gets the text.
 * leer_pagina gathers the HTML and the images through leer_aparte; mostrar_pagina keeps them and
 * calls setHtml, and loadResource answers the document's picture requests from that store instead
 * of the disk. Both sides name a picture through fichero_de, so their keys agree.
 */
#include "core/navegador_paginas.h"

#include "core/informes.h"
#include "core/lectura_aparte.h"
#include "data/ficheros.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>
#include <utility>

namespace velmora {

namespace {

struct PaginaLeida {
    QString html;
    QHash<QString, QImage> imagenes;
};

// The file a picture's address names, from the page at `pagina`.
QString fichero_de(const QString& pagina, const QUrl& direccion)
{
    const QUrl url = QUrl::fromLocalFile(pagina).resolved(direccion);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// An attribute's value as the browser reads it: the entities the pages write, undone.
QString sin_entidades(QString valor)
{
    // The ampersand goes last: "&amp;lt;" has to end as "&lt;", and undoing "&amp;" first would
    // turn it into "<".
    static const std::pair<const char*, const char*> entidades[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                                    {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entidad, caracter] : entidades) valor.replace(QLatin1String(entidad), QLatin1String(caracter));
    return valor;
}

// The page and every picture it names (<img src>), read on the caller's thread.
PaginaLeida leer_pagina(const QString& ruta)
{
    PaginaLeida r;
    const std::optional<QByteArray> bytes = leer_fichero_entero(ruta);
    if (!bytes) return r;
    QStringDecoder decodificar = QStringDecoder::decoderForHtml(*bytes);
    // The decoder is invalid when the page names an encoding Qt doesn't support; the bytes are
    // then taken as UTF-8.
    r.html = decodificar.isValid() ? QString(decodificar(*bytes)) : QString::fromUtf8(*bytes);
    static const QRegularExpression imagen(QStringLiteral("<img\\b[^>]*?\\bsrc\\s*=\\s*(?:'([^']*)'|\"([^\"]*)\")"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto m = imagen.globalMatch(r.html); m.hasNext();) {
        const QRegularExpressionMatch encontrada = m.next();
        // Only one group matches, by the quote used, and the other is empty, so joining them gives
        // the address.
        const QString fichero = fichero_de(ruta, QUrl(sin_entidades(encontrada.captured(1) + encontrada.captured(2))));
        if (!fichero.isEmpty() && !r.imagenes.contains(fichero)) r.imagenes.insert(fichero, leer_imagen(fichero));
    }
    return r;
}

} // namespace

NavegadorPaginas::NavegadorPaginas(QWidget* padre) : QTextBrowser(padre) {}

void NavegadorPaginas::mostrar_pagina(const QString& ruta)
{
    PaginaLeida leida = leer_aparte([&ruta] { return leer_pagina(ruta); });
    // Both members are set before setHtml, since loadResource looks the new page's pictures up in
    // them.
    pagina_ = ruta;
    imagenes_ = std::move(leida.imagenes);
    setHtml(leida.html);
}

QVariant NavegadorPaginas::loadResource(int tipo, const QUrl& nombre)
{
    if (tipo != QTextDocument::ImageResource) return {};
    // An address that isn't a local file gives an empty name, which leer_pagina never stores, so
    // no picture is found.
    const QImage imagen = imagenes_.value(fichero_de(pagina_, nombre));
    return imagen.isNull() ? QVariant() : QVariant(imagen);
}

} // namespace velmora
