/*
 * Lays rentals on the twelve months and prints the resulting grid as HTML. Each row stores compact
 * marks, and celda() turns a mark into text with the year of the row's start or end date. A row's
 * marks come from its dates when it is read and can later be overwritten with those of its final
 * year, so the page shows whatever the rows hold when it is made. Printing recognises marks by
 * their text, so a change to the strings celda() returns must be matched in texto_impreso_anual().
 */
#include "occupancy/ocupacion_anual_datos.h"

#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/meses.h"
#include "data/rutas.h"

#include <QHash>

namespace velmora {

namespace {

// The marks of a year, made once and shared by every row that shows them.
struct MarcasAnio {
    QString solo, inicio_tarde, fin_temprano, fin_final_temprano;
};

const MarcasAnio& marcas_de(int anio)
{
    static QHash<int, MarcasAnio> hechas;
    auto it = hechas.find(anio);
    if (it == hechas.end()) {
        const QString a = QString::number(anio);
        it = hechas.insert(anio, {a, QString(9, u'-') + a, a + QString(6, u'-'), a + QStringLiteral("----")});
    }
    // The reference points into the hash and a later insertion may invalidate it, so callers
    // should copy what they need at once, as celda() does.
    return *it;
}

} // namespace

std::array<MarcaMes, 13> marcas_alquiler(const QDate& desde, const QDate& hasta)
{
    std::array<MarcaMes, 13> m{};
    if (!desde.isValid() || !hasta.isValid()) return m;
    const int mes_desde = desde.month(), mes_hasta = hasta.month();
    // A rental ending in a later year (or, its dates crossed, in an earlier month) runs to
    // December with no end mark; one ending in December of its start year keeps its end mark.
    const bool hasta_diciembre = mes_hasta < mes_desde || hasta.year() > desde.year();
    // From 10 November 2021 to 31 March 2022, 3 < 11 gives ultimo = 12: November gets the start
    // mark and December a whole month, with nothing in January to March.
    const int ultimo = hasta_diciembre ? 12 : mes_hasta;
    for (int c = mes_desde; c <= ultimo; ++c) {
        const bool inicio = c == mes_desde, fin = !hasta_diciembre && c == ultimo;
        // The 15th counts as a late start, yet as an end day it is still early: the full end mark
        // begins on the 16th.
        if (inicio) m[c] = desde.day() < 15 ? MarcaMes::Inicio : MarcaMes::InicioTarde;
        // The end mark stays when the rental starts and ends in one month.
        if (fin) m[c] = hasta.day() >= 16 ? MarcaMes::Fin : MarcaMes::FinTemprano;
        if (!inicio && !fin) m[c] = MarcaMes::MesEntero;
    }
    return m;
}

QString FilaAnual::celda(int c) const
{
    if (c == 0) return direccion;
    // `marcas` has no bounds check, so `c` must lie between 0 and 12.
    switch (marcas[c]) {
    case MarcaMes::Ninguna: return {};
    case MarcaMes::MesEntero: return BARRAS_MES;
    case MarcaMes::MesAnioFinal: return BARRAS_ANIO_FINAL;
    case MarcaMes::Inicio: return marcas_de(desde.year()).solo;
    case MarcaMes::InicioTarde: return marcas_de(desde.year()).inicio_tarde;
    case MarcaMes::Fin: return marcas_de(hasta.year()).solo;
    case MarcaMes::FinTemprano: return marcas_de(hasta.year()).fin_temprano;
    case MarcaMes::FinFinalTemprano: return marcas_de(hasta.year()).fin_final_temprano;
    }
    return {};
}

FilaAnual fila_anual(AlquilerCasaActiva&& a)
{
    FilaAnual f;
    f.id_alquiler = a.id;
    f.id_casa = a.id_casa;
    f.desde = a.desde;
    f.hasta = a.hasta;
    // Only the address is moved out; the dates of `a` remain readable for the marks below.
    f.direccion = std::move(a.direccion);
    f.marcas = marcas_alquiler(a.desde, a.hasta);
    return f;
}

QVector<FilaAnual> leer_ocupacion_anual()
{
    QVector<FilaAnual> filas;
    recorrer_alquileres_de_casas_activas(
        [&filas](AlquilerCasaActiva&& a) { filas.push_back(fila_anual(std::move(a))); });
    return filas;
}

bool marcar_anio_final(FilaAnual& f)
{
    if (!f.desde.isValid() || !f.hasta.isValid() || f.hasta.year() == f.desde.year()) return false;
    const int fin = f.hasta.month();
    // For an end on 20 March 2022, January and February become final-year months and March gets
    // the end mark; on the 10th March would get the early one. Months after the end keep their
    // earlier marks, but a start mark in January to March is overwritten. A second call writes the
    // same marks and returns true again.
    for (int c = 1; c <= fin; ++c) {
        f.marcas[c] = c < fin              ? MarcaMes::MesAnioFinal
                      : f.hasta.day() > 15 ? MarcaMes::Fin
                                           : MarcaMes::FinFinalTemprano;
        f.superpuesta[c] = true;
    }
    return true;
}

QString texto_impreso_anual(const QString& g, bool* marcada)
{
    QString texto = g;
    bool alguna = false;
    // Later tests give the text when several hold.
    if (g == BARRAS_MES) {
        texto = QString(ESPACIO_DURO);
        alguna = true;
    }
    static const QString nueve(9, u'-');
    // "---------2021" prints as "--2021".
    if (g.contains(nueve)) {
        texto = QString(g).replace(nueve, QStringLiteral("--"));
        alguna = true;
    }
    // replace() changes each run of four dashes it finds, so "2021------" becomes "2021----" (four
    // turn into two, two are left) and "2021----" becomes "2021--".
    if (g.endsWith(QStringLiteral("----"))) {
        texto = QString(g).replace(QStringLiteral("----"), QStringLiteral("--"));
        alguna = true;
    }
    // The text goes but `alguna` is set, so a final-year month prints as an empty cell on the mark
    // colour.
    if (g == BARRAS_ANIO_FINAL) {
        texto.clear();
        alguna = true;
    }
    if (marcada) *marcada = alguna;
    return texto;
}

QString logo_ocupacion_anual() { return buscar_fichero(ruta_programa(QStringLiteral("logotipo.jpg"))); }

QString pagina_ocupacion_anual(const QVector<FilaAnual>& filas, const QString& ruta_logo, PaginaTabla* vista,
                               const std::function<void(qsizetype)>& avance)
{
    QString h = QStringLiteral("<html><head><meta charset='utf-8'></head><body>");
    h += QStringLiteral("<table border='3' cellpadding='4' style='border-collapse: collapse' bordercolor='#FFFFFF' "
                        "width='100%' id='AutoNumber4'><tr><td width='100%'><p align='right'>");
    if (!ruta_logo.isEmpty())
        h += QStringLiteral("<img border='0' src='") + escapar_html(ruta_logo)
             + QStringLiteral("' width='250' height='110'>");
    h += QStringLiteral("</td></tr></table>");
    h += QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                        "bordercolor='#111111' width='100%' id='AutoNumber1' bgcolor='#669ACC'>"
                        "<tr><td width='100%'><p align='center'><b><font face='Segoe UI' size='2' color='#ffffff'>"
                        "Ver ocupación - Viviendas Alquiladas</font></b></td></tr></table>");
    h += QStringLiteral("<table border='1' style='border-collapse: collapse' bgcolor='#ffffff' bordercolor='#ffffff'>"
                        "<tr><td></td></tr></table>");
    QStringList cabeceras{QStringLiteral("Dirección")};
    for (int m = 1; m <= 12; ++m) cabeceras << nombre_mes(m);
    if (vista) {
        // Taken before the grid's own table is added to `h`: the view receives headings and rows
        // separately, and a later copy would carry the headings twice.
        vista->cabeza = h;
        vista->pagina.cabeceras = cabeceras;
        vista->pagina.alineaciones = QStringList(cabeceras.size(), QStringLiteral("center"));
        vista->borde = QColor(0xC0, 0xC0, 0xC0);
        vista->fondo = QColor(0xE9, 0xE7, 0xE4);
        vista->texto = Qt::black;
        vista->filas.reservar(std::max<qsizetype>(filas.size(), 1));
    }
    h += QStringLiteral("<table border='1' cellpadding='2' cellspacing='1' style='border-collapse: collapse' "
                        "bordercolor='#C0C0C0' bgcolor='#E9E7E4' width='100%' id='AutoNumber2'>\n<tr>");
    for (const QString& c : cabeceras)
        h += QStringLiteral("<td align='center'><font face='Segoe UI' size='2'><b>") + c
             + QStringLiteral("</b></font></td>");
    h += QStringLiteral("</tr>\n");
    // The grid's one empty row when there is no rental.
    const QVector<FilaAnual> a_imprimir = filas.isEmpty() ? QVector<FilaAnual>{FilaAnual{}} : filas;
    const QColor marca(0x66, 0x9A, 0xCF), blanco(Qt::white);
    const QString celda_marcada =
        QStringLiteral("<td bgcolor='#669ACF' align='center'><font face='Segoe UI' size='2'>");
    const QString celda_blanca = QStringLiteral("<td bgcolor='#ffffff' align='center'><font face='Segoe UI' size='2'>");
    QStringList textos;
    QVector<QColor> fondos;
    const qsizetype antes = h.size();
    for (qsizetype i = 0; i < a_imprimir.size(); ++i) {
        textos.clear();
        fondos.clear();
        h += QStringLiteral("<tr>");
        for (int c = 0; c < 13; ++c) {
            bool marcada = false;
            const QString texto = texto_impreso_anual(a_imprimir[i].celda(c), &marcada);
            h += marcada ? celda_marcada : celda_blanca;
            // The entity is written directly because escaping it would show its letters; `vista`
            // gets the plain character instead.
            h += texto == QString(ESPACIO_DURO) ? QStringLiteral("&nbsp;") : escapar_html(texto);
            h += QStringLiteral("</font></td>");
            textos << texto;
            fondos << (marcada ? marca : blanco);
        }
        h += QStringLiteral("</tr>\n");
        // The rows are much alike: room for all of them at once, from the first (a
        // page of thousands of rows is grown and copied once, not again and again).
        if (i == 0) h.reserve(h.size() + (h.size() - antes + 64) * (a_imprimir.size() - 1) + 64);
        // `vista` receives the unescaped texts with one background for each, in column order, so
        // both lists must be filled together and cleared at every row.
        if (vista) vista->filas.anadir(textos, fondos);
        if (avance) avance(i + 1);
    }
    // Closed where it stands: a copy of a long page would stop the window for long.
    h += QStringLiteral("</table></body></html>\n");
    return h;
}

} // namespace velmora
