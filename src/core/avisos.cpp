#include "core/avisos.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace velmora {

QStringList partir_en_lineas(const QString& texto, const QFont& letra, int ancho)
{
    QTextLayout capa(texto, letra);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    capa.setTextOption(opcion);
    capa.setCacheEnabled(false);
    QStringList lineas;
    capa.beginLayout();
    for (QTextLine linea = capa.createLine(); linea.isValid(); linea = capa.createLine()) {
        linea.setLineWidth(std::max(1, ancho));
        lineas << texto.mid(linea.textStart(), linea.textLength());
    }
    capa.endLayout();
    return lineas;
}

QString texto_de_aviso(const QString& texto)
{
    // As wide as Qt lays out a tooltip it breaks itself (80 characters), within the screen.
    const QFont letra = QToolTip::font();
    int ancho = QFontMetrics(letra).averageCharWidth() * 80;
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ancho = std::min(ancho, pantalla->availableGeometry().width() * 3 / 4);
    QStringList lineas;
    for (const QString& parrafo : texto.split(u'\n'))
        lineas << (parrafo.isEmpty() ? QStringList{QString()} : partir_en_lineas(parrafo, letra, ancho));
    const QString partido = lineas.join(u'\n');
    // A text that begins as a tag would be shown as a page: it is shown as written.
    return Qt::mightBeRichText(partido) ? Qt::convertFromPlainText(partido, Qt::WhiteSpacePre) : partido;
}

} // namespace velmora
