/*
 * Builds the printed receipt of one payment to an owner. declarar lays out the fixed page with
 * default captions; declarar_Crear_Recibo_Propietario then adapts it to the data, showing or
 * hiding controls and replacing texts by their names, so the layout has to exist first.
 * Crear_Recibo_Propietario gathers those data from the database, and ver_Crear_Recibo_Propietario
 * wraps it all for a caller that has just an id. The id travels between the last two through the
 * shared g_recibos.id_recibo_propietario.
 */
#include "owner_accounts/crear_recibo_propietario.h"

#include "core/entorno_informes.h"
#include "core/informe_recibo.h"
#include "core/lectura_aparte.h"
#include "data/traspasos_recibos.h"
#include "settings/ajustes_servicios.h"

#include <tuple>
#include <utility>

namespace velmora {

namespace {

// One row per amount, from top to bottom: the caption's name and text, the value's name, the
// payment column it prints, the currency sign's name and the top position. Names and columns do
// not run in step: OtrosPagos prints pago_adicional2 and OtrosPagos2 prints otros_pagos. The names
// are looked up again below when rows are hidden or captions replaced, so a name changed here must
// be changed there too.
const FilaImporteRecibo filas[] = {
    {"Etiqueta_Importe", "Importe Alquiler:", "Texto_Importe", "importe", "Simbolo1", 2235, 0},
    {"OtrosPagos", "Otros Pagos:", "Texto_Otros", "pago_adicional2", "Simbolo4", 2550, 0},
    {"OtrosPagos2", "Otros Pagos:", "Texto_Otros2", "otros_pagos", "Simbolo8", 2865, 0},
    {"Etiqueta_Luz", "Pago Luz:", "Texto_Luz", "pago_adicional", "Simbolo2", 3180, 0},
    {"Etiqueta_Agua", "Pago Agua:", "Texto_Agua", "pago_adicional1", "Simbolo3", 3480, 0},
    {"honorarios", "Honorarios:", "comision", "comision", "Simbolo5", 3780, 0},
    {"texto_fianza", "Fianza:", "fianza", "fianza", "Simbolo6", 4095, 0},
    {"Etiqueta_Total", "Importe Total:", "Texto_Total", "total", "Simbolo7", 4440, 0},
};

void declarar(Informe& i)
{
    i.fuente = Fuente{QStringLiteral("Verdana"), 9.75};
    pagina_recibo(i, false);
    const Fuente verdana{QStringLiteral("Verdana"), 9.75};
    const Fuente negrita{QStringLiteral("Verdana"), 9.75, true};
    const Fuente pequena{QStringLiteral("Verdana"), 8.25};

    Seccion& cab = i.cabecera_informe();
    cab.alto = 1710;
    cab.imagen(QStringLiteral("Image1"), 5055, 15, 3975, 1695).a_tamano_propio();
    // Wide enough for its bold caption, so that its colon prints; the date keeps its place
    // and the colon's ink still ends before it.
    cab.etiqueta(QStringLiteral("Etiqueta_Fecha"), QStringLiteral("Fecha:"), 570, 285, 780, 270).fuente = negrita;
    cab.etiqueta(QStringLiteral("Fecha"), QStringLiteral("%d"), 1290, 285, 1440, 270).fuente = verdana;
    i.cabecera_pagina().alto = 210;
    i.pie_pagina().alto = 2487;

    Seccion& det = i.detalle();
    det.alto = 4890;
    det.rectangulo(QStringLiteral("Forma1"), 75, 0, 8955, 2040).borde(Qt::black);
    // As wide as the same caption of the month's receipts, so that its colon prints.
    det.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("Recibi de:"), 150, 30, 1290, 270).fuente = negrita;
    // Left blank here; the agency's name is put in once the data are known.
    det.etiqueta(QStringLiteral("Nombre_Empresa"), QString(), 1230, 30, 6855, 270).fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta2"), QStringLiteral("En Concepto de:"), 150, 360, 2000, 270).fuente = negrita;
    det.etiqueta(QStringLiteral("Etiqueta3"), QStringLiteral("Alquiler en vivienda sita en la calle:"), 150, 615, 3600,
                 270)
        .fuente = verdana;
    det.campo(QStringLiteral("Texto_Direccion"), QStringLiteral("direccion_casa"), 3675, 615, 5115, 270).fuente =
        verdana;
    lineas_mes_recibo(det, {"Etiqueta4", "Texto_Mes", "Etiqueta5", "Texto_Anio", "Etiqueta6", "Texto_Concepto"}, 150,
                      900, 270, verdana, negrita);

    det.etiqueta(QStringLiteral("Etiqueta7"), QStringLiteral("Forma de Pago:"), 90, 2130, 1600, 240).fuente = pequena;
    det.etiqueta(QStringLiteral("Etiqueta16"), QStringLiteral("Metálico"), 1710, 2130, 3855, 240).fuente = pequena;
    det.etiqueta(QStringLiteral("text_banco"), QStringLiteral("Banco:"), 105, 2370, 1600, 240).fuente = pequena;
    det.campo(QStringLiteral("banco"), QStringLiteral("banco"), 1710, 2370, 3855, 240).fuente = pequena;
    det.etiqueta(QStringLiteral("text_numero_cuenta"), QStringLiteral("Nº Cuenta:"), 105, 2610, 1600, 240).fuente =
        pequena;
    det.campo(QStringLiteral("numero_cuenta"), QStringLiteral("numero_cuenta"), 1710, 2610, 3855, 240).fuente = pequena;
    // A receipt starts as a cash one, with the bank rows hidden; a bank payment shows them again
    // and replaces the text Metálico.
    for (const char* c : {"text_banco", "banco", "text_numero_cuenta", "numero_cuenta"})
        i.poner_visible(QLatin1String(c), false);
    det.etiqueta(QStringLiteral("Etiqueta9"), QStringLiteral("Firma Conforme:"), 165, 3075, 1875, 270)
        .letra(QStringLiteral("Verdana"), 9.75)
        .subrayada();
    det.linea(QStringLiteral("Línea1"), 210, 4365, 2475);

    const ColumnasImporteRecibo columnas{5600, 1900, 7590, 1170, 8805, 465, 270, 270};
    for (const FilaImporteRecibo& f : filas) {
        const auto fila = fila_importe_recibo(det, f, columnas, QStringLiteral("€"), verdana);
        // The total is told apart by its column name, so renaming that column in the table would
        // lose the bold caption.
        if (qstrcmp(f.columna, "total") == 0) fila.etiqueta.negrita();
    }
}

} // namespace

Informe declarar_Crear_Recibo_Propietario(const DatosReciboPropietario& d)
{
    Informe i(QStringLiteral("Crear_Recibo_Propietario"), QStringLiteral("Recibos Propietarios"));
    declarar(i);
    poner_logotipo(i, QStringLiteral("Image1"));
    const Consulta& r = d.pago;
    i.datos = r;

    // The caller's choice wins, even when it is false; without one, a non-zero pagado_banco means
    // bank, so a stored -1 counts as well as a 1. value_or has its argument evaluated in either
    // case, which is why the row is tested for emptiness before it is read.
    const bool por_banco = d.opciones.por_banco.value_or(!r.vacia() && r.entero(QStringLiteral("pagado_banco")) != 0);
    if (por_banco) {
        for (const char* c : {"text_banco", "banco", "text_numero_cuenta", "numero_cuenta"})
            i.poner_visible(QLatin1String(c), true);
        i.poner_texto(QStringLiteral("Etiqueta16"), QStringLiteral("Ingreso o Transferencia Bancaria"));
    }
    // Only visibility changes: the total row still prints the stored column total, with no sum
    // made again here.
    if (d.opciones.ocultar_honorarios_fianza)
        for (const char* c : {"honorarios", "comision", "Simbolo5", "texto_fianza", "fianza", "Simbolo6"})
            i.poner_visible(QLatin1String(c), false);
    if (!r.vacia()) {
        // A caption never stored keeps "Otros Pagos:"; an empty one prints empty.
        if (!r.es_nulo(QStringLiteral("text_otros")))
            i.poner_texto(QStringLiteral("OtrosPagos"), r.texto(QStringLiteral("text_otros")));
        if (!r.es_nulo(QStringLiteral("text_otros1")))
            i.poner_texto(QStringLiteral("OtrosPagos2"), r.texto(QStringLiteral("text_otros1")));
    }
    i.poner_texto(QStringLiteral("Nombre_Empresa"), d.empresa);
    const QString simbolo = d.simbolo.isEmpty() ? QStringLiteral("€") : d.simbolo;
    // The rows were declared with €; this puts the configured sign over it, total row included.
    for (const FilaImporteRecibo& f : filas) i.poner_texto(QLatin1String(f.simbolo), simbolo);
    return i;
}

Informe Crear_Recibo_Propietario(const OpcionesReciboPropietario& o)
{
    DatosReciboPropietario d;
    // The payment whose id its caller handed over; a text that is no id finds no row.
    d.pago = Command5(g_recibos.id_recibo_propietario.toLongLong());
    d.opciones = o;
    // The company's name and the currency are read beside the windows.
    std::tie(d.empresa, d.simbolo) = leer_aparte([] {
        // With no settings the name stays empty and the receipt is still built, with a blank
        // payer.
        const auto e = empresa_informes();
        return std::pair(e ? e->nombre : QString(), simbolo_configurado());
    });
    return declarar_Crear_Recibo_Propietario(d);
}

void ver_Crear_Recibo_Propietario(qint64 id, const OpcionesReciboPropietario& o, QWidget* padre)
{
    // The id must be in place before the report is built, since Crear_Recibo_Propietario reads it
    // from there and not from a parameter.
    g_recibos.id_recibo_propietario = QString::number(id);
    preparar_entorno_informes();
    Crear_Recibo_Propietario(o).mostrar(padre);
}

} // namespace velmora
